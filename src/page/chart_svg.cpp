/*
 * Draws two SVG pictures on a black canvas: the altitudes of stars and Moon through one night with
 * the Sun's events, and the hours of stars over a year. Both public functions start a string with
 * open, append elements in painting order, so that later ones lie on top, and close the svg tag
 * themselves. Small helpers turn palette indices into attributes, and axis functions turn hours,
 * degrees or days into canvas units.
 */
#include "page/chart_svg.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "calendar/julian_date.hpp"
#include "calendar/angles.hpp"
#include "page/svg_text.hpp"
#include "platform/screen.hpp"

namespace nocta {

namespace {

// "#5555FF": a colour of the menu's palette.
std::string colour(int index) {
    // The caller must keep the index within kVgaPalette.
    const Rgb& c = kVgaPalette[static_cast<std::size_t>(index)];
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", c.r, c.g, c.b);
    return text;
}

// The colours the menu gives them: star k of a page is 9 + k.
constexpr int kFrame = 3, kMoon = 14, kDateText = 10, kGridText = 15;
// A full group of seven takes colours 9 to 15, so its sixth star shares 14 with the Moon and its
// seventh 15 with the grid labels.
int starColour(std::size_t k) {
    return 9 + static_cast<int>(k);
}

// The pictures' common frame: 1000 x 700 units on black, the plot from
// x 70 to 970.
constexpr double kWidth = 1000, kHeight = 700, kLeft = 70, kRight = 970;

// The leading space lets the result follow other attributes directly. Without fill="none" SVG
// would fill frames and curves with black.
std::string stroke(int index, double width, const char* dash = nullptr) {
    return " stroke=\"" + colour(index) + "\" stroke-width=\"" + svgNumber(width) + "\"" +
           (dash ? std::string(" stroke-dasharray=\"") + dash + "\"" : std::string()) +
           " fill=\"none\"";
}

std::string fill(int index) {
    return " fill=\"" + colour(index) + "\"";
}

// Text in a colour of the palette.
void colouredText(std::string& out, int index, double x, double y, std::string_view content,
                  const char* anchor = nullptr, double size = 0) {
    // The element is built apart so that the style can be slipped in before its x attribute.
    // svgText must write " x=\"" for this: if find failed, insert would throw.
    std::string t;
    svgText(t, "label", x, y, content, anchor);
    const std::string style =
        fill(index) + (size > 0 ? " font-size=\"" + svgNumber(size) + "\"" : std::string());
    t.insert(t.find(" x=\""), style);
    out += t;
}

std::string open(const std::string& title) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" "
        "viewBox=\"0 0 1000 700\" font-family=\"sans-serif\" font-size=\"14\">";
    // The title goes straight into markup here, so characters such as & and < have to be escaped.
    out += "<title>" + escapedXml(title) + "</title>";
    svgRect(out, "ground", 0, 0, kWidth, kHeight, " fill=\"#000000\"");
    colouredText(out, kGridText, 12, 26, title, nullptr, 18);
    return out;
}

// "07", as the menu's labels write an hour.
std::string twoDigits(int value) {
    char text[16];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

std::string trimmed(std::string_view text) {
    // For a blank text both searches find nothing, so testing a is enough.
    const std::size_t a = text.find_first_not_of(' '), b = text.find_last_not_of(' ');
    return a == std::string_view::npos ? std::string() : std::string(text.substr(a, b - a + 1));
}

// A polyline broken where a value is not shown.
struct Polyline {
    std::string d;
    // False before the first point and after a gap, so that the next point shown starts a new
    // piece with M.
    bool drawing = false;
    std::optional<std::pair<double, double>> last;
    void add(double x, double y, bool shown) {
        if (!shown) {
            drawing = false;
            return;
        }
        // SVG reads further coordinate pairs after an M as line ends, so the later points of a
        // piece need no letter of their own.
        d += (drawing ? " " : "M") + svgNumber(x) + " " + svgNumber(y);
        drawing = true;
        // A gap leaves this untouched, so it ends as the last point shown anywhere on the line.
        last = {x, y};
    }
    void write(std::string& out, const std::string& style) const {
        if (!d.empty()) out += "<path d=\"" + d + "\"" + style + "/>";
    }
};

// The night chart's plot: 10 degrees at y 600, 90 at 120.
constexpr double kPlotTop = 120, kPlotBottom = 600, kLowest = 10;
double yOfDegrees(double degrees) {
    // 50 degrees lies at 600 - 40 / 80 * 480 = 360. Nothing is clamped: lower altitudes fall below
    // y 600, and the callers leave them out.
    return kPlotBottom - (degrees - kLowest) / 80.0 * (kPlotBottom - kPlotTop);
}

// Hours run on past 24 here instead of wrapping. With start 18 and 12 hours, t = 24 is at x = 70 +
// 0.5 * 900 = 520; the length must not be zero.
struct NightAxis {
    double start, hours;  // UT after 0h of the date, and the window's length
    double x(double t) const { return kLeft + (t - start) / hours * (kRight - kLeft); }
    bool holds(double t) const { return t >= start && t <= start + hours; }
};

// A series of the window's steps at a moment, degrees, by linear
// interpolation between steps (step j at windowStepTime(j)).
double seriesAt(const NightWindow& w, const std::array<double, kMaxWindowSteps>& series, double t) {
    // The window must have at least one step, or the bounds of the clamp would cross.
    const int steps = windowSteps(w);
    const double p =
        std::clamp((t - w.startHour) * stepsPerHour(w) - 1.0, 0.0, static_cast<double>(steps - 1));
    // Step j is element j - 1, hence the - 1 in p. With 10 steps an hour, 0.25 hours after the
    // start gives p = 1.5, halfway between elements 1 and 2; times before the first step or past
    // the last take the end values.
    const auto i = static_cast<std::size_t>(std::floor(p));
    // At the last step i + 1 would run past the series, so j stays on i.
    const std::size_t j = std::min(i + 1, static_cast<std::size_t>(steps - 1));
    const double f = p - static_cast<double>(i);
    return ((1 - f) * series[i] + f * series[j]) * kDegreesPerRadian;
}

void moonDisc(std::string& out, double age, double cx, double cy, double r) {
    out += "<circle cx=\"" + svgNumber(cx) + "\" cy=\"" + svgNumber(cy) + "\" r=\"" + svgNumber(r) +
           "\"" + stroke(kFrame, 1) + "/>";
    const PhaseDisc disc = phaseDisc(age);
    const double c = std::cos(static_cast<double>(disc.angle));
    // The limb from the top to the bottom on the lit side, the terminator
    // back through x = r cos(angle) (its sign decides the side).
    const std::string top = svgNumber(cx) + " " + svgNumber(cy - r),
                      bottom = svgNumber(cx) + " " + svgNumber(cy + r);
    // Sweep 1 runs clockwise on the screen, so a waxing limb passes on the right. The terminator
    // passes on the right for c > 0 whichever limb is lit: c = 0.5 leaves a crescent when waxing
    // and a gibbous Moon when waning. At c = 0 its radius is 0, which SVG draws as a straight
    // line.
    const double limbSweep = disc.waxing ? 1 : 0, terminatorSweep = c > 0 ? 0 : 1;
    out += "<path d=\"M" + top + " A" + svgNumber(r) + " " + svgNumber(r) + " 0 0 " +
           svgNumber(limbSweep) + " " + bottom + " A" + svgNumber(std::abs(c) * r, 2) + " " +
           svgNumber(r) + " 0 0 " + svgNumber(terminatorSweep) + " " + top + " Z\"" + fill(kMoon) +
           "/>";
}

}  // namespace

std::string nightChartSvg(const NightChart& chart, const std::string& title) {
    std::string out = open(title);
    const NightWindow& w = chart.window;
    const NightAxis axis{static_cast<double>(w.startHour), 2.0 * w.halfWidth};
    const int steps = windowSteps(w);

    // The key: the names in their colours, as the menu's first text row.
    for (int k = 0; k < chart.stars; ++k) {
        // The seventh name starts at x = 70 + 6 * 120 = 790, left of the Moon's disc at 945.
        const double x = kLeft + 120.0 * k;
        const auto K = static_cast<std::size_t>(k);
        colouredText(out, starColour(K), x, 52, trimmed(chart.names[K]));
        svgLine(out, "key", x, 60, x + 40, 60, stroke(starColour(K), 3));
    }
    colouredText(out, kDateText, 12, 84, "JD " + svgNumber(chart.reportJD + kJulianDateOffset, 1));
    moonDisc(out, chart.moonAge, 945, 52, 24);
    colouredText(out, kMoon, 945, 96, "Moon " + svgNumber(chart.moonAge, 1) + " d", "middle", 12);

    // Frame, grids and their labels: UT above, zone time below.
    svgRect(out, "frame", kLeft - 5, kPlotTop - 8, kRight - kLeft + 10, kPlotBottom - kPlotTop + 16,
            stroke(kFrame, 1));
    for (int h = 0; h <= static_cast<int>(axis.hours); ++h) {
        const double x = axis.x(axis.start + h);
        svgLine(out, "hour", x, kPlotTop - 8, x, kPlotBottom + 8, stroke(kFrame, 0.7, "2 4"));
        // h counts hours from the window's start, not from 0h; chartHourLabels makes the two clock
        // hours of it.
        const ChartHour labels = chartHourLabels(chart, h);
        colouredText(out, kGridText, x, kPlotTop - 14, twoDigits(labels.ut), "middle", 12);
        colouredText(out, kGridText, x, kPlotBottom + 26, twoDigits(labels.zone), "middle", 12);
    }
    colouredText(out, kGridText, 12, kPlotTop - 14, "UT", nullptr, 12);
    colouredText(out, kGridText, 12, kPlotBottom + 26, "Zone", nullptr, 12);
    for (int a = 10; a <= 90; a += 10) {
        const double y = yOfDegrees(a);
        svgLine(out, "altitude", kLeft, y, kRight, y, stroke(kFrame, 0.7, "2 4"));
        // The 4 units lower the baseline so that the figure stands about centred on its line.
        colouredText(out, kGridText, kLeft - 10, y + 4, std::to_string(a), "end", 12);
    }

    // The Sun's lines: horizon, -6, -12, -18 degrees.
    const char* const levels[kSunAltitudes] = {"horizon", "-6\u00b0", "-12\u00b0", "-18\u00b0"};
    for (int i = 0; i < kSunAltitudes; ++i) {
        const std::optional<SunPassages>& passages =
            chart.sun.altitudes[static_cast<std::size_t>(i)].passages;
        // An evening event at exactly 0h UT stands for none at this level.
        if (!passages || passages->evening == 0.0) continue;
        for (double e : {passages->evening, passages->morning}) {
            // In a window from 20 to 32 a morning event at 4 becomes 28 and is drawn; without the
            // shift it would fall before the start.
            if (e < axis.start) e += 24.0;  // the next day's
            if (!axis.holds(e)) continue;
            const double x = axis.x(e);
            svgLine(out, "sun", x, kPlotTop - 8, x, kPlotBottom + 8, stroke(i + 1, 2));
            colouredText(out, i + 1, x + 3, kPlotBottom - 4, levels[i], nullptr, 11);
        }
    }

    // The stars: curves above 10 degrees, tenth-of-period and minimum marks.
    for (int k = 0; k < chart.stars; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const auto& series = chart.altitudes[K];
        const int c = starColour(K);
        Polyline line;
        for (int j = 1; j <= steps; ++j) {
            const double degrees = series[static_cast<std::size_t>(j - 1)] * kDegreesPerRadian;
            // Hidden steps are passed on too, because they break the line; leaving them out would
            // join the pieces across the gap.
            line.add(axis.x(windowStepTime(w, j)), yOfDegrees(degrees), degrees > kLowest);
        }
        line.write(out, stroke(c, 1.6));
        // The name follows the last point shown but starts no further right than x = 910. A star
        // that stays at or below 10 degrees has no such point and gets no name here.
        if (line.last)
            colouredText(out, c, std::min(line.last->first + 4, kRight - 60), line.last->second - 6,
                         trimmed(chart.names[K]), nullptr, 11);
        const auto& slots = chart.minima[K];
        // Slot 0 is the moment the tenths are counted from; without it the star gets neither
        // tenths nor minimum marks.
        if (!slots[0]) continue;
        // A tenth of a day is 2.4 hours, so a period of 0.5 days puts the marks 1.2 hours apart.
        const double tenth = 2.4 * chart.periods[K];  // hours
        // A step of zero or less would not carry the loop to the end of the window.
        if (tenth > 0) {
            // n may start negative: with slot 0 at 20.5, start 18 and tenth 1.2, ceil(-2.08) = -2
            // gives the first mark at 18.1. Multiplying n afresh keeps rounding errors from adding
            // up.
            for (double n = std::ceil((axis.start - *slots[0]) / tenth);
                 *slots[0] + n * tenth <= axis.start + axis.hours; n += 1) {
                const double t = *slots[0] + n * tenth, degrees = seriesAt(w, series, t);
                if (degrees <= kLowest || !axis.holds(t)) continue;
                const double x = axis.x(t), y = yOfDegrees(degrees);
                svgLine(out, "tenth", x, y - 4, x, y + 4, stroke(c, 1.6));
                out += "<circle cx=\"" + svgNumber(x) + "\" cy=\"" + svgNumber(y) + "\" r=\"1.3\"" +
                       fill(kMoon) + "/>";
            }
        }
        for (int m = 1; m < kMinimaSlots; ++m) {
            const std::optional<double>& t = slots[static_cast<std::size_t>(m)];
            if (!t || !axis.holds(*t)) continue;
            const double degrees = seriesAt(w, series, *t);
            if (degrees <= kLowest) continue;
            // The parity of the slot tells the type: even slots are primaries with a mark twice as
            // long. Slot 0 is left out by starting at 1.
            const bool primary = m % 2 == 0;
            const double x = axis.x(*t), y = yOfDegrees(degrees), half = primary ? 16 : 8;
            svgLine(out, primary ? "primary" : "secondary", x, y - half, x, y + half,
                    stroke(c, 2.5));
            colouredText(out, c, x, y - half - 3, primary ? "P" : "S", "middle", 11);
        }
    }

    // The Moon's altitude, as thick as the menu draws it.
    Polyline moon;
    for (int j = 1; j <= steps; ++j) {
        const double degrees =
            chart.moonAltitudes[static_cast<std::size_t>(j - 1)] * kDegreesPerRadian;
        // The Moon is still shown at exactly 10 degrees, where the star curves are already broken.
        moon.add(axis.x(windowStepTime(w, j)), yOfDegrees(degrees), degrees >= kLowest);
    }
    moon.write(out, stroke(kMoon, 3));
    out += "</svg>\n";
    return out;
}

std::string yearChartSvg(std::span<const CatalogueEntry> stars,
                         std::span<const YearVisibility> hours, const std::string& title) {
    std::string out = open(title);
    // This plot has its own height: 13 hours over 530 units, so 6.5 hours lies at y = 355.
    constexpr double top = 90, bottom = 620, most = 13;
    auto xOfDay = [](double day) { return kLeft + (kRight - kLeft) * day / 365.0; };
    auto yOfHours = [&](double h) {
        // The clamp keeps a curve inside the frame: more than 13 hours runs along its top edge.
        return bottom - std::clamp(h, 0.0, most) / most * (bottom - top);
    };
    for (std::size_t k = 0; k < stars.size(); ++k) {
        const double x = kLeft + 120.0 * static_cast<double>(k);
        colouredText(out, starColour(k), x, 52, trimmed(stars[k].name));
        svgLine(out, "key", x, 60, x + 40, 60, stroke(starColour(k), 3));
    }
    svgRect(out, "frame", kLeft, top, kRight - kLeft, bottom - top, stroke(kFrame, 1));
    for (int h = 0; h <= static_cast<int>(most); ++h) {
        const double y = yOfHours(h);
        // Lines at 0 and 13 would fall on the frame, so these two get a label alone.
        if (h > 0 && h < most)
            svgLine(out, "hour", kLeft, y, kRight, y, stroke(kFrame, 0.7, "2 4"));
        colouredText(out, kGridText, kLeft - 10, y + 4, std::to_string(h), "end", 12);
    }
    for (int m = 0; m < 12; ++m) {
        // The months are twelve equal strips of 75 units, with the label 37.5 units in, at the
        // middle.
        const double x = kLeft + (kRight - kLeft) * m / 12.0;
        if (m > 0) svgLine(out, "month", x, top, x, bottom, stroke(kFrame, 0.7, "2 4"));
        colouredText(out, kGridText, x + (kRight - kLeft) / 24.0, bottom + 22,
                     trimmed(kYearChartMonthLabels[static_cast<std::size_t>(m)]), "middle", 12);
    }
    colouredText(out, kGridText, 12, top - 10, "hours", nullptr, 12);
    // Stopping at the shorter of the two spans keeps hours[k] in range; a star without hours still
    // has its key.
    for (std::size_t k = 0; k < stars.size() && k < hours.size(); ++k) {
        Polyline line;
        // Days count from 1 and elements from 0. All days are shown, zero hours included, so the
        // curve has no gaps.
        for (int day = 1; day <= kYearChartDays; ++day)
            line.add(xOfDay(day), yOfHours(hours[k][static_cast<std::size_t>(day - 1)]), true);
        line.write(out, stroke(starColour(k), 1.6));
    }
    out += "</svg>\n";
    return out;
}

}  // namespace nocta
