// The observing runs of a star in one night.
#pragma once

#include <array>
#include <optional>

#include "calendar/julian_date.hpp"

namespace nocta {

// One observing run: hours of UT after 0h UT of the date (24 and more: the
// next morning).
struct ObservingRun {
    double start = 0, end = 0;
};

// Up to two runs of a night: run[1] only with run[0], and the later one.
struct ObservingRuns {
    std::array<std::optional<ObservingRun>, 2> run;

    bool any() const { return run[0].has_value(); }
};

// The night as the runs take it, hours of UT after 0h UT of the date.
struct NightHours {
    double start = 0, end = 0;
};

// nightInOnePiece: the night brought into one piece, the evening before the
// morning.
//
// Given:
//   nightStart, nightEnd  the night's dusk and dawn as observingRuns takes
//                         them (dawn the date's morning, or 36)
// Returned:
//   start before end: a dusk past 24 h is taken a day back when it comes
//   after the dawn (evening 27 and morning 13 become 3 to 13), and a dawn
//   before the dusk a day on (evening 19 and morning 5: 19 to 29).
NightHours nightInOnePiece(double nightStart, double nightEnd);

// What the runs of a star take from the site and the star alone, the same
// every night: worked out once for the nights of a table, a chart or a plan.
struct RunGeometry {
    double rightAscension = 0, minAltitude = 0;  // hours, radians
    double sinLatitude = 0, cosLatitude = 0, sinDeclination = 0, cosDeclination = 0;
    bool neverBelow = false, neverAbove = false;  // the minimum altitude
    std::optional<double> crossingHourAngle;      // of the minimum altitude, hours; none when not crossed
};

// runGeometry: a star's geometry at a site.
//
// Given:
//   latitudeRadians        radians
//   rightAscension  hours; declination radians (of date, as catalogued)
//   minAltitude     radians
// Returned:
//   the values above; the star's altitude at a moment (starAltitudeAt)
//   reads only the sines, cosines and right ascension.
RunGeometry runGeometry(double latitudeRadians, double rightAscension, double declination, double minAltitude);

// observingRuns: the intervals of the night in which a star stands above the
// site's minimum altitude.
//
// Given:
//   jd0             ReducedJD of 0h UT of the date
//   longitudeWestDegrees   degrees, positive west
//   nightStart      nautical dusk, hours after 0h UT (12 when the Sun stays
//   nightEnd        below -12 all day) and nautical dawn (then 36)
//   star            the star's geometry at the site (runGeometry)
// Returned:
//   the runs.
// Notes:
//   The night is first brought into one piece (evening 27 and morning 13
//   become 3 to 13).  Rise and set are both turned into solar hours with
//   0.9973, and a transit moved to the night is moved by a sidereal day.
//   Crossings of the neighbouring transits count too, so a star that sets
//   in the evening and rises before morning has its two runs.
ObservingRuns observingRuns(ReducedJD jd0, double longitudeWestDegrees, double nightStart, double nightEnd,
                            const RunGeometry& star);

}  // namespace nocta
