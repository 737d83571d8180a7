/*
 * Writes rows of already formatted fields as aligned text, CSV or JSON. A field carries its text,
 * or none when absent, and a flag that marks a number; absence shows as a dash in text, as an
 * empty field in CSV and as null in JSON. The append functions only add to a string, which the
 * table writers then hand to the stream: CSV row by row, aligned text and JSON gathered whole
 * first. Names and fields are matched by index, so a row must keep the order of the names.
 */
#include "cli/field_table.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>
#include <cstring>

#include "platform/format.hpp"

namespace nocta::cli {

namespace {

// The text must begin with the number itself: from_chars skips no blanks and takes no plus sign,
// and where it can read nothing the result stays 0.
double numberOf(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

// An absent value still counts as a number, so its dash is aligned to the right like the figures
// of its column.
FieldText numberField(int decimals, const std::optional<double>& value) {
    return value ? FieldText{layout::fixed(decimals, *value), true} : FieldText{std::nullopt, true};
}

// Blanks are owed and paid only when a text follows, so no line ends in blanks. With widths 4 and
// 3, a left "ab" owes 2, the gap adds 2 and a right "7" adds 2: six blanks, and the 7 ends in
// column 9.
void appendAlignedLine(std::string& out, std::span<const AlignedCell> cells, std::span<const std::size_t> widths) {
    std::size_t blanks = 0;  // owed before the next text
    for (std::size_t f = 0; f < cells.size(); ++f) {
        const AlignedCell& c = cells[f];
        // A cell wider than its column gets no padding; the bare subtraction would wrap round,
        // being unsigned.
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

// Two passes: the widths need every row measured before the first line can be laid out. Each row
// must hold at least as many fields as there are names.
void writeAlignedRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    const std::size_t n = names.size();
    const std::string_view absent = "-";
    std::vector<std::size_t> width(n);
    for (std::size_t f = 0; f < n; ++f) width[f] = static_cast<std::size_t>(layout::columns(names[f]));
    for (const FieldRow& row : rows)
        for (std::size_t f = 0; f < n; ++f)
            width[f] = std::max(width[f], row[f].text ? static_cast<std::size_t>(layout::columns(*row[f].text)) : 1);
    std::vector<AlignedCell> cells(n);
    std::string text;
    // The names aligned as their columns (to the left above no row).
    for (std::size_t f = 0; f < n; ++f)
        cells[f] = {names[f], static_cast<std::size_t>(layout::columns(names[f])), !rows.empty() && rows[0][f].number};
    appendAlignedLine(text, cells, width);
    for (const FieldRow& row : rows) {
        for (std::size_t f = 0; f < n; ++f)
            cells[f] = row[f].text ? AlignedCell{*row[f].text, static_cast<std::size_t>(layout::columns(*row[f].text)),
                                                 row[f].number}
                                   : AlignedCell{absent, 1, row[f].number};
        appendAlignedLine(text, cells, width);
    }
    out << text;
}

// Quotes only where a comma, a quote or a line end demands it, doubling inner quotes: a"b becomes
// "a""b".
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
        std::string line = std::string(names[f]) + layout::X(static_cast<int>(width - names[f].size()) + 2) +
                           row[f].text.value_or("-");
        // A note follows only a value that is present; notes may be shorter than the row, and the
        // remaining fields go without.
        if (row[f].text && f < notes.size() && !notes[f].empty()) line += "  " + notes[f];
        out << line << "\n";
    }
}

void appendCsvRow(std::string& out, std::span<const std::optional<std::string_view>> fields) {
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (f) out += ',';
        // An absent field and an empty text look the same here: nothing between the commas.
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
    // Without rows the header is still waiting in line and goes out here; after a row, line is
    // empty and this adds nothing.
    out.write(line.data(), static_cast<std::streamsize>(line.size()));
}

void appendJsonObject(std::string& out, std::span<const std::string_view> names, std::span<const FieldText> row,
                      int indent) {
    // As nlohmann dumps an object with an indent of two: strings escaped by
    // it, numbers in the shortest form that reads back as the same double
    // (".0" after a whole one), null where absent; a field's text is read
    // once, not put into an object first.
    const std::string inner = "\n" + std::string(static_cast<std::size_t>(indent + 2), ' ');
    auto quoted = [&](std::string_view text) {
        // Printable ASCII without a quote or a backslash is its own JSON
        // text; anything else nlohmann escapes (and refuses as UTF-8 when
        // it is not).
        if (std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c < 0x7f && c != '"' && c != '\\'; })) {
            out += '"';
            out += text;
            out += '"';
        } else {
            // Bytes from 0x80 up arrive here whether char is signed (negative, below the first
            // bound) or unsigned (above the second).
            out += nlohmann::json(text).dump();
        }
    };
    if (row.empty()) {
        out += "{}";
        return;
    }
    out += '{';
    for (std::size_t f = 0; f < row.size(); ++f) {
        out += f ? "," : "";
        out += inner;
        quoted(names[f]);
        out += ": ";
        if (!row[f].text) {
            out += "null";
        } else if (row[f].number) {
            char digits[64];
            const auto written = std::to_chars(digits, digits + sizeof digits, numberOf(*row[f].text),
                                               std::chars_format::fixed);
            const std::string_view number(digits, static_cast<std::size_t>(written.ptr - digits));
            out += number;
            // Keeps a whole value a floating-point number: the text "12.00" reads as 12 and is
            // written 12.0, while "12.50" becomes 12.5.
            if (number.find('.') == std::string_view::npos) out += ".0";
        } else {
            quoted(*row[f].text);
        }
    }
    out += '\n';
    out.append(static_cast<std::size_t>(indent), ' ');
    out += '}';
}

void appendJsonElement(std::string& out, std::span<const std::string_view> names, std::span<const FieldText> row) {
    // appendJsonObject indents its fields and closing brace but not the opening one, so the caller
    // places that.
    out += "  ";
    appendJsonObject(out, names, row, 2);
}

void writeJsonRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    if (rows.empty()) {
        out << "[]\n";
        return;
    }
    std::string text = "[";
    for (const FieldRow& row : rows) {
        // A size of 1 means only the bracket is there, so the first element gets no comma before
        // it.
        text += text.size() == 1 ? "\n" : ",\n";
        appendJsonElement(text, names, row);
    }
    out << text << "\n]\n";
}

void writeJsonObject(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row) {
    std::string text;
    appendJsonObject(text, names, row, 0);
    out << text << "\n";
}

}  // namespace nocta::cli
