// The minima files nocta oc reads: nocta timing's CSV or JSON as it writes
// them, and tables of published or own minima.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "oc/ephemeris_fit.hpp"
#include "oc/time_scales.hpp"

namespace nocta::cli {

// One timing of a minimum as a file gives it.
struct TimedMinimum {
    double time = 0;                         // full Julian date on `scale`
    oc::TimeScale scale = oc::TimeScale::hjdUtc;
    std::optional<oc::MinimumType> type;     // none: the nearer of both
    std::optional<double> sigma;             // days
    std::string source;                      // as written; else nocta timing's method
    std::filesystem::path file;
    int line = 0;
};

// What a file holds for the star asked for, and what was passed over.
struct MinimaFile {
    std::vector<TimedMinimum> minima;
    int otherStars = 0;  // rows of a star column that names another star
};

// readMinimaFile: the minima of one star in a file.
//
// Given:
//   text       the whole file: a JSON array of objects (nocta timing
//              --format json), or a CSV or TSV table (readDelimitedTable)
//              whose header names its columns
//   file       its name, for messages
//   star       the star's comparableName: rows whose star column names
//              another star are passed over
//   preferred  the scale of the O - C: where a row has a time on it, that
//              time is taken
//   scale      the scale of a time column that names none (--input-scale)
// Returned:
//   the rows' minima in file order
// Notes:
//   Columns and keys, letter case aside: the time as hjd (hjd_utc),
//   bjd_tdb (bjd) or jd_utc (jd), each on its scale, or as t_min (time,
//   minimum) on the scale of a time_scale (scale) column (jd, jd_utc, utc,
//   hjd, hjd_utc, bjd, bjd_tdb), else of `scale`; sigma_days (sigma, error,
//   err) in days or sigma_seconds in seconds; type (p, pri, primary, 1, I;
//   s, sec, secondary, 2, II; empty for either); source (observer,
//   reference); star (name).  A header of numbers is no header: the columns
//   are then time, error, type and source.  A time under 2400000 is taken
//   as less 2400000.  A value that is no number, a time on no known scale,
//   an error of zero or less and a file without a time column are
//   FatalErrors naming the file and the line.
MinimaFile readMinimaFile(std::string_view text, const std::filesystem::path& file, const std::string& star,
                          oc::TimeScale preferred, std::optional<oc::TimeScale> scale);

}  // namespace nocta::cli
