// The Site the computations take for the site a command was given.
#pragma once

#include "cli/command_site.hpp"
#include "platform/data_dir.hpp"
#include "site/site.hpp"

namespace nocta::cli {

// Where the night chart's window comes from.
enum class NightLength {
    none,    // the computation needs none
    ofConf,  // conf.dat's line 2, as the menu's nightly report takes it
};

// computationSite: the command's site as a Site.
//
// Given:
//   choice  the site options as given
//   site    chooseSite(choice, data)
//   data    the data directory (conf.dat)
//   length  where the night length comes from
// Returned:
//   for conf.dat's site the menu's own Site (readSite), to the bit; for
//   another, its latitude, longitude and minimum altitude by the same rule
//   (siteFromDegrees), a zone of 0 hours (a chart sets them with
//   zoneHoursAt) and, when asked, conf.dat's night length.
// Notes:
//   conf.dat's faults are its FatalErrors.
Site computationSite(const SiteChoice& choice, const CommandSite& site, const DataDir& data, NightLength length);

// The zone's offset at a moment in whole hours, as the night chart labels
// zone time: rounded to the nearest hour (a zone of 5 h 30 min is labelled
// as 6 hours ahead).
int zoneHoursAt(const Zone& zone, UtcSeconds moment);

}  // namespace nocta::cli
