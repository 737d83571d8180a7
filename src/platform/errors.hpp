// How the program ends on a fault in its data, and on the end of its input.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace nocta {

// A data file is missing, unreadable or holds something that is not what it
// must be.  The message names the file (and the line where there is one); the
// program prints it on stderr and ends with a non-zero status.
struct FatalError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// "<file> line <n>: <what>", or "<file>: <what>" when line is 0, the file
// named by its path as opened (its directory with it); a control
// byte of what (a NUL read from a damaged file) shown as visibleText does.
FatalError dataError(const std::filesystem::path& file, int line, std::string_view what);

// The text with each control byte (below 0x20, and 0x7F) as \xNN, so that a
// message stays whole and on one line whatever a file or a line of input held.
std::string visibleText(std::string_view text);

// Standard output could not be written (a full disk, a closed terminal):
// "standard output: cannot be written: <the system's reason for error>".
FatalError outputError(int error);

// Standard input has ended.  The program stops as after a menu answer that is
// no choice: cleanly, with status 0.
struct EndOfInput {};

}  // namespace nocta
