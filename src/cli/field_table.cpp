#include "cli/field_table.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

#include "platform/format.hpp"

namespace nocta::cli {

namespace {

// One field of RFC 4180: quoted when it holds a comma, a quote or a line end.
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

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

void writeAlignedRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    std::vector<int> width(names.size());
    for (std::size_t f = 0; f < names.size(); ++f) {
        width[f] = fmt::columns(names[f]);
        for (const FieldRow& row : rows) width[f] = std::max(width[f], fmt::columns(row[f].text.value_or("-")));
    }
    auto cell = [&](std::size_t f, std::string_view text, bool right) {
        const std::string pad = fmt::X(width[f] - fmt::columns(text));
        return (f ? "  " : "") + (right ? pad + std::string(text) : std::string(text) + pad);
    };
    std::string line;
    for (std::size_t f = 0; f < names.size(); ++f) line += cell(f, names[f], rows.empty() ? false : rows[0][f].number);
    out << line.erase(line.find_last_not_of(' ') + 1) << "\n";
    for (const FieldRow& row : rows) {
        line.clear();
        for (std::size_t f = 0; f < names.size(); ++f) line += cell(f, row[f].text.value_or("-"), row[f].number);
        out << line.erase(line.find_last_not_of(' ') + 1) << "\n";
    }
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

void writeCsvRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    for (std::size_t f = 0; f < names.size(); ++f) out << (f ? "," : "") << names[f];
    out << "\r\n";
    for (const FieldRow& row : rows) {
        for (std::size_t f = 0; f < row.size(); ++f) out << (f ? "," : "") << csvField(row[f].text.value_or(""));
        out << "\r\n";
    }
}

void writeJsonRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FieldRow& row : rows) list.push_back(jsonObject(names, row));
    out << list.dump(2) << "\n";
}

void writeJsonObject(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row) {
    out << jsonObject(names, row).dump(2) << "\n";
}

}  // namespace nocta::cli
