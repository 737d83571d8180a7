#include "ephemeris/moon_events.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <numbers>
#include <vector>

#include "calendar/julian_date.hpp"
#include "calendar/sidereal_time.hpp"
#include "calendar/sexagesimal.hpp"
#include "support/bundled_year_files.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
const double kDeg = kPi / 180;
const double kSiderealRate = 1.00273790935;  // sidereal hours per solar hour
const ReducedJD kJd0 = julianFromCalendar(15, 10, 2025);
const double kLatitude = 49.5 * kDeg;

// A night dark from 18 h to 4 h 30 min the next morning.
const DarkHours kDark = darkHours(18.0, 4.5);

// The window of a half-width: the 24-hour one from 12 h, else from `start`.
NightWindow windowOf(double halfWidth, int start) { return {halfWidth > 11 ? 12 : start, halfWidth}; }

// A Moon held still on the sky.
MoonCoefficients fixedMoon(double raHours, double decDegrees) {
    MoonCoefficients m;
    m.ra = raHours;
    m.dec = decDegrees;
    return m;
}

// The right ascension that puts a fixed object's rise at `riseT` hours of
// UT after 0h UT: its hour angle at the rise is minus the semi-diurnal arc.
double raRisingAt(double riseT, double decDegrees, double longitudeWestDegrees) {
    double H0 = std::acos(-std::tan(kLatitude) * std::tan(decDegrees * kDeg)) * 12 / kPi;
    double lst = greenwichSiderealLessUT(kJd0) - longitudeWestDegrees / 15 + kSiderealRate * riseT;
    return std::fmod(lst + H0 + 48, 24.0);
}

// The right ascension of a fixed object that culminates at `T` hours of UT.
double raTransitingAt(double T) {
    return std::fmod(greenwichSiderealLessUT(kJd0) + kSiderealRate * T + 48, 24.0);
}

TEST(MoonEvents, TheTwoSampleGrids) {
    // The 24-hour window starts at noon whatever the transit; the 14-hour one
    // 7 hours before the lower transit rounded to the hour.
    const NightWindow wideWindow = nightWindow(3.4, 12.0), narrowWindow = nightWindow(11.9, 7.0);
    EXPECT_EQ(wideWindow.startHour, 12);
    EXPECT_EQ(narrowWindow.startHour, 17);
    EXPECT_EQ(nightWindow(12.6, 7.0).startHour, 18);
    EXPECT_EQ(windowSteps(wideWindow), 576);
    EXPECT_EQ(stepsPerHour(wideWindow), 24);
    EXPECT_EQ(windowSteps(narrowWindow), 560);
    EXPECT_EQ(stepsPerHour(narrowWindow), 40);
    MoonEvents wide = moonEvents(kJd0, fixedMoon(3, 10), 0, kLatitude, kDark, wideWindow);
    MoonEvents narrow = moonEvents(kJd0, fixedMoon(3, 10), 0, kLatitude, kDark, narrowWindow);
    // First sample 12h02.5m and 17h01.5m; the wide window's last at 36h.
    auto altitudeAt = [](double T) {
        double lst = greenwichSiderealLessUT(kJd0 + T / 24) + T;
        double H = (lst - 3) * kPi / 12, d = 10 * kDeg;
        return std::asin(std::cos(H) * std::cos(kLatitude) * std::cos(d) + std::sin(d) * std::sin(kLatitude));
    };
    EXPECT_NEAR(wide.altitudes[0], altitudeAt(12 + 2.5 / 60), 1e-6);
    EXPECT_NEAR(wide.altitudes[575], altitudeAt(36), 1e-6);
    EXPECT_NEAR(narrow.altitudes[0], altitudeAt(17 + 1.5 / 60), 1e-6);
    EXPECT_NEAR(narrow.altitudes[559], altitudeAt(31), 1e-6);
}

TEST(MoonEvents, EverySampleIsTheRuleToTheBit) {
    // The Moon of every fifth day of 2026 from the bundled data, at sites
    // north and south, east and west, in both windows: each sample is the
    // rule written out as it reads (the place from the day's quadratic, the
    // local sidereal time, the hour angle, the arc sine of the sum of the two
    // products), held in 32 bits, whatever the series works out once.
    test::BundledYearFiles files;
    const ReducedJD jan1 = julianFromCalendar(1, 1, 2026);
    auto rule = [](ReducedJD jd0, const MoonCoefficients& m, double lonW, double phi, double T) {
        double x = T / 24;
        double ra = (m.raLinear * x + m.ra) + m.raQuadratic * x * x;
        double dec = ((m.decQuadratic * x + m.decLinear) * x + m.dec) / (180 / kPi);
        double lst = greenwichSiderealLessUT(jd0 + x) + T - lonW / 15;
        double H = (lst - ra - 24) / (12 / kPi);
        return static_cast<float>(std::asin(std::cos(H) * std::cos(phi) * std::cos(dec) + std::sin(dec) * std::sin(phi)));
    };
    long compared = 0, differing = 0;
    for (int d = 0; d < 365; d += 5) {
        const MoonCoefficients moon = files.channel.read(2026, d + 1).moon;
        for (double latitude : {-77.0, -33.9, 0.0, 49.5, 78.2})
            for (double lonW : {-155.5, -20.0, 0.0, 120.0})
                for (const NightWindow w : {nightWindow(11.6, 12.0), nightWindow(12.3, 7.0)}) {
                    const double phi = kPi * latitude / 180;
                    MoonEvents e = moonEvents(jan1 + d, moon, lonW, phi, kDark, w);
                    for (int j = 1; j <= windowSteps(w); ++j) {
                        const double T = static_cast<double>(j) / stepsPerHour(w) + w.startHour;
                        const float expected = rule(jan1 + d, moon, lonW, phi, T);
                        ++compared;
                        if (e.altitudes[static_cast<std::size_t>(j - 1)] != expected && differing++ == 0)
                            ADD_FAILURE() << "day " << d + 1 << ", " << latitude << " N, " << lonW << " W, step " << j
                                          << ": " << e.altitudes[static_cast<std::size_t>(j - 1)] << " not " << expected;
                    }
                }
    }
    EXPECT_EQ(differing, 0) << "of " << compared << " samples";
}

