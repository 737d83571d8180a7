// The menu's charts as vector pictures, from made-up nights and years whose
// geometry is known: where the marks, lines and curves stand, what is left
// out where the menu leaves it out.
#include "page/chart_svg.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/occurrences.hpp"

namespace nocta {
namespace {

// A 14-hour window from 17h UT; the plot is 900 units wide from x = 70, so
// an hour is 900/14 units; 10 degrees at y 600, 90 at 120 (6 units a degree).
NightChart chartOf(double degrees) {
    NightChart c;
    c.window = {17, 7.0};
    c.zoneOffset = 1;
    c.reportJD = 61417.5;
    c.moonAge = 14.765;  // full: the waning disc at angle 0, lit whole
    c.stars = 1;
    c.names[0] = "RZ Cas    ";
    c.periods[0] = 1.0;  // a tenth every 2.4 h
    for (double& a : c.altitudes[0]) a = degrees / 57.29577951308232;
    for (float& a : c.moonAltitudes) a = -0.1f;
    c.minima[0][0] = 10.0;                                 // the last primary before the window
    c.minima[0][1] = 19.0;                                 // a secondary at 19h UT
    c.minima[0][2] = 20.0;                                 // a primary at 20h UT
    c.sun.altitudes[2].passages = SunPassages{18.5, 5.0};  // -12 degrees: cyan
    c.sun.altitudes[3].passages = SunPassages{0.0, 4.0};   // 0h evening: none
    return c;
}

TEST(ChartSvg, TheNightsMarksStandAtTheirMomentsOnTheStarsCurve) {
    const std::string svg = nightChartSvg(chartOf(50), "Night chart");
    // At 50 degrees: y 360.  The primary at 20h: x = 70 + 3 h, 192.9; 16
    // units either side; the secondary at 19h (x 198.6), 8 units.
    EXPECT_NE(svg.find("<line class=\"primary\" x1=\"262.9\" y1=\"344\" x2=\"262.9\" y2=\"376\""),
              std::string::npos);
    EXPECT_NE(svg.find("<line class=\"secondary\" x1=\"198.6\" y1=\"352\" x2=\"198.6\" y2=\"368\""),
              std::string::npos);
    // Tenths from 10h every 2.4 h inside 17..31 h: 17.2, 19.6 ... 29.2.
    EXPECT_EQ(occurrences(svg, "<line class=\"tenth\""), 6u);
    EXPECT_NE(svg.find("<line class=\"tenth\" x1=\"82.9\""), std::string::npos);
    // The -12 degree line in cyan at 18.5 h and at 5 h the next morning
    // (29 h); the -18 degree level with its 0h evening is none.
    EXPECT_NE(svg.find("<line class=\"sun\" x1=\"166.4\" y1=\"112\" x2=\"166.4\" y2=\"608\" "
                       "stroke=\"#00AAAA\""),
              std::string::npos);
    EXPECT_NE(svg.find("<line class=\"sun\" x1=\"841.4\""), std::string::npos);
    EXPECT_EQ(occurrences(svg, "<line class=\"sun\""), 2u);
    // Hours: 17 UT is 18 zone time, 24 UT stays 24 and is 01 zone time.
    EXPECT_NE(svg.find(">17</text>"), std::string::npos);
    EXPECT_NE(svg.find(">24</text>"), std::string::npos);
    EXPECT_NE(svg.find(">01</text>"), std::string::npos);
    // The name in the key and at the curve's end; the full Moon's disc lit
    // from limb to limb (its terminator the disc's own circle).
    EXPECT_EQ(occurrences(svg, ">RZ Cas</text>"), 2u);
    EXPECT_NE(svg.find("A24 24 0 0 0 945 76 A24.00 24 0 0 0 945 28 Z"), std::string::npos);
    EXPECT_NE(svg.find(">JD 2461417.5</text>"), std::string::npos);
}

TEST(ChartSvg, AStarNoHigherThanTenDegreesShowsNothingAsOnTheMenusPage) {
    const std::string svg = nightChartSvg(chartOf(10), "Night chart");
    EXPECT_EQ(occurrences(svg, "class=\"tenth\""), 0u);
    EXPECT_EQ(occurrences(svg, "class=\"primary\""), 0u);
    EXPECT_EQ(occurrences(svg, "class=\"secondary\""), 0u);
    // The name stays in the key only; the Moon below 10 degrees draws no curve.
    EXPECT_EQ(occurrences(svg, ">RZ Cas</text>"), 1u);
    EXPECT_EQ(occurrences(svg, "<path d=\"M"), 1u);  // the Moon's disc alone
}

TEST(ChartSvg, TheYearsCurvesRunZeroToThirteenHoursAndLongerOnesAlongTheTop) {
    std::vector<CatalogueEntry> stars(2);
    stars[0].name = "RZ Cas    ";
    stars[1].name = "bet Per   ";
    std::vector<YearVisibility> hours(2);
    hours[0].fill(6.0);
    hours[1].fill(20.0);
    const std::string svg = yearChartSvg(stars, hours, "Year chart of 2027 at <here>");
    // Day 1 at x = 70 + 900/365; 6 h at y = 620 - 6/13 of 530; 20 h at the top.
    EXPECT_NE(svg.find("<path d=\"M72.5 375.4 74.9 375.4"), std::string::npos);
    EXPECT_NE(svg.find("<path d=\"M72.5 90 74.9 90"), std::string::npos);
    EXPECT_NE(svg.find(">XII</text>"), std::string::npos);
    EXPECT_NE(svg.find(">13</text>"), std::string::npos);
    EXPECT_NE(svg.find("<title>Year chart of 2027 at &lt;here&gt;</title>"), std::string::npos);
}

}  // namespace
}  // namespace nocta
