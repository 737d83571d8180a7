/*
 * TextInput hands out lines one at a time through readTextLine and counts them, so that its errors
 * can name the file and line; readListOrFail lets readList draw on those lines and turns its
 * failures into errors. TextOutput gathers records in memory and passes them to a descriptor when
 * enough have come or at close. After a close or a failed write fd_ is -1, which keeps the
 * descriptor from being closed twice.
 */
#include "text_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "errors.hpp"

namespace nocta {

TextInput::TextInput(std::filesystem::path path, std::ifstream in)
    : path_(std::move(path)), in_(std::move(in)) {}

std::unique_ptr<TextInput> TextInput::open(const std::filesystem::path& path) {
    std::error_code ec;
    // This refuses directories and devices before the open. With ec, a path that cannot be
    // examined counts as not regular instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    return std::unique_ptr<TextInput>(new TextInput(path, std::move(in)));
}

std::unique_ptr<TextInput> TextInput::openExisting(const std::filesystem::path& path) {
    auto f = open(path);
    if (!f) {
        std::error_code ec;
        bool there = std::filesystem::exists(path, ec);
        throw dataError(path, 0, there ? "cannot be read" : "is missing");
    }
    return f;
}

// It works on the stream buffer directly, so the end and fail bits that getline would set are set
// by hand. An empty line still consumes its line end, which tells it from the end of the text. Of
// the text "a\nb" the second line sets eofbit but is returned; the next call finds the stream no
// longer good and returns end.
TextLine readTextLine(std::istream& in, std::string& line, std::size_t longest) {
    line.clear();
    std::streambuf* buf = in.rdbuf();
    if (!in.good() || !buf) {
        in.setstate(std::ios::failbit);
        return TextLine::end;
    }
    bool any = false, tooLong = false;
    while (true) {
        const int c = buf->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            if (!any) in.setstate(std::ios::failbit);
            break;
        }
        any = true;
        if (c == '\n') break;
        if (c == '\r') {
            // Only an LF right after the CR is swallowed; another character stays for the next
            // line.
            if (buf->sgetc() == '\n') buf->sbumpc();
            break;
        }
        line += static_cast<char>(c);
        // An endless line (/dev/zero) is read no further.
        if (line.size() > longest) {
            tooLong = true;
            break;
        }
    }
    if (!any) return TextLine::end;
    return tooLong ? TextLine::tooLong : TextLine::line;
}

void dropByteOrderMark(std::string& firstLine) {
    if (firstLine.compare(0, 3, "\xEF\xBB\xBF") == 0) firstLine.erase(0, 3);
}

std::optional<std::string> TextInput::nextLine() {
    std::string line;
    const TextLine read = readTextLine(in_, line);
    if (in_.bad()) throw dataError(path_, line_ + 1, "cannot be read");
    if (read == TextLine::end) return std::nullopt;
    if (read == TextLine::tooLong)
        throw dataError(path_, line_ + 1,
                        "is longer than " + std::to_string(kLongestTextLine) + " bytes: no line of this file is");
    // The byte-order mark some editors put at the start of a file is no text.
    if (line_ == 0) dropByteOrderMark(line);
    ++line_;
    return line;
}

void TextInput::rewind() {
    // Reading past the last line leaves failbit set, and seekg fails until it is cleared.
    // Resetting line_ also makes nextLine drop the byte-order mark again.
    in_.clear();
    in_.seekg(0);
    line_ = 0;
}

std::vector<double> TextInput::readListOrFail(std::span<const Item> items, bool wholeLine) {
    ListResult r = readList(*this, items);
    if (r.failure) {
        if (r.failure->kind == ListFailure::Kind::EndOfData && r.failure->line == 0)
            throw dataError(path_, 0, "is empty");
        if (r.failure->kind == ListFailure::Kind::EndOfData)
            throw dataError(path_, r.failure->line + 1,
                            "a value is missing: the file ends after line " + std::to_string(r.failure->line));
        bool whole = items[r.failure->item] == Item::Integer;
        throw dataError(path_, r.failure->line,
                        "\"" + r.failure->text + "\" is not " + (whole ? "a whole number" : "a number"));
    }
    if (wholeLine) {
        std::string left;
        for (const std::string& token : r.rest)
            if (parseItem(token, Item::Real)) left += (left.empty() ? "\"" : ", \"") + token + "\"";
        if (!left.empty())
            throw dataError(path_, line_,
                            "holds more values than are read from it (" + left +
                                " left over); decimals are written with a point, not a comma (49.5, not 49,5)");
    }
    return r.values;
}

TextOutput::TextOutput(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}

TextOutput::~TextOutput() {
    if (fd_ >= 0) ::close(fd_);
}

TextOutput::Created TextOutput::createNew(const std::filesystem::path& path) {
    Created c;
    // A typed NUL would cut the name short and make a file of another name.
    if (path.native().find('\0') != std::string::npos) {
        c.reason = std::strerror(EINVAL);
        return c;
    }
    // O_EXCL makes the existence test and the creation one step, so a file that another process
    // makes in between is not opened.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
        if (errno == EEXIST) c.exists = true;
        c.reason = std::strerror(errno);
        return c;
    }
    c.file = std::unique_ptr<TextOutput>(new TextOutput(fd, path));
    return c;
}

// The error number is passed in because the close here may change errno.
void TextOutput::fail(int error) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // The file was made new by this run and a cut copy of it is worth
    // nothing: its owner (OutputFile) removes it as the error passes.
    throw FatalError(path_.string() + ": cannot be written: " + std::strerror(error) +
                     "; the unfinished file is removed");
}

// What is gathered before it goes to the file.
constexpr std::size_t kGatheredBytes = 1 << 16;

void TextOutput::write(std::string_view record) {
    gathered_ += record;
    gathered_ += '\n';
    if (gathered_.size() >= kGatheredBytes) writeGathered();
}

void TextOutput::writeGathered() {
    const char* p = gathered_.data();
    std::size_t left = gathered_.size();
    // write may take only part of the text, so p and left move on by what it took; a call
    // interrupted by a signal is repeated.
    while (left > 0 && fd_ >= 0) {
        ssize_t n = ::write(fd_, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            fail(errno);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    gathered_.clear();
}

void TextOutput::text(std::string_view text) {
    std::string r(" ");
    r += text;
    write(r);
}

void TextOutput::close() {
    if (fd_ < 0) return;
    writeGathered();
    int r = ::close(fd_);
    // This comes before fail, which would otherwise close the same number again. EINTR is not
    // counted as a failure and close is not repeated: on Linux the descriptor is already released
    // by then.
    fd_ = -1;
    if (r != 0 && errno != EINTR) fail(errno);
}

}  // namespace nocta
