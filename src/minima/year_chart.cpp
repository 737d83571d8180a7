#include "minima/year_chart.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "calendar/short_texts.hpp"
#include "ephemeris/meridian_transit.hpp"
#include "ephemeris/sun_events.hpp"
#include "minima/observing_runs.hpp"
#include "platform/screen.hpp"

namespace nocta {

std::vector<YearVisibility> visibilityHours(ReducedJD firstDay, std::span<const SunDaily, kYearChartDays> sun,
                                            const Site& site, std::span<const CatalogueEntry> stars) {
    const double latitude = site.latitudeRadians, minAltitude = site.minAltitudeRadians;
    std::vector<YearVisibility> hours(stars.size());
    // What the runs take from each star and the site alone, once for all days.
    std::vector<RunGeometry> geometry;
    geometry.reserve(stars.size());
    for (const CatalogueEntry& star : stars)
        geometry.push_back(runGeometry(latitude, star.rightAscension, star.declinationRadians32, minAltitude));
    ReducedJD jd = firstDay;
    for (int day = 0; day < kYearChartDays; ++day, jd += 1.0) {
        const SunDaily& s = sun[static_cast<std::size_t>(day)];
        // The night from nautical dusk to dawn, at longitude 0.
        const double transit = meridianTransitUT(jd, 0.0, s.ra, s.raPerDay);
        // A Sun that never gets 12 degrees down leaves every star 0 hours.
        const std::optional<NauticalNight> night = nauticalNight(sunEvents(latitude, s, transit, 0.0).times);
        if (!night) continue;
        // The longer of the night's runs of each star; an absent run has
        // length 0.
        auto length = [](const std::optional<ObservingRun>& run) { return run ? run->end - run->start : 0.0; };
        for (std::size_t i = 0; i < stars.size(); ++i) {
            const ObservingRuns r = observingRuns(jd, 0.0, night->dusk, night->dawn, geometry[i]);
            hours[i][static_cast<std::size_t>(day)] = std::max(length(r.run[0]), length(r.run[1]));
        }
    }
    return hours;
}

void drawYearChartPage(Screen& screen, std::span<const CatalogueEntry> stars,
                       std::span<const YearVisibility> hours) {
    // Legend: the names in row 1 with a bar of the star's colour.
    for (std::size_t k = 0; k < stars.size(); ++k) {
        const int K = static_cast<int>(k) + 1;
        screen.setColour(K + 8);
        screen.setTextPosition(1, 10 * K - 5);
        screen.outText(stars[k].listName);
        for (int i = 1; i <= 20; ++i) screen.setPixel(80 * (K - 1) + 55 + i, 20);
    }
    // Frame.
    screen.setColour(3);
    outlineRectangle(screen, 40, 40, 600, 455);
    // Dotted hour lines every 415/13 pixels and month lines every 560/12.
    for (int g = 1; g <= 12; ++g) {
        const int y = static_cast<int>(40 + 31.923 * g);
        for (int x = 42; x <= 600; x += 3) screen.setPixel(x, y);
    }
    for (int g = 1; g <= 11; ++g) {
        const int x = static_cast<int>(40 + 46.667 * g);
        for (int y = 42; y <= 455; y += 3) screen.setPixel(x, y);
    }
    // Month ticks at the bottom and the top.
    for (int m = 1; m <= 11; ++m) {
        const int x = 40 + 560 * m / 12;
        for (int t = 0; t <= 10; ++t) {
            screen.setPixel(x, 455 - t);
            screen.setPixel(x, 40 + t);
        }
    }
    // Curves: 13 hours over 415 pixels, clipped to the frame (long nights at
    // high latitudes pass 13 hours).
    screen.setClip(40, 40, 600, 455);
    for (std::size_t k = 0; k < stars.size(); ++k) {
        screen.setColour(static_cast<int>(k) + 9);
        for (int day = 1; day <= kYearChartDays; ++day) {
            const int x = 40 + 560 * day / 365;
            const int y = static_cast<int>(455 - hours[k][static_cast<std::size_t>(day - 1)] * 415 / 13);
            if (day == 1)
                screen.moveTo(x, y);
            else
                screen.lineTo(x, y);
        }
    }
    screen.clearClip();
    // Month and hour labels.
    for (int m = 1; m <= 12; ++m) {
        screen.setTextPosition(30, 6 * m);
        screen.outText(kYearChartMonthLabels[static_cast<std::size_t>(m - 1)]);
    }
    for (int t = 1; t <= 14; ++t) {
        screen.setTextPosition(31 - 2 * t, 3);
        screen.outText(digitsText(t - 1, 0).substr(0, 2));
    }
}

std::vector<YearChartPage> yearChartPages(YearFileChannel& yearFile, int year, const Site& site,
                                          std::span<const CatalogueEntry> stars) {
    std::array<SunDaily, kYearChartDays> sun;
    for (int day = 1; day <= kYearChartDays; ++day) sun[static_cast<std::size_t>(day - 1)] = yearFile.read(year, day).sun;
    // The Sun's nights are the same for every star: all of them at once.
    const std::vector<YearVisibility> hours = visibilityHours(julianFromCalendar(1, 1, year), sun, site, stars);
    std::vector<YearChartPage> pages;
    for (std::size_t first = 0; first < stars.size(); first += kCatalogueGroupSize) {
        const std::size_t count = std::min<std::size_t>(kCatalogueGroupSize, stars.size() - first);
        const auto group = stars.subspan(first, count);
        const auto theirs = hours.begin() + static_cast<std::ptrdiff_t>(first);
        pages.push_back({"year-" + std::to_string(year) + "-" + std::to_string(pages.size() + 1),
                         std::vector<CatalogueEntry>(group.begin(), group.end()),
                         std::vector<YearVisibility>(theirs, theirs + static_cast<std::ptrdiff_t>(count))});
    }
    return pages;
}

}  // namespace nocta
