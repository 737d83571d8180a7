/*
 * Passes output through show, which drops each line's first character, and takes input through
 * nextLine, which flushes first and counts the line. The fixed-format reads cut their answer from
 * that line, while the list read gets the console itself as its line source. A failed output
 * stream becomes an exception in show and flush.
 */
#include "console.hpp"

#include <cerrno>
#include <istream>
#include <ostream>

#include "errors.hpp"
#include "format.hpp"

namespace nocta {

Console::Console(std::istream& in, std::ostream& out) : in_(in), out_(out) {}

void Console::show(std::string_view record, bool endLine) {
    // Cleared so that the error reported below is not one left by an earlier call.
    errno = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = record.find('\n', start);
        std::string_view line = record.substr(start, end == std::string_view::npos ? record.npos : end - start);
        // The carriage-control character is one character, whatever its bytes.
        std::size_t control = line.empty() ? 0 : 1;
        while (control < line.size() && (static_cast<unsigned char>(line[control]) & 0xC0) == 0x80) ++control;
        std::string_view shown = line.substr(control);
        out_ << shown;
        if (mirror_) mirror_(shown);
        if (end == std::string_view::npos) break;
        out_ << '\n';
        start = end + 1;
    }
    if (endLine) out_ << '\n';
    if (!out_) throw outputError(errno);
}

void Console::flush() {
    errno = 0;
    out_.flush();
    if (!out_) throw outputError(errno);
}

void Console::write(std::string_view record) { show(record, true); }

void Console::prompt(std::string_view record) { show(record, false); }

void Console::text(std::string_view text) {
    std::string r(" ");
    r += text;
    show(r, true);
}

void Console::emptyLine() { show("", true); }

std::optional<std::string> Console::nextLine() {
    flush();
    std::string line;
    // A last line without a newline is still returned; the input ends when a read fails with no
    // characters.
    if (!std::getline(in_, line)) {
        if (line.empty()) throw EndOfInput{};
    }
    stripLineEnd(line);
    ++lines_;
    return line;
}

std::string Console::readA(int w) { return layout::A(w, *nextLine()); }

// readA pads with blanks, so an empty line gives ' ' here, which readI1 then takes as 0.
char Console::readLetter() { return readA(1)[0]; }

std::optional<int> Console::readI1() {
    char c = readLetter();
    if (c == ' ') return 0;
    if (c >= '0' && c <= '9') return c - '0';
    return std::nullopt;
}

ListResult Console::readList(std::span<const Item> items) { return nocta::readList(*this, items); }

void Console::pause() { nextLine(); }

}  // namespace nocta
