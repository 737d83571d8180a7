// The year visibility chart: the hours of each night and a page's pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <cstdio>
#include <functional>

#include "minima/year_chart.hpp"
#include "platform/bitmap_font.hpp"
#include "platform/screen.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
const double kRad = kPi / 180.0;

// A Sun held at one declination all year, crossing the meridian at noon.
std::array<SunDaily, kYearChartDays> steadySun(double decDegrees) {
    std::array<SunDaily, kYearChartDays> s;
    s.fill({18.0, decDegrees, 0.0657, 0.0});
    return s;
}

// A site of that latitude (radians) with a minimum altitude of 20 degrees.
Site siteAt(double latitude) { return Site{.latitudeRadians = latitude, .minAltitudeRadians = 20 * kRad}; }

CatalogueEntry star(double ra, double decDegrees) {
    CatalogueEntry e;
    e.listName = " Star     ";
    e.rightAscension = ra;
    e.declinationRadians32 = decDegrees * kRad;
    return e;
}

TEST(VisibilityHours, CircumpolarStarsSeeTheWholeNightAndStarsBelowNone) {
    const std::vector<CatalogueEntry> stars{star(3.0, 89.0), star(3.0, -80.0)};
    // 49.5 N, winter solstice: the Sun 12 degrees down at hour angle
    // arccos((sin -12 - sin 49.5 sin -23.44) / (cos 49.5 cos -23.44)).
    const double lat = 49.5 * kRad, dec = -23.44 * kRad;
    const double h = std::acos((std::sin(-12 * kRad) - std::sin(lat) * std::sin(dec)) / (std::cos(lat) * std::cos(dec)));
    const double night = 24.0 - 2 * h * 12 / kPi;  // about 13.2 h
    auto hours = visibilityHours(61040.5, steadySun(-23.44), siteAt(lat), stars);
    for (int d = 0; d < kYearChartDays; ++d) {
        ASSERT_NEAR(hours[0][static_cast<std::size_t>(d)], night, 0.05) << d;
        ASSERT_EQ(hours[1][static_cast<std::size_t>(d)], 0.0) << d;
    }
}

TEST(VisibilityHours, PolarNightIsADayLongAndWhiteNightsHaveNoRun) {
    const std::vector<CatalogueEntry> stars{star(3.0, 89.0)};
    // 80 N in winter: the Sun never gets above -12; the night is 12 h to 36 h.
    auto polar = visibilityHours(61040.5, steadySun(-23.44), siteAt(80 * kRad), stars);
    EXPECT_DOUBLE_EQ(polar[0][100], 24.0);
    // 56 N in summer: no nautical darkness, every run has length 0.
    auto white = visibilityHours(61040.5, steadySun(23.44), siteAt(56 * kRad), stars);
    EXPECT_EQ(white[0][100], 0.0);
}

int count(const Screen& s, int colour, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += s.pixel(x, y) == colour;
    return n;
}

bool showsText(const Screen& s, int row, int column, std::string_view text, int colour) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto& g = screenFont().glyph(static_cast<unsigned char>(text[i]));
        for (int r = 0; r < 16; ++r)
            for (int b = 0; b < 8; ++b)
                if ((g[static_cast<std::size_t>(r)] & (0x80 >> b)) &&
                    s.pixel((column - 1 + static_cast<int>(i)) * 8 + b, (row - 1) * 16 + r) != colour)
                    return false;
    }
    return true;
}

