// Names as the command line compares them.
#pragma once

#include <string>
#include <string_view>

namespace nocta::cli {

// A name as compared: lower case (ASCII letters), blanks at the ends
// dropped, inner runs of blanks made one: "BET  PER " and "bet per" are the
// same name.
std::string comparableName(std::string_view name);

// A text without the blanks, tabs and line ends at its ends: a value as
// typed, a line of a file, a catalogue name of its fixed columns.
std::string trimmedText(std::string_view text);

}  // namespace nocta::cli
