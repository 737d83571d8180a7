// A table of stars (CSV or TSV) turned into lines of KATALOG.DAT.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace nocta::cli {

// A row that cannot become a catalogue line, and why.
struct RefusedRow {
    int line = 0;      // the file's line of the row
    std::string name;  // as written in the row
    std::string why;
};

struct CatalogueImport {
    std::vector<std::string> lines;  // the rows that fit, in order, each a catalogue line
    std::vector<RefusedRow> refused;
    int rows = 0;                    // rows of stars read
};

// importCatalogue: the catalogue lines of a table of stars.
//
// Given:
//   text  a CSV or TSV file (readDelimitedTable) whose header names the
//         columns name, ra, dec, epoch, period and, at most one of them,
//         half_width or duration_hours, in any order and letter case
//         (other columns are passed over; the names of the published
//         table ra_j2000_h, dec_j2000_deg, epoch_hjd_minus_2400000,
//         period_d and halfwidth_frac_P stand for ra, dec, epoch, period
//         and half_width)
//   file  its name, for messages
// Returned:
//   one line per row in KATALOG.DAT's columns: the name in columns 2-10,
//   right ascension (hours) 11-19, declination (degrees) 20-28, epoch
//   (heliocentric JD less 2400000) 29-39, period (days) 40-50, half-width
//   (of the period) 51-55, each number right-aligned with the digits as
//   written; and every row refused, with its reason.
// Notes:
//   ra is hours (2.81542) or h:m:s (2:48:55.5), dec degrees (-5.25) or
//   d:m:s with its sign (-05:15:00); a sexagesimal value is written to the
//   five decimals its columns hold.  An epoch is a full or reduced Julian
//   date.  duration_hours, the whole eclipse's length, gives the half-width
//   duration / (2 x 24 x period) to three decimals.  A half-width is
//   written without its leading zero (.065), so that a blank stands
//   between it and a period of ten characters.  An empty epoch, period or
//   half-width leaves its columns blank (none).  A row is refused when it
//   holds fewer or more fields than the header, its right ascension or
//   declination is empty, its name is empty, longer than nine characters, holds a character outside
//   printable ASCII or repeats an earlier name (comparableName: look-ups take the first),
//   when a value is no number, has more digits than its columns hold, or
//   lies outside the range every reading of the catalogue checks.
//   A header without the columns it needs is a FatalError.
CatalogueImport importCatalogue(std::string_view text, const std::filesystem::path& file);

}  // namespace nocta::cli
