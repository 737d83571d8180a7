// The night chart's series: minima inside the window and star altitudes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "night/minima_in_window.hpp"
#include "night/star_altitude_series.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
constexpr ReducedJD kDay = 60000.5;  // 0h UT
const std::array<double, 3> kEarthAtSun{0.0, 0.0, 0.0};  // no light-time correction

CatalogueGroup oneStar(double epoch, double period, double ra = 6.0, double dec = 0.3) {
    CatalogueGroup g{};
    g[0].rightAscension = ra;
    g[0].declinationRadians32 = dec;
    g[0].ephemeris = {epoch, period};
    return g;
}

TEST(MinimaInWindow, WindowStartingAtAPrimaryMinimumStrictAtBothEnds) {
    // S = 12 on kDay is 60001.0; ten periods of 0.25 d before it: phase 0.
    const NightWindow w{12, 12.0};
    ChartMinima m = minimaInWindow(kDay, oneStar(60001.0 - 10 * 0.25, 0.25), kEarthAtSun, w);
    EXPECT_DOUBLE_EQ(m[0][0].value(), 12.0);  // slot 0 at S itself
    // Half periods of 3 h: 15 .. 33 inside; 36 is the window end and is out.
    const double inside[] = {15, 18, 21, 24, 27, 30, 33};
    for (int s = 1; s <= 7; ++s) EXPECT_NEAR(m[0][static_cast<std::size_t>(s)].value(), inside[s - 1], 1e-9) << s;
    EXPECT_DOUBLE_EQ(m[0][2].value(), 12.0 + 0.25 * 24);  // first primary: S + period x 24
    for (int s = 8; s <= 10; ++s) EXPECT_FALSE(m[0][static_cast<std::size_t>(s)]) << s;
    // The other six stars have no ephemeris.
    for (std::size_t k = 1; k < 7; ++k)
        for (const auto& v : m[k]) EXPECT_FALSE(v);
}

TEST(MinimaInWindow, PhaseBeforeTheEpochAndTheShortWindow) {
    // The epoch 4.4 periods after the window start: phase 0.6 there.
    const NightWindow w{18, 7.0};  // 18 h .. 32 h
    const double start = kDay + 18.0 / 24.0;
    ChartMinima m = minimaInWindow(kDay, oneStar(start + 4.4 * 0.25, 0.25), kEarthAtSun, w);
    EXPECT_NEAR(m[0][0].value(), 18.0 - 0.6 * 6.0, 1e-6);  // 14.4
    // 17.4 is before S; then 20.4, 23.4, ... 29.4 inside, 32.4 beyond.
    EXPECT_FALSE(m[0][1]);
    EXPECT_NEAR(m[0][2].value(), 20.4, 1e-6);
    EXPECT_NEAR(m[0][5].value(), 29.4, 1e-6);
    EXPECT_FALSE(m[0][6]);
}

TEST(MinimaInWindow, AnEccentricSecondaryIsMarkedAtItsPhase) {
    // A primary at S, period 0.5 d (12 h), secondary at phase 0.3: the
    // secondaries 3.6 h after each primary, the primaries 12 h apart.
    const NightWindow w{12, 12.0};  // 12 h .. 36 h
    CatalogueGroup g = oneStar(60001.0 - 10 * 0.5, 0.5);
    g[0].ephemeris.secondaryPhase = 0.3;
    ChartMinima m = minimaInWindow(kDay, g, kEarthAtSun, w);
    EXPECT_DOUBLE_EQ(m[0][0].value(), 12.0);
    const double inside[] = {15.6, 24.0, 27.6};  // odd slots secondaries, even primaries
    for (int s = 1; s <= 3; ++s) EXPECT_NEAR(m[0][static_cast<std::size_t>(s)].value(), inside[s - 1], 1e-9) << s;
    EXPECT_FALSE(m[0][4]);  // 36 h is the window's end
}

TEST(MinimaInWindow, NoEphemerisGivesAnEmptyRowAndShortPeriodsStopAtSlotTen) {
    const NightWindow w{12, 12.0};
    for (auto [epoch, period] : {std::pair{0.0, 0.3}, {59000.0, 0.0}}) {
        ChartMinima m = minimaInWindow(kDay, oneStar(epoch, period), kEarthAtSun, w);
        for (const auto& v : m[0]) EXPECT_FALSE(v);
    }
    // A period of 0.1 d puts 19 half periods in the window: ten are kept.
    ChartMinima m = minimaInWindow(kDay, oneStar(60001.0 - 100 * 0.1, 0.1), kEarthAtSun, w);
    EXPECT_NEAR(m[0][1].value(), 13.2, 1e-6);
    EXPECT_NEAR(m[0][10].value(), 24.0, 1e-6);
}

TEST(MinimaInWindow, ACountOfPeriodsBeyondAnyIntegerGivesNoMinima) {
    // Once a real out of the range of long long (undefined behaviour): an
    // epoch far out with a period of next to nothing, an Earth far out.
    const NightWindow w{12, 12.0};
    const std::pair<CatalogueGroup, std::array<double, 3>> cases[] = {
        {oneStar(9999999999.0, 1e-10), kEarthAtSun},
        {oneStar(59000.0, 1e-300), kEarthAtSun},
        {oneStar(60001.0, 1.0), {1e300, 0.0, 0.0}},
    };
    for (const auto& [group, earth] : cases) {
        ChartMinima m = minimaInWindow(kDay, group, earth, w);
        for (const auto& v : m[0]) EXPECT_FALSE(v) << group[0].ephemeris.epoch << " " << group[0].ephemeris.period;
    }
}

TEST(MinimaInWindow, PhaseIsFoundInHeliocentricTime) {
    // Earth 1 AU from the Sun towards the star: light reaches the Sun one
    // light-time of an AU (499.0 s) later, so the heliocentric window start
    // lies 0.0057755 d after the epoch and the last minimum that much
    // (0.1386 h for a period of one day) before S.
    const NightWindow w{12, 12.0};
    ChartMinima m = minimaInWindow(kDay, oneStar(60001.0, 1.0, 0.0, 0.0), {1.0, 0.0, 0.0}, w);
    EXPECT_NEAR(m[0][0].value(), 12.0 - 0.0057755 * 24.0, 1e-3);
}

TEST(StarAltitudeSeries, PoleStarKeepsTheLatitudeEquatorStarCulminatesAtColatitude) {
    const double lat = 48.5 * kPi / 180.0;
    CatalogueGroup g{};
    g[0].declinationRadians32 = kPi / 2;  // at the pole
    g[1].declinationRadians32 = 0.0;
    g[1].rightAscension = 5.5;
    const NightWindow w{12, 12.0};
    AltitudeSeries a = starAltitudeSeries(kDay, -20.0, lat, g, w);
    for (int j = 0; j < 576; ++j) ASSERT_NEAR(a[0][static_cast<std::size_t>(j)], lat, 1e-9) << j;
    // Over a whole day the equator star passes both culminations, within the
    // 2.5-minute steps.
    auto [lo, hi] = std::minmax_element(a[1].begin(), a[1].begin() + 576);
    EXPECT_NEAR(*hi * 180 / kPi, 90.0 - 48.5, 0.01);
    EXPECT_NEAR(*lo * 180 / kPi, -(90.0 - 48.5), 0.01);

    // The 14-hour window fills 560 steps only.
    AltitudeSeries b = starAltitudeSeries(kDay, -20.0, lat, g, NightWindow{18, 7.0});
    EXPECT_NEAR(b[0][559], lat, 1e-9);
    EXPECT_EQ(b[0][560], 0.0);
}

}  // namespace
}  // namespace nocta
