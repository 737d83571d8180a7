// Names as the command line compares them.
#pragma once

#include <string>
#include <string_view>

namespace nocta::cli {

// A name as compared: lower case (ASCII letters), blanks at the ends
// dropped, inner runs of blanks made one: "BET  PER " and "bet per" are the
// same name.
std::string comparableName(std::string_view name);

}  // namespace nocta::cli
