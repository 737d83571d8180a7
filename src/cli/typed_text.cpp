/*
 * Finds the outermost characters that are not blank and copies what lies between; all-blank text
 * gives an empty string.
 */
#include "cli/typed_text.hpp"

namespace nocta::cli {

std::string trimmedText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

}  // namespace nocta::cli
