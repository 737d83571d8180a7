#include "site/site.hpp"

#include <numbers>

namespace nocta {

Site siteFromDegrees(double latitudeDegrees, double longitudeWestDegrees, int zoneOffsetHours,
                     double nightLengthHours, bool framedReport, double minAltitudeDegrees) {
    using std::numbers::pi;
    Site site;
    site.latitudeRadians = pi * latitudeDegrees / 180.0;
    site.longitudeWestDegrees = longitudeWestDegrees;
    site.zoneOffsetHours = zoneOffsetHours;
    site.nightSpanHours = 24.0 - nightLengthHours;
    site.framedReport = framedReport;
    site.minAltitudeRadians = pi * minAltitudeDegrees / 180.0;
    return site;
}

std::unique_ptr<TextInput> openSiteFile(const DataDir& data) { return TextInput::openExisting(data.file("conf.dat")); }

Site readSite(TextInput& conf) {
    // One read per line.  A number more on a line than it holds is refused:
    // decimal commas ("49,5, -20,0, 1") would read as other values.
    constexpr Item place[] = {Item::Real, Item::Real, Item::Integer};
    constexpr Item one[] = {Item::Real};
    const std::vector<double> line1 = conf.readListOrFail(place, true);
    const double nightLength = conf.readListOrFail(one, true)[0];
    const double reportSwitch = conf.readListOrFail(one, true)[0];
    const double minAltitude = conf.readListOrFail(one, true)[0];
    return siteFromDegrees(line1[0], line1[1], static_cast<int>(line1[2]), nightLength, reportSwitch != 0.0,
                           minAltitude);
}

Site readSite(const DataDir& data) { return readSite(*openSiteFile(data)); }

bool culminatesBelowMinimum(const Site& site, double declinationRadians) {
    const double latitude = site.latitudeRadians, dec = declinationRadians;
    // South of the zenith the height is pi/2 - latitude + dec, summed from
    // the left; north of it, pi/2 - (dec - latitude).  The order of the
    // operations decides the last bit, and so a star right at the limit.
    const double culmination = dec <= latitude ? std::numbers::pi / 2 - latitude + dec
                                               : std::numbers::pi / 2 - (dec - latitude);
    return culmination < site.minAltitudeRadians;
}

}  // namespace nocta
