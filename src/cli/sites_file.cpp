/*
 * Turns the TOML list of observing sites into checked NamedSite records and finds one of them by
 * name. readSitesFile tests the file's kind and size, reads it whole and passes the text to
 * parseSitesFile, which refuses bytes outside ASCII before toml++ sees them and then has readSite
 * check each table through a SiteReader. A fault in the data is thrown as a dataError with the
 * path and, where there is one, the line, so a partly checked list is not returned. findSite
 * throws a UsageError instead, since there the name asked for is at fault.
 */
#include "cli/sites_file.hpp"

#include <algorithm>

// toml++ as a header-only library: no shared library to load at start-up.
#define TOML_HEADER_ONLY 1
#include <toml++/toml.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "cli/names.hpp"
#include "cli/usage_error.hpp"
#include "platform/errors.hpp"

namespace nocta::cli {

namespace {

// Stands inside the messages for a missing and for an unknown key. The test in readSite spells out
// the accepted keys again, so a new key has to be added in both places.
constexpr std::string_view kKeys =
    "name, latitude, longitude, time_zone and min_altitude, and may hold sun_altitude and horizon";

int lineOf(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Reads the keys of one site. It borrows the path and the table and must not outlive them. A
// missing key has no line of its own, so it is reported at the site's line; a value that is
// present but wrong is reported at its own.
struct SiteReader {
    const std::filesystem::path& path;
    const toml::table& table;
    int line;

    const toml::node& get(std::string_view key) const {
        const toml::node* node = table.get(key);
        if (!node) throw dataError(path, line, "the site has no " + std::string(key) + " (a site holds " + std::string(kKeys) + ")");
        return *node;
    }
    std::string text(std::string_view key) const {
        const toml::node& node = get(key);
        if (!node.is_string()) throw dataError(path, lineOf(node), std::string(key) + " must be a text in quotes");
        return std::string(*node.value<std::string_view>());
    }
    // Both bounds are inclusive. An integer serves as well as a float, so latitude = 50 is taken,
    // while a quoted "50" leaves value empty and is refused.
    double number(std::string_view key, double low, double high, std::string_view unit) const {
        const toml::node& node = get(key);
        std::optional<double> value;
        if (node.is_floating_point() || node.is_integer()) value = node.value<double>();
        // TOML can write nan and inf. A nan compares false with both bounds, so without this test
        // it would pass the range check below.
        if (!value || !std::isfinite(*value))
            throw dataError(path, lineOf(node), std::string(key) + " must be a number of " + std::string(unit));
        if (*value < low || *value > high) {
            std::ostringstream what;
            what << key << " is " << *value << ": it must lie between " << low << " and " << high << " " << unit;
            throw dataError(path, lineOf(node), what.str());
        }
        return *value;
    }
};

NamedSite readSite(const std::filesystem::path& path, const toml::table& table, int line) {
    // Unknown keys are looked for first, so a misspelt "lattitude" is reported as itself, at its
    // own line, and not as a missing latitude.
    for (const auto& [key, value] : table) {
        const std::string_view k = key.str();
        if (k != "name" && k != "latitude" && k != "longitude" && k != "time_zone" && k != "min_altitude" &&
            k != "sun_altitude" && k != "horizon")
            throw dataError(path, lineOf(value),
                            "unknown key \"" + std::string(k) + "\" (a site holds " + std::string(kKeys) + ")");
    }
    SiteReader r{path, table, line};
    NamedSite s;
    s.line = line;
    s.name = r.text("name");
    if (comparableName(s.name).empty()) throw dataError(path, lineOf(r.get("name")), "the site's name is empty");
    s.latitude = r.number("latitude", -90, 90, "degrees (north positive)");
    s.longitudeEast = r.number("longitude", -180, 180, "degrees (east positive)");
    s.timeZone = r.text("time_zone");
    s.timeZoneLine = lineOf(r.get("time_zone"));
    s.minAltitude = r.number("min_altitude", -90, 90, "degrees");
    if (table.get("sun_altitude")) s.sunAltitude = r.number("sun_altitude", -18, 0, "degrees");
    if (const toml::node* node = table.get("horizon")) {
        // [[azimuth, altitude], ...], each a number of degrees in its range.
        const std::string what = "horizon must be a list of [azimuth, altitude] pairs of degrees";
        const toml::array* points = node->as_array();
        // An empty list is refused; a site without a horizon leaves the key out.
        if (!points || points->empty()) throw dataError(path, lineOf(*node), what);
        for (const toml::node& point : *points) {
            const toml::array* pair = point.as_array();
            std::optional<double> az, alt;
            if (pair && pair->size() == 2) {
                if ((*pair)[0].is_number()) az = (*pair)[0].value<double>();
                if ((*pair)[1].is_number()) alt = (*pair)[1].value<double>();
            }
            if (!az || !alt || !std::isfinite(*az) || !std::isfinite(*alt)) throw dataError(path, lineOf(point), what);
            // Azimuth 360 is refused because it is the same direction as 0.
            if (*az < 0 || *az >= 360 || *alt < -90 || *alt > 90)
                throw dataError(path, lineOf(point),
                                "a horizon point's azimuth must lie in 0..360 (below 360) and its altitude in -90..90");
            s.horizon.push_back({*az, *alt});
        }
        // Arrays compare element by element, so this sorts by azimuth and then by altitude: [[90,
        // 25], [0, 10]] becomes [0, 10], [90, 25]. Points that share an azimuth are all kept.
        std::sort(s.horizon.begin(), s.horizon.end());
    }
    return s;
}

// The line of the first byte outside ASCII that stands outside a comment
// line, or 0 when there is none.  toml++ 3.3 reaches undefined behaviour on
// such bytes in several places (a bare key, "latitude = 49.5°", a quoted text
// after a faulty value), so the file is refused before it gets there; names
// are written in ASCII, as the catalogue's are.
int nonAsciiLine(std::string_view text) {
    int line = 1;
    bool comment = false, lineStart = true;
    // A byte-order mark (some editors write one) is no character of the file.
    for (std::size_t i = text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\n') {
            ++line;
            comment = false;
            lineStart = true;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            // Only a # that is the first non-blank character of its line opens a comment here. A
            // degree sign in "latitude = 49.5 # 49.5°" is therefore refused, while the same sign
            // in a line that starts with # passes.
            if (lineStart && c == '#') comment = true;
            lineStart = false;
            // char may be signed, and then bytes from 0x80 up would compare as negative without
            // the cast.
            if (static_cast<unsigned char>(c) >= 0x80 && !comment) return line;
        }
    }
    return 0;
}

// A bound on what is read: some ten thousand sites.
constexpr std::uintmax_t kLargestSitesFile = 1 << 20;

}  // namespace

SitesFile parseSitesFile(std::string_view text, const std::filesystem::path& path) {
    if (int line = nonAsciiLine(text))
        throw dataError(path, line,
                        "a character outside ASCII (write names in ASCII and numbers without units; other "
                        "letters only in lines of comment)");
    toml::table root;
    try {
        root = toml::parse(text, path.string());
    } catch (const toml::parse_error& e) {
        throw dataError(path, static_cast<int>(e.source().begin.line), std::string(e.description()));
    }
    SitesFile file{path, {}};
    for (const auto& [key, value] : root) {
        if (key.str() != "site")
            throw dataError(path, lineOf(value),
                            "unknown key \"" + std::string(key.str()) + "\": the file holds [[site]] tables only");
    }
    const toml::node* sites = root.get("site");
    // A text without any [[site]], even an empty one, is valid and gives an empty list.
    if (!sites) return file;
    const toml::array* list = sites->as_array();
    if (!list || !list->is_array_of_tables())
        throw dataError(path, lineOf(*sites), "site must be written as [[site]] tables");
    for (const toml::node& node : *list) {
        NamedSite s = readSite(path, *node.as_table(), lineOf(node));
        for (const NamedSite& earlier : file.sites)
            if (comparableName(earlier.name) == comparableName(s.name))
                throw dataError(path, s.line,
                                "the site \"" + s.name + "\" is there already (line " + std::to_string(earlier.line) + ")");
        file.sites.push_back(std::move(s));
    }
    return file;
}

SitesFile readSitesFile(const std::filesystem::path& path) {
    // As every data file: a FIFO would hold the run forever, a device
    // (/dev/zero) fill memory.
    std::error_code ec;
    // A missing file ends here too: with ec the test answers false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec))
        throw dataError(path, 0, "is not a regular file (a FIFO, a device or a directory is never read)");
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (!ec && size > kLargestSitesFile)
        throw dataError(path, 0,
                        "holds " + std::to_string(size) + " bytes, more than the " + std::to_string(kLargestSitesFile) +
                            " of any list of sites");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    // An empty file passes, since inserting no characters sets the fail bit of text and not that
    // of in. A file that did not open is caught.
    if (!in) throw dataError(path, 0, "cannot be read");
    return parseSitesFile(text.str(), path);
}

// The reference points into file.sites, so it holds only while that SitesFile lives and its list
// is unchanged.
const NamedSite& findSite(const SitesFile& file, std::string_view name) {
    const std::string wanted = comparableName(name);
    for (const NamedSite& s : file.sites)
        if (comparableName(s.name) == wanted) return s;
    std::string known;
    for (const NamedSite& s : file.sites) known += (known.empty() ? "" : ", ") + ("\"" + s.name + "\"");
    throw UsageError("unknown site \"" + std::string(name) + "\" (" + file.path.string() + " holds " +
                     (known.empty() ? std::string("no site") : known) + ")");
}

}  // namespace nocta::cli
