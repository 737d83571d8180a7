// Menu choice 1: the nightly report of one date and its night charts.
#pragma once

#include "platform/platform.hpp"
#include "site/site.hpp"

namespace nocta {

// nightlyReport: the date asked (today by default), the framed report of the
// site, the date, the Sun, the night and the Moon (unless the site turns it
// off), then a night chart for every group of seven catalogue stars (the
// last group may hold fewer), then "Another date" (the next day, another
// date, or back to the menu).
//
// Notes:
//   The Sun and the Moon of the date come from the year file of the date.
//   A typed day outside 1..31 or month outside 1..12 is refused like a
//   failed read; other days roll over into the next month.  A year outside
//   the served years is told and the date asked again.
void nightlyReport(Platform& platform, const Site& site);

}  // namespace nocta
