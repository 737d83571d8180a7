// The heliocentric Julian date of a geocentric moment from ERFA's Earth, and
// back: the command line's heliocentric times.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"
#include "catalogue/catalogue.hpp"

namespace nocta {

struct HeliocentricTime {
    ReducedJD hjd;     // the moment plus the light time, on the moment's own scale (UTC)
    double lightTime;  // days: the light time from the Earth to the Sun's plane across the star's direction
    double velocity;   // km/s: the Earth's heliocentric velocity towards the star
};

// heliocentricTime: HJD and the radial-velocity correction of a geocentric
// moment.
//
// Given:
//   utc      the moment, ReducedJD of UTC
//   ra, dec  the star's direction, J2000 (ICRS): hours, degrees
// Returned:
//   the heliocentric Julian date (UTC-based, as the catalogue's epochs are),
//   its light time and the velocity; nothing for a moment ERFA cannot take
// Notes:
//   1. The Earth's heliocentric position and velocity from eraEpv00 at TT
//      (leap seconds from ERFA's table; before 1960, UTC taken as TT less
//      32.184 s, which moves the light time by a few milliseconds at most),
//      in the BCRS axes of the star's J2000 place: one frame, the correction
//      at the moment itself.
//   2. The centre of the Earth, not the site: the site moves the light time
//      by 21 ms at most.  A plane wave; the Shapiro delay (0.1 ms) is
//      neglected.
std::optional<HeliocentricTime> heliocentricTime(ReducedJD utc, double ra, double dec);

// The Earth's heliocentric state at a moment, from which its places within a
// day or so follow: the light times of a night's minima from one call of
// eraEpv00.
struct EarthState {
    ReducedJD utc;         // the moment
    double position[3];    // AU, BCRS axes
    double velocity[3];    // AU a day
    double acceleration;   // the Sun's pull, the factor of -position: day^-2
};

// earthState: the state at a moment of UTC (TT from the leap seconds; before
// 1960 UTC taken as TAI); nothing for a moment ERFA cannot take.
std::optional<EarthState> earthState(ReducedJD utc);

// geocentricMoment: the geocentric moment (UTC) whose heliocentric Julian
// date is `hjd`, heliocentricTime's inverse.
//
// Given:
//   hjd      heliocentric ReducedJD, UTC-based
//   ra, dec  as heliocentricTime
//   near     the Earth's state at a moment within a day of it (otherwise,
//            that at hjd itself)
// Returned:
//   the moment, ReducedJD of UTC; nothing where heliocentricTime gives
//   nothing
// Notes:
//   1. The Earth's place at the moment from the state with the Sun's pull
//      (a Taylor step of second order): within a day of the state, off by
//      what the Moon's pull on the Earth adds, 120 km at most (0.4 ms of
//      light time); within 10 minutes, less than a microsecond.
//   2. Iterated from hjd with the light time of the last guess: the light
//      time changes by 9 s a day at most, so that each step gains a factor
//      of 10,000 and three leave less than a nanosecond.
std::optional<ReducedJD> geocentricMoment(ReducedJD hjd, double ra, double dec);
std::optional<ReducedJD> geocentricMoment(ReducedJD hjd, double ra, double dec, const EarthState& near);

// The geocentric moment (UTC) of a catalogue star's minimum with epoch
// number E (whole for a primary, E + 0.5 for a secondary), from its
// heliocentric ephemeris (its minimumTime); `near` as geocentricMoment.
std::optional<ReducedJD> geocentricMinimum(const CatalogueEntry& star, double epochNumber, const EarthState& near);

}  // namespace nocta
