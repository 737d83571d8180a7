#include "cli/command_site.hpp"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <vector>

#include "cli/sites_file.hpp"
#include "cli/usage_error.hpp"
#include "platform/errors.hpp"
#include "platform/list_read.hpp"
#include "platform/text_file.hpp"

namespace nocta::cli {

ConfSite readConfSite(const DataDir& data) {
    // conf.dat read as the menu's start-up reads it, one read per line, a
    // number too many on a line refused; without the banner.
    const std::filesystem::path path = data.file("conf.dat");
    auto conf = TextInput::openExisting(path);
    constexpr Item site[] = {Item::Real, Item::Real, Item::Integer};
    constexpr Item one[] = {Item::Real};
    const std::vector<double> line1 = conf->readListOrFail(site, true);
    for (int skipped = 0; skipped < 2; ++skipped) conf->readListOrFail(one, true);  // the night span, the switch
    const double minAltitude = conf->readListOrFail(one, true)[0];
    const double zone = line1[2];
    if (!(zone >= -24 && zone <= 24)) {
        std::ostringstream what;
        what << "the zone offset " << zone << " must lie between -24 and 24 hours for zone times";
        throw dataError(path, 1, what.str());
    }
    return {line1[0], line1[1], minAltitude, static_cast<int>(zone)};
}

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
    if (fromConf || !zone || !minAltitude) {
        const ConfSite conf = readConfSite(data);
        if (fromConf) {
            s.label = "conf.dat";
            s.latitude = conf.latitude;
            s.longitudeEast = -conf.longitudeWest;
        }
        if (!zone) zone = Zone::fixedHours(conf.zoneOffset);
        if (!minAltitude) minAltitude = conf.minAltitude;
    }
    s.zone = *zone;
    s.minAltitude = *minAltitude;
    return s;
}

}  // namespace nocta::cli
