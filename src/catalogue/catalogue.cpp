/*
 * Reads the star catalogue, either fixed columns or a table, and serves it as lists, groups and
 * look-ups by name. The constructor reads up to the first bad line, keeps the stars before it with
 * their line numbers, and stores that line's message instead of throwing it. Readings then call
 * reach with the number of stars they need, so the message is thrown only when they go past the
 * stars held. The name index is built when first needed, and findStar uses it once it is there.
 * One set of field descriptions serves both the reading and the writing of lines.
 */
#include "catalogue/catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <cstdio>
#include <string>

#include "calendar/julian_date.hpp"
#include "calendar/angles.hpp"
#include "calendar/short_texts.hpp"
#include "catalogue/delimited_table.hpp"
#include "catalogue/star_table.hpp"
#include "platform/errors.hpp"
#include "platform/format.hpp"
#include "platform/text_file.hpp"

namespace nocta {

namespace {

using Field = CatalogueField;
// A field gives its first column counted from 1, its width, the decimals assumed when no point is
// written, its name, its range check and the words for a failed check. The five fields adjoin
// without gaps: 11-19, 20-28, 29-39, 40-50 and 51-55. Widening one means moving those after it and
// kLastColumn.
constexpr Field kRightAscension{11, 9, 5, "right ascension", [](double v) { return v >= 0.0 && v < 24.0; },
                                "a right ascension must be at least 0 and less than 24 hours"};
constexpr Field kDeclination{20, 9, 5, "declination", [](double v) { return v >= -90.0 && v <= 90.0; },
                             "a declination must lie between -90 and +90 degrees"};
// The upper bound also turns away a full Julian date such as 2451545, for which readCatalogueField
// has its own advice.
constexpr Field kEpoch{29, 11, 4, "epoch",
                       [](double v) { return v == 0.0 || (v >= 10000.0 && v <= 99999.0); },
                       "an epoch must be 0 (none) or a heliocentric Julian date less 2400000, "
                       "between 10000 and 99999"};
constexpr Field kPeriod{40, 11, 8, "period", [](double v) { return v >= 0.0; },
                        "a period must be 0 (none) or a positive number of days"};
constexpr Field kHalfWidth{51, 5, 2, "half-width", [](double v) { return v >= 0.0 && v <= 0.5; },
                           "a half-width must be a fraction of the period from 0 to 0.5"};

// Columns past this hold nothing the readings take.
constexpr std::size_t kLastColumn = 55;

// The columns of a line, blank-filled past its end.
std::string columns(const std::string& line, int first, int width) {
    // substr throws when its start lies past the end, so the length is tested first. A line that
    // ends inside the field gives a shorter piece, which the resize fills up.
    std::string out = line.size() >= static_cast<std::size_t>(first)
                          ? line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width))
                          : std::string();
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

// What a message adds about a line whose columns are shifted by a character
// of several bytes (a Greek letter in a name, lined up by an editor).
std::string shiftNote(const std::string& line) {
    // Only the columns that are read are searched, since a wide character in the rest of the line
    // shifts no field.
    std::string head = line.substr(0, kLastColumn);
    auto at = std::find_if(head.begin(), head.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (at == head.end()) return "";
    return "; the line holds a non-ASCII character at column " + std::to_string(at - head.begin() + 1) +
           ": columns count bytes, and such a character takes more than one, which shifts the fields after it";
}

std::string numberText(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

// A name or a field without the blanks that fill its columns.
std::string trimmedName(const std::string& name) {
    const std::size_t first = name.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return name.substr(first, name.find_last_not_of(' ') - first + 1);
}

// A line of blanks only (an empty one too) holds no star.
bool blankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// A line's star, or the message of the first field no reading can take.
// The declination into radians both ways: with pi from the arc cosine (the
// by-name reading) and with 180/pi as 32 bits hold it (the list reading).
std::optional<CatalogueEntry> starOfLine(const std::string& line, std::string& problem) {
    // The values are taken by position below, so these indexes and the order of catalogueFields()
    // must change together.
    double values[5];
    for (std::size_t k = 0; k < 5; ++k) {
        CatalogueFieldReading r = readCatalogueField(line, catalogueFields()[k]);
        if (r.problem) {
            problem = r.problem->message();
            return std::nullopt;
        }
        values[k] = r.value;
    }
    CatalogueEntry e;
    // The list name is columns 1-10 and the name columns 2-10, both with their padding blanks
    // kept; comparisons go through lookUpName or comparableName.
    e.listName = columns(line, 1, 10);
    e.name = e.listName.substr(1);
    e.rightAscension = values[0];
    e.declinationDegrees = values[1];
    e.declinationRadians = e.declinationDegrees * std::numbers::pi / 180.0;
    e.declinationRadians32 = e.declinationDegrees / kDegreesPerRadian32;
    e.ephemeris.epoch = values[2];
    e.ephemeris.period = values[3];
    // The line has a single half-width, which serves for both minima.
    e.minimumHalfWidth = values[4];
    e.secondaryHalfWidth = values[4];
    return e;
}

}  // namespace

// Gives the form in which names are compared: ASCII letters in lower case, outer blanks dropped
// and inner runs of blanks or tabs made one blank, so "  RR   Lyr " becomes "rr lyr". Bytes
// outside A-Z pass unchanged.
std::string comparableName(std::string_view name) {
    std::string out;
    bool blank = false;
    for (char c : name) {
        if (c == ' ' || c == '\t') {
            // A blank is only remembered here and written before the next character, so leading
            // and trailing ones leave no trace.
            blank = !out.empty();
            continue;
        }
        if (blank) out.push_back(' ');
        blank = false;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

// Cuts or pads to exactly nine characters. Unlike comparableName it keeps inner and leading
// blanks, so "RR  Lyr" and "RR Lyr" differ here.
std::string lookUpName(std::string_view name) {
    std::string out(name.substr(0, 9));
    out.resize(9, ' ');
    lowerCaseName(out);
    return out;
}

std::span<const CatalogueField> catalogueFields() {
    // Static, so that the span, and the field pointers that problems keep, remain valid after the
    // return.
    static const std::array<CatalogueField, 5> fields{kRightAscension, kDeclination, kEpoch, kPeriod, kHalfWidth};
    return fields;
}

// Writes a line that the column readings take back. A text too wide for its columns throws instead
// of being cut, since a cut number would read as another value.
std::string catalogueLine(const CatalogueLineTexts& texts) {
    const CatalogueField& nameField = catalogueNameField();
    if (texts.name.size() > static_cast<std::size_t>(nameField.width))
        throw std::invalid_argument("the name \"" + texts.name + "\" is wider than its columns");
    std::string line = " " + layout::A(nameField.width, texts.name);
    for (std::size_t k = 0; k < texts.fields.size(); ++k) {
        const CatalogueField& f = catalogueFields()[k];
        const std::string& text = texts.fields[k];
        if (text.size() > static_cast<std::size_t>(f.width))
            throw std::invalid_argument(std::string("the ") + f.what + " \"" + text + "\" is wider than its columns");
        // Fields are set to the right of their columns: "1.5" as a period gets eight blanks before
        // it to fill 11.
        line += layout::X(f.width - static_cast<int>(text.size())) + text;
    }
    // The rest begins at column 56, so the blanks before it must stay; without a rest they are
    // trimmed.
    if (!texts.rest.empty()) return line + texts.rest;
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

// The inverse of catalogueLine, with the texts taken unchecked so that a bad field can still be
// shown and edited. The name keeps its padding to nine characters, the fields lose theirs, and
// column 1 is not kept.
CatalogueLineTexts catalogueLineTexts(const std::string& line) {
    CatalogueLineTexts texts;
    const CatalogueField& nameField = catalogueNameField();
    texts.name = columns(line, nameField.column, nameField.width);
    for (std::size_t k = 0; k < texts.fields.size(); ++k) {
        const CatalogueField& f = catalogueFields()[k];
        texts.fields[k] = trimmedName(columns(line, f.column, f.width));
    }
    if (line.size() > kLastColumn) texts.rest = line.substr(kLastColumn);
    return texts;
}

std::string CatalogueProblem::message() const {
    std::string where = "columns " + std::to_string(field->column) + "-" +
                        std::to_string(field->column + field->width - 1) + " (" + field->what + ") hold \"" + text +
                        "\"";
    // A field without a range check, such as the name, has no number to quote, so only the
    // expectation is given.
    if (!field->valid) return where + ": " + expected + note;
    if (!value) return where + ", which is not a number" + note;
    return where + ", read as " + numberText(*value) + ": " + expected + note;
}

// Returns the value only if the text reads as a number and passes the field's check. Otherwise the
// value is 0 and the problem is set, so callers must look at the problem first. The problem keeps
// a pointer to f, which therefore has to outlive it.
CatalogueFieldReading readCatalogueField(const std::string& line, const CatalogueField& f) {
    std::string text = columns(line, f.column, f.width);
    std::optional<double> value = readFixedField(text, f.decimals);
    if (value && f.valid(*value)) return {*value, std::nullopt};
    CatalogueProblem p{&f, text, value, value ? f.must : "a number", shiftNote(line)};
    // An epoch of 2451545 gets the advice to subtract 2400000 instead of the general range text.
    if (value && f.column == kEpoch.column && *value >= kJulianDateOffset)
        p.expected = "this is a full Julian date; write the epoch less 2400000 (subtract 2400000 from it)";
    return {0.0, std::move(p)};
}

const CatalogueField& catalogueNameField() {
    // This field has no check function, so it must not go to readCatalogueField, which calls the
    // check on whatever number it reads.
    static const CatalogueField name{2, 9, 0, "name", nullptr, "a name"};
    return name;
}

// Finds periods that readCatalogueField accepts but that were probably typed without their decimal
// point: "12345678" reads as 0.12345678 days. A period of 0 means none and a text with a point is
// taken as written, so neither is reported.
std::optional<CatalogueProblem> implausiblePeriod(const std::string& line) {
    std::string text = columns(line, kPeriod.column, kPeriod.width);
    const std::optional<double> value = readFixedField(text, kPeriod.decimals);
    if (!value || *value <= 0 || *value >= kShortestPlausiblePeriod || text.find('.') != std::string::npos)
        return std::nullopt;
    return CatalogueProblem{&kPeriod, std::move(text), value,
                            "days, as a period written without a decimal point has its last " +
                                std::to_string(kPeriod.decimals) +
                                " digits as the fraction, and no eclipsing binary is that short; write 1.0 for a day",
                            ""};
}

// Collects the problems of all the fields in column order, where starOfLine stops at the first.
std::vector<CatalogueProblem> checkCatalogueLine(const std::string& line) {
    std::vector<CatalogueProblem> problems;
    for (const CatalogueField& f : catalogueFields())
        if (auto p = readCatalogueField(line, f).problem) problems.push_back(std::move(*p));
    return problems;
}

bool catalogueLineHoldsStar(const std::string& line) { return !blankLine(line); }

// A given path is returned without a look at the disk. Otherwise catalogue.tsv is preferred if it
// exists, and an error while asking counts as absent because the error_code form does not throw.
std::filesystem::path commandCatalogueFile(const DataDir& data, const std::optional<std::filesystem::path>& given) {
    if (given) return *given;
    const std::filesystem::path table = data.file("catalogue.tsv");
    std::error_code ec;
    if (std::filesystem::exists(table, ec)) return table;
    return data.file("KATALOG.DAT");
}

Catalogue::Catalogue(const DataDir& data) : Catalogue(data.file("KATALOG.DAT")) {}

Catalogue::Catalogue(const std::filesystem::path& file, CatalogueForm form) : path_(file) {
    std::unique_ptr<TextInput> input = TextInput::openExisting(file);
    // holdsStarTable rewinds the input, so read below still starts at the first line. A table is
    // read afresh from path_ instead.
    if (form == CatalogueForm::either && holdsStarTable(*input)) {
        readTable();
        return;
    }
    read(*input);
}

bool holdsStarTable(TextInput& file) {
    std::optional<std::string> first;
    // blankLine comes before the look at the first character, which an empty line does not have.
    // If the file ends here, first is empty and the answer is no.
    while ((first = file.nextLine()) && (blankLine(*first) || (*first)[0] == '#')) {
    }
    file.rewind();
    return first && startsStarTable(*first);
}

void Catalogue::readTable() {
    StarTable table = readStarTable(readTableText(path_), path_);
    // The rows up to the first with a problem, as a reading of the columns
    // stops at its first bad line.
    const int firstBad = table.problems.empty() ? 0 : table.problems.front().line;
    // firstBad is 0 when the table has no problem. The break relies on table.lines rising with k.
    for (std::size_t k = 0; k < table.stars.size(); ++k) {
        if (firstBad && table.lines[k] > firstBad) break;
        stars_.push_back(std::move(table.stars[k]));
        lines_.push_back(table.lines[k]);
    }
    // The message is stored, not thrown, so the rows before the bad one stay usable until reach is
    // asked for more.
    if (firstBad) problem_ = dataError(path_, firstBad, table.problems.front().message()).what();
}

Catalogue::~Catalogue() = default;

void Catalogue::read(TextInput& file) {
    // Room for the stars of lines of 56 characters, up to a quarter of a
    // million (ten times the largest index of eclipsing binaries).
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(path_, ec);
    if (!ec) {
        // The size only sets the room reserved, so a failure to get it is passed over. A file of
        // 5600 bytes reserves 101 places.
        const auto room = static_cast<std::size_t>(std::min<std::uintmax_t>(bytes / 56 + 1, 1u << 18));
        stars_.reserve(room);
        lines_.reserve(room);
    }
    std::string problem;
    while (auto line = file.nextLine()) {
        if (blankLine(*line)) continue;
        std::optional<CatalogueEntry> star = starOfLine(*line, problem);
        if (!star) {
            // Reading ends at the first bad line, and later lines are not looked at even if they
            // are sound.
            problem_ = dataError(path_, file.lineNumber(), problem).what();
            return;
        }
        stars_.push_back(std::move(*star));
        // lines_ runs parallel to stars_: the same index gives a star and its line number, which
        // index() relies on.
        lines_.push_back(file.lineNumber());
    }
}

// An empty list with a stored problem is not called empty here; reach reports the bad line
// instead.
void Catalogue::requireStars() const {
    if (stars_.empty() && !problem_) throw dataError(path_, 0, "holds no stars (every line is empty or blank)");
}

std::string RepeatedName::message(const std::filesystem::path& file) const {
    return dataError(file, line,
                     "the name \"" + name + "\" is that of line " + std::to_string(earlierLine) +
                         " (names are compared without letter case and extra blanks): passed over")
        .what();
}

// Throws the stored problem if a reading needs more stars than were read before it. With three
// stars before the bad line, reach(3) passes and reach(4) throws. Without a problem a count past
// the end is no error.
void Catalogue::reach(std::size_t count) const {
    if (problem_ && count > stars_.size()) throw FatalError(*problem_);
}

std::span<const CatalogueEntry> Catalogue::stars() const {
    // One more than the stars held asks for the whole file, so a stored problem always throws
    // here.
    reach(stars_.size() + 1);
    return stars_;
}

// A bad line matters only within the capacity: if it follows 80 stars, a capacity of 50 returns 50
// and a capacity of 100 throws. A negative capacity counts as 0.
std::vector<CatalogueEntry> Catalogue::readCatalogueList(int capacity) const {
    const auto wanted = static_cast<std::size_t>(std::max(capacity, 0));
    reach(wanted);
    return {stars_.begin(), stars_.begin() + static_cast<std::ptrdiff_t>(std::min(wanted, stars_.size()))};
}

std::vector<CatalogueEntry> Catalogue::readAllStars() const {
    const std::span<const CatalogueEntry> all = stars();
    return {all.begin(), all.end()};
}

// Hands out the stars in file order, with nextGroupAt_ keeping the place between calls. A full
// group is asked of reach beforehand, so a group that would run into the bad line throws as a
// whole and the place does not move.
std::optional<StarGroup> Catalogue::nextGroup() {
    StarGroup group;
    reach(nextGroupAt_ + kCatalogueGroupSize);
    for (auto& entry : group.stars) {
        if (nextGroupAt_ >= stars_.size()) break;
        entry = stars_[nextGroupAt_++];
        ++group.count;
    }
    // A short last group is still a group; the end ends the group reading
    // at the next call.
    if (group.count > 0) return group;
    // Back to the start, so the call after the empty answer begins a new pass.
    nextGroupAt_ = 0;
    return std::nullopt;
}

// Compares nine-character names and returns the first match. A star before the bad line is found
// without an error; only a search that fails reports the problem.
std::optional<CatalogueEntry> Catalogue::findCatalogueStar(std::string_view name9) const {
    const std::string wanted = lookUpName(name9);
    // Every line passed is sound, so a bad number before the star is found
    // is reported too.
    for (const CatalogueEntry& star : stars_)
        if (lookUpName(star.name) == wanted) return star;
    reach(stars_.size() + 1);
    return std::nullopt;
}

std::optional<std::size_t> NameRegister::seen(std::string_view name, std::size_t first) {
    // try_emplace leaves an existing entry alone, so a name keeps the index of its first
    // appearance and later ones are told that index.
    const auto [at, fresh] = first_.try_emplace(comparableName(name), first);
    if (fresh) return std::nullopt;
    return at->second;
}

std::optional<std::size_t> NameRegister::find(std::string_view name) const {
    const auto at = first_.find(comparableName(name));
    if (at == first_.end()) return std::nullopt;
    return at->second;
}

// Sorts the stars once into first appearances and repeats. reach runs before byName_ is set, so a
// stored problem throws at each call and never leaves a half-built index.
void Catalogue::index() const {
    if (byName_) return;
    reach(stars_.size() + 1);
    byName_.emplace();
    byName_->reserve(stars_.size());
    for (std::size_t k = 0; k < stars_.size(); ++k) {
        // For the names "A", "B" and "a", the indexes 0 and 1 are unique, and the third is
        // recorded with its own line and that of the first.
        if (const std::optional<std::size_t> earlier = byName_->seen(stars_[k].name, k))
            repeated_.push_back({lines_[k], lines_[*earlier], trimmedName(stars_[k].name)});
        else
            unique_.push_back(k);
    }
}

// With or without the index the first star of the name is returned, or null if there is none. The
// pointer leads into stars_ and must not outlive the catalogue. Unlike findCatalogueStar, a bad
// line anywhere throws even if the star stands before it.
const CatalogueEntry* Catalogue::findStar(std::string_view name) const {
    if (byName_) {
        const std::optional<std::size_t> at = byName_->find(name);
        return at ? &stars_[*at] : nullptr;
    }
    // One look-up needs no index: the first star of the name, in order.
    reach(stars_.size() + 1);
    const std::string wanted = comparableName(name);
    std::string candidate;
    for (const CatalogueEntry& star : stars_) {
        candidate = comparableName(star.name);
        if (candidate == wanted) return &star;
    }
    return nullptr;
}

// Copies the first star of each name in file order, leaving out those that repeatedNames lists.
std::vector<CatalogueEntry> Catalogue::uniqueStars() const {
    index();
    std::vector<CatalogueEntry> out;
    out.reserve(unique_.size());
    for (std::size_t k : unique_) out.push_back(stars_[k]);
    return out;
}

std::span<const RepeatedName> Catalogue::repeatedNames() const {
    index();
    return repeated_;
}

}  // namespace nocta
