// The night chart drawn from hand-made series, checked pixel by pixel.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>

#include "night/night_chart.hpp"
#include "platform/bitmap_font.hpp"
#include "platform/console.hpp"
#include "platform/page_display.hpp"
#include "platform/screen.hpp"

namespace nocta {
namespace {

const double kRad = std::numbers::pi / 180.0;

// A night with nothing above 10 degrees, no minima, no Sun events on the
// chart and a new Moon.
NightChart emptyNight(NightWindow w = {12, 12.0}) {
    NightChart c;
    c.window = w;
    c.zoneOffset = 1;
    c.reportJD = 61394.5;
    c.moonAge = 0.0;
    c.periods.fill(100.0);
    for (auto& row : c.altitudes) row.fill(-30 * kRad);
    c.moonAltitudes.fill(static_cast<float>(-30 * kRad));
    c.sun = SunEventTimes{};  // no altitude crossed
    c.names = {" AB Cas   ", " RZ Cas   ", " U Cep    ", " Y Cam    ", " TX UMa   ", " SW Lyn   ", " AI Dra   "};
    return c;
}

struct Drawn {
    Screen screen;
    std::string console;
};

Drawn draw(const NightChart& c) {
    Drawn d;
    std::istringstream in;
    std::ostringstream out;
    Console con(in, out);
    {
        GraphicsMode mode(d.screen, con);
        drawNightChart(d.screen, c, [&con](std::string_view r) { con.write(r); });
    }
    d.console = out.str();
    return d;
}

int count(const Screen& s, int colour, int x0 = 0, int y0 = 0, int x1 = 639, int y1 = 479) {
    int n = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) n += s.pixel(x, y) == colour;
    return n;
}

// The set pixels of each character's glyph in the text cells from (row,
// column) on have the colour; its other pixels do not (unless only the set
// pixels are looked at, where the text is drawn over something else).
void expectText(const Screen& s, int row, int column, std::string_view text, int colour, bool strict = true) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto& g = screenFont().glyph(static_cast<unsigned char>(text[i]));
        int x0 = (column - 1 + static_cast<int>(i)) * 8, y0 = (row - 1) * 16;
        for (int r = 0; r < 16; ++r)
            for (int b = 0; b < 8; ++b) {
                bool on = g[static_cast<std::size_t>(r)] & (0x80 >> b);
                if (on) {
                    ASSERT_EQ(s.pixel(x0 + b, y0 + r), colour) << "'" << text << "' char " << i << " at " << row << "," << column;
                } else if (strict) {
                    ASSERT_NE(s.pixel(x0 + b, y0 + r), colour) << "'" << text << "' char " << i << " at " << row << "," << column;
                }
            }
    }
}

constexpr int kRow45 = 286;  // trunc(503.125 - 4.8125 x 45)

TEST(NightChart, StarsBelowTenDegreesShowOnlyTheirKey) {
    Drawn d = draw(emptyNight());
    // Inside the frame only the cyan grid.
    for (int y = 66; y < 460; ++y)
        for (int x = 36; x < 621; ++x) ASSERT_TRUE(d.screen.pixel(x, y) == 0 || d.screen.pixel(x, y) == 3) << x << "," << y;
    // The key: 20 pixels per star at y = 20 from x = 81(k - 1) + 16.
    for (int k = 1; k <= 7; ++k) {
        int x0 = 81 * (k - 1) + 16;
        EXPECT_EQ(count(d.screen, k + 8, x0, 20, x0 + 19, 20), 20) << k;
        if (k == 2) continue;  // beside it the date line's light green
        EXPECT_NE(d.screen.pixel(x0 - 1, 20), k + 8);
        EXPECT_NE(d.screen.pixel(x0 + 20, 20), k + 8);
    }
    // The frames.
    EXPECT_EQ(d.screen.pixel(35, 65), 3);
    EXPECT_EQ(d.screen.pixel(621, 460), 3);
    EXPECT_EQ(d.screen.pixel(592, 2), 3);
    EXPECT_EQ(d.screen.pixel(628, 38), 3);
}

