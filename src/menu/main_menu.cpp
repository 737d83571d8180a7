/*
 * Repeats a pass of banner, site, digit and report until a digit matches no table row. Each pass
 * reads the site again, so an edit to conf.dat counts from the next menu on.
 */
#include "menu/main_menu.hpp"

#include <algorithm>
#include <iterator>

#include "dialogues/date_converter.hpp"
#include "dialogues/nightly_report.hpp"
#include "dialogues/observing_tables.hpp"
#include "dialogues/star_report.hpp"
#include "dialogues/year_chart.hpp"
#include "menu/startup.hpp"

namespace nocta {

namespace {

// A menu choice and the report it runs.
struct MenuChoice {
    int digit;
    void (*run)(Platform&, const Site&);
};

// The lambdas must capture nothing, or they would not convert to the plain function pointer run.
const MenuChoice kChoices[] = {
    {1, nightlyReport},
    {2, yearVisibilityChart},
    {3, [](Platform& p, const Site& s) { writeObservingTable(p, s, TableKind::observing); }},
    {4, [](Platform& p, const Site& s) { writeObservingTable(p, s, TableKind::minima); }},
    {5, starObservationReport},
    {6, [](Platform& p, const Site&) { dateConverter(p); }},
};

}  // namespace

void mainMenu(Platform& platform, const MenuSite& siteOf) {
    while (true) {
        const Site conf = startUp(platform);
        // Calling an empty std::function throws, so siteOf is tested first.
        const Site site = siteOf ? siteOf(conf) : conf;
        // A read error asks again without the banner.
        std::optional<int> choice;
        while (!choice) {
            platform.console.prompt(" Your choice ==> ");
            choice = platform.console.readI1();
        }
        auto match = std::find_if(std::begin(kChoices), std::end(kChoices),
                                  [&](const MenuChoice& c) { return c.digit == *choice; });
        // An answer without a row, such as 0 or 7, leaves the menu.
        if (match == std::end(kChoices)) return;
        match->run(platform, site);
    }
}

}  // namespace nocta
