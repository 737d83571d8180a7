// Descriptors 0, 1 and 2 at start-up.
#pragma once

namespace nocta {

// Opens /dev/null on each of descriptors 0, 1 and 2 that is closed, so that
// no file the program opens later takes one of those numbers (a year file
// on descriptor 2 would receive every message meant for stderr).  Called
// first thing in main, before any file is opened.
void openClosedStandardDescriptors();

}  // namespace nocta
