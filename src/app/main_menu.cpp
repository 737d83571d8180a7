/*
 * Runs the menu in rounds: startUp gives the site fields, a number is asked for until one can be
 * read, and the matching row of a table runs its report with those fields. The site is taken
 * afresh in each round, so a report never works with the fields of the round before. A number that
 * matches no row ends the menu.
 */
#include "app/main_menu.hpp"

#include <algorithm>
#include <iterator>

#include "minima/observing_table.hpp"
#include "minima/year_chart.hpp"
#include "night/nightly_report.hpp"
#include "shell/date_converter.hpp"
#include "shell/site_config.hpp"
#include "star/star_observation_report.hpp"

namespace nocta {

namespace {

// A menu choice and the report it runs with the site fields it receives.
struct MenuChoice {
    int digit;
    void (*run)(Platform&, const SiteConfig&);
};

// Choices 3 and 4 share one routine and differ only in its last argument, 1 or 2.
const MenuChoice kChoices[] = {
    {1, [](Platform& p, const SiteConfig& s) {
         nightlyReport(p, s.latitude, s.longitudeWest, s.zoneOffset, s.reportSwitch, s.nightSpan);
     }},
    {2, [](Platform& p, const SiteConfig& s) { yearVisibilityChart(p, s.latitude, s.minAltitude); }},
    {3, [](Platform& p, const SiteConfig& s) { writeObservingTable(p, s.latitude, s.longitudeWest, s.minAltitude, 1); }},
    {4, [](Platform& p, const SiteConfig& s) { writeObservingTable(p, s.latitude, s.longitudeWest, s.minAltitude, 2); }},
    {5, [](Platform& p, const SiteConfig& s) { starObservationReport(p, s.latitude, s.longitudeWest, s.minAltitude); }},
    {6, [](Platform& p, const SiteConfig&) { dateConverter(p); }},
};

}  // namespace

void mainMenu(Platform& platform) {
    while (true) {
        SiteConfig site = startUp(platform);
        // A read error asks again without the banner.
        std::optional<int> choice;
        while (!choice) {
            platform.console.prompt(" Your choice ==> ");
            choice = platform.console.readI1();
        }
        auto match = std::find_if(std::begin(kChoices), std::end(kChoices),
                                  [&](const MenuChoice& c) { return c.digit == *choice; });
        // Such as 0 or 7; a failed read does not come this far.
        if (match == std::end(kChoices)) return;
        match->run(platform, site);
    }
}

}  // namespace nocta
