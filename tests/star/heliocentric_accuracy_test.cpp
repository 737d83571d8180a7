// The whole chain of the report's heliocentric reduction, on the bundled
// installation data: the integrated Earth–Moon barycentre of the state table
// projected on the star of date, against ERFA's barycentre projected on the
// star of J2000.0, over the years the program serves.
#include <gtest/gtest.h>

#include <erfa.h>
#include <erfam.h>

#include <algorithm>
#include <cstdio>
#include <cmath>
#include <numbers>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_ephemeris.hpp"
#include "star/heliocentric_terms.hpp"
#include "star/precess_to_date.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

// ΔT = TT − UT, roughly, for the ERFA side (a minute moves the barycentre by
// a few milliseconds of light time).
double deltaTDays(ReducedJD jd) { return (64.0 + 0.3 * (jd - 51544.5) / 365.25) / 86400.0; }

TEST(HeliocentricAccuracy, StateTableBarycentreAgreesWithErfaFrom1988To2099) {
    test::DataFixture data;  // a copy: the engine writes its saved state there
    DataDir dir(data.path());
    EphemerisFiles files(dir);
    const double pi = std::numbers::pi;
    struct Star {
        double ra, dec;  // hours, degrees, J2000.0
    } stars[] = {{0.32187, 59.13906}, {3.13615, 40.95567}, {9.7293, 55.95253}, {17.27548, 1.21056},
                 {19.31345, 19.61047}, {22.2232, 8.42525}};
    double worstSeconds = 0, worstKmPerSecond = 0;
    for (int year = 1988; year <= 2099; year += 9)
        for (int month : {2, 6, 10}) {
            ReducedJD jd = julianFromCalendar(11, month, year) + 0.3 + 0.01 * (year % 7);
            double f = jd - std::floor(jd - 0.5) - 0.5;
            DayEphemeris day = dayEphemeris(files, jd + 1.0, DayStart::stateTable);

            double pvh[2][3], pvb[2][3], moon[2][3], p[3], v[3];
            double tt = jd + deltaTDays(jd);
            eraEpv00(2400000.0, tt, pvh, pvb);
            eraMoon98(2400000.0, tt, moon);
            const double moonShare = 1.0 / (1.0 + 81.30056);
            for (int c = 0; c < 3; ++c) {
                p[c] = pvh[0][c] + moonShare * moon[0][c];
                v[c] = pvh[1][c] + moonShare * moon[1][c];
            }
            for (auto s : stars) {
                EquatorialDirection ofDate = precessToDate(dir, {s.ra, s.dec}, jd);
                HeliocentricTerms t =
                    heliocentricTerms(ofDate.ra, ofDate.dec * pi / 180.0, f, day.embPosition, day.embVelocity);
                double dir2000[3];
                eraS2c(s.ra * pi / 12.0, s.dec * pi / 180.0, dir2000);
                double seconds = eraPdp(p, dir2000) * ERFA_AULT;
                double kmPerSecond = eraPdp(v, dir2000) * ERFA_DAU / 1e3 / ERFA_DAYSEC;
                EXPECT_NEAR(t.lightTime * ERFA_DAYSEC, seconds, 1.0) << year << "-" << month << " ra " << s.ra;
                EXPECT_NEAR(t.velocity, kmPerSecond, 0.05) << year << "-" << month << " ra " << s.ra;
                worstSeconds = std::max(worstSeconds, std::fabs(t.lightTime * ERFA_DAYSEC - seconds));
                worstKmPerSecond = std::max(worstKmPerSecond, std::fabs(t.velocity - kmPerSecond));
            }
        }
    RecordProperty("worst_light_time_seconds", std::to_string(worstSeconds));
    RecordProperty("worst_velocity_km_per_s", std::to_string(worstKmPerSecond));
    std::printf("worst light time %.3f s, worst velocity %.4f km/s\n", worstSeconds, worstKmPerSecond);
}

}  // namespace
}  // namespace nocta
