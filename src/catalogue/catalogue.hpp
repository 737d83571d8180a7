// The star catalogue KATALOG.DAT: one eclipsing binary per fixed-column line.
//
//   columns  1      blank (the list reading takes it into its 10-character name)
//            2-10   name
//            11-19  right ascension J2000, hours            F9.5
//            20-28  declination J2000, degrees, signed      F9.5
//            29-39  epoch of a primary minimum, HJD-2400000 F11.4
//            40-50  period, days (0: no ephemeris)          F11.8
//            51-55  half-width of the minimum, of the period F5.2
//                   (the secondary's too; it falls at phase 0.5)
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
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

// One star of the catalogue, as its line was read once.
struct CatalogueEntry {
    std::string name;      // as written: columns 2-10, blank-filled (the by-name reading's); a table's cell
    std::string listName;  // columns 1-10, as the list reading takes them (charts); a blank and a table's first 9
    double rightAscension = 0;        // hours, J2000
    double declinationDegrees = 0;    // degrees, J2000, exactly as written in the file
    double declinationRadians = 0;    // degrees x pi / 180: the by-name reading's
    double declinationRadians32 = 0;  // degrees / 180/pi as 32 bits hold it: the list reading's
    LinearEphemeris ephemeris;        // heliocentric; epoch and period 0 where the line gives none
    double minimumHalfWidth = 0;      // the primary's, a fraction of the period
    double secondaryHalfWidth = 0;    // the secondary's, a fraction of the period
    // What a table of stars may add (a KATALOG.DAT line has none of it).
    std::optional<double> magnitudeMax, magnitudeMinPrimary, magnitudeMinSecondary;  // mag
    std::optional<double> depthPrimary, depthSecondary;  // mag, given or mag_min - mag_max
    std::string band, type, spectralType, remark;        // as written

