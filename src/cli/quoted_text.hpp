// A text of the user's as a message shows it.
#pragma once

#include <string>
#include <string_view>

namespace nocta::cli {

// The text in double quotes, each control character as \xNN, cut after 60
// bytes with "..." before the closing quote: a line of standard input or a
// cell of a table may hold anything, and a message stays one short line.
std::string quotedText(std::string_view text);

}  // namespace nocta::cli
