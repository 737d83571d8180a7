// The Sun of a date at a site: its transit, its events and the night window,
// the chain every report of a night starts from.
#pragma once

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/night_window.hpp"
#include "ephemeris/sun_events.hpp"

namespace nocta {

struct SunOfDate {
    double transit = 0;   // the meridian transit, hours of UT after 0h UT
    SunEvents events;     // the passages of the four altitudes
    NightWindow window;   // the hours a chart shows and the Moon is sampled in
};

// sunOfDate: the Sun's chain of one date.
//
// Given:
//   jd                    ReducedJD of 0h UT of the date
//   sun                   the date's SunDaily
//   latitudeRadians       the site
//   longitudeWestDegrees  the site, positive west of Greenwich
//   nightSpanHours        the -12 degree arc above which the window is the
//                         14-hour one: the site's for the nightly report and
//                         its charts, 0 for the tables and the almanac
// Returned:
//   meridianTransitUT, then sunEvents from it, then nightWindow from those.
// Notes:
//   The passages do not depend on the night span; only the window does.
SunOfDate sunOfDate(ReducedJD jd, const SunDaily& sun, double latitudeRadians, double longitudeWestDegrees,
                    double nightSpanHours);

}  // namespace nocta
