// Speed of the charts: the year chart's computation for a full catalogue,
// and one night's series and drawing for a group of seven.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <sstream>

#include "minima/year_chart.hpp"
#include "night/minima_in_window.hpp"
#include "night/night_chart.hpp"
#include "night/star_altitude_series.hpp"
#include "platform/console.hpp"
#include "platform/page_display.hpp"
#include "platform/screen.hpp"

namespace {

using namespace nocta;

const double kRad = std::numbers::pi / 180.0;

// Stars spread over the sky, with ephemerides.
std::vector<CatalogueEntry> catalogue(std::size_t n) {
    std::vector<CatalogueEntry> stars(n);
    for (std::size_t i = 0; i < n; ++i) {
        stars[i].listName = " Star     ";
        // Steps by an hour from 0.37 h to 23.37 h; star 24 starts again at 0.37 h.
        stars[i].rightAscension = static_cast<double>(i % 24) + 0.37;
        // Rises evenly from -30 degrees and stops short of +90: the last of 42 stars lies at about
        // 87.1.
        stars[i].declinationRadians32 = (-30.0 + 120.0 * static_cast<double>(i) / static_cast<double>(n)) * kRad;
        stars[i].ephemeris.epoch = 52500.3 + 0.1 * static_cast<double>(i);
        // Periods differ from star to star, from 0.4 days for the first to 10.65 for the 42nd.
        stars[i].ephemeris.period = 0.4 + 0.25 * static_cast<double>(i);
    }
    return stars;
}

// The Sun through a year, by the usual sine of the declination.
std::array<SunDaily, kYearChartDays> sunOfTheYear() {
    std::array<SunDaily, kYearChartDays> sun;
    for (int d = 0; d < kYearChartDays; ++d) {
        // The angle is zero ten days before day 0, when the declination is lowest; on day 0 it is
        // about -23.1 degrees.
        double angle = 2 * std::numbers::pi * (d + 10) / 365.2422;
        // The right ascension passes 24 h at day 81 (24.02 becomes 0.02). The last two values are
        // the daily changes of the first two: 0.4 is 23.44 * 2 pi / 365.2422, rounded.
        sun[static_cast<std::size_t>(d)] = {std::fmod(18.7 + d * 0.0657, 24.0), -23.44 * std::cos(angle), 0.0657,
                                            0.4 * std::sin(angle)};
    }
    return sun;
}

void BM_YearChartHours42Stars(benchmark::State& state) {
    const auto stars = catalogue(42);
    const auto sun = sunOfTheYear();
    const Site site = siteFromDegrees(49.5, -20.0, 1, 10.0, true, 20.0);
    for (auto _ : state) {
        auto hours = visibilityHours(61040.5, sun, site, stars);
        benchmark::DoNotOptimize(hours.data());
    }
}
BENCHMARK(BM_YearChartHours42Stars)->Unit(benchmark::kMillisecond);

// Whatever stays the same from pass to pass is filled in before the loop. The timing covers the
// minima, the altitude series and the drawing.
void BM_NightChartGroupOfSeven(benchmark::State& state) {
    const auto stars = catalogue(7);
    CatalogueGroup group;
    std::copy(stars.begin(), stars.end(), group.begin());
    const NightWindow window{12, 12.0};
    NightChart chart;
    chart.window = window;
    chart.reportJD = 61394.5;
    chart.moonAge = 10.9;
    // From pair to pair the evening hour grows by 0.7 and the morning hour falls by as much.
    chart.sun.altitudes = {{{SunPassages{15.7, 6.5}}, {SunPassages{16.4, 5.8}}, {SunPassages{17.1, 5.1}},
                            {SunPassages{17.8, 4.4}}}};
    // A level line at 30 degrees, so the Moon's series is drawn but its computation is not timed.
    chart.moonAltitudes.fill(static_cast<float>(30 * kRad));
    for (std::size_t k = 0; k < 7; ++k) {
        chart.names[k] = stars[k].listName;
        chart.periods[k] = stars[k].ephemeris.period;
    }
    std::istringstream in;
    std::ostringstream out;
    Console console(in, out);
    Screen screen;
    for (auto _ : state) {
        chart.minima = minimaInWindow(chart.reportJD, group, {0.1, -0.9, -0.4}, window);
        chart.altitudes = starAltitudeSeries(chart.reportJD, -20.0, 49.5 * kRad, group, window);
        // Lives for one pass, so entering and leaving the mode are both part of the time.
        GraphicsMode mode(screen, console);
        drawNightChart(screen, chart, [&console](std::string_view r) { console.write(r); });
        benchmark::DoNotOptimize(screen.pixels().data());
        // Emptied in each pass, or the text written would pile up in memory as the passes go on.
        out.str("");
    }
}
BENCHMARK(BM_NightChartGroupOfSeven)->Unit(benchmark::kMicrosecond);

}  // namespace
