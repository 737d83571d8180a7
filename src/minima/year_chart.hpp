// The year visibility chart: how long each catalogue star can be observed in
// every night of a year, seven stars to a page.
#pragma once

#include <array>
#include <span>
#include <string>
#include <vector>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "ephemeris/year_file.hpp"
#include "catalogue/catalogue.hpp"
#include "site/site.hpp"

namespace nocta {

class Screen;

// Days of the year that are computed and drawn.
inline constexpr int kYearChartDays = 364;
// Hours of the longest observing run per day; element day - 1.
using YearVisibility = std::array<double, kYearChartDays>;

// visibilityHours: the longest observing run of each star in each night.
//
// Given:
//   firstDay     ReducedJD of 0h UT of 1 January
//   sun          the Sun of days 1..364 (day records of the year file)
//   site         latitude and minimum altitude
//   stars        rightAscension (hours), declination (radians)
// Returned:
//   per star, the hours of its longest run in each night; 0 without a run.
// Notes:
//   Longitude 0 stands for the site.  The night runs from nautical dusk to
//   dawn; a Sun that never gets 12 degrees up makes it 12 h to 36 h UT; a Sun
//   that never gets 12 degrees down leaves no run longer than 0.
std::vector<YearVisibility> visibilityHours(ReducedJD firstDay, std::span<const SunDaily, kYearChartDays> sun,
                                            const Site& site, std::span<const CatalogueEntry> stars);

// drawYearChartPage: one page of up to seven stars (names of 10 characters),
// on a screen in graphics mode.
//
// Notes:
//   Frame (40,40)-(600,455) in cyan with hour lines every 415/13 pixels and
//   month lines every 560/12; a star's curve in colour 9 + its place on the
//   page, day d at x = 40 + 560 d / 365, h hours at y = 455 - 415 h / 13,
//   nothing of it outside the frame.
void drawYearChartPage(Screen& screen, std::span<const CatalogueEntry> stars,
                       std::span<const YearVisibility> hours);

// One page of a year's chart.
struct YearChartPage {
    std::string name;                   // year-YYYY-P, P the page from 1, for its PNG file
    std::vector<CatalogueEntry> stars;  // up to seven, in catalogue order
    std::vector<YearVisibility> hours;  // theirs, as visibilityHours gives them
};

// yearChartPages: the pages of a year's chart, seven stars to a page and
// the stars left over on the last.
//
// Given:
//   yearFile  the year files; days 1..364 of the year are read
//   year      a served year
//   site      latitude and minimum altitude
//   stars     the catalogue list
// Returned:
//   the pages in order; none for an empty list.
std::vector<YearChartPage> yearChartPages(YearFileChannel& yearFile, int year, const Site& site,
                                          std::span<const CatalogueEntry> stars);

}  // namespace nocta
