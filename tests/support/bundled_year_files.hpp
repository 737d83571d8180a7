// Year files made from the bundled data in a fresh data directory, for the
// tests that read day records without running the program.
#pragma once

#include <sstream>

#include "ephemeris/year_file.hpp"
#include "platform/console.hpp"
#include "platform/platform.hpp"
#include "support/transcript.hpp"

namespace nocta::test {

struct BundledYearFiles {
    DataFixture data;
    std::istringstream in;
    std::ostringstream out;  // the " Creating auxiliary file" lines
    Console console{in, out};
    Platform platform{console, DataDir(data.path()), {}};
    YearFileChannel channel{platform};
};

}  // namespace nocta::test
