// The planner's Moon and dawn held against ERFA: the Moon's altitude,
// illuminated fraction and angle from the star at every minimum of a month,
// from ERFA's geometric Moon and Sun (eraMoon98, eraEpv00) in the mean
// equator of date, with the star precessed from J2000 (eraPmat06); and the
// end of the night `tonight` takes, against the Sun's passage of -12
// degrees from ERFA.
#include <erfa.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>

#include "calendar/julian_date.hpp"
#include "cli/command_site.hpp"
#include "planner/planner.hpp"
#include "platform/system_date.hpp"
#include "erfa_reference.hpp"
#include "catalogue/catalogue.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

const double kPi = std::acos(-1.0);
const double kDeg = kPi / 180;

// A geocentric direction's altitude at a site (degrees) at UT `ut`, from
// its right ascension and declination of date and the mean sidereal time.
double altitudeOf(const Vec3& direction, ReducedJD ut, double latitude, double longitudeEast) {
    const double tt = ut + tools::deltaTSeconds(ut) / 86400.0;
    double ra = 0, dec = 0, v[3] = {direction[0], direction[1], direction[2]};
    eraC2s(v, &ra, &dec);
    const double hourAngle = eraGmst06(2400000.0, ut, 2400000.0, tt) + longitudeEast * kDeg - ra;
    return std::asin(std::sin(latitude * kDeg) * std::sin(dec) +
                     std::cos(latitude * kDeg) * std::cos(dec) * std::cos(hourAngle)) / kDeg;
}

// Tolerances: the year file's Moon within 101" in 2026 (tools/README.md),
// carried by the parabola's weights (1.25 within half a day of 0h UT) and
// its own remainder of 173" (tools/reference/moon_parabola.py); the year
// file's frame is its start record's mean equator, up to 470 days of
// precession (65") from that of the date; the star precessed to the middle
// of its year, up to 25" off.  The fraction moves by at most half the
// directions' error, and by 0.0001 for the Moon's mean distance.
constexpr double kMoonPlaceArcsec = 1.25 * 101.0 + 173.0 + 65.0;
constexpr double kSeparationArcsec = kMoonPlaceArcsec + 25.0;

TEST(PlannerAlmanac, TheMoonAtEveryMinimumOfAMonth) {
    test::DataFixture fixture;
    const DataDir data(fixture.path());
    const cli::CommandSite site = cli::chooseSite({}, data);
    std::vector<CatalogueEntry> stars = Catalogue(data).readAllStars();
    const PlannerRequest request{.data = data,
                                 .site = site.place,
                                 .firstEvening = julianFromCalendar(1, 3, 2026),
                                 .lastEvening = julianFromCalendar(31, 3, 2026),
                                 .stars = stars};
    const std::vector<PlannedMinimum> minima = plannedMinima(request);
    ASSERT_GT(minima.size(), 300u);

    double worstAltitude = 0, worstFraction = 0, worstSeparation = 0, worstAzimuth = 0;
    for (const PlannedMinimum& m : minima) {
        const ReducedJD ut = m.jdMin - 2400000.0;
        const tools::Matrix3 frame = tools::meanOfDateFrame(ut);
        const tools::Directions sky = tools::referenceDirections(ut, frame);

        const double altitude = altitudeOf(sky.moon, ut, site.latitude, site.longitudeEast);
        worstAltitude = std::max(worstAltitude, std::fabs(m.moonAlt - altitude));
        EXPECT_NEAR(m.moonAlt, altitude, kMoonPlaceArcsec / 3600) << m.name << " " << m.jdMin;

        const double fraction = tools::referenceIlluminatedFraction(ut);
        worstFraction = std::max(worstFraction, std::fabs(m.moonIllumination - fraction));
        EXPECT_NEAR(m.moonIllumination, fraction, 0.5 * kMoonPlaceArcsec / 3600 * kDeg + 1e-4) << m.name << " " << m.jdMin;

        const auto star = std::find_if(stars.begin(), stars.end(), [&](const CatalogueEntry& e) {
            return std::string_view(e.name).substr(0, m.name.size()) == m.name;
        });
        ASSERT_NE(star, stars.end()) << m.name;
        const Vec3 starOfDate = tools::rotate(frame, tools::directionOf(star->rightAscension, star->declinationDegrees));
        const double separation = tools::separationDegrees(sky.moon, starOfDate);
        worstSeparation = std::max(worstSeparation, std::fabs(m.moonSeparation - separation));
        EXPECT_NEAR(m.moonSeparation, separation, kSeparationArcsec / 3600) << m.name << " " << m.jdMin;

        // The star's azimuth from ERFA's hour angle of its catalogued place
        // (as the altitudes take it) with GMST 2006: within the 0.53 s by
        // which the tables' sidereal time runs ahead, and the minimum's
        // own rounding; far from the zenith, where azimuth is defined.
        if (m.altMin < 85) {
            const double tt = ut + tools::deltaTSeconds(ut) / 86400.0;
            const double hourAngle = eraGmst06(2400000.0, ut, 2400000.0, tt) + site.longitudeEast * kDeg -
                                     star->rightAscension * 15 * kDeg;
            double azimuth = 0, elevation = 0;
            eraHd2ae(hourAngle, star->declinationDegrees * kDeg, site.latitude * kDeg, &azimuth, &elevation);
            double off = std::fabs(m.azMin - azimuth / kDeg);
            off = std::min(off, 360 - off);
            worstAzimuth = std::max(worstAzimuth, off);
            EXPECT_LT(off, 0.02) << m.name << " " << m.jdMin << ": " << m.azMin << " against " << azimuth / kDeg;
        }
    }
    std::cout << minima.size() << " minima of March 2026: the Moon's altitude within " << worstAltitude * 3600
              << "\", illuminated fraction within " << worstFraction << ", angle from the star within "
              << worstSeparation * 3600 << "\", the star's azimuth within " << worstAzimuth * 3600 << "\"\n";
}

