// The " Output file ==> " question of the reports that write a file.
#pragma once

#include <optional>

#include "platform/console.hpp"
#include "platform/output_file.hpp"

namespace nocta {

// The report that asks, for what it tells of a name that exists.
enum class OutputFileFor {
    table,       // " Given file already exists..."
    starReport,  // " The file already exists..."
};

// Asks until a new file of the typed name (the whole answer less its
// trailing blanks, relative to the working directory) is created; an
// existing file is never opened.  A name that exists is told so, any other
// failure gets one line with the reason, and the question comes again.  An
// empty answer gives nothing: the report ends without a file.
std::optional<OutputFile> askOutputFile(Console& console, OutputFileFor report);

}  // namespace nocta
