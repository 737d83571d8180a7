// The plan's page and picture from made-up nights whose geometry is known:
// where a bar lies on the axis, which part of it is solid, how the kinds of
// minimum differ, the zone's hours, text that would break the markup.
#include "page/plan_page.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/occurrences.hpp"

namespace nocta {
namespace {

// A night from 18h UT to 6h UT (ReducedJD 100.0 is noon), fixed zone.
PlanPage pageOf(std::vector<PlanRow> rows, int offsetMinutes = 60) {
    PlanPage page;
    page.title = "Night plan";
    page.zone = "Test/Zone";
    page.offset = [offsetMinutes](ReducedJD) { return offsetMinutes; };
    page.minAltitude = 20;
    page.columns = {"Star"};
    PlanNightSection night;
    night.title = "Night of 2027-01-12";
    night.sky.axis = {100.25, 100.75};
    night.sky.civil = Moments{100.27, 100.73};
    night.sky.nautical = Moments{100.29, 100.71};
    night.sky.astronomical = Moments{100.31, 100.69};
    night.rows = std::move(rows);
    page.nights.push_back(std::move(night));
    return page;
}

PlanRow row(const std::string& star, bool primary, ReducedJD minimum,
            std::optional<Moments> eclipse, std::vector<Moments> runs = {}) {
    PlanRow r;
    r.star = star;
    r.primary = primary;
    r.minimum = minimum;
    r.eclipse = eclipse;
    r.night.runs = std::move(runs);
    r.night.altitude = {{100.25, 10}, {100.5, 60}, {100.75, 30}};
    r.details = {star + " minimum"};
    r.cells = {star};
    return r;
}

TEST(PlanPage, ABarSpansItsContactsOnTheAxisAndIsSolidWhereARunHoldsIt) {
    // The axis is 12 h over 805 units from x = 180: an eclipse from 20:24 to
    // 22:48 UT (fractions 0.2 to 0.4) from 341 to 502, a run from 21:36
    // (0.3, x = 421.5) on makes its last 80.5 units solid.
    const std::string html = planPageHtml(
        pageOf({row("RZ Cas", true, 100.35, Moments{100.35, 100.45}, {{100.40, 100.70}})}));
    // 100.35 .. 100.45 is 0.2 .. 0.4 of the axis 100.25 .. 100.75.
    EXPECT_NE(html.find("<rect class=\"hatched\" x=\"341\" y=\"17\" width=\"161\""),
              std::string::npos);
    EXPECT_NE(html.find("<rect class=\"observable\" x=\"421.5\" y=\"17\" width=\"80.5\""),
              std::string::npos);
    EXPECT_NE(html.find("<rect class=\"eclipse\" x=\"341\" y=\"17\" width=\"161\" height=\"12\" "
                        "data-from=\"0.20000\" data-to=\"0.40000\""),
              std::string::npos);
    EXPECT_EQ(occurrences(html, "class=\"observable\""), 1u);
}

TEST(PlanPage, AnEclipseBeyondTheAxisIsCutAtItsEdgesAndOneWithoutDurationHasNoBar) {
    const std::string html =
        planPageHtml(pageOf({row("Early", true, 100.26, Moments{100.20, 100.30}),
                             row("W UMa", false, 100.5, std::nullopt)}));
    // From before sunset to 0.1 of the axis: 180 to 260.5.
    EXPECT_NE(html.find("<rect class=\"eclipse\" x=\"180\" y=\"17\" width=\"80.5\""),
              std::string::npos);
    EXPECT_EQ(occurrences(html, "<rect class=\"eclipse\""), 1u);
    EXPECT_EQ(occurrences(html, "<g class=\"minimum "), 2u);
}

TEST(PlanPage, PrimaryAndSecondaryDifferInShapeNotOnlyInColour) {
    const std::string html = planPageHtml(
        pageOf({row("A", true, 100.4, std::nullopt), row("B", false, 100.6, std::nullopt)}));
    // The primary: a solid tick the row's height with a filled triangle;
    // the secondary: a dashed, shorter tick with an open circle; each
    // labelled P or S.
    const std::size_t a = html.find("<g class=\"minimum primary\""),
                      b = html.find("<g class=\"minimum secondary\"");
    ASSERT_NE(a, std::string::npos);
    ASSERT_NE(b, std::string::npos);
    const std::string primary = html.substr(a, b - a),
                      secondary = html.substr(b, html.find("</g>", b) - b);
    EXPECT_NE(primary.find("<line class=\"tick\""), std::string::npos);
    EXPECT_NE(primary.find("<path class=\"mark\""), std::string::npos);
    EXPECT_NE(primary.find(">P primary "), std::string::npos);
    EXPECT_NE(secondary.find("<line class=\"tick dashed\""), std::string::npos);
    EXPECT_NE(secondary.find("<circle class=\"mark open\""), std::string::npos);
    EXPECT_NE(secondary.find(">S secondary "), std::string::npos);
    // Each links to its row of the table, which has the id.
    EXPECT_NE(primary.find("<a href=\"#n1-r1\">"), std::string::npos);
    EXPECT_NE(html.find("<tr id=\"n1-r2\" class=\"secondary\""), std::string::npos);
}

TEST(PlanPage, TheAxisShowsWholeHoursOfTheZoneWithUtBeneath) {
    // A zone 5 h 30 min ahead: its whole hours fall on the half hours of UT;
    // 18h to 6h UT is 23:30 to 11:30 zone time, so its first hour is 00:00
    // (18:30 UT) and its last 11:00 (05:30 UT).
    const std::string html = planPageHtml(pageOf({}, 330));
    const std::size_t first = html.find("class=\"axis\""), ut = html.find("class=\"axis-ut\"");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(html.substr(html.find('>', first) + 1, 5), "00:00");
    EXPECT_EQ(html.substr(html.find('>', ut) + 1, 5), "18:30");
    EXPECT_EQ(occurrences(html, "class=\"axis\""), 12u);
    // x of 18:30 UT: 1/24 of the axis in.
    EXPECT_NE(html.find("<line class=\"hour\" x1=\"213.5\" y1=\"44\" x2=\"213.5\""),
              std::string::npos);
    EXPECT_NE(html.find("no observable minima"), std::string::npos);
}

TEST(PlanPage, TheHourOfTheChangeToWinterTimeShowsTwiceOnTheAxis) {
    // Two hours ahead until 01:00 UT (ReducedJD 100.541667), one after: the
    // ticks stay on the whole hours of UT from 18:00 (20:00 zone time) on,
    // and 00:00 and 01:00 UT are both 02:00 (zone time on the row at y 17).
    PlanPage page = pageOf({});
    page.offset = [](ReducedJD t) { return t < 100.5 + 1.0 / 24.0 - 1e-9 ? 120 : 60; };
    const std::string html = planPageHtml(page);
    EXPECT_EQ(occurrences(html, "class=\"axis\""), 13u);
    EXPECT_EQ(occurrences(html, "y=\"17\" text-anchor=\"middle\">02:00</text>"), 2u);
    EXPECT_EQ(occurrences(html, "y=\"17\" text-anchor=\"middle\">20:00</text>"), 1u);
    EXPECT_EQ(occurrences(html, "y=\"17\" text-anchor=\"middle\">07:00</text>"), 1u);
}

TEST(PlanPage, TextThatWouldBreakTheMarkupIsEscapedEverywhere) {
    PlanRow r = row("A<&\"B'", true, 100.5, std::nullopt);
    r.data = {{"star", "A<&\"B'"}};
    PlanPage page = pageOf({r});
    page.title = "Site <x> & \"y\"";
    for (const std::string& doc : {planPageHtml(page), planPictureSvg(page)}) {
        EXPECT_EQ(doc.find("A<&"), std::string::npos);
        EXPECT_EQ(doc.find("<x>"), std::string::npos);
        EXPECT_NE(doc.find("A&lt;&amp;&quot;B&#39;"), std::string::npos);
    }
}

TEST(PlanPage, ThePictureStacksTheNightsInOneStandaloneSvg) {
    PlanPage page = pageOf({row("A", true, 100.4, Moments{100.35, 100.45})});
    page.nights.push_back(page.nights.front());
    const std::string svg = planPictureSvg(page);
    EXPECT_EQ(
        svg.rfind(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\"",
            0),
        0u);
    EXPECT_EQ(occurrences(svg, "<svg "), 1u);
    // Two nights of one row each: (30 + 44 + 56 + 6 + 46 + 6) twice.
    EXPECT_NE(svg.find("viewBox=\"0 0 1000 376\""), std::string::npos);
    EXPECT_EQ(occurrences(svg, "<rect class=\"eclipse\""), 2u);
    EXPECT_NE(svg.find("<pattern id=\"n2-hatch\""), std::string::npos);
    // No links to a table it does not have, no script.
    EXPECT_EQ(svg.find("<a "), std::string::npos);
    EXPECT_EQ(svg.find("<script"), std::string::npos);
}

}  // namespace
}  // namespace nocta
