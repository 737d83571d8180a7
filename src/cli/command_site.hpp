// The site a command computes for: conf.dat's by default, a named site of
// sites.toml (--site), or a latitude and longitude (--lat, --lon), with the
// zone of its local times and its minimum altitude.
#pragma once

#include <functional>
#include <array>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "cli/zone.hpp"
#include "platform/data_dir.hpp"
#include "site/site.hpp"

namespace nocta::cli {

// The labels of the sites that have no name of their own.
inline constexpr std::string_view kConfSiteLabel = "conf.dat", kCoordinatesSiteLabel = "--lat/--lon";

struct CommandSite {
    std::string label;         // how headings name it: "conf.dat", "Ondrejov", "--lat/--lon"
    double latitude = 0;       // degrees, north positive (as headings show it)
    double longitudeEast = 0;  // degrees, east positive
    double minAltitude = 0;    // degrees
    Zone zone = Zone::fixedHours(0);
    std::optional<double> sunAltitude;  // degrees: a named site's own darkness, when it gives one
    std::vector<std::array<double, 2>> horizon;  // a named site's [azimuth, altitude] points, by azimuth
    // The same place as the computations take it (radians, longitude west
    // positive); for conf.dat's site the very Site the menu reads.
    Site place;
};

// The site options as given; unset when not given.
struct SiteChoice {
    std::optional<std::string> site;     // --site NAME
    std::optional<double> lat, lon;      // --lat, --lon (both or neither)
    std::optional<std::string> tz;       // --tz ZONE
    std::optional<double> minAltitude;   // --min-altitude DEG
};

// The site of the options.  conf.dat is read only for what the options
// leave to it: everything by default; the minimum altitude with
// --lat/--lon, whose zone is this computer's (Zone::computers); nothing
// with --site (whose table gives its zone and minimum altitude) unless a
// value is missing.  --tz and --min-altitude override whatever the site
// gives.  conf.dat is read as the menu reads it
// (readSite), its zone offset refused outside -24..24 hours; sites.toml
// missing is a FatalError saying where it was looked for; an unknown --site
// or --tz is a UsageError.
CommandSite chooseSite(const SiteChoice& choice, const DataDir& data);

// The menu's site for `nocta --site NAME`: at every pass conf.dat's site
// as read then (its night length and report switch) with the named site's
// latitude, longitude and minimum altitude, and its zone's offset in whole
// hours, the one in force at noon UT of today (the menu's layouts hold
// whole hours; rounded as the night chart labels zone time).  sites.toml
// is read here, once: its faults and an unknown name are told before the
// menu starts.
std::function<Site(const Site& conf)> menuSite(const DataDir& data, const std::string& name);

// "49.5000 N 20.0000 E".
std::string coordinatesText(double latitude, double longitudeEast);

}  // namespace nocta::cli
