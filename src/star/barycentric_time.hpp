// The barycentric Julian date in TDB (BJD_TDB) of a moment of UTC: the
// time at which the light seen then would have reached the barycentre of
// the solar system, on the time scale of the barycentre.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"
#include "catalogue/catalogue.hpp"
#include "site/site.hpp"
#include "star/erfa_moment.hpp"

namespace nocta {

struct BarycentricTime {
    double bjdTdb;       // BJD_TDB less 2400000, days
    double ttMinusUtc;   // s: the leap seconds then (TAI - UTC) + 32.184
    double tdbMinusTt;   // s: TDB - TT at the observer, within +-1.7 ms
    double roemerDelay;  // s: light time from the observer to the barycentre's plane across the star's
                         //    direction, added to the moment (within about +-500 s)
};

// barycentricJulianDate: BJD_TDB of a moment observed at a site.
//
// Given:
//   utc            the moment, ReducedJD of UTC (the program's UT)
//   ra, dec        the star's direction, J2000 (ICRS): hours, degrees
//   latitudeDegrees       the site's geodetic latitude, degrees, north positive
//   longitudeEast  its longitude, degrees, east positive
//   height         its height above the WGS84 ellipsoid, metres
// Returned:
//   BJD_TDB and its parts; nothing for a moment before 1960 (UTC has no
//   leap-second count then) or that ERFA cannot take.
// Notes:
//   1. TT = UTC + (TAI - UTC) + 32.184 s, the leap seconds from ERFA's
//      table (eraUtctai); after the last leap second that table knows, its
//      count is taken on.  The moment counts days of 86400 s, as all the
//      program's moments do: 23:59:59.5 of a day that ends in a leap
//      second is that time of the day, and the leap second itself cannot
//      be given.  TDB - TT from eraDtdb at the site.
//   2. The observer's barycentric position: the Earth's from eraEpv00 (at
//      most 4.6 km off over 1900-2100, 15 microseconds of light time) plus
//      the site's geocentric position, rotated into the celestial frame
//      with UT1 taken as UTC (0.9 s of rotation at most, 0.4 km).
//   3. The delay is the observer's position projected on the star's
//      direction (a plane wave).  Neglected: the Shapiro delay in the Sun's
//      field (about 0.1 ms except near the Sun), the star's parallax and
//      its proper motion since J2000 (500 s times the displacement in
//      radians: 2.4 ms for each arcsecond it has moved); the catalogue's
//      five decimals of hours and degrees add up to 0.4 ms.  For a star of
//      small proper motion the result is good to about a millisecond.
std::optional<BarycentricTime> barycentricJulianDate(ReducedJD utc, double ra, double dec, double latitudeDegrees,
                                                     double longitudeEast, double height = 0.0);

// The same for a catalogue star (its J2000 place as written in the file) at
// the site (height 0, as conf.dat gives none).
std::optional<BarycentricTime> barycentricJulianDate(ReducedJD utc, const CatalogueEntry& star, const Site& site);

}  // namespace nocta
