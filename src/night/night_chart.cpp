#include "night/night_chart.hpp"

#include <cmath>
#include <cstdio>

#include "calendar/julian_date.hpp"
#include "calendar/angles.hpp"
#include "calendar/short_texts.hpp"
#include "platform/format.hpp"
#include "platform/screen.hpp"

namespace nocta {

namespace {

// The chart's two layouts.
struct Layout {
    int stepsPerHour;  // = pixels per hour
    int steps;         // N
    int rightEdge;     // x of the last step
    int labelStep, labelOffset;  // hour-label text column = (h + 1)·step + offset
};

Layout layoutOf(const NightWindow& w) {
    if (isWholeDay(w)) return {24, 576, 616, 3, 2};
    return {40, 560, 600, 5, 0};
}

constexpr int kPlotTop = 65, kPlotBottom = 460;

// Pixel row of an altitude in radians: 90 degrees at 70, 10 degrees at 455.
double rowOfAltitude(double radians) { return 503.125 - 4.8125 * (radians * kDegreesPerRadianRounded); }

// Pixel column of a time, from scale·t + offset in 32-bit floats.
int columnOfTime(const NightWindow& w, const Layout& l, double t) {
    const float scale = static_cast<float>(l.stepsPerHour);
    const float offset = static_cast<float>(40 - w.startHour * l.stepsPerHour);
    return static_cast<int>(scale * static_cast<float>(t) + offset);
}

void verticalLine(Screen& s, int x, int y0, int y1) {
    s.moveTo(x, y0);
    s.lineTo(x, y1);
}

// The two digits of a label at a text cell.
void label(Screen& s, int row, int column, int value) {
    s.setTextPosition(row, column);
    s.outText(digitsText(value, 0).substr(0, 2));
}

void starCurves(Screen& s, const NightChart& c, const Layout& l) {
    for (int k = 0; k < c.stars; ++k) {
        const auto K = static_cast<std::size_t>(k);
        const int colour = k + 9;
        // A tenth of the period, hours.
        const double tenth = 2.4 * c.periods[K];
        const auto& slots = c.minima[K];
        s.setColour(colour);
        for (int j = 1; j <= l.steps; ++j) {
            const double t = windowStepTime(c.window, j);
            const int x = 40 + j;
            const double y = rowOfAltitude(c.altitudes[K][static_cast<std::size_t>(j - 1)]);
            // Not above 10 degrees: nothing at this step, marks included.
            if (!(y < 455)) continue;  // also an altitude that is no number
            const int yi = static_cast<int>(y);
            s.setPixel(x, yi);
            if (!slots[0]) continue;
            // Tenth-of-period mark: a short bar with a yellow centre just
            // after each tenth counted from the last primary minimum.
            double f = (t - *slots[0]) / tenth;
            f -= static_cast<double>(static_cast<long long>(f));
            if (f < 0.04 / tenth) {
                for (int d = -1; d <= 1; ++d) s.setPixel(x, yi + d);
                s.setColour(14);
                s.setPixel(x, yi);
                s.setColour(colour);
            }
            // Minimum marks: 9 pixels for a secondary, 17 for a primary.
            for (int m = 1; m < kMinimaSlots; ++m) {
                const std::optional<double>& minimum = slots[static_cast<std::size_t>(m)];
                if (!minimum || std::abs(t - *minimum) >= 0.02) continue;
                for (int d = -4; d <= 4; ++d) s.setPixel(x, yi + d);
                if (m % 2 == 0)
                    for (int d = 5; d <= 8; ++d) {
                        s.setPixel(x, yi - d);
                        s.setPixel(x, yi + d);
                    }
            }
        }
    }
}

void moonCurve(Screen& s, const NightChart& c, const Layout& l) {
    s.setColour(14);
    for (int j = 1; j <= l.steps; ++j) {
        const double y = rowOfAltitude(c.moonAltitudes[static_cast<std::size_t>(j - 1)]);
        if (!(y <= 455)) continue;
        const int x = 40 + j, yi = static_cast<int>(y);
        for (int d = -1; d <= 1; ++d) s.setPixel(x, yi + d);
    }
}

// The phase disc's month, its half and its full turn in radians, as the
// disc is drawn (doubles: not the 32-bit month of the Moon's age).
constexpr double kDiscMonth = 29.53, kDiscHalfMonth = 14.765, kDiscTurn = 6.283185;

// A disc of radius 15 at (610, 20), lit on the right while waxing, on the
// left while waning; the terminator an ellipse of half-width w·cos a.
void moonPhase(Screen& s, double moonAge) {
    s.setColour(14);
    const auto [waxing, a] = phaseDisc(moonAge);
    for (int yy = -15; yy <= 15; ++yy) {
        const double w = std::sqrt(225.0 - yy * yy);
        const float terminator = static_cast<float>(w * std::cos(static_cast<double>(a)));
        for (int xx = -15; xx <= 15; ++xx) {
            const bool lit = waxing ? (terminator < xx && xx < w) : (-w < xx && xx < terminator);
            if (lit) s.setPixel(xx + 610, yy + 20);
        }
    }
}

void frames(Screen& s, const Layout& l) {
    s.setColour(3);
    outlineRectangle(s, 592, 2, 628, 38);
    outlineRectangle(s, 35, kPlotTop, l.rightEdge + 5, kPlotBottom);
}

void namesAndKey(Screen& s, const ChartText& text, const NightChart& c) {
    // One record of the seven names (7A10); its first character is the
    // carriage control.
    std::string names;
    for (int k = 0; k < kCatalogueGroupSize; ++k) names += layout::A(10, k < c.stars ? c.names[static_cast<std::size_t>(k)] : "");
    text(names);
    // A bar of 20 pixels under each name.
    for (int k = 0; k < c.stars; ++k) {
        s.setColour(k + 9);
        for (int q = 1; q <= 20; ++q) s.setPixel(81 * k + 15 + q, 20);
    }
}

void sunLines(Screen& s, const NightChart& c, const Layout& l) {
    const double S = c.window.startHour;
    for (int i = 0; i < kSunAltitudes; ++i) {
        s.setColour(i + 1);
        const std::optional<SunPassages>& passages = c.sun.altitudes[static_cast<std::size_t>(i)].passages;
        // An evening event at exactly 0h UT stands for none at this level.
        if (!passages || passages->evening == 0.0) continue;
        for (double e : {passages->evening, passages->morning}) {
            // Before the window start means the next day's event.
            if (e < S) e += 24.0;
            const int x = columnOfTime(c.window, l, e);
            if (40 <= x && x <= 600) verticalLine(s, x, kPlotTop, kPlotBottom);
        }
    }
}

void grids(Screen& s, const NightChart& c, const Layout& l) {
    s.setColour(3);
    const int hours = static_cast<int>(2.0 * c.window.halfWidth);
    for (int h = 0; h <= hours; ++h) {
        const int x = 40 + h * l.stepsPerHour;
        for (int y = 460; y >= 60; y -= 5) s.setPixel(x, y);
        for (int y = 451; y <= 460; ++y) s.setPixel(x, y);
        for (int y = 66; y <= 75; ++y) s.setPixel(x, y);
    }
    for (int a = 0; a <= 8; ++a) {
        const int y = static_cast<int>(70 + 48.125 * a);
        for (int x = 40; x <= l.rightEdge; x += 5) s.setPixel(x, y);
        for (int x = 36; x <= 45; ++x) s.setPixel(x, y);
    }
}

void labels(Screen& s, const NightChart& c, const Layout& l) {
    // Altitudes 90 .. 10 beside the grid lines.
    for (int a = 0; a <= 8; ++a) label(s, 3 * a + 5, 2, (9 - a) * 10);
    s.setTextPosition(4, 1);
    s.outText("UT");
    s.setTextPosition(30, 1);
    s.outText("Loc");
    // Hours in UT above the plot and in zone time below, centred on the grid.
    const int hours = static_cast<int>(2.0 * c.window.halfWidth);
    for (int h = 0; h <= hours; ++h) {
        const ChartHour hour = chartHourLabels(c, h);
        const int column = (h + 1) * l.labelStep + l.labelOffset;
        label(s, 4, column, hour.ut);
        label(s, 30, column, hour.zone);
    }
}

}  // namespace

void drawNightChart(Screen& screen, const NightChart& chart, const ChartText& shown) {
    // Lines not shown elsewhere go to the screen as a console line would.
    const ChartText text = shown ? shown : [&screen](std::string_view record) { screen.consoleLine(record.substr(1)); };
    const Layout l = layoutOf(chart.window);
    // Stars with their marks, then the Moon.
    starCurves(screen, chart, l);
    moonCurve(screen, chart, l);
    moonPhase(screen, chart.moonAge);
    // Frames, names with their key, the Sun's events, grids and labels.
    frames(screen, l);
    namesAndKey(screen, text, chart);
    sunLines(screen, chart, l);
    grids(screen, chart, l);
    labels(screen, chart, l);
    // The Julian date in row 2, light green.
    screen.setTextPosition(2, 0);
    screen.setTextColour(10);
    text(layout::record(" JD ==> ", layout::F(10, 1, chart.reportJD + kJulianDateOffset)));
}

ChartHour chartHourLabels(const NightChart& c, int h) {
    int u = c.window.startHour + h;
    long long z = static_cast<long long>(c.window.startHour) + c.zoneOffset + h;
    if (u > 24) u -= 24;
    if (z > 24) z -= 24;
    if (z < 0) z += 24;
    // An offset of more than a day is no zone; its labels still stay hours.
    if (z < 0 || z > 48) z = (z % 24 + 24) % 24;
    return {u, static_cast<int>(z)};
}

PhaseDisc phaseDisc(double moonAge) {
    const bool waxing = moonAge < kDiscHalfMonth;
    return {waxing, static_cast<float>((waxing ? moonAge : moonAge - kDiscHalfMonth) / kDiscMonth * kDiscTurn)};
}

std::string nightChartPageName(ReducedJD date, int group) {
    const CalendarMoment d = calendarFromJulian(date);
    char text[48];
    std::snprintf(text, sizeof text, "night-%04d-%02d-%02d-%d", d.year, d.month, static_cast<int>(d.day), group);
    return text;
}

}  // namespace nocta
