// Short texts: digits of a number at fixed positions, names in lower case.
#pragma once

#include <string>

namespace nocta {

// Work-text positions 9 - extra .. 10 of the nine-digit form of value, cut or
// blank-padded to 4 characters: extra 2 gives "1999", extra 0 gives "07  ".
std::string digitsText(int value, int extra);

// Upper-case ASCII letters of the name turned to lower case.
void lowerCaseName(std::string& name);

}  // namespace nocta
