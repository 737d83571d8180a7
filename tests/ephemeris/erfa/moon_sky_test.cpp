// The Moon's place at a moment, its illuminated fraction and the angle
// between two directions, held against ERFA: the separation against
// eraSeps, the Moon's place and phase from the bundled year files against
// ERFA's geometric Sun (eraEpv00) and Moon (eraMoon98) in the year file's
// frame.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "ephemeris/angular_separation.hpp"
#include "ephemeris/day_places.hpp"
#include "ephemeris/moon_illumination.hpp"
#include "erfa_reference.hpp"
#include "support/bundled_year_files.hpp"

namespace nocta {
namespace {

const double kPi = std::acos(-1.0);
const double kHour = kPi / 12, kDeg = kPi / 180;

TEST(AngularSeparation, AgreesWithErfaAtEveryKindOfPair) {
    struct Case {
        const char* what;
        double ra1, dec1, ra2, dec2;  // hours, degrees
    };
    const Case cases[] = {
        {"the same direction", 5.5, 20.0, 5.5, 20.0},
        {"opposite on the equator", 3.0, 0.0, 15.0, 0.0},
        {"nearly opposite", 0.0, 10.0, 12.0, -9.9999999},
        {"one milliarcsecond apart", 10.0, 45.0, 10.0, 45.0 + 1e-3 / 3600},
        {"across 0h", 23.9, 5.0, 0.1, 5.0},
        {"a Moon carried past 24 h", 24.6, -12.0, 0.5, -11.0},
        {"pole to equator", 7.0, 90.0, 19.0, 0.0},
        {"both near the south pole", 1.0, -89.9, 13.0, -89.9},
        {"Moon and a star, typical", 3.136, 40.956, 6.02, 18.3},
        {"90 degrees", 0.0, 0.0, 6.0, 0.0},
    };
    for (const Case& c : cases) {
        const double expected = eraSeps(c.ra1 * kHour, c.dec1 * kDeg, c.ra2 * kHour, c.dec2 * kDeg) / kDeg;
        EXPECT_NEAR(angularSeparation(c.ra1, c.dec1, c.ra2, c.dec2), expected, 1e-10) << c.what;
        EXPECT_NEAR(angularSeparation(c.ra2, c.dec2, c.ra1, c.dec1), expected, 1e-10) << c.what << " (swapped)";
    }
}

TEST(MoonIlluminatedFraction, NewQuarterAndFullMoon) {
    const double sunDistance = 1.0;
    struct Case {
        const char* what;
        double moonRa, moonDec, expected;
    };
    // The Sun at 6 h, 0 degrees.  The Moon 90 degrees from the Sun is seen
    // a little beyond the quarter: its phase angle is 90 degrees less
    // atan(d / R) = 0.1472 degrees, so k = (1 + sin 0.1472 degrees) / 2.
    const double quarter = (1 + std::sin(std::atan(kMoonMeanDistanceAu / sunDistance))) / 2;
    const Case cases[] = {
        {"new (the Moon on the Sun)", 6.0, 0.0, 0.0},
        {"full (opposite the Sun)", 18.0, 0.0, 1.0},
        {"first quarter", 12.0, 0.0, quarter},
        {"last quarter, 90 degrees north of the Sun's line", 0.0, 90.0, quarter},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(moonIlluminatedFraction(6.0, 0.0, c.moonRa, c.moonDec, sunDistance, kMoonMeanDistanceAu),
                    c.expected, 1e-12)
            << c.what;
}

// For every day of a year and moments within half a day of its 0h UT (as a
// caller takes the record of the day nearest the moment): the Moon's place
// from the day record against ERFA's geometric Moon, and the illuminated
// fraction from the record's Sun and Moon against the one from ERFA's
// vectors with their true distances.
//
// Tolerances: the record's samples at -1, 0, +1 days err by up to the year
// file's largest Moon error (tools/README.md: 101" in 2026, 277" in 2099),
// which the interpolation carries with the weights |L-1| + |L0| + |L+1| =
// 1.25 at |x| = 0.5; the parabola itself strays from the true Moon by up to
// `parabolaArcsec` (tools/reference/moon_parabola.py, from ERFA alone).  The
// fraction moves by at most half the direction errors and by under 0.0001
// for the mean Moon distance.
struct YearCase {
    int year;
    double recordArcsec;    // the year file's largest Moon error
    double parabolaArcsec;  // the parabola's largest remainder at |x| <= 0.5
};

class MoonAgainstErfa : public ::testing::TestWithParam<YearCase> {};

TEST_P(MoonAgainstErfa, PlaceAndIlluminationWithinHalfADay) {
    const YearCase c = GetParam();
    const double placeTolerance = (1.25 * c.recordArcsec + c.parabolaArcsec) / 3600;  // degrees
    const double fractionTolerance = 0.5 * (placeTolerance * kDeg) + 1e-4;

    test::BundledYearFiles years;
    const ReducedJD jan1 = julianFromCalendar(1, 1, c.year);
    const tools::Matrix3 frame = tools::meanOfDateFrame(stateTableEpoch(startingRecord(jan1 + 1.0).record));
    double worstPlace = 0, worstFraction = 0;
    for (int n = 1; n <= 365; ++n) {
        const DayRecord day = years.channel.read(c.year, n);
        for (double x : {-0.5, -0.25, 0.0, 0.25, 0.5}) {
            const ReducedJD ut = jan1 + n - 1 + x;
            const EquatorialDirection moon = moonPlaceAt(day.moon, x);
            const tools::Directions ref = tools::referenceDirections(ut, frame);
            const double placeError = tools::separationDegrees(tools::directionOf(moon.ra, moon.dec), ref.moon);
            worstPlace = std::max(worstPlace, placeError);
            EXPECT_LT(placeError, placeTolerance) << c.year << " day " << n << " x " << x;

            const double expectedFraction = tools::referenceIlluminatedFraction(ut);

            const EquatorialDirection sun = sunPlaceAt(day.sun, x);
            const double sunDistance = std::hypot(day.earth[0], day.earth[1], day.earth[2]);
            const double fraction = moonIlluminatedFraction(sun.ra, sun.dec, moon.ra,
                                                            moon.dec, sunDistance, kMoonMeanDistanceAu);
            worstFraction = std::max(worstFraction, std::fabs(fraction - expectedFraction));
            EXPECT_NEAR(fraction, expectedFraction, fractionTolerance) << c.year << " day " << n << " x " << x;
        }
    }
    std::cout << c.year << ": Moon's place within " << worstPlace * 3600 << "\", illuminated fraction within "
              << worstFraction << "\n";
}

INSTANTIATE_TEST_SUITE_P(Years, MoonAgainstErfa, ::testing::Values(YearCase{2026, 101.0, 173.0}, YearCase{2099, 277.0, 144.8}),
                         [](const auto& info) { return std::to_string(info.param.year); });

// The Sun's place within the day, against ERFA: the line between the
// record's daily values stays within the Sun's year-file error (6" in 2026)
// plus the line's own (the Sun's path bends by under 5" in a day).
TEST(SunPlace, LinearWithinTheDay) {
    test::BundledYearFiles years;
    const int year = 2026;
    const ReducedJD jan1 = julianFromCalendar(1, 1, year);
    const tools::Matrix3 frame = tools::meanOfDateFrame(stateTableEpoch(startingRecord(jan1 + 1.0).record));
    for (int n = 1; n <= 365; n += 7) {
        const DayRecord day = years.channel.read(year, n);
        for (double x : {0.0, 0.5, 1.0}) {
            const EquatorialDirection sun = sunPlaceAt(day.sun, x);
            const tools::Directions ref = tools::referenceDirections(jan1 + n - 1 + x, frame);
            EXPECT_LT(tools::separationDegrees(tools::directionOf(sun.ra, sun.dec), ref.sun) * 3600, 11.0)
                << "day " << n << " x " << x;
            EXPECT_GE(sun.ra, 0.0);
            EXPECT_LT(sun.ra, 24.0);
        }
    }
}

}  // namespace
}  // namespace nocta
