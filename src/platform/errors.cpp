#include "errors.hpp"

#include <cstdio>
#include <cstring>

namespace nocta {

FatalError dataError(const std::filesystem::path& file, int line, std::string_view what) {
    // The path as it was opened (the data directory's or the one given on the
    // command line), so that the user can tell which copy of a file it is.
    std::string message = file.string();
    if (line > 0) message += " line " + std::to_string(line);
    message += ": ";
    message += visibleText(what);
    return FatalError(message);
}

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

FatalError outputError(int error) {
    return FatalError(std::string("standard output: cannot be written: ") +
                      (error != 0 ? std::strerror(error) : "write error"));
}

}  // namespace nocta
