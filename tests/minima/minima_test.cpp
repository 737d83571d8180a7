#include "minima/minima.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calendar/light_time.hpp"
#include "site/site.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
const std::array<double, 3> kSun{0, 0, 0};       // at the Sun: no light-time term
const std::array<double, 3> kOneAu{1, 0, 0};     // 1 AU towards right ascension 0h
const double kLightTimeAu = 499.004784 / 86400;  // light time for 1 AU, days

CatalogueEntry star(double epoch, double period, double halfWidth = 0) {
    CatalogueEntry e;
    e.name = "test     ";
    e.rightAscension = 0;
    e.declinationRadians = 0;
    e.ephemeris = {epoch, period};
    e.minimumHalfWidth = halfWidth;
    e.secondaryHalfWidth = halfWidth;
    return e;
}

ObservingRuns runs(double s1, double e1) {
    ObservingRuns r;
    r.run[0] = ObservingRun{s1, e1};
    return r;
}
ObservingRuns runs(double s1, double e1, double s2, double e2) {
    ObservingRuns r = runs(s1, e1);
    r.run[1] = ObservingRun{s2, e2};
    return r;
}

// A site of that latitude (radians) at Greenwich.
Site siteAt(double latitude) { return Site{.latitudeRadians = latitude}; }

// The minima of a night as a table works them out: the star's light time
// from the Earth's position, its geometry at the site.
MinimaList predictMinima(ReducedJD jd0, const ObservingRuns& r, const CatalogueEntry& star,
                         const std::array<double, 3>& earth, const Site& site) {
    const double lightTime =
        heliocentricCorrection(lightTimeDirection(star.declinationRadians, star.rightAscension), earth);
    return nocta::predictMinima(jd0, r, star, lightTime,
                                runGeometry(site.latitudeRadians, star.rightAscension, star.declinationRadians, 0),
                                site.longitudeWestDegrees);
}

// Phase difference on the circle.
double phaseDistance(double a, double b) {
    double d = std::fabs(a - b);
    return std::min(d, 1 - d);
}

TEST(StarPhase, CountsFromPrimaryMinimumOnTheHeliocentricScale) {
    struct Case {
        double t;
        std::array<double, 3> earth;
        double phase;
    };
    const Case cases[] = {
        {50005.0, kSun, 0.0},
        {50005.25, kSun, 0.5},
        {49999.9, kSun, 0.8},  // before the epoch, counted forward
        {50000.1, kSun, 0.2},
        // Seen from 1 AU towards the star the light arrives 499 s before it
        // reaches the Sun: the geocentric minimum is that much earlier.
        {50005.0 - kLightTimeAu, kOneAu, 0.0},
    };
    // (The program's light time is 499.0 s; the published 499.005 s differs
    // by 1e-7 of this period.)
    for (const Case& c : cases) EXPECT_LT(phaseDistance(starPhase(c.t, star(50000, 0.5), c.earth).value(), c.phase), 1e-6) << c.t;
    EXPECT_FALSE(starPhase(50005.0, star(50000, 0), kSun));
}

TEST(PredictMinima, NoEphemerisNoMinima) {
    MinimaList m = predictMinima(60010.5, runs(18, 30), star(60000, 0), kSun, siteAt(0.8));
    EXPECT_EQ(m.count, 0);
}

TEST(PredictMinima, TheWholeMinimumMustLieInsideTheRun) {
    // A run from 20 h to 28 h; a secondary minimum at 24 h.
    struct Case {
        double halfWidth;
        bool listed;
    };
    const Case cases[] = {{0.0, true}, {0.1, true}, {0.16, true}, {0.17, false}, {0.2, false}};
    for (const Case& c : cases) {
        MinimaList m = predictMinima(60010.5, runs(20, 28), star(60000, 1.0, c.halfWidth), kSun, siteAt(0.8));
        EXPECT_EQ(m.count, c.listed ? 1 : 0) << c.halfWidth;
        if (c.listed) {
            EXPECT_DOUBLE_EQ(m.slots[0][0].value().epochNumber, 11.5);
            EXPECT_DOUBLE_EQ(m.slots[0][0].value().time, 60011.5);
        }
    }
}

