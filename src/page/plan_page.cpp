/*
 * Writes a plan's nights as SVG charts, either within an HTML page with tables or stacked in one
 * standalone picture. Both ways go through nightSvg, which draws the sky, hours and Moon and then
 * calls minimumRow for each minimum; they differ in links, in colours and in what surrounds the
 * chart. Element ids tie the parts together: night n1 owns n1-hatch, n1-row, n1-floor and the
 * curves n1-s1 onward, and chart row n1-r2-c links to table row n1-r2. The HTML page is the
 * opening, the night sections in order, then the closing, and the pieces are only valid joined in
 * that order.
 */
#include "page/plan_page.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "page/svg_text.hpp"

namespace nocta {

namespace {

// The chart's rows, user units: the time axis, the Moon's strip, a row per
// minimum.
constexpr double kAxisHeight = 44, kMoonHeight = 56, kRowHeight = 46, kGap = 6;
constexpr double kPlotWidth = kPlotRight - kPlotLeft;

// Moments outside the axis land on the plot's edge, so a bar reaching past sunset or sunrise is
// cut there and one wholly outside shrinks to zero width.
double xAt(const Moments& axis, ReducedJD t) {
    return kPlotLeft + std::clamp(axisFraction(axis, t), 0.0, 1.0) * kPlotWidth;
}

// "21:05": hours and minutes of a count of minutes, rounded, within the day.
std::string clockText(double minutes) {
    // The remainder of a negative number is negative in C++, hence the added day and second
    // remainder: -30 minutes becomes 1410, or 23:30. Rounding comes first, so 1439.6 gives 00:00
    // and never 24:00.
    const long m = ((std::lround(minutes) % 1440) + 1440) % 1440;
    char text[8];
    std::snprintf(text, sizeof text, "%02ld:%02ld", m / 60, m % 60);
    return text;
}

// Minutes of UT since 0h UT of ReducedJD 0.5 (days there end in .5).
double utMinutes(ReducedJD t) {
    // The count keeps its whole days, which clockText removes: a moment ending in .75 is a quarter
    // day past 0h UT, so 360 minutes, 06:00.
    return (t - 0.5) * 1440.0;
}

std::string zoneClock(const PlanPage& page, ReducedJD t) {
    // The offset is asked for at the moment itself, so labels on either side of a daylight saving
    // change each show their own clock.
    return clockText(utMinutes(t) + page.offset(t));
}

// The whole zone hours of the axis, as moments.
std::vector<ReducedJD> zoneHours(const PlanPage& page, const Moments& axis) {
    // The first whole hour of the zone, then every hour of UT: a change of
    // the offset by whole hours (daylight saving) keeps them whole hours,
    // and its hour shows twice in autumn and not at all in spring.
    const double first = std::ceil((utMinutes(axis.from) + page.offset(axis.from)) / 60.0 - 1e-9);
    std::vector<ReducedJD> out;
    // An axis from 17:20 UT at offset +60 starts at 18:20 zone time, so the first hour is 19:00,
    // which is turned back to 18:00 UT here. The 1e-9 above keeps an axis starting on a whole hour
    // from losing it to rounding, and the one here does the same for its end.
    for (ReducedJD t = (first * 60.0 - page.offset(axis.from)) / 1440.0 + 0.5; t <= axis.to + 1e-9;
         t += 1.0 / 24.0)
        out.push_back(t);
    return out;
}

// An altitude of 0..90 degrees as a height within a band from top to bottom.
double yOfAltitude(double altitude, double top, double bottom) {
    // SVG's y grows downward, so the altitude is taken off the bottom. In a row's band from 3 to
    // 43, 45 degrees lies at 43 - 0.5 * 40 = 23.
    return bottom - std::clamp(altitude, 0.0, 90.0) / 90.0 * (bottom - top);
}

// The path of an altitude curve, only where the body is up: broken where
// it is below the horizon; empty when it never is.
std::string curvePath(const Moments& axis, const std::vector<AltitudePoint>& points, double top,
                      double bottom) {
    std::string d;
    bool drawing = false;
    for (const AltitudePoint& p : points) {
        // No crossing of the horizon is worked out: the curve stops at the last sample up and
        // starts again with a new moveto at the next one.
        if (p.altitude < 0) {
            drawing = false;
            continue;
        }
        d += drawing ? " " : "M";  // pairs after a moveto are lines
        d += svgWhole(xAt(axis, p.t)) + " " + svgWhole(yOfAltitude(p.altitude, top, bottom));
        drawing = true;
    }
    return d;
}

// A star's curve and the minimum altitude within a row, from its top.
constexpr double kCurveTop = 3, kCurveBottom = kRowHeight - 3;

// The shading of the twilights behind the chart: each darker band inside
// the lighter one.
void twilights(std::string& out, const PlanSky& sky, double top, double bottom) {
    // Later rectangles cover earlier ones, so the order must go from light to dark. The whole plot
    // gets the civil shade first; between the passages of -6 degrees it is already nautical
    // twilight, which is why each band carries the class of the next darker sky. A passage that
    // does not occur leaves the lighter shade in place.
    svgRect(out, "sky-civil", kPlotLeft, top, kPlotWidth, bottom - top);
    const std::pair<const std::optional<Moments>*, const char*> bands[] = {
        {&sky.civil, "sky-nautical"},
        {&sky.nautical, "sky-astronomical"},
        {&sky.astronomical, "sky-dark"}};
    for (const auto& [band, cls] : bands)
        if (*band) {
            const double x0 = xAt(sky.axis, (*band)->from), x1 = xAt(sky.axis, (*band)->to);
            svgRect(out, cls, x0, top, x1 - x0, bottom - top);
        }
}

// Must agree with the layout in nightSvg, since the picture stacks nights by this height. Three
// rows give 44 + 56 + 6 + 138 + 6 = 250. A night without rows counts one, 158 in all, to leave
// room for its message.
double chartHeight(const PlanNightSection& night) {
    return kAxisHeight + kMoonHeight + kGap +
           kRowHeight * static_cast<double>(std::max<std::size_t>(night.rows.size(), 1)) + kGap;
}

void minimumRow(std::string& out, const PlanPage& page, const PlanNightSection& night,
                const PlanRow& row, const std::string& id, const std::string& curve, double rowTop,
                bool linked) {
    // The parameter id is the table row's, such as n1-r2; the part before the hyphen, n1, finds
    // the shapes nightSvg defined once for the night. The group adds -c because the table row in
    // the same page already has the plain id. Only a linked row takes the keyboard focus and an
    // anchor.
    const Moments& axis = night.sky.axis;
    // The row's own coordinates, from its top.
    constexpr double top = 0, bottom = kRowHeight;
    out += "<g class=\"minimum " + std::string(row.primary ? "primary" : "secondary") + "\" id=\"" +
           id + "-c\" transform=\"translate(0 " + svgNumber(rowTop) + ")\"";
    out += linked ? " tabindex=\"0\">" : ">";
    std::string details;
    // The lines are joined with newlines and become the group's title, which browsers show as a
    // tooltip.
    for (const std::string& line : row.details) details += (details.empty() ? "" : "\n") + line;
    out += "<title>" + escapedXml(details) + "</title>";
    if (linked) out += "<a href=\"#" + id + "\">";
    out += "<use class=\"row\" href=\"#" + id.substr(0, id.find('-')) + "-row\"/>";
    svgText(out, "name", 8, top + 19, row.variable.empty() ? row.star : row.star + " " + row.variable);
    // With the magnitudes the kind is its letter alone, for room.
    svgText(out, "kind", 8, top + 37,
            row.about.empty() ? std::string(row.primary ? "P primary " : "S secondary ") +
                                    zoneClock(page, row.minimum)
                              : std::string(row.primary ? "P " : "S ") +
                                    zoneClock(page, row.minimum) + " " + row.about);
    // The star's altitude over the row and the minimum altitude, drawn once
    // a night for each star.
    // (The uses carry the classes: what they draw inherits their style.)
    out += "<use class=\"star\" href=\"#" + curve + "\"/><use class=\"floor\" href=\"#" +
           id.substr(0, id.find('-')) + "-floor\"/>";
    // Centres the bar in the row: 46 / 2 - 6 = 17, so it spans 17 to 29 around the middle at 23.
    const double barY = top + kRowHeight / 2 - 6, barH = 12;
    // The order matters: hatching for the whole eclipse, solid bars over the parts that can be
    // observed, then the outline on top so that it stays visible.
    if (row.eclipse) {
        const double x0 = xAt(axis, row.eclipse->from), x1 = xAt(axis, row.eclipse->to);
        svgRect(out, "hatched", x0, barY, x1 - x0, barH,
                " fill=\"url(#" + id.substr(0, id.find('-')) + "-hatch)\"");
        // Each run is cut to the eclipse: a run from 20:00 to 23:00 and an eclipse from 22:00 to
        // 02:00 leave 22:00 to 23:00. Spans that only touch or lie apart draw nothing.
        for (const Moments& run : row.night.runs) {
            const ReducedJD from = std::max(run.from, row.eclipse->from),
                            to = std::min(run.to, row.eclipse->to);
            if (from < to)
                svgRect(out, "observable", xAt(axis, from), barY, xAt(axis, to) - xAt(axis, from),
                        barH);
        }
        // Unlike the drawn edges, these fractions are not held to 0..1. On an axis from 18:00 to
        // 06:00 an eclipse starting at 15:00 has data-from -0.25, so its true extent can still be
        // read.
        svgRect(out, "eclipse", x0, barY, x1 - x0, barH,
                " data-from=\"" + svgNumber(axisFraction(axis, row.eclipse->from), 5) +
                    "\" data-to=\"" + svgNumber(axisFraction(axis, row.eclipse->to), 5) + "\"");
    }
    // The shape alone tells the kind: a filled triangle pointing down and a solid line for a
    // primary, an open circle and a shorter dashed line for a secondary. A minimum outside the
    // axis is marked at its edge.
    const double x = xAt(axis, row.minimum);
    if (row.primary) {
        svgLine(out, "tick", x, top + 2, x, bottom - 2);
        out += "<path class=\"mark\" d=\"M" + svgNumber(x - 6) + " " + svgNumber(top + 2) + " L" +
               svgNumber(x + 6) + " " + svgNumber(top + 2) + " L" + svgNumber(x) + " " +
               svgNumber(top + 11) + " Z\"/>";
    } else {
        svgLine(out, "tick dashed", x, top + 8, x, bottom - 8);
        out += "<circle class=\"mark open\" cx=\"" + svgNumber(x) + "\" cy=\"" +
               svgNumber(top + 7) + "\" r=\"4.5\"/>";
    }
    if (linked) out += "</a>";
    out += "</g>";
}

// One night's chart; id names it (the hatch pattern, the rows).
void nightSvg(std::string& out, const PlanPage& page, const PlanNightSection& night,
              const std::string& id, bool linked, double yOffset) {
    // Several nights share one document and therefore one set of ids, so id must differ for each
    // night; otherwise a row would use another night's shapes.
    const Moments& axis = night.sky.axis;
    const double height = chartHeight(night);
    out += "<g transform=\"translate(0 " + svgNumber(yOffset) + ")\">";
    out += "<defs><pattern id=\"" + id +
           "-hatch\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
           "patternTransform=\"rotate(45)\"><rect class=\"hatch-ground\" width=\"6\" height=\"6\"/>"
           "<line class=\"hatch-line\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\"/></pattern>";
    // A row's ground, for the hover's shade.
    out += "<rect id=\"" + id + "-row\" width=\"" + svgNumber(kChartWidth) + "\" height=\"" +
           svgNumber(kRowHeight) + "\"/>";
    // Uses the same band as the star curves, so that a curve crosses this line where the star
    // passes the minimum altitude.
    const double floorY = yOfAltitude(page.minAltitude, kCurveTop, kCurveBottom);
    out += "<line id=\"" + id + "-floor\" x1=\"" + svgNumber(kPlotLeft) + "\" x2=\"" +
           svgNumber(kPlotRight) + "\" y1=\"" + svgNumber(floorY) + "\" y2=\"" + svgNumber(floorY) +
           "\"/>";
    // Each star's curve once: the rows of one star in a night share it.
    std::vector<std::string> curves, names;
    // curves has an entry for each row, names one for each different star. Rows of stars A, B, A
    // give the curves s1, s2, s1 but only two paths. The path comes from the star's first row, so
    // all its rows in a night must carry the same altitudes.
    for (const PlanRow& row : night.rows) {
        const auto seen = std::find(names.begin(), names.end(), row.star);
        const std::string curve = id + "-s" + std::to_string(seen - names.begin() + 1);
        curves.push_back(curve);
        if (seen != names.end()) continue;
        names.push_back(row.star);
        out += "<path id=\"" + curve + "\" d=\"" +
               curvePath(axis, row.night.altitude, kCurveTop, kCurveBottom) + "\"/>";
    }
    out += "</defs>";
    // Drawn before everything else visible, since SVG paints in document order. It begins below
    // the axis labels, which keep the plain ground.
    twilights(out, night.sky, kAxisHeight, height);
    // Hour lines and labels: zone time, UT beneath.
    svgText(out, "axis-name", 8, 17, page.zone);
    svgText(out, "axis-name", 8, 36, "UT");
    // Both labels of a line come from the same moment. In a zone with a half-hour offset the zone
    // label is a whole hour while the UT label reads half past.
    for (ReducedJD t : zoneHours(page, axis)) {
        const double x = xAt(axis, t);
        svgLine(out, "hour", x, kAxisHeight, x, height);
        svgText(out, "axis", x, 17, zoneClock(page, t), "middle");
        svgText(out, "axis-ut", x, 36, clockText(utMinutes(t)), "middle");
    }
    // The Moon.
    const double moonTop = kAxisHeight + 4, moonBottom = kAxisHeight + kMoonHeight;
    svgText(out, "name", 8, moonTop + 18,
            "Moon " + svgNumber(night.sky.moonIllumination * 100, 0) + "% lit");
    // Rise is named before set whatever their order in the night, for instance "rises 22:10, sets
    // 04:30".
    std::string events;
    if (night.sky.moonrise) events += "rises " + zoneClock(page, *night.sky.moonrise);
    if (night.sky.moonset)
        events +=
            std::string(events.empty() ? "" : ", ") + "sets " + zoneClock(page, *night.sky.moonset);
    svgText(out, "kind", 8, moonTop + 36, events.empty() ? "no rise or set in the dark" : events);
    // The path is empty when no sample finds the Moon up, and then no element is written.
    if (const std::string d = curvePath(axis, night.sky.moon, moonTop, moonBottom); !d.empty())
        out += "<path class=\"moon\" d=\"" + d + "\"/>";
    // Events off the axis are skipped, because xAt would move them to the plot's edge and show a
    // false time there.
    for (const auto& [t, label] :
         {std::pair{night.sky.moonrise, "rise"}, std::pair{night.sky.moonset, "set"}})
        if (t && *t >= axis.from && *t <= axis.to) {
            const double x = xAt(axis, *t);
            out += "<line class=\"moon-event\" x1=\"" + svgNumber(x) + "\" x2=\"" + svgNumber(x) +
                   "\" y1=\"" + svgNumber(moonTop) + "\" y2=\"" + svgNumber(moonBottom) +
                   "\"><title>Moon " + label + " " + zoneClock(page, *t) + "</title></line>";
        }
    double top = kAxisHeight + kMoonHeight + kGap;
    if (night.rows.empty()) svgText(out, "kind", kPlotLeft + 8, top + 28, "no observable minima");
    // The row number counts from 1 and must match the numbering in planNightSection, or the links
    // would lead to the wrong table row. curves runs parallel to the rows.
    for (std::size_t k = 0; k < night.rows.size(); ++k, top += kRowHeight)
        minimumRow(out, page, night, night.rows[k], id + "-r" + std::to_string(k + 1), curves[k],
                   top, linked);
    out += "</g>";
}

// Only values are escaped. Names go in as they are, so they must already be fit for an XML
// attribute name.
std::string dataAttributes(const std::vector<std::pair<std::string, std::string>>& data) {
    std::string out;
    for (const auto& [name, value] : data)
        out += " data-" + name + "=\"" + escapedXml(value) + "\"";
    return out;
}

// The extra attributes are appended unescaped and must begin with a space, as those from
// dataAttributes do.
std::string svgOpen(double height, const std::string& label, const std::string& attributes = {}) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" class=\"chart\" viewBox=\"0 0 " +
           svgNumber(kChartWidth, 0) + " " + svgNumber(height, 0) +
           "\" role=\"img\" aria-label=\"" + escapedXml(label) + "\"" + attributes + ">";
}

// The colours and shapes of the charts and the page; the themes set the
// variables.
constexpr const char* kChartStyle =
    ".chart{font-family:sans-serif;font-size:13px}"
    ".chart .sky-civil{fill:var(--civil)}.chart .sky-nautical{fill:var(--nautical)}"
    ".chart .sky-astronomical{fill:var(--astronomical)}.chart .sky-dark{fill:var(--dark)}"
    ".chart .row{fill:transparent}.chart .minimum:hover .row,.chart .minimum:focus "
    ".row{fill:var(--hover)}"
    ".chart text{fill:var(--ink)}.chart .axis-ut,.chart .kind{fill:var(--faint);font-size:11px}"
    ".chart .axis-name{font-size:11px;font-weight:bold;fill:var(--faint)}.chart "
    ".name{font-weight:bold}"
    ".chart .hour{stroke:var(--grid);stroke-width:0.6}"
    ".chart .moon{fill:none;stroke:var(--moon);stroke-width:1.5;stroke-dasharray:4 3}"
    ".chart .moon-event{stroke:var(--moon);stroke-width:1}"
    ".chart .star{fill:none;stroke:var(--curve);stroke-width:1}"
    ".chart .floor{stroke:var(--grid);stroke-width:0.6;stroke-dasharray:2 3}"
    ".chart .eclipse{fill:none;stroke:var(--ink);stroke-width:1}"
    ".chart .observable{fill:var(--bar)}"
    ".chart .hatch-ground{fill:transparent}.chart .hatch-line{stroke:var(--bar);stroke-width:2}"
    ".chart .tick{stroke:var(--ink);stroke-width:2}.chart .tick.dashed{stroke-dasharray:3 2}"
    ".chart .mark{fill:var(--ink);stroke:var(--ink)}.chart "
    ".mark.open{fill:var(--ground);stroke-width:1.5}";

// The themes define the same set of variables, so one added to a style needs a value in each. Keep
// the form "--name:value;" without spaces, because withColours searches this text for it. Some
// values are split across literals, which join with nothing between them.
constexpr const char* kLightColours =
    "--ground:#ffffff;--ink:#111111;--faint:#555555;--grid:#8a8a8a;--civil:#e9eef7;--nautical:#"
    "c9d4ea;"
    "--astronomical:#a9b8d8;--dark:#8799c2;--moon:#8a6d00;--curve:#1d3d7a;--bar:#b3261e;--hover:#"
    "ffffff55;"
    "--link:#1d3d7a";
constexpr const char* kDarkColours =
    "--ground:#101318;--ink:#e6e6e6;--faint:#a0a6b0;--grid:#5c6470;--civil:#2c3442;--nautical:#"
    "222938;"
    "--astronomical:#181d29;--dark:#0c0f17;--moon:#d6b84a;--curve:#8fb3ff;--bar:#ff7a66;--hover:#"
    "ffffff22;"
    "--link:#8fb3ff";
constexpr const char* kNightColours =
    "--ground:#000000;--ink:#d01010;--faint:#8a0a0a;--grid:#4a0606;--civil:#1c0404;--nautical:#"
    "140202;"
    "--astronomical:#0c0101;--dark:#000000;--moon:#901010;--curve:#b00c0c;--bar:#ff2020;--hover:#"
    "30000088;"
    "--link:#ff3030";

// The first five columns are aligned left by position, so the order of the page's columns matters
// here. The tr:target rule shades the table row reached from a chart's link. On narrow screens the
// chart keeps 720 pixels and scrolls instead of shrinking, except in print.
constexpr const char* kPageStyle =
    "html{background:var(--ground);color:var(--ink)}"
    "body{font-family:sans-serif;margin:0 auto;padding:0.5em "
    "1em;max-width:70em;background:var(--ground)}"
    "h1{font-size:1.4em;margin:0.3em 0}h2{font-size:1.15em;margin:1em 0 0.2em}"
    "p{margin:0.2em 0}.about{color:var(--faint)}a{color:var(--link)}"
    ".scroll{overflow-x:auto;-webkit-overflow-scrolling:touch}"
    ".scroll svg{display:block;width:100%;min-width:720px;height:auto}"
    "table{border-collapse:collapse;margin:0.6em 0 1em;font-size:0.85em;white-space:nowrap}"
    "th,td{border-bottom:1px solid var(--grid);padding:0.2em 0.6em;text-align:right}"
    "th:nth-child(-n+5),td:nth-child(-n+5){text-align:left}"
    "tr:target{background:var(--nautical)}"
    "#theme{float:right;font:inherit;color:var(--ink);background:var(--ground);border:1px solid "
    "var(--ink);"
    "border-radius:0.3em;padding:0.3em 0.8em;margin:0.3em 0}"
    "@media print{#theme{display:none}section.night{break-after:page}.scroll svg{min-width:0}"
    "table{font-size:0.7em}}";

// A style with each var(--name) replaced by the colour a theme gives it, for
// a picture standing alone: renderers of SVG files know no variables.
std::string withColours(std::string style, std::string_view colours) {
    // For var(--ink) the name becomes "--ink:", and the text from there to the semicolon, #111111
    // in the light theme, takes its place. The colon keeps a name from matching a longer one.
    // Every variable used in the style must be defined in colours, with a closing semicolon. The
    // search resumes at the replaced text, which holds no variable itself, so the loop ends.
    for (std::size_t at = style.find("var(--"); at != std::string::npos;
         at = style.find("var(--", at)) {
        const std::size_t end = style.find(')', at);
        const std::string name = style.substr(at + 4, end - at - 4) + ":";
        const std::size_t from = colours.find(name) + name.size();
        const std::string value(colours.substr(from, colours.find(';', from) - from));
        style.replace(at, end + 1 - at, value);
    }
    return style;
}

}  // namespace

