// Sidereal time, hour angles and altitudes: the values against the IAU 1982
// sidereal time and the geometry of a transit, and the named orders of the
// sums against each other.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "calendar/julian_date.hpp"
#include "calendar/sidereal_time.hpp"

namespace nocta {
namespace {

// Greenwich mean sidereal time (Aoki et al. 1982) at a moment, hours.
double iau1982Gmst(ReducedJD moment) {
    const double ut = (moment - (std::floor(moment - 0.5) + 0.5)) * 24;
    const double t = (std::floor(moment - 0.5) + 0.5 + 2400000.0 - 2451545.0) / 36525.0;
    const double s = 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t;
    return std::fmod(s / 3600.0 + 1.00273790935 * ut, 24.0);
}

TEST(SiderealTime, AgreesWithTheIau1982Formula) {
    // 1 January 2000, 0h UT: 6h 39m 52.27s.
    EXPECT_NEAR(greenwichSiderealLessUT(51544.5), 6.6647, 0.0001);
    // Greenwich mean sidereal time at 0h UT (Aoki et al. 1982), within about a second.
    for (int y = 1904; y <= 2099; y += 5) {
        for (int m : {1, 4, 7, 10}) {
            double jd = julianFromCalendar(1, m, y);
            double t = (jd + 2400000.0 - 2451545.0) / 36525.0;
            double s = 24110.54841 + 8640184.812866 * t + 0.093104 * t * t - 6.2e-6 * t * t * t;
            double h = std::fmod(s / 3600.0, 24.0);
            if (h < 0) h += 24.0;
            double v = greenwichSiderealLessUT(jd);
            ASSERT_GE(v, 0.0);
            ASSERT_LT(v, 24.0);
            double diff = std::remainder(v - h, 24.0) * 3600.0;
            EXPECT_LT(std::fabs(diff), 2.0) << y << "-" << m;
        }
    }
}

TEST(SiderealTime, LessTheHoursOfUTThroughTheDay) {
    // The value at a moment plus the UT hours is the sidereal time of the
    // moment, within a second, at every hour of a day.
    for (ReducedJD day : {51544.5, 61395.5}) {
        for (int hour = 0; hour < 24; hour += 3) {
            const ReducedJD moment = day + hour / 24.0;
            const double diff = std::remainder(greenwichSiderealLessUT(moment) + hour - iau1982Gmst(moment), 24.0);
            EXPECT_LT(std::fabs(diff) * 3600, 2.0) << day << " " << hour;
        }
    }
}

TEST(LocalSiderealTime, StaysInOneDayOnBothSidesOfGreenwich) {
    // 1 January 2000, 0h UT: Greenwich 6.6647 h.
    EXPECT_NEAR(localSiderealTime(51544.5, 0.0, 0.0), 6.6647, 2e-4);
    // 15° west is one hour earlier.
    EXPECT_NEAR(localSiderealTime(51544.5, 0.0, 15.0), 5.6647, 2e-4);
    // Far east late in the day the sum passes 48 h: still within 0..24, and
    // one sidereal day after 0h UT is UT 23.934 h.
    for (double ut : {0.0, 12.0, 23.9})
        for (double west : {-179.0, -20.0, 0.0, 100.0, 179.0}) {
            ReducedJD jd = 51560.5 + ut / 24.0;
            double lst = localSiderealTime(jd, ut, west);
            EXPECT_GE(lst, 0.0);
            EXPECT_LT(lst, 24.0);
            double expected = greenwichSiderealLessUT(jd) - west / 15.0 + ut;
            EXPECT_NEAR(std::remainder(lst - expected, 24.0), 0.0, 1e-9);
        }
}

TEST(SiderealTime, TheOrdersOfTheSumsDifferOnlyInTheLastBits) {
    for (double west : {-179.0, -20.0, 0.0, 111.66}) {
        for (double ut : {0.0, 5.5, 23.9}) {
            const ReducedJD moment = 61395.5 + ut / 24;
            const double site = localSiderealHours(moment, ut, west);
            EXPECT_NEAR(localSiderealHours(moment, ut, west, SiderealSum::hoursFirst), site, 1e-12);
            EXPECT_NEAR(hourAngleHours(moment, ut, west, 2.8), site - 2.8, 1e-12);
            EXPECT_NEAR(hourAngleHours(moment, ut, west, 2.8, HourAngleSum::starFirst), site - 2.8, 1e-12);
            // At 0h UT of the date the hours to the transit are minus the hour angle.
            EXPECT_NEAR(siderealHoursToTransit(moment, west, 2.8), -(localSiderealHours(moment, 0.0, west) - 2.8), 1e-12);
        }
    }
}

TEST(Altitude, AtTransitIsNinetyLessTheZenithDistance) {
    using std::numbers::pi;
    const double deg = pi / 180;
    const struct {
        double latitude, declination, hourAngle, altitude;  // degrees
    } cases[] = {
        {49.5, 69.63, 0, 90 - 20.13},  // north of the zenith
        {49.5, -15.0, 0, 90 - 64.5},   // south of it
        {-33.9, -49.24, 0, 90 - 15.34},
        {49.5, 69.63, 180, 69.63 - 40.5},  // lower transit of a circumpolar star
        {49.5, 49.5, 0, 90},               // the zenith: no NaN from a sine past 1
        {0.0, 0.0, 90, 0},                 // on the horizon at the equator
    };
    for (const auto& c : cases) {
        for (AltitudeSum order : {AltitudeSum::latitudeFirst, AltitudeSum::hourAngleFirst}) {
            const double a = altitudeRadians(std::sin(c.latitude * deg), std::cos(c.latitude * deg),
                                             std::sin(c.declination * deg), std::cos(c.declination * deg),
                                             c.hourAngle * deg, order);
            EXPECT_NEAR(a / deg, c.altitude, 1e-6) << c.latitude << " " << c.declination << " " << c.hourAngle;
        }
    }
}

}  // namespace
}  // namespace nocta
