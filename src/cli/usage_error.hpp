// A command line that asks for something the program cannot do: an unknown
// option, a value out of its range, a date that is no date, an unknown site,
// zone or star.  The command line prints the message on stderr and ends
// with status 2.
#pragma once

#include <stdexcept>

namespace nocta::cli {

struct UsageError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

}  // namespace nocta::cli
