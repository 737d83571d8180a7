// The menu's night and year charts as vector pictures (SVG) of the same
// content: legible at any size, where the menu's pages are 640 x 480 pixels.
#pragma once

#include <span>
#include <string>

#include "minima/year_chart.hpp"
#include "night/night_chart.hpp"

namespace nocta {

// nightChartSvg: a group's night chart as a standalone SVG document.
//
// Given:
//   chart  the series and events of the night (nightChart)
//   title  the picture's title: the site and the date
// Returned:
//   on black as the menu draws it, in its colours: each star's altitude
//   above 10 degrees in its colour with its name at the curve's end and in
//   the key, a short mark at each tenth of its period counted from the last
//   primary minimum, a mark at each minimum (a primary's twice a
//   secondary's length, labelled P or S); the Moon's altitude and its phase
//   disc with its age; the Sun's lines (blue horizon, green -6, cyan -12,
//   red -18 degrees); hours in UT above and zone time below; the altitude
//   grid; the Julian date.
// Notes:
//   The marks stand at their moments, where the menu puts them at the
//   pixel column nearest; the curves are the same series, every step.
std::string nightChartSvg(const NightChart& chart, const std::string& title);

// yearChartSvg: a page of the year chart as a standalone SVG document.
//
// Given:
//   stars  up to seven, in the page's order
//   hours  theirs, as visibilityHours gives them
//   title  the picture's title: the site and the year
// Returned:
//   the longest observing run of each star on each day, 0 to 13 hours
//   (longer runs along the top edge, as on the menu's page), months I to
//   XII, hours 0 to 13, a key of the names in the stars' colours.
std::string yearChartSvg(std::span<const CatalogueEntry> stars,
                         std::span<const YearVisibility> hours, const std::string& title);

}  // namespace nocta
