#include "cli/command_site.hpp"

#include <cmath>
#include <cstdio>

#include "calendar/angles.hpp"
#include "calendar/julian_date.hpp"
#include "cli/sites_file.hpp"
#include "cli/usage_error.hpp"
#include "platform/errors.hpp"
#include "platform/system_date.hpp"

namespace nocta::cli {

namespace {

// conf.dat's site as the menu reads it (readSite refuses a zone offset
// that is no zone).
Site readConfSite(const DataDir& data) { return readSite(data); }

// The named site of sites.toml; the file missing is a FatalError naming
// it with its directory.
NamedSite namedSite(const DataDir& data, const std::string& name) {
    const std::filesystem::path path = data.file("sites.toml");
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        throw dataError(path, 0,
                        "not found: --site takes its sites from this file (the bundled data directory has a "
                        "commented example)");
    return findSite(readSitesFile(path), name);
}

// Its zone; one the system's database does not hold is a fault of the file.
Zone namedSiteZone(const DataDir& data, const NamedSite& named) {
    try {
        return Zone::named(named.timeZone);
    } catch (const UsageError& e) {
        throw dataError(data.file("sites.toml"), named.timeZoneLine, e.what());
    }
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
        const NamedSite named = namedSite(data, *choice.site);
        s.label = named.name;
        s.latitude = named.latitude;
        s.longitudeEast = named.longitudeEast;
        minAltitude = named.minAltitude;
        s.sunAltitude = named.sunAltitude;
        s.horizon = named.horizon;
        if (!choice.tz) zone = namedSiteZone(data, named);
    } else if (choice.lat && choice.lon) {
        s.label = kCoordinatesSiteLabel;
        s.latitude = *choice.lat;
        s.longitudeEast = *choice.lon;
    }
    if (choice.tz) zone = Zone::named(*choice.tz);
    // conf.dat's offset is its own site's, never another place's: a place
    // given by its coordinates alone takes this computer's zone.
    else if (choice.lat && choice.lon && !choice.site) zone = Zone::computers();
    if (choice.minAltitude) minAltitude = choice.minAltitude;

    const bool fromConf = !choice.site && !(choice.lat && choice.lon);
    std::optional<Site> conf;
    if (fromConf || !zone || !minAltitude) conf = readConfSite(data);
    if (fromConf) {
        s.label = kConfSiteLabel;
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

std::function<Site(const Site&)> menuSite(const DataDir& data, const std::string& name) {
    const NamedSite named = namedSite(data, name);
    const Zone zone = namedSiteZone(data, named);
    return [named, zone](const Site& conf) {
        const CivilDate today = systemDate();
        const ReducedJD noon = julianFromCalendar(today.day, today.month, today.year) + 0.5;
        Site site = siteFromDegrees(named.latitude, -named.longitudeEast,
                                    wholeZoneHours(zone, utcFromJulian(noon + kJulianDateOffset)), 24, conf.framedReport,
                                    named.minAltitude);
        site.nightSpanHours = conf.nightSpanHours;
        return site;
    };
}

}  // namespace nocta::cli