TEST(PredictMinima, EachRunFillsItsOwnSlots) {
    MinimaList m = predictMinima(60010.5, runs(18.5, 21.5, 27.5, 30.5), star(60000, 0.25), kSun, siteAt(0.8));
    EXPECT_EQ(m.count, 2);
    EXPECT_DOUBLE_EQ(m.slots[0][0].value().epochNumber, 45.5);  // secondary, odd slot
    EXPECT_DOUBLE_EQ(m.slots[0][0].value().time, 60011.375);
    EXPECT_DOUBLE_EQ(m.slots[1][1].value().epochNumber, 47.0);  // primary, even slot
    EXPECT_DOUBLE_EQ(m.slots[1][1].value().time, 60011.75);
    EXPECT_FALSE(m.slots[0][1]);
    EXPECT_FALSE(m.slots[1][0]);
}

TEST(PredictMinima, RunsBeforeAndAfterTheEpochAlike) {
    // A primary minimum 12 h after the start of a run from 0 h to 20 h,
    // ten days before and ten days after the epoch.
    for (double jd0 : {59990.5, 60009.5}) {
        MinimaList m = predictMinima(jd0, runs(0, 20), star(60000, 1.0), kSun, siteAt(0.8));
        EXPECT_EQ(m.count, 1) << jd0;
        double E = jd0 + 0.5 - 60000;
        EXPECT_DOUBLE_EQ(m.slots[0][1].value().epochNumber, E) << jd0;
        EXPECT_DOUBLE_EQ(m.slots[0][1].value().time, jd0 + 0.5) << jd0;
    }
}

TEST(PredictMinima, RunAndMinimumComparedAsGeocentricTimes) {
    // The light-time term is 499 s (8.3 min).  A geocentric minimum 5 min
    // inside the run's start is listed; one 5 min past its end is not.
    const ReducedJD jd0 = 60010.5;
    const double start = jd0 + 20.0 / 24, end = jd0 + 28.0 / 24, five = 5.0 / 1440;
    auto minimumAt = [&](double geocentric) {
        return star(geocentric + kLightTimeAu - 11, 1.0);
    };
    MinimaList inside = predictMinima(jd0, runs(20, 28), minimumAt(start + five), kOneAu, siteAt(0.8));
    ASSERT_EQ(inside.count, 1);
    EXPECT_NEAR(inside.slots[0][1].value().time, start + five, 1e-6);
    MinimaList after = predictMinima(jd0, runs(20, 28), minimumAt(end + five), kOneAu, siteAt(0.8));
    EXPECT_EQ(after.count, 0);
    MinimaList before = predictMinima(jd0, runs(20, 28), minimumAt(end - five), kOneAu, siteAt(0.8));
    EXPECT_EQ(before.count, 1);
}

TEST(PredictMinima, AtMostTenHalfPeriodsPerRun) {
    MinimaList m = predictMinima(60010.5, runs(12, 36), star(60000, 0.1), kSun, siteAt(0.8));
    EXPECT_EQ(m.count, 10);
}

TEST(PredictMinima, AltitudeOfTheStarAtTheMinimum) {
    // At latitude 49.5 a star of declination 0 culminates at 40.5 degrees;
    // six sidereal hours from the meridian it is on the horizon.
    const double lat = 49.5 * kPi / 180;
    const ReducedJD jd0 = 60010.5;
    const double D = jd0 + 1.0 + 2400000.0 - 2451545.0;
    double gmstAt24 = std::fmod(18.697374558 + 24.06570982441908 * D, 24.0);  // IAU 1982
    CatalogueEntry s = star(jd0 + 1.0 - 20, 1.0);  // a primary minimum at 24 h UT
    s.rightAscension = gmstAt24;  // culminates at Greenwich at 24 h UT
    MinimaList m = predictMinima(jd0, runs(20, 28), s, kSun, siteAt(lat));
    ASSERT_EQ(m.count, 1);
    EXPECT_NEAR(m.slots[0][1].value().altitude, 40.5, 0.01);
    s.rightAscension = std::fmod(gmstAt24 + 6, 24.0);
    m = predictMinima(jd0, runs(20, 28), s, kSun, siteAt(lat));
    EXPECT_NEAR(m.slots[0][1].value().altitude, 0.0, 0.01);
}

}  // namespace
}  // namespace nocta
