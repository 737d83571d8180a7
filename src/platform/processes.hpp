// Whether the process that left a temporary file behind is still at work.
#pragma once

namespace nocta {

// True when process `pid` no longer runs: it does not exist, or it has
// ended and is a zombie its parent has not reaped yet (it will write no
// more).  A process stopped by a signal still runs.
bool processEnded(long pid);

}  // namespace nocta
