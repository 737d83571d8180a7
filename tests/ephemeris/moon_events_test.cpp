#include "ephemeris/moon_events.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "calendar/julian_date.hpp"
#include "calendar/time_texts.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
const double kDeg = kPi / 180;
const double kSiderealRate = 1.00273790935;  // sidereal hours per solar hour
const ReducedJD kJd0 = julianFromCalendar(15, 10, 2025);
const double kLatitude = 49.5 * kDeg;

// A night dark from 18 h to 4 h 30 min the next morning.
SunEventTimes darkNight() {
    SunEventTimes s;
    s.t = {16.5, 5.5, 17.2, 4.9, 18.0, 4.5, 18.7, 3.8};
    return s;
}

// A Moon held still on the sky.
MoonCoefficients fixedMoon(double raHours, double decDegrees) {
    MoonCoefficients m;
    m.ra = raHours;
    m.dec = decDegrees;
    return m;
}

// The right ascension that puts a fixed object's rise at `riseT` hours of
// UT after 0h UT: its hour angle at the rise is minus the semi-diurnal arc.
double raRisingAt(double riseT, double decDegrees, double longitudeWest) {
    double H0 = std::acos(-std::tan(kLatitude) * std::tan(decDegrees * kDeg)) * 12 / kPi;
    double lst = siderealTimeAtZeroUT(kJd0) - longitudeWest / 15 + kSiderealRate * riseT;
    return std::fmod(lst + H0 + 48, 24.0);
}

// The right ascension of a fixed object that culminates at `T` hours of UT.
double raTransitingAt(double T) {
    return std::fmod(siderealTimeAtZeroUT(kJd0) + kSiderealRate * T + 48, 24.0);
}

TEST(MoonEvents, TheTwoSampleGrids) {
    int start = 3;
    MoonEvents wide = moonEvents(kJd0, fixedMoon(3, 10), 0, kLatitude, darkNight(), 12.0, start);
    EXPECT_EQ(start, 12);
    EXPECT_EQ(wide.samples, 576);
    EXPECT_EQ(wide.samplesPerHour, 24);
    start = 17;
    MoonEvents narrow = moonEvents(kJd0, fixedMoon(3, 10), 0, kLatitude, darkNight(), 7.0, start);
    EXPECT_EQ(start, 17);
    EXPECT_EQ(narrow.samples, 560);
    EXPECT_EQ(narrow.samplesPerHour, 40);
    // First sample 12h02.5m and 17h01.5m; the wide window's last at 36h.
    auto altitudeAt = [](double T) {
        double lst = siderealTimeAtZeroUT(kJd0 + T / 24) + T;
        double H = (lst - 3) * kPi / 12, d = 10 * kDeg;
        return std::asin(std::cos(H) * std::cos(kLatitude) * std::cos(d) + std::sin(d) * std::sin(kLatitude));
    };
    EXPECT_NEAR(wide.altitudes[0], altitudeAt(12 + 2.5 / 60), 1e-6);
    EXPECT_NEAR(wide.altitudes[575], altitudeAt(36), 1e-6);
    EXPECT_NEAR(narrow.altitudes[0], altitudeAt(17 + 1.5 / 60), 1e-6);
    EXPECT_NEAR(narrow.altitudes[559], altitudeAt(31), 1e-6);
}

TEST(MoonEvents, RiseFoundWhereTheGeometryPutsIt) {
    struct Case {
        double riseT, longitudeWest;
        HourMinute expected;
    };
    const Case cases[] = {
        {21.5, 0, {21, 30}},
        {25.3, 0, {1, 18}},     // after midnight: reduced by 24
        {22.75, -20, {22, 45}},  // an eastern site
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.riseT);
        MoonCoefficients moon = fixedMoon(raRisingAt(c.riseT, 5, c.longitudeWest), 5);
        for (double halfWidth : {7.0, 12.0}) {
            int start = 15;
            MoonEvents e = moonEvents(kJd0, moon, c.longitudeWest, kLatitude, darkNight(), halfWidth, start);
            double expected = c.riseT > 24 ? c.riseT - 24 : c.riseT;
            EXPECT_NEAR(e.riseTime, expected, 1.0 / 3600);
            EXPECT_EQ(e.rise.hour, c.expected.hour);
            EXPECT_EQ(e.rise.minute, c.expected.minute);
        }
    }
}

