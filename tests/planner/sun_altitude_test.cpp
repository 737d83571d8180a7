// The night's dusk and dawn at a Sun altitude other than the tables'
// nautical one, held against astropy's Sun (tools/reference/sun_altitude_nights.py
// makes and checks the table below).
#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "calendar/julian_date.hpp"
#include "planner/planner.hpp"
#include "site/site.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

// The nights a plan heads, as its heading shows them.
struct NightsSink : MinimaSink {
    std::vector<PlannedNight> nights;
    void format(std::string&, const PlannedMinimum&) const override {}
    bool headsNights() const override { return true; }
    void night(const PlannedNight& n) override { nights.push_back(n); }
    void minimum(std::string_view) override {}
};

// A star near the pole the site sees, always up, with a minimum every
// 36 minutes (primaries and secondaries): every dark night has some.
CatalogueEntry alwaysUp(double latitude) {
    CatalogueEntry star;
    star.name = "Pole Star";
    star.listName = " Pole Star";
    star.rightAscension = 6;
    star.declinationDegrees = latitude > 0 ? 85 : -85;
    star.declinationRadians = star.declinationDegrees * std::acos(-1.0) / 180;
    star.declinationRadians32 = star.declinationRadians;
    star.ephemeris.epoch = 60000.0;
    star.ephemeris.period = 0.05;
    return star;
}

TEST(PlannerNights, DuskAndDawnHeldAgainstAstropy) {
    struct Case {
        const char* where;
        double latitude, longitudeEast;
        const char* evening;      // YYYY-MM-DD
        double sunAltitude;       // degrees
        double duskJd, dawnJd;    // astropy's, full Julian dates of UTC
    };
    const Case cases[] = {
        {"conf.dat's site in winter", 49.5, 20.0, "2027-01-12", -18, 2461418.20787, 2461418.69241},
        {"conf.dat's site at midsummer", 49.5, 20.0, "2027-06-21", -6, 2461578.31537, 2461578.57612},
        {"conf.dat's site at the equinox", 49.5, 20.0, "2027-09-23", -18, 2461672.26730, 2461672.61136},
        {"New York in March", 40.71, -74.01, "2027-03-13", -18, 2461478.52199, 2461478.90175},
        {"New York in March, civil", 40.71, -74.01, "2027-03-13", -6, 2461478.47760, 2461478.94608},
        {"Sydney in October", -33.87, 151.21, "2027-10-01", -18, 2461679.89007, 2461680.25528},
        {"Sydney in October, civil", -33.87, 151.21, "2027-10-01", -6, 2461679.84893, 2461680.29639},
        {"La Palma in December", 28.76, -17.89, "2027-12-01", -18, 2461741.31760, 2461741.76678},
    };
    // The tables' Sun keeps its declination of 0h UT through the day and
    // takes the altitude of its centre without refraction: at these
    // latitudes the passages fall within a few minutes of the true ones.
    constexpr double kToleranceDays = 5.0 / 1440;
    test::DataFixture fixture;
    for (const Case& c : cases) {
        const std::string date = c.evening;
        const ReducedJD evening = julianFromCalendar(std::stoi(date.substr(8, 2)), std::stoi(date.substr(5, 2)),
                                                     std::stoi(date.substr(0, 4)));
        const std::vector<CatalogueEntry> stars = {alwaysUp(c.latitude)};
        const PlannerRequest request{.data = DataDir(fixture.path()),
                                     .site = siteFromDegrees(c.latitude, -c.longitudeEast, 0, 24, true, 0),
                                     .firstEvening = evening,
                                     .lastEvening = evening,
                                     .rule = EclipseRule::mid,
                                     .stars = stars,
                                     .sunAltitudeDegrees = c.sunAltitude,
                                     .mostThreads = 1};
        NightsSink sink;
        planMinima(request, sink);
        ASSERT_EQ(sink.nights.size(), 1u) << c.where;
        const PlannedNight& n = sink.nights.front();
        EXPECT_NEAR(n.duskJd, c.duskJd, kToleranceDays) << c.where << ": dusk " << (n.duskJd - c.duskJd) * 1440 << " min";
        EXPECT_NEAR(n.dawnJd, c.dawnJd, kToleranceDays) << c.where << ": dawn " << (n.dawnJd - c.dawnJd) * 1440 << " min";
        // `tonight` ends its night where the plan does.
        const std::optional<double> dawn = nightDawn(request.data, request.site, evening, {}, c.sunAltitude);
        ASSERT_TRUE(dawn) << c.where;
        EXPECT_NEAR(*dawn, n.dawnJd, 1.0 / 86400) << c.where;
        std::cout << c.where << " at " << c.sunAltitude << ": dusk " << (n.duskJd - c.duskJd) * 1440 << ", dawn "
                  << (n.dawnJd - c.dawnJd) * 1440 << " min from astropy\n";
    }
}

}  // namespace
}  // namespace nocta
