#include "minima/catalogue.hpp"

#include <cmath>
#include <string>

#include "calendar/time_texts.hpp"
#include "platform/errors.hpp"
#include "platform/format.hpp"
#include "platform/text_file.hpp"

namespace nocta {

namespace {

// One numeric field of a line: first column (1-based), width, decimals.
struct Field {
    int column, width, decimals;
    const char* what;
};
constexpr Field kRightAscension{11, 9, 5, "right ascension"};
constexpr Field kDeclination{20, 9, 5, "declination"};
constexpr Field kEpoch{29, 11, 4, "epoch"};
constexpr Field kPeriod{40, 11, 8, "period"};
constexpr Field kHalfWidth{51, 5, 2, "half-width"};

// The columns of a line, blank-filled past its end.
std::string columns(const std::string& line, int first, int width) {
    std::string out = line.size() >= static_cast<std::size_t>(first)
                          ? line.substr(static_cast<std::size_t>(first - 1), static_cast<std::size_t>(width))
                          : std::string();
    out.resize(static_cast<std::size_t>(width), ' ');
    return out;
}

double numberAt(const TextInput& file, const std::string& line, const Field& f) {
    std::string text = columns(line, f.column, f.width);
    if (auto value = readFixedField(text, f.decimals)) return *value;
    throw dataError(file.path(), file.lineNumber(),
                    "columns " + std::to_string(f.column) + "-" + std::to_string(f.column + f.width - 1) +
                        " (" + f.what + ") hold \"" + text + "\", which is not a number");
}

// The list layout (A10,2F9.5,F11.4,F11.8); the declination into radians with
// 180/pi as single precision holds it.
CatalogueEntry listEntry(const TextInput& file, const std::string& line) {
    CatalogueEntry e;
    e.name = columns(line, 1, 10);
    e.rightAscension = numberAt(file, line, kRightAscension);
    e.declinationDegrees = numberAt(file, line, kDeclination);
    e.declination = e.declinationDegrees / 57.295780181884766;
    e.minimumEpoch = numberAt(file, line, kEpoch);
    e.period = numberAt(file, line, kPeriod);
    return e;
}

// The name layout (1X,A9,2F9.5,F11.4,F11.8,F5.2); the declination into
// radians with pi from the arc cosine.
CatalogueEntry namedEntry(const TextInput& file, const std::string& line) {
    CatalogueEntry e;
    e.name = columns(line, 2, 9);
    e.rightAscension = numberAt(file, line, kRightAscension);
    e.declinationDegrees = numberAt(file, line, kDeclination);
    e.declination = e.declinationDegrees * std::acos(-1.0) / 180.0;
    e.minimumEpoch = numberAt(file, line, kEpoch);
    e.period = numberAt(file, line, kPeriod);
    e.minimumHalfWidth = numberAt(file, line, kHalfWidth);
    return e;
}

// A name as the look-up compares it: 9 characters, lower case.
std::string comparable(std::string_view name) {
    std::string out(name.substr(0, 9));
    out.resize(9, ' ');
    lowerCaseName(out);
    return out;
}

}  // namespace

Catalogue::Catalogue(const DataDir& data) : file_(TextInput::openExisting(data.file("KATALOG.DAT"))) {}

Catalogue::~Catalogue() = default;

std::vector<CatalogueEntry> Catalogue::readCatalogueList(int capacity) {
    std::vector<CatalogueEntry> list;
    file_->rewind();
    while (static_cast<int>(list.size()) < capacity) {
        auto line = file_->nextLine();
        if (!line) break;
        list.push_back(listEntry(*file_, *line));
    }
    file_->rewind();
    return list;
}

std::optional<StarGroup> Catalogue::nextGroup() {
    StarGroup group;
    for (auto& entry : group.stars) {
        auto line = file_->nextLine();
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
    const std::string wanted = comparable(name9);
    file_->rewind();
    // Every line passed is read whole, so a bad number before the star is
    // found is reported too.
    while (auto line = file_->nextLine()) {
        CatalogueEntry entry = namedEntry(*file_, *line);
        if (comparable(entry.name) != wanted) continue;
        file_->rewind();
        return entry;
    }
    file_->rewind();
    return std::nullopt;
}

std::optional<CatalogueEntry> Catalogue::askCatalogueStar(Console& console) {
    std::string name;
    // There is no way out without a name.
    do {
        console.prompt(fmt::record(" Name of the star ==> "));
        name = console.readA(9);
        lowerCaseName(name);
    } while (name.find_first_not_of(' ') == std::string::npos);
    auto entry = findCatalogueStar(name);
    if (!entry) console.text(" -> The star is not given in the catalog <-");
    return entry;
}

}  // namespace nocta
