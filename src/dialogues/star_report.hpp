// Menu choice 5: the observation report of one catalogue star at one moment.
#pragma once

#include "platform/platform.hpp"
#include "site/site.hpp"

namespace nocta {

// Asks for a new output file, the moment and the star, and writes the report
// (star_report_records.hpp) into the file.
//
// Notes:
//   The report ends after the star's coordinates when it never rises above
//   the site's minimum altitude.  A star not in the catalogue, or the end of
//   the input before the star, leaves no file.  An empty answer to the file
//   question ends the option with no file; an existing file is never
//   touched.  An answer that is no date, or a moment outside the served
//   years, is told and the date question comes again.
void starObservationReport(Platform& platform, const Site& site);

}  // namespace nocta
