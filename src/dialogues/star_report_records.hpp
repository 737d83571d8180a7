// The records of the star observation report (menu choice 5), in the three
// parts the report writes between its questions.
#pragma once

#include <string>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "site/site.hpp"
#include "star/star_observation.hpp"

namespace nocta {

// The site: latitude in degrees, longitude as in conf.dat (west positive).
std::vector<std::string> siteRecords(const Site& site);

// The moment: Julian date, calendar date with its weekday, UT and local
// sidereal time.  The date and UT as shown: a time that rounds to 24 h is
// 0 h of the next day.
std::vector<std::string> momentRecords(const ObservationMoment& moment);

// The star: its name and linear ephemeris, its place for J2000.0 and of
// date, then (when it gets high enough) the cycle number, the heliocentric
// JD and corrections, hour angle, height, and the airmass or that the star
// is below the horizon.
std::vector<std::string> starRecords(const CatalogueEntry& star, const StarObservation& observation);

}  // namespace nocta
