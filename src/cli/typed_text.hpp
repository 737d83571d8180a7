// Text as the command line takes it from an argument or a line of a file.
#pragma once

#include <string>
#include <string_view>

namespace nocta::cli {

// A text without the blanks, tabs and line ends at its ends: a value as
// typed, a line of a file, a catalogue name of its fixed columns.
std::string trimmedText(std::string_view text);

}  // namespace nocta::cli
