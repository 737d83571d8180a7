// The night plan as a page a browser opens from a file (HTML with inline
// SVG and CSS, nothing fetched) and as a picture of its own (SVG).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "page/plan_night.hpp"

namespace nocta {

// One observable minimum of the night.
struct PlanRow {
    std::string star;      // as the catalogue writes it
    std::string variable;  // its type of variable, "EA"; may be empty
    bool primary = true;
    // Its magnitudes or depth for the label, "6.18-7.72 V"; may be empty.
    std::string about;
    ReducedJD minimum = 0;
    std::optional<Moments> eclipse;  // first to last contact; none for a star without a half-width
    StarNight night;                 // its altitude and observing runs
    std::vector<std::string> details;  // what hovering or tapping on it tells, a line each
    std::vector<std::string> cells;    // its row of the table, under PlanPage::columns
    // Attributes data-NAME of its table row: the fields as the minima's
    // records write them, for programs reading the page.
    std::vector<std::pair<std::string, std::string>> data;
};

struct PlanNightSection {
    std::string title;  // the night's heading, "Night of 2027-01-12"
    std::string about;  // a line under it: dusk, dawn, the Moon
    // Attributes data-NAME of its chart, for programs reading the page.
    std::vector<std::pair<std::string, std::string>> data;
    PlanSky sky;
    std::vector<PlanRow> rows;  // sorted by the minimum's time
};

// Zone time less UT at a moment, minutes.
using ZoneOffsetMinutes = std::function<int(ReducedJD)>;

struct PlanPage {
    std::string title;                 // the document's title and heading
    std::vector<std::string> heading;  // lines under it: the site, the rule, the zone
    std::string zone;                  // the zone's short name on the axis
    ZoneOffsetMinutes offset;
    double minAltitude = 0;            // degrees, drawn on the star curves
    std::vector<std::string> columns;  // the table's header
    std::vector<PlanNightSection> nights;
};

// planPageHtml: the plan as one self-contained HTML document.
//
// Returned:
//   an HTML5 document that is also well-formed XML: per night a section
//   with its chart (inline SVG) and a table of the same rows; a night-vision
//   theme (red on black) toggled by a button and remembered by the browser,
//   the default following its colour scheme; without script the chart and
//   the table show all the same and the button stays hidden.
// Notes:
//   1. In the chart each minimum is a group of class "minimum" (and
//      "primary" or "secondary"): the star's altitude curve, its eclipse bar
//      of class "eclipse" (the part inside an observing run solid, class
//      "observable", the rest hatched), a tick at the minimum (a primary's
//      the row's full height with a filled triangle, a secondary's dashed
//      with an open circle).  Its <title> holds the details; the group
//      links to its row of the table, so a tap shows them there too.
//   2. Times run from left to right, sunset to sunrise, labelled in zone
//      time with UT beneath; twilights are shaded.
std::string planPageHtml(const PlanPage& page);

// The same page in three pieces, for writing it a night at a time: what
// comes before the first night (page.nights is not read), the section of
// night `index` (from 0), and what follows the last.
std::string planPageOpening(const PlanPage& page);
std::string planNightSection(const PlanPage& page, const PlanNightSection& night, std::size_t index);
std::string planPageClosing();

// planPictureSvg: the plan's charts alone, one night under the other, as a
// standalone SVG document with the page's light colours.
std::string planPictureSvg(const PlanPage& page);

// Where a moment lies on a chart's time axis, 0 (sunset) to 1 (sunrise).
double axisFraction(const Moments& axis, ReducedJD t);

// The chart's geometry (user units of its viewBox): the plot's left and
// right edges; a night chart is kChartWidth wide.
inline constexpr double kChartWidth = 1000, kPlotLeft = 180, kPlotRight = 985;

}  // namespace nocta
