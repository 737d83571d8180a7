// The planner in process: a big catalogue shared out over threads by
// nights and by stars gives what its stars give alone, in the same order,
// on any number of threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <tuple>
#include <vector>

#include "calendar/julian_date.hpp"
#include "catalogue/catalogue.hpp"
#include "planner/planner.hpp"
#include "site/site.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

// What a minimum is compared by: its star, cycle and time.
using Key = std::tuple<std::size_t, double, double>;

std::vector<Key> keysOf(const std::vector<PlannedMinimum>& minima, std::size_t firstStar = 0) {
    std::vector<Key> keys;
    for (const PlannedMinimum& m : minima) keys.emplace_back(firstStar + m.star, m.cycle, m.jdMin);
    return keys;
}

TEST(Planner, ABigCatalogueGivesWhatItsStarsGiveAloneOnAnyThreads) {
    test::DataFixture fixture;
    test::TempDir dir;
    const std::filesystem::path file = dir / "synthetic.dat";
    const std::string make = std::string(NOCTA_PYTHON) + " " + NOCTA_SYNTHETIC_CATALOGUE + " 7000 7 > " + file.string();
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    const std::vector<CatalogueEntry> stars = Catalogue(file).readAllStars();
    ASSERT_EQ(stars.size(), 7000u);

    // A month at the bundled site, partial: some minima in two runs.
    PlannerRequest request{.data = DataDir(fixture.path()),
                           .site = siteFromDegrees(49.5, -20.0, 1, 10, true, 20),
                           .firstEvening = julianFromCalendar(1, 3, 2027),
                           .lastEvening = julianFromCalendar(31, 3, 2027),
                           .rule = EclipseRule::partial,
                           .stars = stars};

    // The stars in groups of 500, each on one thread, merged by time and
    // catalogue order.
    std::vector<Key> alone;
    for (std::size_t first = 0; first < stars.size(); first += 500) {
        PlannerRequest group = request;
        group.stars.assign(stars.begin() + static_cast<std::ptrdiff_t>(first),
                           stars.begin() + static_cast<std::ptrdiff_t>(first + 500));
        group.mostThreads = 1;
        const std::vector<Key> keys = keysOf(plannedMinima(group), first);
        alone.insert(alone.end(), keys.begin(), keys.end());
    }
    std::stable_sort(alone.begin(), alone.end(), [](const Key& x, const Key& y) {
        return std::tie(std::get<2>(x), std::get<0>(x)) < std::tie(std::get<2>(y), std::get<0>(y));
    });
    ASSERT_GT(alone.size(), 30000u);

    // Thread counts whose rounds do and do not end with a night.
    for (std::size_t threads : {1u, 3u, 7u, 13u}) {
        request.mostThreads = threads;
        EXPECT_EQ(keysOf(plannedMinima(request)), alone) << threads << " threads";
    }
}

// The horizon between its points: linear, and across north from the last
// point to the first; one point is flat.
TEST(Planner, TheHorizonIsLinearBetweenItsPointsAroundTheCircle) {
    const std::vector<HorizonPoint> horizon = {{10, 20}, {100, 40}, {280, 10}};
    struct Case {
        double azimuth, altitude;
    };
    const Case cases[] = {{10, 20},  {55, 30},  {100, 40}, {190, 25}, {280, 10},
                          {325, 15}, {0, 10 + 800.0 / 90}, {359.5, 20 - 10.5 * 10 / 90}};
    for (const Case& c : cases) EXPECT_NEAR(horizonAltitude(horizon, c.azimuth), c.altitude, 1e-12) << c.azimuth;
    EXPECT_EQ(horizonAltitude({{200, 7}}, 13), 7);
}

}  // namespace
}  // namespace nocta
