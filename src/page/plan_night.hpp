// The night of a plan as values: the Sun's twilights and the Moon over it,
// and a star's altitude and observing runs through it.
#pragma once

#include <optional>
#include <vector>

#include "calendar/julian_date.hpp"
#include "ephemeris/sun_events.hpp"
#include "ephemeris/year_file.hpp"
#include "minima/evening_night.hpp"
#include "minima/observing_runs.hpp"
#include "site/site.hpp"

namespace nocta {

// A span of moments, ReducedJD (UT), from before to.
struct Moments {
    ReducedJD from = 0, to = 0;
};

// An altitude at a moment, degrees.
struct AltitudePoint {
    ReducedJD t = 0;
    double altitude = 0;
};

struct PlanSky {
    ReducedJD evening = 0;  // 0h UT of the evening's date
    ReducedJD jd0 = 0;      // 0h UT of the date whose table night it is (eveningNight)
    Moments axis;  // sunset to the next sunrise (noon to noon UT where the Sun does not cross)
    // Evening and morning passages of -6, -12 and -18 degrees; none where
    // the Sun does not cross that altitude that night.
    std::optional<Moments> civil, nautical, astronomical;
    std::optional<Moments> dark;              // the night the runs take: dusk to dawn (planSky's Sun altitude)
    std::optional<NauticalNight> tableNight;  // the same as eveningNight gives it, hours after jd0
    std::vector<AltitudePoint> moon;          // the Moon's altitude over the axis
    double moonIllumination = 0;              // its illuminated fraction at the middle of the night
    std::optional<ReducedJD> moonrise, moonset;  // in the dark, as the almanac finds them
};

// The Moon and the stars are sampled this often over the axis, days (30
// minutes: a star's curve, 7.5 degrees of hour angle a segment, then sags
// less than 1/100 of its height from the chord, under half a unit of a
// row; a month of the catalogue stays under 1 MB).
inline constexpr double kPlanSampleDays = 30.0 / 1440.0;

// planSky: the night that begins on an evening, as a plan shows it.
//
// Given:
//   evening  ReducedJD of 0h UT of the evening's date
//   days     the year files
//   site     latitude and longitude
//   sunAltitude  degrees: the dark is the Sun below it
// Returned:
//   the sky of that night.
// Notes:
//   1. The axis and twilights are the evening's almanac (nightAlmanac):
//      the Sun's set and the passages of -6, -12 and -18 degrees that
//      evening and the next morning, the sunrise a day after the date's,
//      as the dawns are taken.  Where the Sun does not set or rise the axis
//      runs from 12 h UT of the evening to 12 h UT of the next day.
//   2. dark is the night of the runs and minima (eveningNight), which may
//      be counted from the next date in the far west; none where the Sun
//      never gets below sunAltitude.
//   3. The Moon from the record of the day nearest each sample
//      (moonAtMoment), geocentric.
PlanSky planSky(ReducedJD evening, YearFileChannel& days, const Site& site,
                double sunAltitude = kNauticalSunAltitude);

// A star through the night.
struct StarNight {
    std::vector<AltitudePoint> altitude;  // over the axis, every kPlanSampleDays
    std::vector<Moments> runs;            // when it stands above the minimum altitude in the dark
};

// starNight: a star's altitude and runs through a plan's night.
//
// Given:
//   sky            the night (planSky)
//   geometry       the star's geometry at the site (runGeometry, with the
//                  site's minimum altitude)
//   longitudeWestDegrees  degrees, positive west
// Returned:
//   the altitude as starAltitudeAt gives it (the minima's "height") and the
//   observing runs of the dark night (observingRuns); no runs without one.
StarNight starNight(const PlanSky& sky, const RunGeometry& geometry, double longitudeWestDegrees);

}  // namespace nocta
