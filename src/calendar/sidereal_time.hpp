// Sidereal time, hour angles and altitudes: the one home of the formulas
// every computation uses for where a body stands at the site.
//
// Each report adds the same terms in its own order, and the last bits of
// what it prints depend on that order; the orders are named variants here
// (SiderealSum, HourAngleSum, AltitudeSum), never copies of the formula.
#pragma once

#include "calendar/julian_date.hpp"

namespace nocta {

// greenwichSiderealLessUT: Greenwich mean sidereal time at a moment less the
// hours of UT since 0h UT of its date.
//
// Given:
//   moment  ReducedJD (UT)
// Returned:
//   hours, 0 <= value < 24
// Notes:
//   At 0h UT it is the Greenwich sidereal time of the date; through the day
//   it grows at the sidereal excess (about 3.9 minutes a day), so that the
//   value plus the UT hours runs at the sidereal rate.
double greenwichSiderealLessUT(ReducedJD moment);

// The order in which a local sidereal time adds its terms.
enum class SiderealSum {
    siteFirst,   // (G - longitudeWestDegrees / 15) + ut: the Sun, the star report
    hoursFirst,  // (G + ut) - longitudeWestDegrees / 15: the Moon
};

// localSiderealHours: the site's local mean sidereal time, not reduced.
//
// Given:
//   moment                the moment, ReducedJD (UT)
//   utHours               hours of UT since 0h UT of the moment's date (0 for
//                         the sidereal time at 0h of the date less the longitude)
//   longitudeWestDegrees  the site, degrees, positive west of Greenwich
// Returned:
//   hours, between -12 and 48.
double localSiderealHours(ReducedJD moment, double utHours, double longitudeWestDegrees,
                          SiderealSum order = SiderealSum::siteFirst);

// localSiderealTime: localSiderealHours (siteFirst) reduced into 0..24, as
// the star report shows it.  East of Greenwich the sum can pass 48 h, hence
// the full reduction.
double localSiderealTime(ReducedJD moment, double utHours, double longitudeWestDegrees);

// The order in which an hour angle adds its terms.
enum class HourAngleSum {
    siteFirst,  // ((G - longitudeWestDegrees / 15) - ra) + ut: observing runs, minima
    starFirst,  // ((G - ra) - longitudeWestDegrees / 15) + ut: the night chart's series
};

// hourAngleHours: a star's hour angle at the site, hours west of the
// meridian, not reduced.
//
// Given:
//   moment, utHours, longitudeWestDegrees  as localSiderealHours
//   rightAscensionHours                    the star's right ascension, hours
double hourAngleHours(ReducedJD moment, double utHours, double longitudeWestDegrees, double rightAscensionHours,
                      HourAngleSum order = HourAngleSum::siteFirst);

// siderealHoursToTransit: the sidereal hours from a moment's UT hours to a
// star's transit, ((ra + longitudeWest / 15) - G): minus its hour angle at
// 0h UT of the date, not reduced; the observing runs' transit.
double siderealHoursToTransit(ReducedJD moment, double longitudeWestDegrees, double rightAscensionHours);

// The order in which an altitude sums its products.
enum class AltitudeSum {
    latitudeFirst,   // sin(lat) sin(dec) + cos(lat) cos(dec) cos(H): the stars
    hourAngleFirst,  // cos(H) cos(lat) cos(dec) + sin(dec) sin(lat): the Moon
};

// altitudeRadians: the geometric altitude of a direction at the site.
//
// Given:
//   sinLatitude, cosLatitude        of the site's latitude
//   sinDeclination, cosDeclination  of the direction's declination
//   hourAngleRadians                its hour angle
// Returned:
//   radians, -pi/2..pi/2, no refraction or parallax.
// Notes:
//   The sine is held within -1..1 first, so that rounding at the zenith or
//   the nadir gives +-pi/2, not NaN.
double altitudeRadians(double sinLatitude, double cosLatitude, double sinDeclination, double cosDeclination,
                       double hourAngleRadians, AltitudeSum order = AltitudeSum::latitudeFirst);

}  // namespace nocta
