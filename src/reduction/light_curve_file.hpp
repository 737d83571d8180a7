// Light curves as observers bring them: delimited text (commas, tabs,
// semicolons or blanks; # comments; a header row of names or none), the
// AAVSO Extended Format, and the tables of photometry programs, recognised
// by their column names.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nocta::reduction {

enum class TimeScale { utc, hjd, bjdTdb };

// Which columns to take: a name (as in the header, case aside) or a number
// from 1; absent, the names a photometry program writes, else 1, 2, 3.
struct ColumnChoice {
    std::optional<std::string> time, value, error;
};

struct LightCurveFile {
    std::vector<double> t;      // full Julian dates, as read (file order)
    std::vector<double> value;
    std::vector<double> error;  // empty when the file gives none
    std::vector<int> lines;     // the line of each point
    std::string timeColumn, valueColumn, errorColumn;  // as named or numbered
    std::optional<TimeScale> scale;   // what the time column's name or #DATE= says
    std::optional<bool> magnitudes;   // what the value column's name says
    bool aavso = false;               // the AAVSO Extended Format
};

// readLightCurve: the points of a light curve file.
//
// Given:
//   text      the file's contents
//   file      its name, for the messages
//   columns   the columns asked for
// Returned:
//   the points, times as full JD (a reduced JD, below 2400000, gets
//   2400000 added; a column named MJD 2400000.5).  Throws FatalError
//   (dataError: the file, the line and what is wrong) for a column that does
//   not exist, a row with too few fields, a time or value that is no finite
//   number, an AAVSO file of several stars or filters (a mixed file) or with
//   #DATE=EXCEL, and a file without points.
// Notes:
//   The first line that is no comment is a header when one of its fields is
//   no number.  The delimiter: #DELIM= of an AAVSO file (a comma when it
//   gives none); else a tab, a semicolon or a comma of that line, in that
//   order, else runs of blanks.
LightCurveFile readLightCurve(std::string_view text, const std::string& file, const ColumnChoice& columns);

}  // namespace nocta::reduction
