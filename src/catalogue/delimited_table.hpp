// Tables as spreadsheets and catalogues write them: CSV (RFC 4180) or
// tab-separated values, a header row first.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nocta {

struct TableRow {
    int line = 0;                     // the file's line on which the row starts
    std::vector<std::string> fields;  // as written, quotes undone
};

struct DelimitedTable {
    char delimiter = ',';
    TableRow header;
    std::vector<TableRow> rows;
};

// readDelimitedTable: the rows of a CSV or TSV text.
//
// Given:
//   text  the whole file; file  its name, for messages
// Returned:
//   the header row and every row after it, in order.
// Notes:
//   The delimiter is a tab when the header holds one, else a semicolon when
//   the header holds semicolons and no comma, else a comma.  A field that
//   starts with a double quote runs to the closing quote, holding
//   delimiters, line ends and doubled quotes ("") for one; other fields
//   are taken as they stand.  Lines end in LF or CR LF; a byte-order mark
//   at the start, blank lines and lines starting with # are passed over.
//   A quote left open, or text after a closing quote, is a FatalError
//   naming the file and the line; a text without a header row too.
DelimitedTable readDelimitedTable(std::string_view text, const std::filesystem::path& file);

// The most a table of stars may hold: a hundred times the largest index of
// eclipsing binaries, and a line of far more columns than any has.
inline constexpr std::size_t kLargestTableBytes = 256u << 20;
inline constexpr std::size_t kLongestTableLine = 1u << 16;

// readTableText: a table file's whole text, read with those bounds.
//
// Given:
//   file  the table (any kind of file: a pipe or a device is read as it comes)
// Returned:
//   its bytes.
// Notes:
//   A file that cannot be read, one larger than kLargestTableBytes or a line
//   longer than kLongestTableLine (an endless input such as /dev/zero stops
//   there) is a FatalError naming the file and, for a line, its number.
std::string readTableText(const std::filesystem::path& file);

}  // namespace nocta
