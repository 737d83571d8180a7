#include "dialogues/framed_report.hpp"

#include <cstdlib>
#include <optional>
#include <string_view>

#include "calendar/julian_date.hpp"
#include "calendar/angles.hpp"
#include "calendar/sidereal_time.hpp"
#include "calendar/sexagesimal.hpp"
#include "platform/format.hpp"

namespace nocta {

namespace {

using namespace layout;

const char* const kPressEnter = " Press <ENTER> to continue ";
const char* const kFrameEdge = "  **********************************************";

std::string frameBlank() { return record("  *", X(44), "*"); }

// One line of the Sun's events, e.g. "  *  Rise        => 7 h 32.5 m": the
// time rounded to the tenth of a minute shown, a time that reaches 24 h
// shown as 0 h.
std::string sunLine(const char* label, double zoneTime, int blanks) {
    const HoursAndMinutes<double> t = splitTimeOfDayShownMinutes(zoneTime, 1);
    return record("  *  ", label, I(2, t.hours), " h", F(5, 1, t.minutes), " m", X(blanks), "*");
}

}  // namespace

FramedReport framedReport(const Site& site, const NightAlmanac& almanac) {
    FramedReport out;
    auto write = [&out](std::string r) { out.records.push_back(std::move(r)); };
    // A list-directed text: the added blank, then the text.
    auto text = [&out](std::string_view t) { out.records.push_back(" " + std::string(t)); };
    const int zone = site.zoneOffsetHours;

    write("");
    write(kFrameEdge);
    write(frameBlank());
    text(" *     ===> Geographical coordinates <===     *");
    write(frameBlank());
    write(frameBlank());
    write(record("  *  Lat.  ==> ", F(9, 4, site.latitudeRadians * kDegreesPerRadian32), "\u00B0  Long. ==>",
                 F(9, 4, site.longitudeWestDegrees), "\u00B0 *", slash, "  *  Zone time = UT ", A(1, zone > 0 ? "+" : "-"),
                 I(3, std::llabs(zone)), " h", X(21), "*"));
    write(frameBlank());
    text(" *          ===> Today (0h UT) <===           *");
    write(frameBlank());
    write(record("  *  Julian date ====> ", F(14, 1, almanac.date + kJulianDateOffset), "          *"));
    Sexagesimal st = splitHours(almanac.siderealTime, 1);
    write(record("  *  Sidereal time ==> ", I(2, st.whole), "h ", I(2, st.minutes), "m ", F(4, 1, st.seconds), "s", X(9),
                 "  *"));
    write(frameBlank());
    text(" *         ===> Sun (zone time) <===          *");

    // The Sun: it rises and sets, does not rise, or does not set.
    write(frameBlank());
    const double culmination = reducedOnce(zone + almanac.sunCulmination);
    if (almanac.sunStays) {
        text(*almanac.sunStays == SunStays::below ? " *   Sun does not rise                      *"
                                                  : " *   Sun does not set                       *");
        write(sunLine("Culmination ==> ", culmination, 15));
        write(frameBlank());
        if (*almanac.sunStays == SunStays::above) {
            text(kPressEnter);
            out.chartsFollow = false;
            return out;
        }
    } else {
        write(record(sunLine("Rise        => ", reducedOnce(zone + *almanac.sunrise), 16), slash,
                     sunLine("Culmination => ", culmination, 16), slash,
                     sunLine("Set         => ", reducedOnce(zone + *almanac.sunset), 16)));
    }

    // The night, from the end to the beginning of nautical twilight.
    if (!almanac.nightHours) {
        text(" Nautical twilight does not occur ...");
        text(kPressEnter);
        out.chartsFollow = false;
        return out;
    }
    const float length = *almanac.nightHours;
    // A length, not a time of day: a whole day stays 24 h.
    const HoursAndMinutes<float> night = splitHoursShownMinutes(length, 1);
    write(record("  *  Lenght of the night ==> ", I(2, night.hours), " h ", F(4, 1, night.minutes), " m", X(7), "*"));
    write(frameBlank());
    text(" *      ==> Moon (next midnight UT) <===      *");
    write(record("  *  Phase ==> ", F(5, 1, almanac.moonAge), " days", X(22), "*"));
    write(kFrameEdge);
    return out;
}

}  // namespace nocta
