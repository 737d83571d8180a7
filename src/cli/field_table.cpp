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

}  // namespace

CellRows::CellRows(std::vector<bool> numbers) : numbers_(std::move(numbers)) {}

void CellRows::endCell(std::size_t end, std::size_t columns, bool absent) {
    cells_.push_back({static_cast<std::uint32_t>(end), static_cast<std::uint32_t>(absent ? 1 : columns), absent});
}

void CellRows::reserve(std::size_t rows, std::size_t bytesPerRow) {
    text_.reserve(rows * bytesPerRow);
    cells_.reserve(rows * numbers_.size());
}

void writeAlignedRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    std::vector<bool> numbers(names.size(), false);
    if (!rows.empty())
        for (std::size_t f = 0; f < names.size(); ++f) numbers[f] = rows[0][f].number;
    CellRows cells(std::move(numbers));
    for (const FieldRow& row : rows)
        for (const FieldText& field : row) {
            if (field.text) cells.text() += *field.text;
            cells.endCell(cells.text().size(), field.text ? static_cast<std::size_t>(fmt::columns(*field.text)) : 0,
                          !field.text);
        }
    writeAlignedCells(out, names, cells);
}

void writeAlignedCells(std::ostream& out, std::span<const std::string_view> names, const CellRows& rows) {
    const std::size_t n = names.size();
    const std::string_view absent = "-";
    // Each column as wide as its name or its widest value.
    std::vector<std::size_t> width(n);
    for (std::size_t f = 0; f < n; ++f) width[f] = static_cast<std::size_t>(fmt::columns(names[f]));
    std::size_t widestRow = 0, start = 0;  // bytes
    for (std::size_t i = 0; i < rows.cells_.size(); ++i) {
        width[i % n] = std::max<std::size_t>(width[i % n], rows.cells_[i].columns);
        if (i % n == n - 1) {
            widestRow = std::max<std::size_t>(widestRow, rows.cells_[i].end - start + n);
            start = rows.cells_[i].end;
        }
    }
    // A line is put together in one buffer, without blanks at its end.
    std::size_t lineBytes = widestRow + 2 * n + 1;
    for (std::size_t w : width) lineBytes += w;
    for (std::string_view name : names) lineBytes += name.size();
    std::vector<char> buffer(lineBytes);
    char* at = buffer.data();
    auto cell = [&](std::size_t f, std::string_view text, std::size_t columns, bool right) {
        if (f) at = std::fill_n(at, 2, ' ');
        const std::size_t pad = width[f] - columns;
        if (right) at = std::fill_n(at, pad, ' ');
        std::memcpy(at, text.data(), text.size());
        at += text.size();
        if (!right) at = std::fill_n(at, pad, ' ');
    };
    auto endLine = [&] {
        while (at > buffer.data() && at[-1] == ' ') --at;
        *at++ = '\n';
        out.write(buffer.data(), at - buffer.data());
        at = buffer.data();
    };
    // The names, aligned as their columns (to the left above no row).
    for (std::size_t f = 0; f < n; ++f)
        cell(f, names[f], static_cast<std::size_t>(fmt::columns(names[f])), rows.rows() > 0 && rows.numbers_[f]);
    endLine();
    start = 0;
    for (std::size_t i = 0; i < rows.cells_.size(); ++i) {
        const CellRows::Cell& c = rows.cells_[i];
        const std::size_t f = i % n;
        cell(f, c.absent ? absent : std::string_view(rows.text_.data() + start, c.end - start), c.columns,
             rows.numbers_[f]);
        start = c.end;
        if (f == n - 1) endLine();
    }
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

void writeCsvRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    for (std::size_t f = 0; f < names.size(); ++f) out << (f ? "," : "") << names[f];
    out << "\r\n";
    std::string line;
    for (const FieldRow& row : rows) {
        line.clear();
        for (std::size_t f = 0; f < row.size(); ++f) {
            if (f) line += ',';
            if (row[f].text) appendCsvField(line, *row[f].text);
        }
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

void writeJsonRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const FieldRow& row : rows) {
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
        list.push_back(std::move(object));
    }
    out << list.dump(2) << "\n";
}

}  // namespace nocta::cli
