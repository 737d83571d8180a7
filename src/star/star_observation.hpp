// One catalogue star at the moment of an observation, at the site: what the
// star observation report shows.
#pragma once

#include <functional>
#include <optional>

#include "calendar/julian_date.hpp"
#include "catalogue/catalogue.hpp"
#include "ephemeris/day_ephemeris.hpp"
#include "site/site.hpp"
#include "star/precess_to_date.hpp"
#include "star/star_at_moment.hpp"

namespace nocta {

// The moment of an observation at the site.
struct ObservationMoment {
    ReducedJD jd = 0;              // UT
    double dayFraction = 0;        // of the UT day, 0 <= value < 1
    double localSiderealTime = 0;  // hours, 0 <= value < 24
};
ObservationMoment observationMoment(ReducedJD jd, const Site& site);

struct StarObservation {
    EquatorialDirection j2000;   // as catalogued: ra hours, dec degrees as written in the file
    EquatorialDirection ofDate;  // precessed to the moment
    // The corrections, cycle, hour angle, height and airmass; nothing for a
    // star that culminates below the site's minimum altitude.
    std::optional<StarAtMoment> atMoment;
};

// observeStar: the star's place of date and, when it gets high enough at
// the site, where it stands at the moment and its heliocentric reduction.
//
// Given:
//   precession  the precession angles (readPrecessionCoefficients)
//   site        latitude, longitude and minimum altitude
//   star        a catalogue star (by-name reading)
//   moment      from observationMoment
//   day         gives the ephemeris of the moment's date (the Earth–Moon
//               barycentre at 0h UT of it and a day later); asked only when
//               the star gets high enough
// Notes:
//   Nothing is read or written here: the menu integrates the day from the
//   state table and keeps the state reached in tmp.
using DayOfMoment = std::function<DayEphemeris()>;
StarObservation observeStar(const PrecessionCoefficients& precession, const Site& site, const CatalogueEntry& star,
                            const ObservationMoment& moment, const DayOfMoment& day);

}  // namespace nocta
