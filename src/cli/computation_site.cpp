/*
 * Turns the site a command settled on into the Site its computations take, and a zone's offset
 * into whole hours.
 */
#include "cli/computation_site.hpp"

#include <cmath>

namespace nocta::cli {

Site computationSite(const SiteChoice& choice, const CommandSite& site, const DataDir& data, NightLength length) {
    // conf.dat's own numbers, read as the menu reads them.
    if (!choice.site && !(choice.lat && choice.lon)) return readSite(data);
    Site s = siteFromDegrees(site.latitude, -site.longitudeEast, 0, 24.0, true, site.minAltitude);
    if (length == NightLength::ofConf) s.nightSpanHours = readSite(data).nightSpanHours;
    return s;
}

int zoneHoursAt(const Zone& zone, UtcSeconds moment) {
    // Halves round away from zero: 19800 s gives 6, -12600 s gives -4.
    return static_cast<int>(std::lround(static_cast<double>(zone.offsetAt(moment).count()) / 3600.0));
}

}  // namespace nocta::cli