// Gives 0 at the start of the axis and 1 at its end, and goes beyond both for moments outside it;
// callers that draw must clamp. The axis must not be empty, as its length is the divisor.
double axisFraction(const Moments& axis, ReducedJD t) {
    return (t - axis.from) / (axis.to - axis.from);
}

std::string planPageOpening(const PlanPage& page) {
    std::string out;
    out.reserve(65536);
    out +=
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
        "<meta charset=\"utf-8\"/>\n<meta name=\"viewport\" content=\"width=device-width, "
        "initial-scale=1\"/>\n"
        "<meta name=\"color-scheme\" content=\"light dark\"/>\n<title>" +
        escapedXml(page.title) + "</title>\n<style>\n";
    // The order of the rules decides the colours. The browser's preference replaces the light
    // default; a data-theme attribute outranks both by being more specific; the print rule is as
    // specific as those and wins by coming last, so paper gets light colours even in night vision.
    out += std::string(":root{") + kLightColours + "}\n@media (prefers-color-scheme: dark){:root{" +
           kDarkColours + "}}\n:root[data-theme=\"day\"]{" + kLightColours +
           "}\n:root[data-theme=\"night\"]{" + kNightColours +
           "}\n@media print{:root,:root[data-theme]{" + kLightColours + "}}\n" + kPageStyle + "\n" +
           kChartStyle + "\n</style>\n</head>\n<body>\n";
    // The script in planPageClosing looks this button up by its id and reveals it.
    out +=
        "<button id=\"theme\" type=\"button\" hidden=\"hidden\" aria-pressed=\"false\">Night "
        "vision</button>\n";
    out += "<h1>" + escapedXml(page.title) + "</h1>\n";
    for (const std::string& line : page.heading)
        out += "<p class=\"about\">" + escapedXml(line) + "</p>\n";
    return out;
}

