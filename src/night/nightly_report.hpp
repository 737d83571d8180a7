// Menu choice 1: the nightly report of one date and its night charts.
#pragma once

#include "platform/platform.hpp"

namespace nocta {

// nightlyReport: the framed report of the site, the date, the Sun, the night
// and the Moon, then a night chart for every group of seven catalogue stars
// (the last group may hold fewer), then "Another date" (the next day,
// another date, or back to the menu).
//
// Given:
//   latitude       radians
//   longitudeWest  degrees, positive west of Greenwich
//   zoneOffset     hours, zone time = UT + zoneOffset
//   reportSwitch   0: no printed report, straight to the charts
//   nightSpan      hours, for the choice of the night window
// Notes:
//   The Sun and the Moon of the date come from the year file of the date.
//   A typed day outside 1..31 or month outside 1..12 is refused like a
//   failed read; other days roll over into the next month.
void nightlyReport(Platform& platform, double latitude, double longitudeWest, int zoneOffset, double reportSwitch,
                   double nightSpan);

}  // namespace nocta