TEST(MoonEvents, EventsOutsideTheDarkAreNotReported) {
    // Rises at 17 h, before the end of nautical twilight at 18 h.
    MoonCoefficients moon = fixedMoon(raRisingAt(17.0, 5, 0), 5);
    int start = 15;
    MoonEvents e = moonEvents(kJd0, moon, 0, kLatitude, darkNight(), 7.0, start);
    EXPECT_EQ(e.riseTime, noEvent);
    EXPECT_EQ(e.rise.hour, noEventField);
    EXPECT_EQ(e.rise.minute, noEventField);
}

TEST(MoonEvents, CulminationIsReportedBelowTheHorizon) {
    // Declination -45 never rises at 49.5 N, but it culminates in the dark.
    int start = 0;
    MoonCoefficients moon = fixedMoon(raTransitingAt(23.0), -45);
    MoonEvents e = moonEvents(kJd0, moon, 0, kLatitude, darkNight(), 12.0, start);
    EXPECT_EQ(e.riseTime, noEvent);
    EXPECT_EQ(e.setTime, noEvent);
    EXPECT_NEAR(e.culminationTime, 23.0, 1.0 / 60);
    EXPECT_EQ(e.culmination.hour, 23);
    EXPECT_EQ(e.culmination.minute, 0);
}

// The right ascension that puts a fixed object's set at `setT` hours of UT.
double raSettingAt(double setT, double decDegrees) {
    double H0 = std::acos(-std::tan(kLatitude) * std::tan(decDegrees * kDeg)) * 12 / kPi;
    double lst = siderealTimeAtZeroUT(kJd0) + kSiderealRate * setT;
    return std::fmod(lst - H0 + 48, 24.0);
}

TEST(MoonEventsOfNight, NightsThatFitKeepTheWindowsEvents) {
    // Dark 18 h to 28.5 h inside the window 17 h to 31 h.
    for (MoonCoefficients moon : {fixedMoon(raRisingAt(21.5, 5, 0), 5), fixedMoon(raSettingAt(26.2, 10), 10),
                                  fixedMoon(raTransitingAt(23.0), -45)}) {
        int start = 17;
        MoonEvents e = moonEvents(kJd0, moon, 0, kLatitude, darkNight(), 7.0, start);
        MoonEventTimes n = moonEventsOfNight(kJd0, moon, 0, kLatitude, darkNight(), 7.0, 17);
        EXPECT_EQ(n.rise, e.riseTime);
        EXPECT_EQ(n.culmination, e.culminationTime);
        EXPECT_EQ(n.set, e.setTime);
    }
}

TEST(MoonEventsOfNight, ALongNightIsSearchedWhole) {
    // Dark from 15 h to 33 h: two hours before the window 17 h to 31 h
    // begins and two after it ends.
    SunEventTimes longNight = darkNight();
    longNight.t[4] = 15.0;
    longNight.t[5] = 9.0;
    enum Kind { rise, culmination, set };
    struct Case {
        MoonCoefficients moon;
        Kind kind;
        double at;  // hours of UT after 0h UT of the date
    };
    const Case cases[] = {
        {fixedMoon(raRisingAt(15.5, 5, 0), 5), rise, 15.5},
        {fixedMoon(raTransitingAt(16.0), 30), culmination, 16.0},
        {fixedMoon(raSettingAt(32.5, 5), 5), set, 32.5},
        {fixedMoon(raRisingAt(32.0, -5, 0), -5), rise, 32.0},
    };
    auto of = [](const MoonEventTimes& t, Kind k) { return k == rise ? t.rise : k == set ? t.set : t.culmination; };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        MoonEventTimes n = moonEventsOfNight(kJd0, c.moon, 0, kLatitude, longNight, 7.0, 17);
        EXPECT_NEAR(of(n, c.kind), c.at > 24 ? c.at - 24 : c.at, 1.0 / 60);
        // The 14-hour window alone does not see it.
        int start = 17;
        MoonEvents e = moonEvents(kJd0, c.moon, 0, kLatitude, longNight, 7.0, start);
        EXPECT_EQ(of({e.riseTime, e.culminationTime, e.setTime}, c.kind), noEvent);
    }
}

