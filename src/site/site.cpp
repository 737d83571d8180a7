#include "site/site.hpp"

#include <iomanip>
#include <limits>
#include <numbers>
#include <sstream>

#include "platform/errors.hpp"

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

namespace {

// The physical range of a conf.dat value: a value beyond it is a slip (a
// west longitude of 1e20), and past it the computations would turn reals
// into integers out of range.
struct ValueRange {
    double low, high;
};
constexpr ValueRange kLatitude{-90, 90};
constexpr ValueRange kLongitude{-360, 360};
constexpr ValueRange kZoneOffset{-24, 24};
constexpr ValueRange kNightLength{0, 24};
constexpr ValueRange kAnyFinite{-std::numeric_limits<double>::max(), std::numeric_limits<double>::max()};

void checkRange(const TextInput& conf, int line, const char* what, double value, ValueRange range,
                const char* unit) {
    if (value >= range.low && value <= range.high) return;  // NaN and infinities fail
    std::ostringstream text;
    text << what << " " << std::setprecision(15) << value;
    if (range.high == std::numeric_limits<double>::max())
        text << " is not a finite number";
    else
        text << " must lie between " << range.low << " and " << range.high << " " << unit;
    throw dataError(conf.path(), line, text.str());
}

}  // namespace

std::unique_ptr<TextInput> openSiteFile(const DataDir& data) { return TextInput::openExisting(data.file("conf.dat")); }

Site readSite(TextInput& conf) {
    // One read per line.  A number more on a line than it holds is refused:
    // decimal commas ("49,5, -20,0, 1") would read as other values.
    constexpr Item place[] = {Item::Real, Item::Real, Item::Integer};
    constexpr Item one[] = {Item::Real};
    const std::vector<double> line1 = conf.readListOrFail(place, true);
    const int placeLine = conf.lineNumber();
    checkRange(conf, placeLine, "the latitude", line1[0], kLatitude, "degrees");
    checkRange(conf, placeLine, "the longitude", line1[1], kLongitude, "degrees");
    checkRange(conf, placeLine, "the zone offset", line1[2], kZoneOffset, "hours");
    const double nightLength = conf.readListOrFail(one, true)[0];
    checkRange(conf, conf.lineNumber(), "the night length", nightLength, kNightLength, "hours");
    const double reportSwitch = conf.readListOrFail(one, true)[0];
    checkRange(conf, conf.lineNumber(), "the report switch", reportSwitch, kAnyFinite, "");
    const double minAltitude = conf.readListOrFail(one, true)[0];
    checkRange(conf, conf.lineNumber(), "the minimum altitude", minAltitude, kLatitude, "degrees");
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
