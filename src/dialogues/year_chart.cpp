#include "dialogues/year_chart.hpp"

#include <limits>

#include "dialogues/served_years_text.hpp"
#include "dialogues/year_file_notice.hpp"
#include "ephemeris/served_years.hpp"
#include "ephemeris/year_file.hpp"
#include "catalogue/catalogue.hpp"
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
    // Every star, seven to a page; the last page takes those left over.
    YearFileChannel yearFile(platform.data, consoleYearFileNotice(platform.console));
    const std::vector<CatalogueEntry> stars = catalogue.readCatalogueList(std::numeric_limits<int>::max());
    Screen screen;
    PageDisplay display(platform);
    for (const YearChartPage& page : yearChartPages(yearFile, year, site, stars)) {
        GraphicsMode mode(screen, platform.console);
        drawYearChartPage(screen, page.stars, page.hours);
        display.present(screen, page.name);
    }
}

}  // namespace nocta