TEST(MoonEvents, RiseFoundWhereTheGeometryPutsIt) {
    struct Case {
        double riseT, longitudeWestDegrees;
        HourMinute expected;
    };
    const Case cases[] = {
        {21.5, 0, {21, 30}},
        {25.3, 0, {1, 18}},     // after midnight: shown reduced by 24
        {22.75, -20, {22, 45}},  // an eastern site
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.riseT);
        MoonCoefficients moon = fixedMoon(raRisingAt(c.riseT, 5, c.longitudeWestDegrees), 5);
        for (double halfWidth : {7.0, 12.0}) {
            MoonEvents e = moonEvents(kJd0, moon, c.longitudeWestDegrees, kLatitude, kDark, windowOf(halfWidth, 15));
            // Hours after 0h UT of the date, as the night counts them.
            ASSERT_TRUE(e.times.rise);
            EXPECT_NEAR(*e.times.rise, c.riseT, 1.0 / 3600);
            HourMinute shown = roundedHourMinute(reducedOnce(*e.times.rise));
            EXPECT_EQ(shown.hour, c.expected.hour);
            EXPECT_EQ(shown.minute, c.expected.minute);
        }
    }
}

TEST(MoonEvents, EventsOutsideTheDarkAreNotReported) {
    // Rises at 17 h, before the end of nautical twilight at 18 h.
    MoonCoefficients moon = fixedMoon(raRisingAt(17.0, 5, 0), 5);
    MoonEvents e = moonEvents(kJd0, moon, 0, kLatitude, kDark, windowOf(7.0, 15));
    EXPECT_FALSE(e.times.rise);
}

TEST(MoonEvents, CulminationIsReportedBelowTheHorizon) {
    // Declination -45 never rises at 49.5 N, but it culminates in the dark.
    MoonCoefficients moon = fixedMoon(raTransitingAt(23.0), -45);
    MoonEvents e = moonEvents(kJd0, moon, 0, kLatitude, kDark, windowOf(12.0, 0));
    EXPECT_FALSE(e.times.rise);
    EXPECT_FALSE(e.times.set);
    ASSERT_TRUE(e.times.culmination);
    EXPECT_NEAR(*e.times.culmination, 23.0, 1.0 / 60);
    HourMinute shown = roundedHourMinute(*e.times.culmination);
    EXPECT_EQ(shown.hour, 23);
    EXPECT_EQ(shown.minute, 0);
}

// The right ascension that puts a fixed object's set at `setT` hours of UT.
double raSettingAt(double setT, double decDegrees) {
    double H0 = std::acos(-std::tan(kLatitude) * std::tan(decDegrees * kDeg)) * 12 / kPi;
    double lst = greenwichSiderealLessUT(kJd0) + kSiderealRate * setT;
    return std::fmod(lst - H0 + 48, 24.0);
}

TEST(MoonEventsOfNight, NightsThatFitKeepTheWindowsEvents) {
    // Dark 18 h to 28.5 h inside the window 17 h to 31 h.
    for (MoonCoefficients moon : {fixedMoon(raRisingAt(21.5, 5, 0), 5), fixedMoon(raSettingAt(26.2, 10), 10),
                                  fixedMoon(raTransitingAt(23.0), -45)}) {
        MoonEvents e = moonEvents(kJd0, moon, 0, kLatitude, kDark, windowOf(7.0, 17));
        MoonEventTimes n = moonEventsOfNight(kJd0, moon, 0, kLatitude, kDark, windowOf(7.0, 17));
        EXPECT_EQ(n.rise, e.times.rise);
        EXPECT_EQ(n.culmination, e.times.culmination);
        EXPECT_EQ(n.set, e.times.set);
    }
}