TEST(NightChart, LaterItemsAreDrawnOverEarlierOnes) {
    NightChart c = emptyNight();
    c.altitudes[0].fill(45 * kRad);  // star 1 at row 286 all night
    // Sunset 8 hours after S = 12, column 40 + 8 x 24 = 232; the sunrise off the chart.
    c.sun.altitudes[0].passages = SunPassages{20.0, -100.0};
    // Star 2 below 10 degrees with minima in the window: no marks either.
    c.altitudes[1].fill(5 * kRad);
    c.minima[1][0] = 12.0;
    c.minima[1][2] = 20.0;
    Drawn d = draw(c);
    EXPECT_EQ(d.screen.pixel(231, kRow45), 9);  // the curve beside the line
    EXPECT_EQ(d.screen.pixel(232, kRow45), 1);  // the horizon line over the curve
    EXPECT_EQ(d.screen.pixel(232, 301), 1);
    EXPECT_EQ(d.screen.pixel(232, 285), 3);     // the hour grid's dot over the line (460 - 5k)
    EXPECT_EQ(count(d.screen, 10, 36, 66, 620, 459), 0);
}

TEST(NightChart, CurveColumnsAndMinimumMarks) {
    NightChart c = emptyNight();
    c.altitudes[0].fill(45 * kRad);
    c.minima[0][0] = 5.0;   // long ago in tenths of a 100-day period: no tenth marks
    c.minima[0][1] = 16.5;  // secondary at step 108, x = 148
    c.minima[0][2] = 20.5;  // primary at step 204, x = 244
    Drawn d = draw(c);
    // One pixel per step, steps 1..576 in columns 41..616.
    EXPECT_EQ(d.screen.pixel(40, kRow45), 0);
    EXPECT_EQ(d.screen.pixel(41, kRow45), 9);
    EXPECT_EQ(d.screen.pixel(616, kRow45), 9);
    EXPECT_NE(d.screen.pixel(617, kRow45), 9);
    // Secondary: 9 pixels; primary: 17.
    EXPECT_EQ(count(d.screen, 9, 148, 0, 148, 479), 9);
    EXPECT_EQ(d.screen.pixel(148, kRow45 - 4), 9);
    EXPECT_EQ(d.screen.pixel(148, kRow45 + 4), 9);
    EXPECT_EQ(count(d.screen, 9, 244, 0, 244, 479), 17);
    EXPECT_EQ(d.screen.pixel(244, kRow45 - 8), 9);
    EXPECT_EQ(d.screen.pixel(244, kRow45 + 8), 9);
    // The neighbouring steps are 2.5 minutes away: no mark there.
    EXPECT_EQ(count(d.screen, 9, 243, 0, 243, 479), 1);
    // Elsewhere the curve is one pixel thick.
    EXPECT_EQ(count(d.screen, 9, 300, 66, 300, 459), 1);
}

TEST(NightChart, TenthOfPeriodMarkHasAYellowCentre) {
    NightChart c = emptyNight();
    c.altitudes[2].fill(45 * kRad);
    c.periods[2] = 0.5;     // a tenth is 1.2 h
    c.minima[2][0] = 12.0;  // marks where 0 <= t - 12 - 1.2 n < 0.04 / 1.2 h
    Drawn d = draw(c);
    // Step 29 (t - 12 = 1.2083 h) is the first step past a tenth, x = 69.
    EXPECT_EQ(d.screen.pixel(69, kRow45), 14);
    EXPECT_EQ(d.screen.pixel(69, kRow45 - 1), 11);
    EXPECT_EQ(d.screen.pixel(69, kRow45 + 1), 11);
    EXPECT_EQ(count(d.screen, 11, 68, 66, 68, 459), 1);
    EXPECT_EQ(count(d.screen, 14, 41, 66, 68, 459), 0);
    // Step 58 (2.4167 h) is the next one.
    EXPECT_EQ(d.screen.pixel(98, kRow45), 14);
}

// Lit pixels of the phase disc at (610 + xx, 20 + yy) for rows |yy| <= 15.
int litWhere(const Screen& s, bool (*where)(int xx, double w)) {
    int n = 0;
    for (int yy = -15; yy <= 15; ++yy)
        for (int xx = -15; xx <= 15; ++xx)
            if (where(xx, std::sqrt(225.0 - yy * yy))) n += s.pixel(610 + xx, 20 + yy) == 14;
    return n;
}