// n counts from 0 and the ids from 1, so the first section is n1. Each section of a page needs its
// own n, which also names the shapes and rows of its chart.
std::string planNightSection(const PlanPage& page, const PlanNightSection& night, std::size_t n) {
    std::string out;
    const std::string id = "n" + std::to_string(n + 1);
    out +=
        "<section class=\"night\" id=\"" + id + "\">\n<h2>" + escapedXml(night.title) + "</h2>\n";
    if (!night.about.empty()) out += "<p class=\"about\">" + escapedXml(night.about) + "</p>\n";
    out += "<div class=\"scroll\">" +
           svgOpen(chartHeight(night), night.title, dataAttributes(night.data));
    nightSvg(out, page, night, id, true, 0);
    out += "</svg></div>\n<div class=\"scroll\"><table>\n<thead><tr>";
    for (const std::string& c : page.columns) out += "<th>" + escapedXml(c) + "</th>";
    out += "</tr></thead>\n<tbody>\n";
    // These are the ids the chart's anchors point to: the second row of the first night is n1-r2
    // in both places.
    for (std::size_t k = 0; k < night.rows.size(); ++k) {
        const PlanRow& row = night.rows[k];
        out += "<tr id=\"" + id + "-r" + std::to_string(k + 1) + "\" class=\"" +
               (row.primary ? "primary" : "secondary") + "\"";
        out += dataAttributes(row.data) + ">";
        for (const std::string& cell : row.cells) out += "<td>" + escapedXml(cell) + "</td>";
        out += "</tr>\n";
    }
    out += "</tbody></table></div>\n</section>\n";
    return out;
}

