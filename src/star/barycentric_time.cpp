#include "star/barycentric_time.hpp"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "calendar/julian_date.hpp"
#include "calendar/angles.hpp"
#include "star/erfa_moment.hpp"

namespace nocta {

std::optional<ErfaMoment> erfaMoment(ReducedJD utc) {
    // UTC counts leap seconds only from 1960 on.
    if (!(utc >= kUtcFirst)) return std::nullopt;

    // The date and the seconds since its 0h (days of 86400 s, as the program
    // counts them), as ERFA's two-part UTC.
    int year = 0, month = 0, day = 0;
    double fraction = 0;
    if (eraJd2cal((kJulianDateOffset + 0.5), utc - 0.5, &year, &month, &day, &fraction) != 0) return std::nullopt;
    const double seconds = fraction * 86400.0;
    const int hours = static_cast<int>(seconds / 3600.0);
    const int minutes = static_cast<int>((seconds - hours * 3600.0) / 60.0);
    ErfaMoment m{0, 0, 0, 0, fraction};
    if (eraDtf2d("UTC", year, month, day, hours, minutes, seconds - hours * 3600.0 - minutes * 60.0, &m.utc1,
                 &m.utc2) < 0)
        return std::nullopt;

    // UTC to TAI (the leap seconds) to TT.
    double tai1 = 0, tai2 = 0;
    if (eraUtctai(m.utc1, m.utc2, &tai1, &tai2) < 0) return std::nullopt;
    eraTaitt(tai1, tai2, &m.tt1, &m.tt2);
    return m;
}

std::optional<BarycentricTime> barycentricJulianDate(ReducedJD utc, double ra, double dec, double latitudeDegrees,
                                                     double longitudeEast, double height) {
    const std::optional<ErfaMoment> moment = erfaMoment(utc);
    if (!moment) return std::nullopt;
    const auto [utc1, utc2, tt1, tt2, fraction] = *moment;

    // The site, terrestrial frame, metres.
    const double elong = longitudeEast * ERFA_DD2R;
    double site[3];
    if (eraGd2gc(ERFA_WGS84, elong, latitudeDegrees * ERFA_DD2R, height, site) != 0) return std::nullopt;

    // TDB - TT at the site; UT1 taken as UTC for its fraction of the day.
    const double tdbMinusTt =
        eraDtdb(tt1, tt2, fraction, elong, std::hypot(site[0], site[1]) / 1000.0, site[2] / 1000.0);
    const double tdb1 = tt1, tdb2 = tt2 + tdbMinusTt / 86400.0;

    // The Earth's barycentric position, AU, BCRS (ICRS axes); a status of 1
    // (outside 1900-2100) still gives a position.
    double heliocentric[2][3], barycentric[2][3];
    if (eraEpv00(tdb1, tdb2, heliocentric, barycentric) < 0) return std::nullopt;

    // The site in the celestial frame (polar motion neglected), AU.
    double celestialToTerrestrial[3][3], siteCelestial[3];
    eraC2t00b(tt1, tt2, utc1, utc2, 0.0, 0.0, celestialToTerrestrial);
    eraTrxp(celestialToTerrestrial, site, siteCelestial);
    double observer[3];
    for (int i = 0; i < 3; ++i) observer[i] = barycentric[0][i] + siteCelestial[i] / ERFA_DAU;

    // The light time across the barycentre's plane along the star's direction.
    double star[3];
    eraS2c(ra * 15.0 * ERFA_DD2R, dec * ERFA_DD2R, star);
    const double roemerDelay = eraPdp(observer, star) * ERFA_AULT;

    return BarycentricTime{(tdb1 - kJulianDateOffset) + tdb2 + roemerDelay / 86400.0,
                           ((tt1 - kJulianDateOffset) + tt2 - utc) * 86400.0, tdbMinusTt, roemerDelay};
}

std::optional<BarycentricTime> barycentricJulianDate(ReducedJD utc, const CatalogueEntry& star, const Site& site) {
    return barycentricJulianDate(utc, star.rightAscension, star.declinationDegrees,
                                 site.latitudeRadians * kDegreesPerRadian, -site.longitudeWestDegrees);
}

}  // namespace nocta