TEST(YearChartPage, FrameGridsTicksCurvesAndLabels) {
    std::vector<CatalogueEntry> stars(7, star(0, 0));
    std::vector<YearVisibility> hours(7);
    for (int k = 0; k < 7; ++k) hours[static_cast<std::size_t>(k)].fill(0.25 + k);
    hours[0].fill(6.5);  // y = 455 - 6.5 x 415 / 13 = 247.5 -> 247
    stars[0].listName = " AB Cas   ";
    Screen s;
    s.setVideoMode(kGraphicsMode);
    drawYearChartPage(s, stars, hours);

    // Frame corners and edges in cyan.
    for (auto [x, y] : {std::pair{40, 40}, {600, 40}, {600, 455}, {40, 455}, {320, 40}, {40, 300}}) EXPECT_EQ(s.pixel(x, y), 3);
    // Hour line 1 at y = 71: dots at x divisible by 3.
    EXPECT_EQ(s.pixel(42, 71), 3);
    EXPECT_EQ(s.pixel(43, 71), 0);
    EXPECT_EQ(count(s, 3, 41, 71, 599, 71), (600 - 42) / 3 + 1 - 1);  // 600 itself is the frame
    // Month line 1 at x = 86 (40 + 46.667), dots at y divisible by 3.
    EXPECT_EQ(s.pixel(86, 300), 3);
    EXPECT_EQ(s.pixel(86, 301), 0);
    // Month tick 1 at x = 86: 11 pixels from each edge, 93 is the first gap.
    EXPECT_EQ(count(s, 3, 86, 445, 86, 455), 11);
    EXPECT_EQ(count(s, 3, 86, 40, 86, 50), 11);
    // The first star's curve, from day 1 (x = 41) to day 364 (x = 598).
    EXPECT_EQ(s.pixel(41, 247), 9);
    EXPECT_EQ(s.pixel(598, 247), 9);
    EXPECT_EQ(s.pixel(599, 247), 0);
    EXPECT_EQ(count(s, 9, 41, 247, 598, 247), 598 - 41 + 1 - count(s, 3, 41, 247, 598, 247));
    // Legend: name at row 1, column 5 in the default text colour, bar at y 20.
    EXPECT_TRUE(showsText(s, 1, 5, " AB Cas   ", 15));
    EXPECT_EQ(count(s, 9, 56, 20, 75, 20), 20);
    EXPECT_EQ(count(s, 15, 536, 20, 555, 20), 20);  // the seventh star's bar
    // Labels: months in row 30, hours 00 (row 29) to 13 (row 3).
    EXPECT_TRUE(showsText(s, 30, 6, " I  ", 15));
    EXPECT_TRUE(showsText(s, 30, 48, "VIII", 15));
    EXPECT_TRUE(showsText(s, 30, 72, " XII", 15));
    EXPECT_TRUE(showsText(s, 29, 3, "00", 15));
    EXPECT_TRUE(showsText(s, 3, 3, "13", 15));
}

TEST(YearChartPage, CurvesAreClippedToTheFrame) {
    // Seven stars up longer than the 13 hours of the frame (up to 20 at
    // 16 h), one rising across its top through the year; a page of three.
    struct Case {
        std::size_t stars;
        std::function<double(int k, int day)> hours;
    };
    const Case cases[] = {
        {7, [](int k, int) { return 14.0 + k; }},
        {7, [](int, int day) { return 20.0 * day / 364; }},
        {3, [](int k, int) { return 2.0 + k; }},
    };
    // What a page shows above the frame whatever its curves: the legend.
    auto above = [](const Screen& s) {
        std::vector<std::uint8_t> rows;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < kScreenWidth; ++x) rows.push_back(s.pixel(x, y));
        return rows;
    };
    std::vector<YearVisibility> low(7);
    for (auto& h : low) h.fill(1.0);
    for (const Case& c : cases) {
        std::vector<CatalogueEntry> stars(c.stars, star(0, 0));
        std::vector<YearVisibility> hours(c.stars);
        for (std::size_t k = 0; k < c.stars; ++k)
            for (int d = 1; d <= kYearChartDays; ++d)
                hours[k][static_cast<std::size_t>(d - 1)] = c.hours(static_cast<int>(k), d);
        Screen s, legend;
        s.setVideoMode(kGraphicsMode);
        legend.setVideoMode(kGraphicsMode);
        drawYearChartPage(s, stars, hours);
        drawYearChartPage(legend, stars, std::span(low).first(c.stars));
        EXPECT_EQ(above(s), above(legend)) << c.stars << " stars";
        // The legend of a short page: names and bars of its own stars only.
        for (int k = 1; k <= 7; ++k)
            EXPECT_EQ(count(s, k + 8, 80 * (k - 1) + 56, 20, 80 * (k - 1) + 75, 20), k <= static_cast<int>(c.stars) ? 20 : 0)
                << c.stars << " stars, key " << k;
    }
    // The rising curve runs up to the frame's top edge.
    Screen s;
    s.setVideoMode(kGraphicsMode);
    std::vector<CatalogueEntry> one(1, star(0, 0));
    std::vector<YearVisibility> rising(1);
    for (int d = 1; d <= kYearChartDays; ++d) rising[0][static_cast<std::size_t>(d - 1)] = 20.0 * d / 364;
    drawYearChartPage(s, one, rising);
    EXPECT_GT(count(s, 9, 41, 40, 598, 40), 0);
    EXPECT_EQ(count(s, 9, 0, 21, 639, 39), 0);
}

}  // namespace
}  // namespace nocta
