// Sequential text files: data files read line by line (DOS or Unix line ends
// alike) and output files that are created new and never overwritten.
#pragma once

#include <filesystem>
#include <fstream>
#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "list_read.hpp"

namespace nocta {

// The longest line a text file or stream may hold: far beyond any line of
// the data files or of a list of moments, and a bound on the memory that an
// endless line (a device, a file of no line ends) takes.
inline constexpr std::size_t kLongestTextLine = 1 << 16;

enum class TextLine {
    line,     // a line was read
    end,      // the text has ended; no line
    tooLong,  // the line holds more than the bound: its start is given, the rest left unread
};

// Reads one line of a text stream without its line end: LF, CR LF or a lone
// CR (old Macintosh files), so that a file of any of them reads as the same
// lines.  A last line without a line end is a line; a read error leaves the
// stream bad().
TextLine readTextLine(std::istream& in, std::string& line, std::size_t longest = kLongestTextLine);

// Removes the UTF-8 byte-order mark some editors put at the start of a file
// from its first line.
void dropByteOrderMark(std::string& firstLine);

// A UTF-8 byte-order mark at the start of the file is skipped.
class TextInput : public LineSource {
public:
    // Nothing when the file cannot be opened.
    static std::unique_ptr<TextInput> open(const std::filesystem::path& path);
    // As open, but a missing or unreadable file is a FatalError naming it.
    static std::unique_ptr<TextInput> openExisting(const std::filesystem::path& path);

    std::optional<std::string> nextLine() override;
    int lineNumber() const override { return line_; }
    void rewind();
    const std::filesystem::path& path() const { return path_; }

    // A list-directed read whose failure is fatal: "<file> line <n>: ...".
    // With wholeLine, a number left on the line of the last value is fatal
    // too (a decimal comma splits one value in two); other text there is
    // taken as a remark and ignored.
    std::vector<double> readListOrFail(std::span<const Item> items, bool wholeLine = false);

private:
    TextInput(std::filesystem::path path, std::ifstream in);
    std::filesystem::path path_;
    std::ifstream in_;
    int line_ = 0;
};

class TextOutput {
public:
    struct Created {
        std::unique_ptr<TextOutput> file;  // empty when not created
        bool exists = false;               // a file of that name is already there
        std::string reason;                // why it could not be created otherwise
    };
    // Creates a new file; an existing file is never opened or changed.
    static Created createNew(const std::filesystem::path& path);
    ~TextOutput();

    // A record: every character kept, each of its lines ended.  Records are
    // gathered in memory and written in large pieces (a year's table in
    // one); a write that fails (a full disk) closes the file and is a
    // FatalError naming it, for its owner (OutputFile) to remove it.
    void write(std::string_view record);
    // A list-directed text: the added blank, then the text.
    void text(std::string_view text);
    // Writes what is gathered and closes the file; an error the system
    // reports only now is handled as a failed write.  A file destroyed
    // without close() loses what was gathered (its owner removes it).
    void close();

private:
    TextOutput(int fd, std::filesystem::path path);
    void writeGathered();
    [[noreturn]] void fail(int error);
    int fd_ = -1;
    std::filesystem::path path_;
    std::string gathered_;
};

}  // namespace nocta
