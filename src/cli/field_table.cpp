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

CellRows::CellRows(std::vector<bool> numbers) : numbers_(std::move(numbers)) {}

void CellRows::endCell(std::size_t end, std::size_t columns, bool absent) {
    cells_.push_back({static_cast<std::uint32_t>(end), static_cast<std::uint32_t>(absent ? 1 : columns), absent});
}

void CellRows::reserve(std::size_t rows, std::size_t bytesPerRow) {
    text_.reserve(rows * bytesPerRow);
    cells_.reserve(rows * numbers_.size());
}

FieldText numberField(int decimals, const std::optional<double>& value) {
    return value ? FieldText{layout::fixed(decimals, *value), true} : FieldText{std::nullopt, true};
}

void writeAlignedRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows) {
    std::vector<bool> numbers(names.size(), false);
    if (!rows.empty())
        for (std::size_t f = 0; f < names.size(); ++f) numbers[f] = rows[0][f].number;
    CellRows cells(std::move(numbers));
    for (const FieldRow& row : rows)
        for (const FieldText& field : row) {
            if (field.text) cells.text() += *field.text;
            cells.endCell(cells.text().size(), field.text ? static_cast<std::size_t>(layout::columns(*field.text)) : 0,
                          !field.text);
        }
    writeAlignedCells(out, names, std::span<const CellRows>(&cells, 1));
}

void writeAlignedCells(std::ostream& out, std::span<const std::string_view> names, std::span<const CellRows> parts) {
    const std::size_t n = names.size();
    const std::string_view absent = "-";
    // Each column as wide as its name or its widest value; where it starts.
    std::vector<std::size_t> width(n), column(n);
    for (std::size_t f = 0; f < n; ++f) width[f] = static_cast<std::size_t>(layout::columns(names[f]));
    std::size_t widestRow = 0, anyRows = 0;  // bytes
    for (const CellRows& rows : parts) {
        anyRows += rows.rows();
        std::size_t start = 0;
        for (std::size_t i = 0; i < rows.cells_.size(); ++i) {
            width[i % n] = std::max<std::size_t>(width[i % n], rows.cells_[i].columns);
            if (i % n == n - 1) {
                widestRow = std::max<std::size_t>(widestRow, rows.cells_[i].end - start + n);
                start = rows.cells_[i].end;
            }
        }
    }
    std::size_t lineColumns = 0;
    for (std::size_t f = 0; f < n; ++f) {
        column[f] = lineColumns + (f ? 2 : 0);
        lineColumns = column[f] + width[f];
    }
    // Lines are put together in a buffer of blanks, each cell copied to its
    // place (a text of more bytes than columns moves the rest along), and
    // go out some tens of kilobytes at a time, without blanks at their ends.
    std::size_t nameBytes = 0;
    for (std::string_view name : names) nameBytes += name.size();
    const std::size_t lineBytes = lineColumns + widestRow + nameBytes + 1;
    constexpr std::size_t kBatch = 1 << 16;
    std::vector<char> buffer(kBatch + lineBytes);
    std::size_t used = 0;
    auto line = [&](auto&& cellOf) {
        char* const begin = buffer.data() + used;
        std::fill_n(begin, lineBytes, ' ');
        std::size_t shift = 0, end = 0;  // bytes beyond columns so far; the line's end
        for (std::size_t f = 0; f < n; ++f) {
            const auto [text, columns, right] = cellOf(f);
            const std::size_t at = column[f] + shift + (right ? width[f] - columns : 0);
            std::memcpy(begin + at, text.data(), text.size());
            shift += text.size() - columns;
            if (!text.empty()) end = at + text.size();
        }
        while (end > 0 && begin[end - 1] == ' ') --end;
        begin[end] = '\n';
        used += end + 1;
        if (used >= kBatch) {
            out.write(buffer.data(), static_cast<std::streamsize>(used));
            used = 0;
        }
    };
    struct Shown {
        std::string_view text;
        std::size_t columns;
        bool right;
    };
    // The names, aligned as their columns (to the left above no row).
    line([&](std::size_t f) {
        return Shown{names[f], static_cast<std::size_t>(layout::columns(names[f])),
                     anyRows > 0 && parts[0].numbers_[f]};
    });
    for (const CellRows& rows : parts) {
        std::size_t start = 0;
        for (std::size_t i = 0; i < rows.cells_.size(); i += n)
            line([&](std::size_t f) {
                const CellRows::Cell& c = rows.cells_[i + f];
                const std::string_view text =
                    c.absent ? absent : std::string_view(rows.text_.data() + start, c.end - start);
                start = c.end;
                return Shown{text, c.columns, static_cast<bool>(rows.numbers_[f])};
            });
    }
    out.write(buffer.data(), static_cast<std::streamsize>(used));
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
        std::string line = std::string(names[f]) + layout::X(static_cast<int>(width - names[f].size()) + 2) +
                           row[f].text.value_or("-");
        if (row[f].text && f < notes.size() && !notes[f].empty()) line += "  " + notes[f];
        out << line << "\n";
    }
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
    for (const FieldRow& row : rows) list.push_back(jsonObject(names, row));
    out << list.dump(2) << "\n";
}

void writeJsonObject(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row) {
    out << jsonObject(names, row).dump(2) << "\n";
}

}  // namespace nocta::cli
