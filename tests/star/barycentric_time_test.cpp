// The barycentric Julian date in TDB against astropy, and its TT - UTC
// against the published leap seconds.
#include <gtest/gtest.h>

#include "star/barycentric_time.hpp"

namespace nocta {
namespace {

struct Case {
    const char* star;
    double ra, dec;         // hours, degrees, J2000
    double day0, seconds;   // the moment: 0h UTC of its date (ReducedJD) and the seconds since
    double latitude, east;  // degrees
    double bjdTdb;          // less 2400000, from tools/reference/barycentric_time.py (astropy)

    double utc() const { return day0 + seconds / 86400.0; }
};

// Printed by /usr/bin/python3 tools/reference/barycentric_time.py: sites of
// both hemispheres and longitudes, stars near the ecliptic and the pole, a
// second before and after a leap second, 1965 (TAI - UTC then drifting),
// J2000.0 and the last day of 2099.
const Case kCases[] = {
    {"bet Per", 3.13615, 40.95567, 61417.5, 79200.0, 49.5, 20.0, 61418.4203860893},  // 2027-01-12T22:00:00
    {"RZ Cas", 2.81542, 69.63428, 61212.5, 0.0, 49.1894, 20.2344, 61212.4973143231},  // 2026-06-21T00:00:00
    {"V502 Oph", 16.68913, 0.50761, 51544.5, 43200.0, 35.2028, -111.6647, 51544.9963087705},  // 2000-01-01T12:00:00
    {"AR Lac", 22.14467, 45.74225, 57753.5, 86399.5, 49.9106, 14.7808, 57754.5000756724},  // 2016-12-31T23:59:59.5
    {"U Peg", 23.96624, 15.95281, 57754.5, 0.5, 49.9106, 14.7808, 57754.5003968055},  // 2017-01-01T00:00:00.5
    {"south", 6.0, -60.0, 88068.5, 43200.0, -32.3783, 20.8107, 88069.0014455928},  // 2099-12-31T12:00:00
    {"W UMa", 9.7293, 55.95253, 47970.5, 69120.0, 0.0, 0.0, 47971.3033284414},  // 1990-03-20T19:12:00
    {"Z Vul", 19.36086, 25.57486, 38912.5, 21600.0, -20.0, 150.0, 38912.7531669927},  // 1965-06-01T06:00:00
};

TEST(BarycentricTime, AgreesWithAstropyToATenthOfAMillisecond) {
    for (const Case& c : kCases) {
        const auto b = barycentricJulianDate(c.utc(), c.ra, c.dec, c.latitude, c.east);
        ASSERT_TRUE(b) << c.star;
        EXPECT_NEAR((b->bjdTdb - c.bjdTdb) * 86400.0, 0.0, 1e-4) << c.star;
        // The parts add up to it.
        EXPECT_NEAR((b->bjdTdb - c.utc()) * 86400.0, b->ttMinusUtc + b->tdbMinusTt + b->roemerDelay, 1e-5) << c.star;
        EXPECT_LT(std::abs(b->tdbMinusTt), 0.0017) << c.star;
        EXPECT_LT(std::abs(b->roemerDelay), 510.0) << c.star;
    }
}

// The site counts: across the Earth's radius the delay changes by up to
// 21 ms, more than the tolerance above.
TEST(BarycentricTime, TheSiteMovesTheDelayByUpToTheEarthsRadius) {
    const Case& c = kCases[0];
    const auto here = barycentricJulianDate(c.utc(), c.ra, c.dec, c.latitude, c.east);
    const auto antipode = barycentricJulianDate(c.utc(), c.ra, c.dec, -c.latitude, c.east - 180.0);
    ASSERT_TRUE(here && antipode);
    const double difference = std::abs(here->roemerDelay - antipode->roemerDelay);
    EXPECT_GT(difference, 1e-3);
    EXPECT_LT(difference, 2 * 6378.137 / 299792.458);
}

// A catalogue star at a site of conf.dat's numbers (longitude west positive):
// the first case again.
TEST(BarycentricTime, OfACatalogueStarAtTheSite) {
    const Case& c = kCases[0];
    CatalogueEntry star;
    star.rightAscension = c.ra;
    star.declinationDegrees = c.dec;
    const Site site = siteFromDegrees(c.latitude, -c.east, 1, 10, true, 20);
    const auto b = barycentricJulianDate(c.utc(), star, site);
    ASSERT_TRUE(b);
    EXPECT_NEAR((b->bjdTdb - c.bjdTdb) * 86400.0, 0.0, 1e-4);
}

TEST(BarycentricTime, TtMinusUtcIsThePublishedLeapSecondsAnd32184) {
    struct Leap {
        double utc;
        double taiMinusUtc;  // s, IERS Bulletin C and the USNO table tai-utc.dat
    };
    const Leap leaps[] = {
        {47970.5 + 69120.0 / 86400, 25.0},  // 1990-03-20 19:12
        {51544.5, 32.0},                    // 2000-01-01
        {57753.5 + 86399.5 / 86400, 36.0},  // 2016-12-31 23:59:59.5, the second before a leap second
        {57754.5 + 0.5 / 86400, 37.0},      // 2017-01-01 00:00:00.5
        {61417.5 + 79200.0 / 86400, 37.0},  // 2027-01-12 22:00: no leap second since 2017
        // 1965-06-01 06:00: 3.6401300 s + (MJD - 38761) x 0.001296 s from 1965-03-01.
        {38912.75, 3.64013 + (38912.25 - 38761.0) * 0.001296},
    };
    for (const Leap& l : leaps) {
        const auto b = barycentricJulianDate(l.utc, 3.0, 40.0, 49.5, 20.0);
        ASSERT_TRUE(b) << l.utc;
        EXPECT_NEAR(b->ttMinusUtc, l.taiMinusUtc + 32.184, 1e-6) << l.utc;
    }
    // UTC has no leap-second count before 1960.
    EXPECT_FALSE(barycentricJulianDate(36934.5 - 1e-6, 3.0, 40.0, 49.5, 20.0));  // 1959-12-31 23:59:59.9
    EXPECT_TRUE(barycentricJulianDate(36934.5, 3.0, 40.0, 49.5, 20.0));          // 1960-01-01
}

}  // namespace
}  // namespace nocta
