// Year files made from the bundled data in a fresh data directory, for the
// tests that read day records without running the program.
#pragma once

#include "ephemeris/year_file.hpp"
#include "support/transcript.hpp"

namespace nocta::test {

struct BundledYearFiles {
    DataFixture data;
    YearFileChannel channel{DataDir(data.path())};
};

}  // namespace nocta::test
