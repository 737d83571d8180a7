// The " Output file ==> " question of the reports that write a file.
#pragma once

#include <memory>
#include <string_view>

#include "platform/console.hpp"
#include "platform/text_file.hpp"

namespace nocta {

// Asks until a new file of the typed name (its first 12 characters, relative
// to the working directory) is created; an existing file is never opened.
// A name that exists gets existsText, any other failure one line with the
// reason, and the question again.  With emptyAnswerEnds an empty answer gives
// nothing (the report ends without a file).
std::unique_ptr<TextOutput> askOutputFile(Console& console, std::string_view existsText, bool emptyAnswerEnds);

}  // namespace nocta
