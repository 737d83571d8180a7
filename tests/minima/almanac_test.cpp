// The Sun's rise, set and nautical twilights from the year files, held
// against an accurate almanac computed with ERFA for every date of a year at
// the bundled site (49.5 N, 20 E).
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <numbers>
#include <iostream>
#include <sstream>

#include "calendar/julian_date.hpp"
#include "ephemeris/meridian_transit.hpp"
#include "ephemeris/sun_events.hpp"
#include "ephemeris/year_file.hpp"
#include "support/bundled_year_files.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
const double kLatitude = 49.5 * kPi / 180;
const double kLongitudeEast = 20.0 * kPi / 180;
const double kDeltaT = 69.2 / 86400;  // TT - UT in 2026, days

// The Sun's apparent place of date (right ascension, declination,
// radians) at UT `jd`: heliocentric Earth from ERFA's planetary model and
// the IAU 2006/2000A precession-nutation.
struct Place {
    double ra, dec;
};
Place apparentSun(ReducedJD jd) {
    double pvh[2][3], pvb[2][3];
    eraEpv00(2400000.0, jd + kDeltaT, pvh, pvb);
    double toSun[3] = {-pvh[0][0], -pvh[0][1], -pvh[0][2]};
    double npb[3][3], ofDate[3];
    eraPnm06a(2400000.0, jd + kDeltaT, npb);
    eraRxp(npb, toSun, ofDate);
    Place p;
    eraC2s(ofDate, &p.ra, &p.dec);
    return p;
}

// The true Sun over one day from 0h UT of jd0: its place at 0, 12 and 24 h
// interpolated by a parabola (far below an arc second), apparent sidereal
// time from ERFA.
class TrueSunDay {
public:
    explicit TrueSunDay(ReducedJD jd0) : jd0_(jd0) {
        for (int i = 0; i < 3; ++i) p_[i] = apparentSun(jd0 + 0.5 * i);
        for (int i = 1; i < 3; ++i)
            while (p_[i].ra < p_[0].ra - kPi) p_[i].ra += 2 * kPi;
        ee_ = eraEe06a(2400000.0, jd0 + 0.5 + kDeltaT);
    }
    Place at(double hours) const {
        double x = hours / 12 - 1;  // -1, 0, +1 at the samples
        auto q = [x](double a, double b, double c) { return b + (c - a) / 2 * x + (a - 2 * b + c) / 2 * x * x; };
        return {q(p_[0].ra, p_[1].ra, p_[2].ra), q(p_[0].dec, p_[1].dec, p_[2].dec)};
    }
    double altitude(double hours) const {
        Place p = at(hours);
        double ut = jd0_ + hours / 24;
        double ha = eraGmst06(2400000.0, ut, 2400000.0, ut + kDeltaT) + ee_ + kLongitudeEast - p.ra;
        return std::asin(std::sin(kLatitude) * std::sin(p.dec) + std::cos(kLatitude) * std::cos(p.dec) * std::cos(ha));
    }
    // The UT near `guess` at which the Sun stands at altitude h0, by
    // bisection on a bracket around the guess; NaN when there is none.
    double crossing(double h0, double guess) const {
        auto f = [&](double t) { return altitude(t) - h0; };
        double a = guess - 0.75, b = guess + 0.75;
        if (f(a) * f(b) > 0) return NAN;
        for (int i = 0; i < 30; ++i) {
            double m = (a + b) / 2;
            (f(a) * f(m) <= 0 ? b : a) = m;
        }
        return (a + b) / 2;
    }

private:
    ReducedJD jd0_;
    Place p_[3];
    double ee_;
};

// Hours of time that an error in the declination moves the crossing of h0:
// dH/ddec from cos H cos(phi) cos(dec) = sin h0 - sin(phi) sin(dec).
double hoursPerRadianOfDec(double h0, double dec) {
    double cosH = (std::sin(h0) - std::sin(kLatitude) * std::sin(dec)) / (std::cos(kLatitude) * std::cos(dec));
    double sinH = std::sqrt(1 - cosH * cosH);
    double dHdDec = (std::sin(kLatitude) * std::cos(dec) - cosH * std::cos(kLatitude) * std::sin(dec)) /
                    (sinH * std::cos(kLatitude) * std::cos(dec));
    return std::fabs(dHdDec) * 12 / kPi;
}

TEST(Almanac, SunsetSunriseAndNauticalTwilightAllYear) {
    test::BundledYearFiles years;
    YearFileChannel& channel = years.channel;

    const double k = 0.002737910021096468;
    const double margin = 21.0 / 3600 + 30.0 / 3600;
    const struct {
        int level;     // of the four altitudes
        bool evening;  // else the morning
        const char* name;
        double h0deg;
    } events[] = {{0, true, "sunset", -0.8333333}, {0, false, "sunrise", -0.8333333},
                  {2, true, "nautical dusk", -12}, {2, false, "nautical dawn", -12}};
    double largest[4] = {0, 0, 0, 0};
    int largestDay[4] = {0, 0, 0, 0};
    ReducedJD jan1 = julianFromCalendar(1, 1, 2026);
    for (int n = 1; n <= 365; ++n) {
        ReducedJD jd = jan1 + n - 1;
        DayRecord day = channel.read(2026, n);
        double transit = meridianTransitUT(jd, -20.0, day.sun.ra, day.sun.raPerDay);
        SunEvents e = sunEvents(kLatitude, day.sun, transit, 0);
        TrueSunDay sun(jd);
        for (int i = 0; i < 4; ++i) {
            const auto& passages = e.times.altitudes[static_cast<std::size_t>(events[i].level)].passages;
            ASSERT_TRUE(passages) << "day " << n << " " << events[i].name;
            double t = events[i].evening ? passages->evening : passages->morning;
            double h0 = events[i].h0deg * kPi / 180;
            double truth = sun.crossing(h0, t);
            ASSERT_FALSE(std::isnan(truth)) << "day " << n << " " << events[i].name;
            // What the simple algorithm leaves out: the declination moves
            // from its 0h UT value by the event, and the Sun's hour angle
            // runs at (1 + k - dra/24) hours per hour, not one; plus 21 s of
            // the transit's first-order solution and 30 s for the rest
            // (mean sidereal time, the fitted ephemeris).
            double decMoved = std::fabs(sun.at(truth).dec - day.sun.dec * kPi / 180);
            double H = std::fabs(t - transit);
            double tolerance = hoursPerRadianOfDec(h0, day.sun.dec * kPi / 180) * decMoved +
                               H * std::fabs(k - day.sun.raPerDay / 24) + margin;
            double diff = t - truth;
            EXPECT_LE(std::fabs(diff), tolerance)
                << "day " << n << " " << events[i].name << ": " << t << " h against " << truth << " h";
            if (std::fabs(diff) > std::fabs(largest[i])) {
                largest[i] = diff;
                largestDay[i] = n;
            }
        }
    }
    for (int i = 0; i < 4; ++i)
        std::cout << "largest difference, " << events[i].name << ": " << largest[i] * 60 << " min on day "
                  << largestDay[i] << " of 2026\n";
}

}  // namespace
}  // namespace nocta