TEST(MoonEventsOfNight, ALongNightIsSearchedWhole) {
    // Dark from 15 h to 33 h: two hours before the window 17 h to 31 h
    // begins and two after it ends.
    const DarkHours longNight = darkHours(15.0, 9.0);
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
        MoonEventTimes n = moonEventsOfNight(kJd0, c.moon, 0, kLatitude, longNight, windowOf(7.0, 17));
        ASSERT_TRUE(of(n, c.kind));
        EXPECT_NEAR(*of(n, c.kind), c.at, 1.0 / 60);
        // The 14-hour window alone does not see it.
        MoonEvents e = moonEvents(kJd0, c.moon, 0, kLatitude, longNight, windowOf(7.0, 17));
        EXPECT_FALSE(of(e.times, c.kind));
    }
}

TEST(MoonEvents, NoDarkHoursGiveTheAltitudesAndNoEvents) {
    // A Sun that never crosses -12 degrees leaves no dark hours to search.
    const MoonCoefficients moon = fixedMoon(raRisingAt(21.0, 5, 0), 5);
    MoonEvents dark = moonEvents(kJd0, moon, 0, kLatitude, kDark, windowOf(12.0, 0));
    MoonEvents none = moonEvents(kJd0, moon, 0, kLatitude, std::nullopt, windowOf(12.0, 0));
    ASSERT_TRUE(dark.times.rise);
    EXPECT_FALSE(none.times.rise);
    EXPECT_FALSE(none.times.culmination);
    EXPECT_FALSE(none.times.set);
    EXPECT_EQ(none.altitudes, dark.altitudes);
}

TEST(MoonEventsInSeries, CrossingsAndTheLastOfEachKind) {
    // One sample per hour from 1 h: up at 2.5, a peak at 4, down at 5.5,
    // up again at 7.75.
    std::vector<float> a = {-1, -1, 1, 2, 1, -1, -3, 1, 3};
    MoonEventTimes t = moonEventsInSeries(a, 1, 0, 0, 100);
    ASSERT_TRUE(t.rise && t.set && t.culmination);
    EXPECT_DOUBLE_EQ(*t.rise, 7.75);  // the second rise wins
    EXPECT_DOUBLE_EQ(*t.set, 5.5);
    EXPECT_DOUBLE_EQ(*t.culmination, 4.0);
}

TEST(MoonEventsInSeries, ATopOfTwoEqualSamplesIsOneCulmination) {
    // One sample per hour from 1 h (or from firstSample h).
    struct Case {
        std::vector<float> a;
        int firstSample;
        std::optional<double> culmination;
    };
    const Case cases[] = {
        {{-1, 1, 2, 2, 1, -1}, 1, 3.5},         // halfway between the equal tops
        {{-1, 1, 2, 3, 1, -1}, 1, 4.0 - 1.0 / 6},  // one top: the parabola's vertex
        {{-1, 1, 2, 2, 1}, -3, -0.5},           // an earlier start, before 0h UT
        {{0, 1, 1, 2, 3}, 1, std::nullopt},      // equal samples on the way up
        {{3, 2, 2, 3}, 1, std::nullopt},         // or at the bottom
        {{1, 2, 2}, 1, std::nullopt},            // a top not yet seen to end
        {{2, 2, 1, 0}, 1, std::nullopt},         // nor to begin
    };
    for (const Case& c : cases) {
        MoonEventTimes t = moonEventsInSeries(c.a, 1, 0, -100, 100, c.firstSample);
        ASSERT_EQ(t.culmination.has_value(), c.culmination.has_value()) << c.a.size() << " samples from " << c.firstSample;
        if (c.culmination) {
            EXPECT_DOUBLE_EQ(*t.culmination, *c.culmination) << c.a.size() << " samples from " << c.firstSample;
        }
    }
}

TEST(MoonEventsInSeries, ASampleOfExactlyZeroIsNoCrossing) {
    std::vector<float> up = {-2, -1, 0, 1, 2};
    std::vector<float> down = {2, 1, 0, -1, -2};
    EXPECT_FALSE(moonEventsInSeries(up, 1, 0, 0, 100).rise);
    EXPECT_FALSE(moonEventsInSeries(down, 1, 0, 0, 100).set);
}

TEST(MoonEventsInSeries, OnlyBetweenDuskAndDawn) {
    std::vector<float> a = {-1, -1, 1, 1, 1};  // rise between samples 2 and 3
    EXPECT_FALSE(moonEventsInSeries(a, 1, 0, 3.0, 10).rise);  // T = 3 is not after dusk
    EXPECT_DOUBLE_EQ(moonEventsInSeries(a, 1, 0, 2.9, 10).rise.value_or(0), 2.5);
}

TEST(RoundedHourMinute, RoundsAndCarriesTheMinute) {
    struct Case {
        double hours;
        int hour, minute;
    };
    const Case cases[] = {
        {1.3, 1, 18},         {5.9960, 6, 0}, {5.99, 5, 59},  {23.9960, 0, 0},
        {0.0, 0, 0},          {12.5083, 12, 30},
    };
    for (const Case& c : cases) {
        HourMinute hm = roundedHourMinute(c.hours);
        EXPECT_EQ(hm.hour, c.hour) << c.hours;
        EXPECT_EQ(hm.minute, c.minute) << c.hours;
    }
}

}  // namespace
}  // namespace nocta
