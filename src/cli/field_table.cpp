#include "cli/field_table.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/format.hpp"

namespace nocta::cli {

namespace {

double numberOf(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

nlohmann::ordered_json jsonObject(std::span<const std::string_view> names, std::span<const FieldText> row) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (std::size_t f = 0; f < row.size(); ++f) {
        const std::string key(names[f]);
        if (!row[f].text)
            object[key] = nullptr;
        else if (row[f].number)
            // The rounded text read back: the shortest form of that double
            // is the text again.
            object[key] = numberOf(*row[f].text);
        else
            object[key] = *row[f].text;
    }
    return object;
}

}  // namespace

FieldText numberField(int decimals, const std::optional<double>& value) {
    return value ? FieldText{fmt::fixed(decimals, *value), true} : FieldText{std::nullopt, true};
}

void appendAlignedLine(std::string& out, std::span<const AlignedCell> cells, std::span<const std::size_t> widths) {
    std::size_t blanks = 0;  // owed before the next text
    for (std::size_t f = 0; f < cells.size(); ++f) {
        const AlignedCell& c = cells[f];
        const std::size_t pad = widths[f] > c.columns ? widths[f] - c.columns : 0;
        if (f) blanks += 2;
        if (c.right) blanks += pad;
        if (!c.text.empty()) {
            out.append(blanks, ' ');
            out += c.text;
            blanks = 0;
        }
        if (!c.right) blanks += pad;
    }
    out += '\n';
}

void writeAlignedRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    const std::size_t n = names.size();
    const std::string_view absent = "-";
    std::vector<std::size_t> width(n);
    for (std::size_t f = 0; f < n; ++f) width[f] = static_cast<std::size_t>(fmt::columns(names[f]));
    for (const FieldRow& row : rows)
        for (std::size_t f = 0; f < n; ++f)
            width[f] = std::max(width[f], row[f].text ? static_cast<std::size_t>(fmt::columns(*row[f].text)) : 1);
    std::vector<AlignedCell> cells(n);
    std::string text;
    // The names aligned as their columns (to the left above no row).
    for (std::size_t f = 0; f < n; ++f)
        cells[f] = {names[f], static_cast<std::size_t>(fmt::columns(names[f])), !rows.empty() && rows[0][f].number};
    appendAlignedLine(text, cells, width);
    for (const FieldRow& row : rows) {
        for (std::size_t f = 0; f < n; ++f)
            cells[f] = row[f].text ? AlignedCell{*row[f].text, static_cast<std::size_t>(fmt::columns(*row[f].text)),
                                                 row[f].number}
                                   : AlignedCell{absent, 1, row[f].number};
        appendAlignedLine(text, cells, width);
    }
    out << text;
}

void appendCsvField(std::string& line, std::string_view text) {
    // One pass over the field (a search a character would take four).
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
        line.append(text);
        return;
    }
    line += '"';
    for (char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

void writeFieldLines(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row,
                     std::span<const std::string> notes) {
    std::size_t width = 0;
    for (std::string_view name : names) width = std::max(width, name.size());
    for (std::size_t f = 0; f < row.size(); ++f) {
        std::string line = std::string(names[f]) + fmt::X(static_cast<int>(width - names[f].size()) + 2) +
                           row[f].text.value_or("-");
        if (row[f].text && f < notes.size() && !notes[f].empty()) line += "  " + notes[f];
        out << line << "\n";
    }
}

void appendCsvRow(std::string& out, std::span<const std::optional<std::string_view>> fields) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (f) out += ',';
        if (fields[f]) appendCsvField(out, *fields[f]);
    }
    out += "\r\n";
}

void writeCsvRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    std::vector<std::optional<std::string_view>> fields(names.begin(), names.end());
    std::string line;
    appendCsvRow(line, fields);
    for (const FieldRow& row : rows) {
        fields.assign(row.size(), std::nullopt);
        for (std::size_t f = 0; f < row.size(); ++f)
            if (row[f].text) fields[f] = *row[f].text;
        appendCsvRow(line, fields);
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        line.clear();
    }
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void appendJsonElement(std::string& out, std::span<const std::string_view> names, std::span<const FieldText> row) {
    const std::string object = jsonObject(names, row).dump(2);
    out += "  ";
    for (char c : object) {
        out += c;
        if (c == '\n') out += "  ";
    }
}

void writeJsonRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    if (rows.empty()) {
        out << "[]\n";
        return;
    }
    std::string text = "[";
    for (const FieldRow& row : rows) {
        text += text.size() == 1 ? "\n" : ",\n";
        appendJsonElement(text, names, row);
    }
    out << text << "\n]\n";
}

void writeJsonObject(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row) {
    out << jsonObject(names, row).dump(2) << "\n";
}

}  // namespace nocta::cli
