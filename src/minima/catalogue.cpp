#include "minima/catalogue.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdio>
#include <string>

#include "calendar/julian_date.hpp"
#include "calendar/angles.hpp"
#include "calendar/short_texts.hpp"
#include "platform/errors.hpp"
#include "platform/format.hpp"
#include "platform/text_file.hpp"

namespace nocta {

namespace {

using Field = CatalogueField;
constexpr Field kRightAscension{11, 9, 5, "right ascension", [](double v) { return v >= 0.0 && v < 24.0; },
                                "a right ascension must be at least 0 and less than 24 hours"};
constexpr Field kDeclination{20, 9, 5, "declination", [](double v) { return v >= -90.0 && v <= 90.0; },
                             "a declination must lie between -90 and +90 degrees"};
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
    std::string out = line.size() >= static_cast<std::size_t>(first)
                          ? line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width))
                          : std::string();
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

// What a message adds about a line whose columns are shifted by a character
// of several bytes (a Greek letter in a name, lined up by an editor).
std::string shiftNote(const std::string& line) {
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

// The field's number, or a FatalError naming the line, the columns, the text
// read there and what a value there must be.
double numberAt(const TextInput& file, const std::string& line, const Field& f) {
    CatalogueFieldReading r = readCatalogueField(line, f);
    if (r.problem) throw dataError(file.path(), file.lineNumber(), r.problem->message());
    return r.value;
}

// A line of blanks only (an empty one too) holds no star.
bool blankLine(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

// The next line that holds a star, skipping blank ones; nothing at the end.
std::optional<std::string> nextStarLine(TextInput& file) {
    while (auto line = file.nextLine())
        if (!blankLine(*line)) return line;
    return std::nullopt;
}

// The list layout (A10,2F9.5,F11.4,F11.8); the declination into radians with
// 180/pi as 32 bits hold it.
CatalogueEntry listEntry(const TextInput& file, const std::string& line) {
    CatalogueEntry e;
    e.name = columns(line, 1, 10);
    e.rightAscension = numberAt(file, line, kRightAscension);
    e.declinationDegrees = numberAt(file, line, kDeclination);
    e.declination = e.declinationDegrees / kDegreesPerRadian32;
    e.minimumEpoch = numberAt(file, line, kEpoch);
    e.period = numberAt(file, line, kPeriod);
    // Not kept, but a line is sound or not whichever reading takes it.
    numberAt(file, line, kHalfWidth);
    return e;
}

// The name layout (1X,A9,2F9.5,F11.4,F11.8,F5.2); the declination into
// radians with pi from the arc cosine.
CatalogueEntry namedEntry(const TextInput& file, const std::string& line) {
    CatalogueEntry e;
    e.name = columns(line, 2, 9);
    e.rightAscension = numberAt(file, line, kRightAscension);
    e.declinationDegrees = numberAt(file, line, kDeclination);
    e.declination = e.declinationDegrees * std::numbers::pi / 180.0;
    e.minimumEpoch = numberAt(file, line, kEpoch);
    e.period = numberAt(file, line, kPeriod);
    e.minimumHalfWidth = numberAt(file, line, kHalfWidth);
    return e;
}

}  // namespace

std::string lookUpName(std::string_view name) {
    std::string out(name.substr(0, 9));
    out.resize(9, ' ');
    lowerCaseName(out);
    return out;
}

std::span<const CatalogueField> catalogueFields() {
    static const std::array<CatalogueField, 5> fields{kRightAscension, kDeclination, kEpoch, kPeriod, kHalfWidth};
    return fields;
}

std::string CatalogueProblem::message() const {
    std::string where = "columns " + std::to_string(field->column) + "-" +
                        std::to_string(field->column + field->width - 1) + " (" + field->what + ") hold \"" + text +
                        "\"";
    if (!value) return where + ", which is not a number" + note;
    return where + ", read as " + numberText(*value) + ": " + expected + note;
}

CatalogueFieldReading readCatalogueField(const std::string& line, const CatalogueField& f) {
    std::string text = columns(line, f.column, f.width);
    std::optional<double> value = readFixedField(text, f.decimals);
    if (value && f.valid(*value)) return {*value, std::nullopt};
    CatalogueProblem p{&f, text, value, value ? f.must : "a number", shiftNote(line)};
    if (value && f.column == kEpoch.column && *value >= kJulianDateOffset)
        p.expected = "this is a full Julian date; write the epoch less 2400000 (subtract 2400000 from it)";
    return {0.0, std::move(p)};
}

std::vector<CatalogueProblem> checkCatalogueLine(const std::string& line) {
    std::vector<CatalogueProblem> problems;
    for (const CatalogueField& f : catalogueFields())
        if (auto p = readCatalogueField(line, f).problem) problems.push_back(std::move(*p));
    return problems;
}

bool catalogueLineHoldsStar(const std::string& line) { return !blankLine(line); }

Catalogue::Catalogue(const DataDir& data) : file_(TextInput::openExisting(data.file("KATALOG.DAT"))) {}

Catalogue::Catalogue(const std::filesystem::path& file) : file_(TextInput::openExisting(file)) {}

Catalogue::~Catalogue() = default;

std::vector<CatalogueEntry> Catalogue::readCatalogueList(int capacity) {
    std::vector<CatalogueEntry> list;
    file_->rewind();
    while (static_cast<int>(list.size()) < capacity) {
        auto line = nextStarLine(*file_);
        if (!line) break;
        list.push_back(listEntry(*file_, *line));
    }
    file_->rewind();
    return list;
}

std::vector<CatalogueEntry> Catalogue::readAllStars() {
    std::vector<CatalogueEntry> stars;
    file_->rewind();
    while (auto line = nextStarLine(*file_)) stars.push_back(namedEntry(*file_, *line));
    file_->rewind();
    return stars;
}

std::optional<StarGroup> Catalogue::nextGroup() {
    StarGroup group;
    for (auto& entry : group.stars) {
        auto line = nextStarLine(*file_);
        if (!line) break;
        entry = listEntry(*file_, *line);
        ++group.count;
    }
    // A short last group is still a group; the end of the file ends the
    // group reading at the next call.
    if (group.count > 0) return group;
    file_->rewind();
    return std::nullopt;
}

void Catalogue::restartGroups() { file_->rewind(); }

std::optional<CatalogueEntry> Catalogue::findCatalogueStar(std::string_view name9) {
    const std::string wanted = lookUpName(name9);
    file_->rewind();
    // Every line passed is read whole, so a bad number before the star is
    // found is reported too.
    while (auto line = nextStarLine(*file_)) {
        CatalogueEntry entry = namedEntry(*file_, *line);
        if (lookUpName(entry.name) != wanted) continue;
        file_->rewind();
        return entry;
    }
    file_->rewind();
    return std::nullopt;
}

}  // namespace nocta