TEST(MoonEvents, PolarSunGivesNoEvents) {
    for (double marker : {alwaysAbove, alwaysBelow}) {
        SunEventTimes sun = darkNight();
        sun.t[4] = sun.t[5] = marker;
        int start = 0;
        MoonEvents e = moonEvents(kJd0, fixedMoon(raRisingAt(21.0, 5, 0), 5), 0, kLatitude, sun, 12.0, start);
        EXPECT_EQ(e.riseTime, noEvent);
        EXPECT_EQ(e.culminationTime, noEvent);
        EXPECT_EQ(e.setTime, noEvent);
    }
}

TEST(MoonEventsInSeries, CrossingsAndTheLastOfEachKind) {
    // One sample per hour from 1 h: up at 2.5, a peak at 4, down at 5.5,
    // up again at 7.75.
    std::vector<float> a = {-1, -1, 1, 2, 1, -1, -3, 1, 3};
    MoonEventTimes t = moonEventsInSeries(a, 1, 0, 0, 100);
    EXPECT_DOUBLE_EQ(t.rise, 7.75);  // the second rise wins
    EXPECT_DOUBLE_EQ(t.set, 5.5);
    EXPECT_DOUBLE_EQ(t.culmination, 4.0);
}

TEST(MoonEventsInSeries, ATopOfTwoEqualSamplesIsOneCulmination) {
    // One sample per hour from 1 h (or from firstSample h).
    struct Case {
        std::vector<float> a;
        int firstSample;
        double culmination;
    };
    const Case cases[] = {
        {{-1, 1, 2, 2, 1, -1}, 1, 3.5},         // halfway between the equal tops
        {{-1, 1, 2, 3, 1, -1}, 1, 4.0 - 1.0 / 6},  // one top: the parabola's vertex
        {{-1, 1, 2, 2, 1}, -3, -0.5 + 24},      // an earlier start, reduced into 0..24
        {{0, 1, 1, 2, 3}, 1, noEvent},           // equal samples on the way up
        {{3, 2, 2, 3}, 1, noEvent},              // or at the bottom
        {{1, 2, 2}, 1, noEvent},                 // a top not yet seen to end
        {{2, 2, 1, 0}, 1, noEvent},              // nor to begin
    };
    for (const Case& c : cases) {
        MoonEventTimes t = moonEventsInSeries(c.a, 1, 0, -100, 100, c.firstSample);
        EXPECT_DOUBLE_EQ(t.culmination, c.culmination) << c.a.size() << " samples from " << c.firstSample;
    }
}

TEST(MoonEventsInSeries, ASampleOfExactlyZeroIsNoCrossing) {
    std::vector<float> up = {-2, -1, 0, 1, 2};
    std::vector<float> down = {2, 1, 0, -1, -2};
    EXPECT_EQ(moonEventsInSeries(up, 1, 0, 0, 100).rise, noEvent);
    EXPECT_EQ(moonEventsInSeries(down, 1, 0, 0, 100).set, noEvent);
}

TEST(MoonEventsInSeries, OnlyBetweenDuskAndDawn) {
    std::vector<float> a = {-1, -1, 1, 1, 1};  // rise between samples 2 and 3
    EXPECT_EQ(moonEventsInSeries(a, 1, 0, 3.0, 10).rise, noEvent);  // T = 3 is not after dusk
    EXPECT_DOUBLE_EQ(moonEventsInSeries(a, 1, 0, 2.9, 10).rise, 2.5);
}

TEST(RoundedHourMinute, RoundsAndCarriesTheMinute) {
    struct Case {
        double hours;
        int hour, minute;
    };
    const Case cases[] = {
        {1.3, 1, 18},         {5.9960, 6, 0}, {5.99, 5, 59},  {23.9960, 0, 0},
        {0.0, 0, 0},          {12.5083, 12, 30}, {100000.0, noEventField, noEventField},
    };
    for (const Case& c : cases) {
        HourMinute hm = roundedHourMinute(c.hours);
        EXPECT_EQ(hm.hour, c.hour) << c.hours;
        EXPECT_EQ(hm.minute, c.minute) << c.hours;
    }
}

}  // namespace
}  // namespace nocta