// The script stands at the end of the body so that the button already exists when it runs. Access
// to localStorage can throw where the browser blocks it, so both uses are caught and the toggle
// still works for the visit. Switching night vision off removes the attribute, which hands the
// choice back to the browser's preference.
std::string planPageClosing() {
    std::string out;
    // The theme toggle: remembered by the browser, hidden without script.
    out +=
        "<script>\n(function(){var "
        "b=document.getElementById('theme'),r=document.documentElement,k='nocta-theme';"
        "function set(v){if(v){r.setAttribute('data-theme',v)}else{r.removeAttribute('data-theme')}"
        "b.setAttribute('aria-pressed',v==='night'?'true':'false');"
        "b.textContent=v==='night'?'Normal colours':'Night vision'}"
        "try{set(localStorage.getItem(k))}catch(e){}"
        "b.hidden=false;b.onclick=function(){var "
        "v=r.getAttribute('data-theme')==='night'?'':'night';set(v);"
        "try{localStorage.setItem(k,v)}catch(e){}}})();\n</script>\n</body>\n</html>\n";
    return out;
}

std::string planPageHtml(const PlanPage& page) {
    std::string out = planPageOpening(page);
    for (std::size_t n = 0; n < page.nights.size(); ++n)
        out += planNightSection(page, page.nights[n], n);
    return out + planPageClosing();
}

