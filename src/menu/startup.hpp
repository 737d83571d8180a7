// What the menu shows and reads at every pass: the banner and the site.
#pragma once

#include "platform/platform.hpp"
#include "site/site.hpp"

namespace nocta {

// Shows the 19 banner lines of logo.txt and reads conf.dat (conf.dat is
// opened first: when it is missing, nothing is shown).  A missing file, a
// short file or a value that is not a number is a FatalError naming the
// file and line.
Site startUp(Platform& platform);

}  // namespace nocta
