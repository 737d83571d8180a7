#include "errors.hpp"

#include <cstring>

namespace nocta {

FatalError dataError(const std::filesystem::path& file, int line, std::string_view what) {
    std::string message = file.filename().string();
    if (line > 0) message += " line " + std::to_string(line);
    message += ": ";
    message += what;
    return FatalError(message);
}

FatalError outputError(int error) {
    return FatalError(std::string("standard output: cannot be written: ") +
                      (error != 0 ? std::strerror(error) : "write error"));
}

}  // namespace nocta
