// The star catalogue KATALOG.DAT: one eclipsing binary per fixed-column line.
//
//   columns  1      blank (the list reading takes it into its 10-character name)
//            2-10   name
//            11-19  right ascension J2000, hours            F9.5
//            20-28  declination J2000, degrees, signed      F9.5
//            29-39  epoch of a primary minimum, HJD-2400000 F11.4
//            40-50  period, days (0: no ephemeris)          F11.8
//            51-55  half-width of the minimum, of the period F5.2
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/linear_ephemeris.hpp"
#include "platform/data_dir.hpp"

namespace nocta {

class TextInput;

// One numeric field of a catalogue line: its first column (1-based), width,
// implied decimals, its name and what a value there must be.
struct CatalogueField {
    int column, width, decimals;
    const char* what;
    bool (*valid)(double);
    const char* must;
};

struct CatalogueEntry {
    std::string name;              // 9 (by name) or 10 (list) characters, as written
    double rightAscension = 0;     // hours
    double declination = 0;        // radians
    double declinationDegrees = 0; // degrees, exactly as written in the file
    LinearEphemeris ephemeris;     // heliocentric; epoch and period 0 where the line gives none
    double minimumHalfWidth = 0;   // fraction of the period; by-name reading only
};

inline constexpr int kCatalogueListCapacity = 42;
inline constexpr int kCatalogueGroupSize = 7;
using CatalogueGroup = std::array<CatalogueEntry, kCatalogueGroupSize>;

// The stars of one night chart: seven in file order, fewer in the last
// group of a catalogue whose length is no multiple of seven.
struct StarGroup {
    CatalogueGroup stars{};  // slots from `count` on are empty
    int count = 0;           // 1..7
};

// KATALOG.DAT held open for the run.  Every reading starts at the first line
// and leaves the file there again; only the group reading carries its place
// from one group to the next.  Lines of blanks only hold no star and are
// skipped by every reading.  Every line a reading takes is checked whole: a
// field that is no number or out of its range (0 <= right ascension < 24,
// |declination| <= 90, epoch 0 or 10000..99999, period >= 0, half-width
// 0..0.5) is a FatalError naming the file, the line, the columns, the text
// found and what a value there must be.
class Catalogue {
public:
    // Opens the data directory's KATALOG.DAT (a FatalError when it is missing).
    explicit Catalogue(const DataDir& data);
    // Opens a catalogue file in the same columns.
    explicit Catalogue(const std::filesystem::path& file);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    // The first `capacity` stars (or all, when fewer) in file order, with
    // 10-character names and no half-width.
    std::vector<CatalogueEntry> readCatalogueList(int capacity);
    // Every star in file order as the by-name reading takes it (9-character
    // names, half-widths).
    std::vector<CatalogueEntry> readAllStars();

    // The next seven lines as a group, or the fewer lines left before the
    // end of the file; nothing at the end of the file, which is then at its
    // first line again.
    std::optional<StarGroup> nextGroup();
    // Puts the group reading back at the first group (a report that stops
    // before the last group calls it).
    void restartGroups();

    // The first star whose 9-character name equals name9 when both are in
    // lower case (spacing counts).
    std::optional<CatalogueEntry> findCatalogueStar(std::string_view name9);

private:
    std::unique_ptr<TextInput> file_;
};

// One fixed-column numeric field of w columns with d implied decimals:
// blanks ignored, all blank = 0, optional sign, and without a decimal point
// the last d digits are the fraction.  Nothing when the text is not a number.
std::optional<double> readFixedField(std::string_view field, int decimals);

// The numeric fields of a line in column order: right ascension,
// declination, epoch, period, half-width.
std::span<const CatalogueField> catalogueFields();

// A name as findCatalogueStar compares it: its first 9 characters, padded
// with blanks, in lower case.
std::string lookUpName(std::string_view name);

// Why one field of a line cannot be taken.
struct CatalogueProblem {
    const CatalogueField* field = nullptr;
    std::string text;             // the field's columns as they stand
    std::optional<double> value;  // as read; nothing when the text is no number
    std::string expected;         // what a value there must be
    std::string note;             // a non-ASCII character that shifts the fields, or ""
    // "columns 20-28 (declination) hold "6 32.8458", read as 632.8458: a
    // declination must lie between -90 and +90 degrees".
    std::string message() const;
};

// A field as the readings take it: its value, or the problem that makes the
// line fatal to them.
struct CatalogueFieldReading {
    double value = 0;
    std::optional<CatalogueProblem> problem;
};
CatalogueFieldReading readCatalogueField(const std::string& line, const CatalogueField& field);

// Every problem of one line, in column order; none for a sound line or a
// line of blanks.  The readings stop at the first of them.
std::vector<CatalogueProblem> checkCatalogueLine(const std::string& line);

// A line that holds a star: not blanks only.
bool catalogueLineHoldsStar(const std::string& line);

}  // namespace nocta
