// The text console: records written with carriage control, lines read.
//
// The first character of every record sent to the console is a carriage
// control character and is not shown (the program always puts a blank there).
// Reads take whole lines; the end of the input throws EndOfInput, so that no
// dialogue can loop on it.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "list_read.hpp"

namespace nocta {

// Records are gathered and go out together before every read, so that a
// prompt always shows before its answer is read; what must show before a
// wait that reads nothing (a year file being made, a chart page) is sent
// with flush().  Output that cannot be written is an outputError
// (errors.hpp).
class Console : public LineSource {
public:
    Console(std::istream& in, std::ostream& out);

    // A formatted record; each line of it loses its first character.
    void write(std::string_view record);
    // A formatted record whose layout ends with '\': the cursor stays after it.
    void prompt(std::string_view record);
    // A list-directed write of one text: shows the text exactly.
    void text(std::string_view text);
    // A list-directed write of no items: an empty line.
    void emptyLine();

    // Aw: the first w characters of the next line, blank-padded.
    std::string readA(int w);
    // A1, the one-letter answers of the [Y/n] questions.
    char readLetter();
    // I1: column 1 as a digit; a blank reads 0; anything else is a read error.
    std::optional<int> readI1();
    // A list-directed read; a failure is a read error for the caller to guard.
    ListResult readList(std::span<const Item> items);
    // A pause: one line, its content ignored.
    void pause();
    // Sends what is gathered to the terminal.
    void flush();

    std::optional<std::string> nextLine() override;  // throws EndOfInput
    int lineNumber() const override { return lines_; }

    // While a chart is on the graphics screen every shown line is also drawn
    // there; the screen installs this hook.
    using Mirror = std::function<void(std::string_view shownLine)>;
    void setMirror(Mirror mirror) { mirror_ = std::move(mirror); }

    std::ostream& out() { return out_; }

private:
    void show(std::string_view record, bool endLine);

    std::istream& in_;
    std::ostream& out_;
    int lines_ = 0;
    Mirror mirror_;
};

}  // namespace nocta
