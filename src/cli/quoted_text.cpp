/*
 * Cuts a user's text to 60 bytes before visibleText escapes it, so escapes can lengthen the
 * result.
 */
#include "cli/quoted_text.hpp"

#include "platform/errors.hpp"

namespace nocta::cli {

std::string quotedText(std::string_view text) {
    constexpr std::size_t kLongest = 60;
    return "\"" + visibleText(text.substr(0, kLongest)) + (text.size() > kLongest ? "...\"" : "\"");
}

}  // namespace nocta::cli
