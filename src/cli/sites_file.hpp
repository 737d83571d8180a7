// sites.toml: the named observing sites of the data directory, for --site.
//
//   [[site]]
//   name = "Ondrejov"
//   latitude = 49.9106          # degrees, north positive
//   longitude = 14.7808         # degrees, EAST positive
//   time_zone = "Europe/Prague" # IANA name
//   min_altitude = 20           # degrees
//   sun_altitude = -12          # degrees, optional: the night is the Sun below it
//   horizon = [[0, 10], [90, 25], [180, 5]]  # optional: [azimuth, altitude] in degrees
//
// Every site holds the first five keys, sun_altitude where it likes, and
// nothing else; names are compared
// without regard to case or repeated blanks and must differ in that sense.
#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nocta::cli {

struct NamedSite {
    std::string name;
    double latitude = 0;       // degrees, north positive, -90..90
    double longitudeEast = 0;  // degrees, east positive, -180..180
    std::string timeZone;      // IANA name, not yet looked up
    double minAltitude = 0;    // degrees, -90..90
    std::optional<double> sunAltitude;  // degrees, -18..0; none: the planner's default
    std::vector<std::array<double, 2>> horizon;  // [azimuth 0..360, altitude -90..90], by azimuth
    int line = 0;              // of its [[site]] header
    int timeZoneLine = 0;      // of its time_zone
};

struct SitesFile {
    std::filesystem::path path;
    std::vector<NamedSite> sites;  // in file order
};

// The sites of a text in sites.toml's form.  A text that is no TOML, a site
// lacking a key or holding an unknown one, a value of the wrong kind or out
// of its range, or a name given twice is a FatalError naming the file, the
// line and what is wrong.
SitesFile parseSitesFile(std::string_view text, const std::filesystem::path& path);

// The file read whole (a FatalError when it cannot be read).
SitesFile readSitesFile(const std::filesystem::path& path);

// The site of that name; a UsageError naming it and listing the sites known.
const NamedSite& findSite(const SitesFile& file, std::string_view name);

}  // namespace nocta::cli