// The height is summed before anything is written because the opening tag needs it. Two nights of
// three rows each take 2 * (30 + 250) = 560 units.
std::string planPictureSvg(const PlanPage& page) {
    constexpr double kTitle = 30;
    double height = 0;
    for (const PlanNightSection& night : page.nights) height += kTitle + chartHeight(night);
    // Its own size, for viewers and renderers that want one.
    const std::string size =
        " width=\"" + svgNumber(kChartWidth, 0) + "\" height=\"" + svgNumber(height, 0) + "\"";
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + svgOpen(height, page.title, size);
    // The title class is added only here, as in the HTML page the headings stand outside the
    // chart.
    out += "<title>" + escapedXml(page.title) + "</title><style>" +
           withColours(std::string(kChartStyle) + ".chart .title{font-size:15px;font-weight:bold}",
                       kLightColours) +
           "</style>";
    // The chart style has no rule for this class, so the white comes from the fill attribute.
    svgRect(out, "ground", 0, 0, kChartWidth, height, " fill=\"#ffffff\"");
    double y = 0;
    for (std::size_t n = 0; n < page.nights.size(); ++n) {
        const PlanNightSection& night = page.nights[n];
        svgText(out, "title", 8, y + 21,
                night.title + (night.about.empty() ? "" : ": " + night.about));
        // Rows are not linked, since the picture has no tables to lead to. y must then advance by
        // the same amount that was summed for the height, or the last night would run past the
        // edge.
        nightSvg(out, page, night, "n" + std::to_string(n + 1), false, y + kTitle);
        y += kTitle + chartHeight(night);
    }
    out += "</svg>\n";
    return out;
}

}  // namespace nocta
