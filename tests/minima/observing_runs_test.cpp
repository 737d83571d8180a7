#include "minima/observing_runs.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calendar/julian_date.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
const double kDeg = kPi / 180;
const double kLatitude = 49.5 * kDeg;
const double kMinAltitude = 20 * kDeg;
const double kLonW = -20.0;
const ReducedJD kJd0 = julianFromCalendar(10, 1, 2026);
// A winter night: nautical dusk 16.3 h, dawn 5.27 h the next morning.
const double kDusk = 16.3, kDawn = 5.27;

// Greenwich mean sidereal time, hours (IAU 1982), independent of the
// program's own sidereal time.
double gmst(ReducedJD t) {
    double D = t + 2400000.0 - 2451545.0;
    return 18.697374558 + 24.06570982441908 * D;
}

// The UT (hours after 0h UT of kJd0) near `guess` at which a star of right
// ascension ra stands at hour angle `ha` (hours).
double atHourAngle(double ra, double ha, double guess) {
    double T = guess;
    for (int i = 0; i < 5; ++i) {
        double h = gmst(kJd0 + T / 24) - kLonW / 15 - ra - ha;
        h -= 24 * std::round(h / 24);
        T -= h / 1.00273790935;
    }
    return T;
}

// Right ascension of a star culminating (upper) at UT T.
double raCulminatingAt(double T) { return std::fmod(gmst(kJd0 + T / 24) - kLonW / 15 + 240, 24.0); }

// Sidereal hours from the meridian to the minimum altitude.
double arcToMinAltitude(double decDegrees) {
    double d = decDegrees * kDeg;
    double c = (std::sin(kMinAltitude) - std::sin(kLatitude) * std::sin(d)) / (std::cos(kLatitude) * std::cos(d));
    return std::acos(c) * 12 / kPi;
}

ObservingRuns runsOf(double ra, double decDegrees, double s = kDusk, double e = kDawn) {
    return observingRuns(kJd0, kLonW, s, e, runGeometry(kLatitude, ra, decDegrees * kDeg, kMinAltitude));
}

const double kMinute = 1.0 / 60;

TEST(ObservingRuns, CircumpolarAndNeverHighEnough) {
    ObservingRuns up = runsOf(5.0, 80);
    EXPECT_EQ(up.run[0].value().start, kDusk);
    EXPECT_EQ(up.run[0].value().end, kDawn + 24);
    EXPECT_FALSE(up.run[1]);
    ObservingRuns down = runsOf(5.0, -30);
    EXPECT_FALSE(down.run[0]);
}

TEST(ObservingRuns, RiseAndSetInsideTheNightAtTheRightTimes) {
    // Culminates in the middle of the night; above 20 degrees for about 11 h.
    const double mid = (kDusk + kDawn + 24) / 2;
    const double ra = raCulminatingAt(mid), dec = 20;
    const double H = arcToMinAltitude(dec);
    ObservingRuns r = runsOf(ra, dec);
    // Both crossings in solar hours from the sidereal arc; a setting time
    // taken with 1.0027 would come out about 2 minutes late.
    EXPECT_NEAR(r.run[0].value().start, atHourAngle(ra, -H, mid - H), kMinute);
    EXPECT_NEAR(r.run[0].value().end, atHourAngle(ra, H, mid + H), kMinute);
    EXPECT_NEAR(r.run[0].value().end - mid, mid - r.run[0].value().start, 0.5 * kMinute);
    EXPECT_FALSE(r.run[1]);
}

TEST(ObservingRuns, SetsInTheEveningAndRisesBeforeMorning) {
    // Lower culmination an hour after the middle of the night.
    const double mid = (kDusk + kDawn + 24) / 2;
    const double ra = raCulminatingAt(mid + 1 - 11.9672), dec = 40;
    const double H = arcToMinAltitude(dec);
    ObservingRuns r = runsOf(ra, dec);
    EXPECT_EQ(r.run[0].value().start, kDusk);
    EXPECT_NEAR(r.run[0].value().end, atHourAngle(ra, H, mid - 4), kMinute);
    EXPECT_NEAR(r.run[1].value().start, atHourAngle(ra, -H, mid + 6), kMinute);
    EXPECT_EQ(r.run[1].value().end, kDawn + 24);
    EXPECT_LT(r.run[0].value().end, r.run[1].value().start);
}

TEST(ObservingRuns, RisesDuringTheNightAndStaysUp) {
    const double dec = 20, H = arcToMinAltitude(dec);
    const double ra = raCulminatingAt(kDawn + 24);  // culminates at dawn
    ObservingRuns r = runsOf(ra, dec);
    EXPECT_NEAR(r.run[0].value().start, atHourAngle(ra, -H, kDawn + 24 - H), kMinute);
    EXPECT_EQ(r.run[0].value().end, kDawn + 24);
}

TEST(ObservingRuns, NightsPreparedByTheCallers) {
    struct Case {
        double s, e, from, to;
    };
    const Case cases[] = {
        {27, 13, 3, 13},    // a western site: evening after 24, morning before
        {12, 36, 12, 36},   // polar night, noon to noon
        {100, 100, 100, 100},  // a night of no length: a run of length 0
        {20, 4, 20, 28},
    };
    for (const Case& c : cases) {
        ObservingRuns r = runsOf(5.0, 80, c.s, c.e);
        EXPECT_EQ(r.run[0].value().start, c.from) << c.s << "/" << c.e;
        EXPECT_EQ(r.run[0].value().end, c.to) << c.s << "/" << c.e;
    }
    // In the never-dark night a star that is not circumpolar has no run
    // longer than zero.
    ObservingRuns r = runsOf(raCulminatingAt(12), 20, 100, 100);
    EXPECT_TRUE(!r.run[0] || r.run[0]->end - r.run[0]->start == 0);
}

TEST(ObservingRuns, UpAllNightWithoutACrossing) {
    // Culminates at midnight and stays above 20 degrees for the short night
    // 21 h to 25 h.
    const double ra = raCulminatingAt(23), dec = 30;
    ObservingRuns r = runsOf(ra, dec, 21, 1);
    EXPECT_EQ(r.run[0].value().start, 21);
    EXPECT_EQ(r.run[0].value().end, 25);
    // The same star twelve hours later is down all that night.
    ObservingRuns none = runsOf(std::fmod(ra + 12, 24), dec, 21, 1);
    EXPECT_FALSE(none.run[0]);
}

}  // namespace
}  // namespace nocta