TEST(NightChart, MoonPhaseDisc) {
    auto inDisc = [](int xx, double w) { return -w < xx && xx < w; };
    auto anywhere = [](int, double) { return true; };
    auto leftHalf = [](int xx, double w) { return -w < xx && xx <= 0; };
    int discPixels = 0;
    for (int yy = -15; yy <= 15; ++yy)
        for (int xx = -15; xx <= 15; ++xx) discPixels += inDisc(xx, std::sqrt(225.0 - yy * yy));

    NightChart c = emptyNight();
    c.moonAge = 0.0;
    EXPECT_EQ(litWhere(draw(c).screen, anywhere), 0);  // new Moon

    c.moonAge = 14.765;  // full: the disc less its outermost points
    Drawn full = draw(c);
    EXPECT_EQ(litWhere(full.screen, anywhere), discPixels);
    EXPECT_EQ(litWhere(full.screen, inDisc), discPixels);

    // 22.1 days: the terminator at cos(7.335 / 29.53 x 2 pi) = 0.010 of the
    // half-width, so the lit part is the left half with the centre column.
    c.moonAge = 22.1;
    Drawn waning = draw(c);
    int left = 0;
    for (int yy = -15; yy <= 15; ++yy)
        for (int xx = -15; xx <= 0; ++xx) left += leftHalf(xx, std::sqrt(225.0 - yy * yy));
    EXPECT_EQ(litWhere(waning.screen, anywhere), left);
    EXPECT_EQ(litWhere(waning.screen, leftHalf), left);
}

TEST(NightChart, SunEventLines) {
    NightChart c = emptyNight();
    c.sun.altitudes[0].passages = SunPassages{16.1, 7.3};  // horizon: x = 24 t - 248 -> 138, 7.3 + 24 -> 503
    c.sun.altitudes[1].passages = SunPassages{0.0, 8.0};   // -6: an evening of exactly 0 h hides the level
    c.sun.altitudes[2].passages = SunPassages{35.5, 6.2};  // -12: 35.5 -> 604, past 600: not drawn; 6.2 + 24 -> 476
    c.sun.altitudes[3].stays = SunStays::below;            // -18: never that low
    Drawn d = draw(c);
    for (int x : {138, 503}) EXPECT_EQ(count(d.screen, 1, x, 65, x, 460), 396) << x;
    EXPECT_EQ(count(d.screen, 1), 2 * 396);
    EXPECT_EQ(count(d.screen, 2), 0);
    EXPECT_EQ(count(d.screen, 4), 0);
    EXPECT_EQ(count(d.screen, 3, 476, 65, 476, 460), 396);
    EXPECT_EQ(count(d.screen, 3, 604, 66, 604, 459), 0);
}

TEST(NightChart, GridsAndLabelsOfTheWholeDayChart) {
    NightChart c = emptyNight();
    Drawn d = draw(c);
    // Hour lines every 24 pixels: dots every 5 pixels and ticks at both ends.
    for (int h = 0; h <= 24; ++h) {
        int x = 40 + 24 * h;
        EXPECT_EQ(d.screen.pixel(x, 60), 3);
        EXPECT_EQ(d.screen.pixel(x, 200), 3);
        EXPECT_EQ(d.screen.pixel(x, 201), 0);
        EXPECT_EQ(count(d.screen, 3, x, 451, x, 460), 10);
        EXPECT_EQ(count(d.screen, 3, x, 66, x, 75), 10);
    }
    // Altitude lines at 70 + 48.125 a, dots to the right edge 616.
    for (int a = 0; a <= 8; ++a) {
        int y = static_cast<int>(70 + 48.125 * a);
        EXPECT_EQ(d.screen.pixel(615, y), 3);
        EXPECT_EQ(count(d.screen, 3, 36, y, 45, y), 10);
        EXPECT_EQ(d.screen.pixel(51, y), 0);
    }
    // Labels: altitudes, the axis names, hours 12..24, 01..12 in UT and
    // 13..24, 01..13 in zone time (UT + 1).
    for (int a = 0; a <= 8; ++a) expectText(d.screen, 3 * a + 5, 2, std::to_string((9 - a) * 10), 15);
    expectText(d.screen, 4, 1, "UT", 15);
    expectText(d.screen, 30, 1, "Loc", 15);
    const char* ut[] = {"12", "13", "14", "15", "16", "17", "18", "19", "20", "21", "22", "23", "24",
                        "01", "02", "03", "04", "05", "06", "07", "08", "09", "10", "11", "12"};
    for (int h = 0; h <= 24; ++h) {
        expectText(d.screen, 4, 3 * (h + 1) + 2, ut[h], 15);
        expectText(d.screen, 30, 3 * (h + 1) + 2, ut[(h + 1) % 25 == 0 ? 1 : h + 1], 15);
    }
}

