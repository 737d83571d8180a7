// The program's top-level loop: banner and site, one digit, one report.
#pragma once

#include <functional>

#include "platform/platform.hpp"
#include "site/site.hpp"

namespace nocta {

// What the reports take for the site at each pass, given conf.dat's site
// as read then; none: conf.dat's site itself.
using MenuSite = std::function<Site(const Site& conf)>;

// Runs until an answer other than 1..6; returns after writing the stop text.
void mainMenu(Platform& platform, const MenuSite& site = {});

}  // namespace nocta