    // The half-width of a primary's or a secondary's eclipse.
    double halfWidthOf(MinimumKind kind) const {
        return kind == MinimumKind::primary ? minimumHalfWidth : secondaryHalfWidth;
    }
    // The magnitude at a minimum of that kind: as the table gives it, or
    // the maximum plus that minimum's depth; and that minimum's depth.
    std::optional<double> magnitudeAt(MinimumKind kind) const {
        const std::optional<double>& given =
            kind == MinimumKind::primary ? magnitudeMinPrimary : magnitudeMinSecondary;
        if (given) return given;
        if (const std::optional<double> depth = depthAt(kind); magnitudeMax && depth)
            return *magnitudeMax + *depth;
        return std::nullopt;
    }
    std::optional<double> depthAt(MinimumKind kind) const {
        return kind == MinimumKind::primary ? depthPrimary : depthSecondary;
    }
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

// A later line of the catalogue whose name is that of an earlier one
// (comparableName): every look-up takes the earlier.
struct RepeatedName {
    int line = 0, earlierLine = 0;
    std::string name;  // as written, trimmed
    // "<file> line <n>: the name "rz  cas" is that of line <m>: passed over".
    std::string message(const std::filesystem::path& file) const;
};

// Names by the one rule of name equality (comparableName), each with what
// it was first seen with (a line, a star's place): how import, check and the
// look-ups find a name that is already there.
class NameRegister {
public:
    // What an equal name was first seen with; nothing when this is the first
    // (which is then kept with `first`).
    std::optional<std::size_t> seen(std::string_view name, std::size_t first);
    // What the name was first seen with, without keeping it.
    std::optional<std::size_t> find(std::string_view name) const;
    void reserve(std::size_t names) { first_.reserve(names); }

private:
    std::unordered_map<std::string, std::size_t> first_;
};

// KATALOG.DAT read once, when opened: every line that holds a star (lines of
// blanks only hold none), up to the first that no reading can take.  Every
// reading takes the stars in file order; a reading that reaches that line
// throws its FatalError, naming the file, the line, the columns, the text
// found and what a value there must be (a field that is no number or out of
// its range: 0 <= right ascension < 24, |declination| <= 90, epoch 0 or
// 10000..99999, period >= 0, half-width 0..0.5).  Readings that stop before
// it never see it.
// Which forms a catalogue file may take: KATALOG.DAT's columns (the menu's
// only form), or also a table of stars with a header row (star_table.hpp),
// told by its first line that holds anything.
enum class CatalogueForm { katalog, either };

class Catalogue {
public:
    // The data directory's KATALOG.DAT (a FatalError when it is missing).
    explicit Catalogue(const DataDir& data);
    // A catalogue file in the same columns, or of either form.
    explicit Catalogue(const std::filesystem::path& file, CatalogueForm form = CatalogueForm::katalog);
    ~Catalogue();
    Catalogue(const Catalogue&) = delete;
    Catalogue& operator=(const Catalogue&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A FatalError naming the file when it holds no star (empty, or blank
    // lines only): no command that needs stars has anything to do.
    void requireStars() const;

    // Every star in file order.
    std::span<const CatalogueEntry> stars() const;
    // The first `capacity` stars (or all, when fewer).
    std::vector<CatalogueEntry> readCatalogueList(int capacity) const;
    std::vector<CatalogueEntry> readAllStars() const;

    // The next seven stars as a group, or the fewer left before the end;
    // nothing at the end, after which the groups start again.
    std::optional<StarGroup> nextGroup();
    // Puts the group reading back at the first group (a report that stops
    // before the last group calls it).
    void restartGroups() { nextGroupAt_ = 0; }

    // The menu's look-up: the first star whose 9-character name equals name9
    // when both are in lower case (spacing counts: lookUpName).
    std::optional<CatalogueEntry> findCatalogueStar(std::string_view name9) const;
    // The command line's: the first star whose name is the one wanted by
    // comparableName (letter case and blanks aside): from the index once
    // one of the three below has made it, else by going through the stars;
    // nothing when none is.
    const CatalogueEntry* findStar(std::string_view name) const;
    // The stars whose name no earlier line has, in file order: what a
    // command takes when it takes the whole catalogue.
    std::vector<CatalogueEntry> uniqueStars() const;
    // Every line passed over by the two above for its name.
    std::span<const RepeatedName> repeatedNames() const;

private:
    void read(TextInput& file);
    void readTable();
    void index() const;
    // Throws the first bad line's error when a reading takes `count` stars.
    void reach(std::size_t count) const;

    std::filesystem::path path_;
    std::vector<CatalogueEntry> stars_;
    std::vector<int> lines_;                  // each star's line
    std::optional<std::string> problem_;      // the first bad line's message, after stars_
    std::size_t nextGroupAt_ = 0;
    // The index by comparableName, made when first needed.
    mutable std::optional<NameRegister> byName_;
    mutable std::vector<RepeatedName> repeated_;
    mutable std::vector<std::size_t> unique_;
};

// Whether a catalogue file is a table of stars (startsStarTable of its first
// line that holds anything but a remark); the file is left at its start.
bool holdsStarTable(TextInput& file);

// The catalogue a command of the command line reads: the file given, else
// the data directory's catalogue.tsv when it has one (a table of stars can
// hold what KATALOG.DAT's columns cannot, so an observer who put one there
// means it), else its KATALOG.DAT.  Either is read in either form
// (CatalogueForm::either); the menu reads KATALOG.DAT alone.
std::filesystem::path commandCatalogueFile(const DataDir& data,
                                           const std::optional<std::filesystem::path>& given = std::nullopt);

// The one rule of name equality: two names are one star's when their
// comparable names are equal, lower case (ASCII letters), blanks at the ends
// dropped, inner runs of blanks made one: "BET  PER " and "bet per" are the
// same name.  Import, check and every look-up of the command line go by it.
std::string comparableName(std::string_view name);

// A name as the menu's look-up compares it: its first 9 characters, padded
// with blanks, in lower case.  Spacing counts, as the menu's question takes
// a name column by column; a catalogue whose names differ by comparableName
// (as import and check make sure) differs by this too.
std::string lookUpName(std::string_view name);

// One fixed-column numeric field of w columns with d implied decimals:
// blanks ignored, all blank = 0, optional sign, and without a decimal point
// the last d digits are the fraction.  Nothing when the text is not a number.
std::optional<double> readFixedField(std::string_view field, int decimals);

// The numeric fields of a line in column order: right ascension,
// declination, epoch, period, half-width.
std::span<const CatalogueField> catalogueFields();

// Where the epoch and the period stand in catalogueFields().
inline constexpr std::size_t kCatalogueEpochField = 2, kCataloguePeriodField = 3;

// A star's line as texts: the name (columns 2-10), each numeric field's text
// in catalogueFields' order ("" leaves its columns blank), and what the line
// holds past its last field.
struct CatalogueLineTexts {
    std::string name;
    std::array<std::string, 5> fields;
    std::string rest;
};

// catalogueLine: the line of KATALOG.DAT that holds them: a blank, the name
// in its 9 columns, each field right-aligned in its columns, then the rest;
// with no rest, the blanks at the end dropped.  The one writer of a line:
// import and new elements both go through it.  std::invalid_argument for a
// name or a field wider than its columns.
std::string catalogueLine(const CatalogueLineTexts& texts);

// catalogueLineTexts: a line's texts as they stand, each field without the
// blanks that fill its columns; catalogueLine gives a line back unchanged
// when its fields are right-aligned and its column 1 blank.
CatalogueLineTexts catalogueLineTexts(const std::string& line);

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

// The name's columns 2-10, as a field of the line (no number: valid is null).
const CatalogueField& catalogueNameField();

// Periods below this are no eclipsing binary's (days): a period written
// without its decimal point (1 for a day) reads as 1e-8.
inline constexpr double kShortestPlausiblePeriod = 0.05;
// A warning, for a period written without a decimal point that reads as
// less than kShortestPlausiblePeriod, of what it was read as; nothing for
// any other line.  The line is not wrong: the columns' implied decimals
// stand.
std::optional<CatalogueProblem> implausiblePeriod(const std::string& line);

// A line that holds a star: not blanks only.
bool catalogueLineHoldsStar(const std::string& line);

}  // namespace nocta
