// The answers of the dialogues' one-letter questions.
#pragma once

#include <string_view>

#include "platform/console.hpp"

namespace nocta {

// A [Y/n]-style question's answer: column 1 compared, one byte at a time,
// with the consecutive letter pairs of `letters` (such as "NnTt"); gives the
// first letter of the matching pair ('N', 'T'), or 'Y' for any other answer,
// an empty line and a leading blank included (the default).
char oneLetterAnswer(Console& console, std::string_view letters);

}  // namespace nocta
