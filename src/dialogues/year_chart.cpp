#include "dialogues/year_chart.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "calendar/julian_date.hpp"
#include "dialogues/served_years_text.hpp"
#include "dialogues/year_file_notice.hpp"
#include "ephemeris/served_years.hpp"
#include "ephemeris/year_file.hpp"
#include "minima/catalogue.hpp"
#include "minima/year_chart.hpp"
#include "platform/page_display.hpp"
#include "platform/screen.hpp"
#include "platform/system_date.hpp"

namespace nocta {

void yearVisibilityChart(Platform& platform, const Site& site) {
    Catalogue catalogue(platform.data);
    const int year = systemDate().year;
    // Only the years the ephemeris serves have a year file.
    if (!isServedYear(year)) {
        platform.console.text(kServedYearsText);
        return;
    }
    const ReducedJD firstDay = julianFromCalendar(1, 1, year);

    // The Sun of days 1..364 from the year file.
    YearFileChannel yearFile(platform.data, consoleYearFileNotice(platform.console));
    std::array<SunDaily, kYearChartDays> sun;
    for (int day = 1; day <= kYearChartDays; ++day) sun[static_cast<std::size_t>(day - 1)] = yearFile.read(year, day).sun;

    // Every star, seven to a page; the last page takes those left over.
    const std::vector<CatalogueEntry> stars = catalogue.readCatalogueList(std::numeric_limits<int>::max());
    Screen screen;
    PageDisplay display(platform);
    for (std::size_t first = 0, page = 1; first < stars.size(); first += kCatalogueGroupSize, ++page) {
        const auto group = std::span(stars).subspan(first, std::min<std::size_t>(kCatalogueGroupSize, stars.size() - first));
        const std::vector<YearVisibility> hours = visibilityHours(firstDay, sun, site, group);
        GraphicsMode mode(screen, platform.console);
        drawYearChartPage(screen, group, hours);
        display.present(screen, "year-" + std::to_string(year) + "-" + std::to_string(page));
    }
}

}  // namespace nocta
