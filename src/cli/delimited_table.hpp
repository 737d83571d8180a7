// Tables as spreadsheets and catalogues write them: CSV (RFC 4180) or
// tab-separated values, a header row first.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nocta::cli {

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

}  // namespace nocta::cli
