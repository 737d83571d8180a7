// Menu choice 5: the observation report of one catalogue star at one moment.
#pragma once

#include "platform/platform.hpp"

namespace nocta {

// Asks for a new output file, the moment and the star, and writes the report:
// the site, the moment (JD, calendar date, UT, local sidereal time), the
// star's ephemeris, its coordinates for J2000.0 and of date, the cycle
// number, the heliocentric JD and corrections, hour angle, height and
// airmass.
//
// Given:
//   latitude       site latitude, radians, north positive
//   longitudeWest  site longitude, degrees, positive west of Greenwich
//   minAltitude    lowest useful altitude, radians
//
// Notes:
//   The report ends after the star's coordinates when it never rises above
//   minAltitude.  A star not in the catalogue, or the end of the input
//   before the star, leaves no file.  An empty answer to the file question
//   ends the option with no file; an existing file is never touched.  An answer that is no date, or a moment
//   outside the years 1988 to 2099 that the ephemeris serves, is told and
//   the date question comes again.
void starObservationReport(Platform& platform, double latitude, double longitudeWest, double minAltitude);

}  // namespace nocta
