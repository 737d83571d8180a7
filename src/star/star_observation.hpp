// One catalogue star at the moment of an observation, at the site: what the
// star observation report shows.
#pragma once

#include <optional>

#include "calendar/julian_date.hpp"
#include "minima/catalogue.hpp"
#include "platform/data_dir.hpp"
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
//   data    the data directory: preces.dat, and out.dat and ini.con for the
//           Earth–Moon barycentre (integrated from the state table; tmp
//           keeps the state reached, as a record)
//   site    latitude, longitude and minimum altitude
//   star    a catalogue star (by-name reading)
//   moment  from observationMoment
// Notes:
//   A missing or damaged data file is a FatalError naming it.
StarObservation observeStar(const DataDir& data, const Site& site, const CatalogueEntry& star,
                            const ObservationMoment& moment);

}  // namespace nocta
