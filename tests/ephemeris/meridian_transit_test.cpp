#include "ephemeris/meridian_transit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calendar/julian_date.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;

// The Sun's right ascension (hours) from the Astronomical Almanac's
// low-precision formulae (good to 0.01 degree), independent of the
// ephemeris engine.
double almanacSunRa(ReducedJD jd) {
    double n = jd + 2400000.0 - 2451545.0;
    double L = 280.460 + 0.9856474 * n;
    double g = (357.528 + 0.9856003 * n) * kPi / 180;
    double lambda = (L + 1.915 * std::sin(g) + 0.020 * std::sin(2 * g)) * kPi / 180;
    double eps = (23.439 - 0.0000004 * n) * kPi / 180;
    double ra = std::atan2(std::cos(eps) * std::sin(lambda), std::cos(lambda)) * 12 / kPi;
    return ra < 0 ? ra + 24 : ra;
}

double almanacRaPerDay(ReducedJD jd) {
    double d = almanacSunRa(jd + 1) - almanacSunRa(jd);
    return d < 0 ? d + 24 : d;
}

// The exact transit for a Sun moving linearly from ra0 by dra a day: the
// root of GMST(t) - lon/15 - ra(t), GMST from the IAU 1982 expression.
double exactTransit(ReducedJD jd, double lon, double ra0, double dra) {
    auto hourAngle = [&](double t) {
        double D = jd + t / 24 + 2400000.0 - 2451545.0;
        double h = 18.697374558 + 24.06570982441908 * D - lon / 15 - (ra0 + dra * t / 24);
        return h - 24 * std::round(h / 24);
    };
    double t = 12;
    for (int i = 0; i < 6; ++i) t -= hourAngle(t) / (1.00273790935 - dra / 24);
    return t;
}

TEST(MeridianTransit, GreenwichTransitFollowsTheEquationOfTimeAllYear) {
    ReducedJD jan1 = julianFromCalendar(1, 1, 2024);
    for (int d = 0; d < 366; ++d) {
        ReducedJD jd = jan1 + d;
        double t = meridianTransitUT(jd, 0.0, almanacSunRa(jd), almanacRaPerDay(jd));
        EXPECT_GT(t, 11.7) << "day " << d;
        EXPECT_LT(t, 12.3) << "day " << d;
        // The correction for the Sun's motion is taken over the first
        // estimate, which may be the transit a day away: up to
        // 24 h x |dra/24 - k| = 21 s, plus a second of sidereal time.
        EXPECT_NEAR(t, exactTransit(jd, 0.0, almanacSunRa(jd), almanacRaPerDay(jd)), 23.0 / 3600) << "day " << d;
    }
}

TEST(MeridianTransit, FifteenDegreesWestIsOneHourLater) {
    ReducedJD jan1 = julianFromCalendar(1, 1, 2001);
    for (int d = 0; d < 365; d += 7) {
        ReducedJD jd = jan1 + d;
        double ra = almanacSunRa(jd), dra = almanacRaPerDay(jd);
        double diff = meridianTransitUT(jd, 15.0, ra, dra) - meridianTransitUT(jd, 0.0, ra, dra);
        EXPECT_NEAR(diff, 1.0, 5.0 / 3600) << "day " << d;
    }
}

TEST(MeridianTransit, EasternSiteTransitsEarlier) {
    // 20 degrees east: 80 minutes before Greenwich.
    ReducedJD jd = julianFromCalendar(21, 3, 2026);
    double ra = almanacSunRa(jd), dra = almanacRaPerDay(jd);
    EXPECT_NEAR(meridianTransitUT(jd, 0.0, ra, dra) - meridianTransitUT(jd, -20.0, ra, dra), 80.0 / 60,
                10.0 / 3600);
}

}  // namespace
}  // namespace nocta
