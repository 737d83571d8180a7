// The observing site, read from conf.dat at every pass of the main menu.
#pragma once

#include "platform/platform.hpp"

namespace nocta {

struct SiteConfig {
    double latitude = 0;       // radians, north positive
    double longitudeWest = 0;  // degrees, positive west of Greenwich
    int zoneOffset = 0;        // hours; zone time = UT + zoneOffset
    double nightSpan = 0;      // hours: 24 minus the night length configured
    double reportSwitch = 0;   // 0 skips the nightly report's printed block
    double minAltitude = 0;    // radians
};

// Shows the 19 banner lines of logo.txt and reads conf.dat.  A missing file,
// a short file or a value that is not a number is a FatalError naming the
// file and line.
SiteConfig startUp(Platform& platform);

}  // namespace nocta