// The Sun's geometric altitude at a site, degrees.
double sunAltitude(ReducedJD ut, double latitude, double longitudeEast) {
    return altitudeOf(tools::referenceDirections(ut, tools::meanOfDateFrame(ut)).sun, ut, latitude, longitudeEast);
}

TEST(PlannerAlmanac, TheNightOfTonightEndsAtNauticalDawn) {
    struct Case {
        const char* where;
        double latitude, longitudeEast;
        CivilDate evening;
        double sunAltitude;  // degrees: the night's darkness
    };
    // The morning after each evening, where the Sun comes up through the
    // altitude; New York's dusk of 13 March comes after 0h UT.
    const Case cases[] = {
        {"conf.dat's site in winter", 49.5, 20.0, {12, 1, 2027}, -12},
        {"conf.dat's site in summer", 49.5, 20.0, {21, 6, 2027}, -12},
        {"New York in March", 40.71, -74.01, {13, 3, 2027}, -12},
        {"Sydney", -33.87, 151.21, {1, 10, 2027}, -12},
        {"conf.dat's site in winter, astronomical", 49.5, 20.0, {12, 1, 2027}, -18},
        {"Helsinki at midsummer, civil", 60.17, 24.94, {21, 6, 2027}, -6},
        {"Boulder in autumn, -15 degrees", 40.01, -105.27, {20, 10, 2027}, -15},
        {"Sydney, astronomical", -33.87, 151.21, {1, 10, 2027}, -18},
    };
    test::DataFixture fixture;
    const DataDir data(fixture.path());
    for (const Case& c : cases) {
        const Site site = siteFromDegrees(c.latitude, -c.longitudeEast, 0, 24, true, 20);
        const std::optional<double> dawn = nightDawn(
            data, site, julianFromCalendar(c.evening.day, c.evening.month, c.evening.year), {}, c.sunAltitude);
        ASSERT_TRUE(dawn) << c.where;
        // ERFA's dawn: the rise through the altitude within the twelve
        // hours after local mean midnight.
        double lo = julianFromCalendar(c.evening.day, c.evening.month, c.evening.year) + 1.0 - c.longitudeEast / 360;
        double hi = lo + 0.5;
        ASSERT_LT(sunAltitude(lo, c.latitude, c.longitudeEast), c.sunAltitude) << c.where;
        ASSERT_GT(sunAltitude(hi, c.latitude, c.longitudeEast), c.sunAltitude) << c.where;
        for (int i = 0; i < 40; ++i) {
            const double mid = (lo + hi) / 2;
            (sunAltitude(mid, c.latitude, c.longitudeEast) < c.sunAltitude ? lo : hi) = mid;
        }
        const double planned = *dawn - 2400000.0;
        // The tables' Sun holds its declination of 0h UT all day: minutes.
        EXPECT_NEAR(planned, lo, 5.0 / 1440)
            << c.where << ": " << (planned - lo) * 1440 << " min";
        std::cout << c.where << ": dawn " << (planned - lo) * 1440 << " min from ERFA\n";
    }

    // At 80 N: polar night ends where the tables' noon-to-noon night ends,
    // midsummer has no dark to end.
    const Site north = siteFromDegrees(80.0, -15.0, 0, 24, true, 20);
    const std::optional<double> polar = nightDawn(data, north, julianFromCalendar(20, 12, 2027));
    ASSERT_TRUE(polar);
    EXPECT_NEAR(*polar, 2400000.0 + julianFromCalendar(21, 12, 2027) + 0.5, 0.5 / 86400);
    EXPECT_FALSE(nightDawn(data, north, julianFromCalendar(21, 6, 2027)));
}

}  // namespace
}  // namespace nocta
