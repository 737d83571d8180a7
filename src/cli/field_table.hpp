// Records of named fields in the command line's forms: an aligned table for
// people, CSV (RFC 4180) and JSON.
#pragma once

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

// A cell of an aligned line: its text, the columns it takes as shown
// (UTF-8 sequences count as one), and whether it goes to the right.
struct AlignedCell {
    std::string_view text;
    std::size_t columns = 0;
    bool right = false;
};

// One line of cells appended to out, each in a column of its width (a
// wider cell moves the rest along), two blanks between columns, no blanks
// at its end, a line end after it: every aligned table's line is made here.
void appendAlignedLine(std::string& out, std::span<const AlignedCell> cells, std::span<const std::size_t> widths);

// One field of RFC 4180 appended to a line: quoted when it holds a comma, a
// quote or a line end, its quotes then doubled.
void appendCsvField(std::string& line, std::string_view text);

// One row of RFC 4180 appended to out, its fields by appendCsvField, an
// absent one empty, the line ended in CR LF: every CSV row is made here.
void appendCsvRow(std::string& out, std::span<const std::optional<std::string_view>> fields);

// A header row of the names, then one row per record; lines end in CR LF, a
// field holding a comma, a quote or a line end is quoted with its quotes
// doubled, an absent value is empty.
void writeCsvRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows);

// An array of objects, the names as keys in their order, numbers as numbers,
// null for an absent value; indented by two.
void writeJsonRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows);

// One record as an element of writeJsonRows's array (indented by two, no
// comma or line end after it), appended to out: every JSON record is made
// here, and a long array streamed as "[", the elements after "\n" and then
// ",\n", and "\n]\n" ("[]\n" for none).
void appendJsonElement(std::string& out, std::span<const std::string_view> names, std::span<const FieldText> row);
// One record as a JSON object whose lines are indented by that many blanks
// (its fields by two more), appended to out.
void appendJsonObject(std::string& out, std::span<const std::string_view> names, std::span<const FieldText> row,
                      int indent);

// One record as lines of its names and values, the values lined up two
// blanks after the longest name, "-" where a value is absent; a note, where
// notes has one, follows a value that is there.
void writeFieldLines(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row,
                     std::span<const std::string> notes = {});

// One record as a JSON object, as writeJsonRows writes each.
void writeJsonObject(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldText> row);

}  // namespace nocta::cli
