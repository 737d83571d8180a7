#include "cli/command_site.hpp"

#include <cmath>
#include <cstdio>

#include "calendar/angles.hpp"
#include "cli/sites_file.hpp"
#include "cli/usage_error.hpp"
#include "platform/errors.hpp"

namespace nocta::cli {

namespace {

// conf.dat's site as the menu reads it; a zone offset that is no zone is
// refused, since the command line turns it into zone times.
Site readConfSite(const DataDir& data) {
    const Site site = readSite(data);
    const int zone = site.zoneOffsetHours;
    if (zone < -24 || zone > 24)
        throw dataError(data.file("conf.dat"), 1,
                        "the zone offset " + std::to_string(zone) + " must lie between -24 and 24 hours for zone times");
    return site;
}

}  // namespace

std::string coordinatesText(double latitude, double longitudeEast) {
    char text[64];
    std::snprintf(text, sizeof text, "%.4f %c %.4f %c", std::fabs(latitude), latitude < 0 ? 'S' : 'N',
                  std::fabs(longitudeEast), longitudeEast < 0 ? 'W' : 'E');
    return text;
}

CommandSite chooseSite(const SiteChoice& choice, const DataDir& data) {
    CommandSite s;
    std::optional<Zone> zone;
    std::optional<double> minAltitude;
    if (choice.site) {
        const std::filesystem::path path = data.file("sites.toml");
        std::error_code ec;
        if (!std::filesystem::exists(path, ec))
            throw dataError(path, 0,
                            "not found: --site takes its sites from " + path.string() +
                                " (the bundled data directory has a commented example)");
        const SitesFile file = readSitesFile(path);
        const NamedSite& named = findSite(file, *choice.site);
        s.label = named.name;
        s.latitude = named.latitude;
        s.longitudeEast = named.longitudeEast;
        minAltitude = named.minAltitude;
        s.sunAltitude = named.sunAltitude;
        s.horizon = named.horizon;
        if (!choice.tz) {
            try {
                zone = Zone::named(named.timeZone);
            } catch (const UsageError& e) {
                throw dataError(path, named.timeZoneLine, e.what());
            }
        }
    } else if (choice.lat && choice.lon) {
        s.label = "--lat/--lon";
        s.latitude = *choice.lat;
        s.longitudeEast = *choice.lon;
    }
    if (choice.tz) zone = Zone::named(*choice.tz);
    if (choice.minAltitude) minAltitude = choice.minAltitude;

    const bool fromConf = !choice.site && !(choice.lat && choice.lon);
    std::optional<Site> conf;
    if (fromConf || !zone || !minAltitude) conf = readConfSite(data);
    if (fromConf) {
        s.label = "conf.dat";
        s.place = *conf;
        s.latitude = conf->latitudeRadians * kDegreesPerRadian;
        s.longitudeEast = -conf->longitudeWestDegrees;
    }
    if (!zone) zone = Zone::fixedHours(conf->zoneOffsetHours);
    s.minAltitude = minAltitude ? *minAltitude : conf->minAltitudeRadians * kDegreesPerRadian;
    // A night span of 0, the tables' own; a chart sets conf.dat's.
    if (!fromConf) s.place = siteFromDegrees(s.latitude, -s.longitudeEast, 0, 24, true, s.minAltitude);
    // A minimum altitude given turned into radians by siteFromDegrees' rule;
    // conf.dat's as read.
    s.place.minAltitudeRadians =
        minAltitude ? siteFromDegrees(0, 0, 0, 24, true, *minAltitude).minAltitudeRadians : conf->minAltitudeRadians;
    s.zone = *zone;
    return s;
}

}  // namespace nocta::cli
