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

// One line of the names, then one per row: each column as wide as its name
// or its widest value, two blanks between columns, numbers to the right,
// "-" where a value is absent, no blanks at the ends of lines.
void writeAlignedRows(std::ostream& out, std::span<const std::string_view> names, std::span<const FieldRow> rows);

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
