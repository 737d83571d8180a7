#include "cli/quoted_text.hpp"

#include <cstdio>

namespace nocta::cli {

std::string quotedText(std::string_view text) {
    constexpr std::size_t kLongest = 60;
    std::string out = "\"";
    for (char c : text.substr(0, kLongest)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + (text.size() > kLongest ? "...\"" : "\"");
}

}  // namespace nocta::cli
