// Records of named fields in the command line's forms: an aligned table for
// people, CSV (RFC 4180) and JSON.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace nocta::cli {

// A field as written in the machine-readable formats: numbers rounded to
// their decimals (printf's rounding), times as ISO 8601, nothing when absent.
struct FieldText {
    std::optional<std::string> text;
    bool number = false;  // a number (JSON writes it unquoted, tables align it right)
};
using FieldRow = std::vector<FieldText>;

// A number with that many decimals, or an absent one.
FieldText numberField(int decimals, const std::optional<double>& value);

// One line of the names, then one per row: each column as wide as its name
// or its widest value, two blanks between columns, numbers to the right,
// "-" where a value is absent, no blanks at the ends of lines.
void writeAlignedRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows);

// Rows of fields kept one after another in one text: how an aligned table
// holds many rows (a year of minima) in little memory and few steps.
class CellRows {
public:
    // Which of the fields are numbers (aligned to the right).
    explicit CellRows(std::vector<bool> numbers);

    // The text to append the cells to; then each cell in turn, a row after
    // its last field, is told where it ends in the text and how many
    // columns it takes as shown (UTF-8 sequences count as one).
    std::string& text() { return text_; }
    void endCell(std::size_t end, std::size_t columns, bool absent);
    // Room for that many rows of about that many bytes each.
    void reserve(std::size_t rows, std::size_t bytesPerRow);

    std::size_t rows() const { return cells_.size() / numbers_.size(); }

private:
    friend void writeAlignedCells(std::ostream&, std::span<const std::string_view>, std::span<const CellRows>);
    struct Cell {
        std::uint32_t end;      // in text_
        std::uint32_t columns;  // as shown; 1 for an absent value, shown "-"
        bool absent;
    };
    std::vector<bool> numbers_;
    std::string text_;
    std::vector<Cell> cells_;
};

// As writeAlignedRows, for rows kept as cells in parts (made side by side):
// one table of the parts' rows in their order; the parts have the same
// fields, and at least one part is given.
void writeAlignedCells(std::ostream& out, std::span<const std::string_view> names, std::span<const CellRows> parts);

// One field of RFC 4180 appended to a line: quoted when it holds a comma, a
// quote or a line end, its quotes then doubled.
void appendCsvField(std::string& line, std::string_view text);

// A header row of the names, then one row per record; lines end in CR LF, a
// field holding a comma, a quote or a line end is quoted with its quotes
// doubled, an absent value is empty.
void writeCsvRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows);

// An array of objects, the names as keys in their order, numbers as numbers,
// null for an absent value; indented by two.
void writeJsonRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows);

// One record as lines of its names and values, the values lined up two
// blanks after the longest name, "-" where a value is absent; a note, where
// notes has one, follows a value that is there.
void writeFieldLines(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row,
                     std::span<const std::string> notes = {});

// One record as a JSON object, as writeJsonRows writes each.
void writeJsonObject(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row);

}  // namespace nocta::cli
