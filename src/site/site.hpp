// The observing site: where the observer stands and what the reports take
// from conf.dat.
//
// One value in the units the computations use, read from conf.dat by
// readSite (the menu does it at every pass) or made by siteFromDegrees from
// the same numbers given otherwise; the reports take it whole.
#pragma once

#include <memory>

#include "platform/data_dir.hpp"
#include "platform/text_file.hpp"

namespace nocta {

struct Site {
    double latitudeRadians = 0;       // north positive
    double longitudeWestDegrees = 0;  // positive west of Greenwich (east is negative)
    int zoneOffsetHours = 0;          // zone time = UT + zoneOffsetHours
    // 24 less the night length planned in conf.dat: a Sun above -12 degrees
    // for longer than this gives the nightly report the 14-hour window.
    double nightSpanHours = 0;
    bool framedReport = true;         // the nightly report's framed summary (conf.dat's report switch)
    double minAltitudeRadians = 0;    // the lowest altitude at which a star counts as observable
};

// siteFromDegrees: the site of conf.dat's numbers.
//
// Given:
//   latitudeDegrees       north positive
//   longitudeWestDegrees  positive west of Greenwich
//   zoneOffsetHours       zone time = UT + zoneOffsetHours
//   nightLengthHours      the length of the night planned for
//   framedReport          false: the nightly report goes straight to its charts
//   minAltitudeDegrees    the lowest altitude at which a star counts
// Returned:
//   the Site, its angles turned into radians as pi·degrees/180.
Site siteFromDegrees(double latitudeDegrees, double longitudeWestDegrees, int zoneOffsetHours,
                     double nightLengthHours, bool framedReport, double minAltitudeDegrees);

// conf.dat of the data directory, opened (a FatalError naming it when it is
// missing), so that a caller can show what comes before the site is read.
std::unique_ptr<TextInput> openSiteFile(const DataDir& data);

// readSite: the site from conf.dat, opened and not yet read.
//
// Notes:
//   Four lines, one list-directed read each: latitude, longitude west and
//   the zone offset (a whole number); the night length; the report switch
//   (0 is off); the minimum altitude.  A value missing or not a number, and
//   a number more on a line than it holds (a decimal comma), is a
//   FatalError naming the file and the line; words after the values are
//   remarks.
Site readSite(TextInput& conf);
Site readSite(const DataDir& data);

// Whether a star of that declination (radians, of date) culminates below the
// site's minimum altitude: its upper culmination, pi/2 - |latitude -
// declination|, on the equator's side of the zenith or the pole's, at a
// northern site or a southern one.  The tables and the star report say
// nothing more of such a star.
bool culminatesBelowMinimum(const Site& site, double declinationRadians);

}  // namespace nocta