TEST(NightChart, NamesAndJulianDateAreConsoleLinesInRowsOneAndTwo) {
    Drawn d = draw(emptyNight());
    const std::string names = "AB Cas    RZ Cas    U Cep     Y Cam     TX UMa    SW Lyn    AI Dra   ";
    EXPECT_EQ(d.console, names + "\nJD ==>  2461394.5\n");
    expectText(d.screen, 1, 1, "AB Cas    RZ Cas", 15);
    expectText(d.screen, 2, 1, "JD ==>  2461394.5", 10, false);  // over the colour key
}

TEST(NightChart, WithoutAConsoleTheTextIsDrawnAsTheConsoleMirrorsIt) {
    // A chart drawn for a file alone (no console) has every pixel of the
    // chart drawn beside the console.
    NightChart c = emptyNight();
    c.altitudes[0].fill(45 * kRad);
    c.minima[0][0] = 12.0;
    Drawn mirrored = draw(c);
    Screen alone;
    alone.setVideoMode(kGraphicsMode);
    drawNightChart(alone, c);
    EXPECT_TRUE(std::equal(alone.pixels().begin(), alone.pixels().end(), mirrored.screen.pixels().begin()));
    expectText(alone, 1, 1, "AB Cas    RZ Cas", 15);
}

TEST(NightChart, AShortLastGroupDrawsOnlyItsStars) {
    // Two stars: star k of the series stands at 15 + 10k degrees all night,
    // but the empty slots 3..7 have no name, no curve and no colour key.
    NightChart c = emptyNight();
    c.stars = 2;
    for (int k = 1; k <= 7; ++k) c.altitudes[static_cast<std::size_t>(k - 1)].fill((15 + 10 * k) * kRad);
    for (std::size_t k = 2; k < c.names.size(); ++k) c.names[k] = "";
    Drawn d = draw(c);
    EXPECT_EQ(d.console, "AB Cas    RZ Cas   " + std::string(50, ' ') + "\nJD ==>  2461394.5\n");
    for (int k = 1; k <= 7; ++k) {
        const int x0 = 81 * (k - 1) + 16;
        EXPECT_EQ(count(d.screen, k + 8, x0, 20, x0 + 19, 20), k <= 2 ? 20 : 0) << "key " << k;
        const int row = static_cast<int>(503.125 - 4.8125 * (15 + 10 * k));
        EXPECT_EQ(count(d.screen, k + 8, 41, row, 616, row) > 0, k <= 2) << "curve " << k;
    }
}

TEST(NightChart, FourteenHourLayoutAndZoneHoursBelowZero) {
    NightChart c = emptyNight({18, 7.0});
    c.zoneOffset = -20;  // zone hours 18 - 20 + h: -2 -> 22, -1 -> 23, 0, 1, ...
    c.altitudes[3].fill(45 * kRad);
    Drawn d = draw(c);
    EXPECT_EQ(d.screen.pixel(600, kRow45), 12);  // step 560
    EXPECT_NE(d.screen.pixel(601, kRow45), 12);
    EXPECT_EQ(d.screen.pixel(605, 300), 3);  // the frame at the right edge + 5
    for (int h = 0; h <= 14; ++h) EXPECT_EQ(d.screen.pixel(40 + 40 * h, 451), 3);
    // Labels every 5 columns: UT 18 .. 24, 01 .. 08.
    expectText(d.screen, 4, 5, "18", 15);
    expectText(d.screen, 4, 35, "24", 15);
    expectText(d.screen, 4, 40, "01", 15);
    expectText(d.screen, 4, 75, "08", 15);
    expectText(d.screen, 30, 5, "22", 15);
    expectText(d.screen, 30, 10, "23", 15);
    expectText(d.screen, 30, 15, "00", 15);
    expectText(d.screen, 30, 75, "12", 15);
}

}  // namespace
}  // namespace nocta
