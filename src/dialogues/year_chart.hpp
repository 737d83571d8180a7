// Menu choice 2: how long each catalogue star can be observed in every night
// of the current year, seven stars to a page.
#pragma once

#include "platform/platform.hpp"
#include "site/site.hpp"

namespace nocta {

// The year of today's date, a page for every seven catalogue stars (the last
// page takes those left over), each waiting for Enter.  A year outside the
// served years is told and nothing is drawn.
void yearVisibilityChart(Platform& platform, const Site& site);

}  // namespace nocta
