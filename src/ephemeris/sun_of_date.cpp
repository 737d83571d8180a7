/*
 * Chains three calculations for one date: the transit places the Sun's passages, then the transit
 * and the half-width found with them fix the night window.
 */
#include "ephemeris/sun_of_date.hpp"

#include "ephemeris/meridian_transit.hpp"

namespace nocta {

SunOfDate sunOfDate(ReducedJD jd, const SunDaily& sun, double latitudeRadians, double longitudeWestDegrees,
                    double nightSpanHours) {
    SunOfDate out;
    out.transit = meridianTransitUT(jd, longitudeWestDegrees, sun.ra, sun.raPerDay);
    out.events = sunEvents(latitudeRadians, sun, out.transit, nightSpanHours);
    out.window = nightWindow(out.transit, out.events.windowHalfWidth);
    return out;
}

}  // namespace nocta
