// A catalogue as a table of stars: a header row naming each column (TSV or
// CSV), one star a row, names of any length, eccentric orbits, magnitudes.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.hpp"

namespace nocta {

// The columns a table of stars may name.
enum class StarColumn {
    name, ra, dec, epoch, period, halfWidth, duration, halfWidthSecondary, durationSecondary, secondaryPhase,
    magMax, magMinPrimary, magMinSecondary, depthPrimary, depthSecondary, band, type, spectralType, remark,
};
inline constexpr std::size_t kStarColumns = 19;

// The column a header cell names, in any letter case: name, ra, dec, epoch,
// period, half_width, duration_hours, half_width_secondary,
// duration_secondary_hours, secondary_phase, mag_max, mag_min_primary,
// mag_min_secondary, depth_primary, depth_secondary, band, type,
// spectral_type, remark; the published table's ra_j2000_h, dec_j2000_deg,
// epoch_hjd_minus_2400000, period_d, halfwidth_frac_P and gcvs_type stand
// for ra, dec, epoch, period, half_width and type.  Nothing for another
// name: such a column is passed over.
std::optional<StarColumn> starColumnNamed(std::string_view header);
// The column's own name, as above.
const char* starColumnName(StarColumn column);

// A cell that cannot be taken: its line, its column (1-based) and name, the
// text and why.
struct StarTableProblem {
    int line = 0;
    std::size_t column = 0;
    std::string columnName;  // as the header writes it
    std::string text;
    std::string why;
    // "column 3 (dec) holds "95.5": a declination must lie between -90 and +90 degrees"
    std::string message() const;
};

struct StarTable {
    std::vector<CatalogueEntry> stars;  // the rows without problems, in order
    std::vector<int> lines;             // each star's line
    std::vector<StarTableProblem> problems;  // every problem of every row, in order
    int rows = 0;
};

// readStarTable: the stars of a table of stars.
//
// Given:
//   text  the file's text (readDelimitedTable's forms); file  its name
// Returned:
//   its stars and every problem of every row.
// Notes:
//   name is any text but control characters (UTF-8 as written; the
//   chart's 10 columns take its first nine after a blank), ra hours or
//   h:m:s, dec degrees or ±d:m:s (J2000), epoch the heliocentric Julian date
//   of a primary minimum, full or less 2400000 (10000..99999 after),
//   period days; an empty epoch or period is none.  half_width (a fraction
//   of the period, 0..0.5) or duration_hours (the whole eclipse) give the
//   primary's eclipse, half_width_secondary or duration_secondary_hours the
//   secondary's (default the primary's); secondary_phase (0 < phase < 1,
//   default 0.5) where the secondary falls.  Magnitudes and depths are
//   numbers; a depth not given is mag_min - mag_max where both are.  A row
//   with more or fewer cells than the header, an empty name, ra or dec is a
//   problem; so is a header without name, ra and dec, or naming a column
//   twice (told as line problems of the header).
StarTable readStarTable(std::string_view text, const std::filesystem::path& file);

// A table of stars as readStarTable reads it back: a header row of the
// columns' own names (name, ra, dec, epoch, period, half_width,
// half_width_secondary, secondary_phase, then the magnitudes, depths,
// band, type, spectral_type and remark), tab-separated, and one row per
// star, each number the shortest text that reads back as its value, none
// left empty; lines end in LF.
std::string starTableHeader();
std::string starTableRow(const CatalogueEntry& star);

// Whether a catalogue file's first line that holds anything is a header
// row of a table of stars (it names the columns name and ra) rather than a
// KATALOG.DAT line.
bool startsStarTable(std::string_view firstLine);

}  // namespace nocta
