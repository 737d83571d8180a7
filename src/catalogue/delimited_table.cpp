// A small RFC 4180 reader: Debian packages no well-kept C++ CSV library that
// a program takes as a plain dependency, and the format needs little.
#include "catalogue/delimited_table.hpp"

#include <algorithm>
#include <fstream>

#include "platform/errors.hpp"

namespace nocta {

namespace {

// A cursor over the text: at_ is the next byte to read and line_ the number of the line it stands
// on, so whatever steps past a line end must raise line_ too, or later messages and row numbers
// drift. The text and the file's path are only referred to, and both must outlive the scanner.
class Scanner {
public:
    Scanner(std::string_view text, const std::filesystem::path& file) : text_(text), file_(file) {
        // Left in, the mark would become part of the first header name and hide a # or a quote
        // that opens the file.
        if (text_.substr(0, 3) == "\xEF\xBB\xBF") text_.remove_prefix(3);
    }

    // Past blank lines and lines of remarks; false at the end of the text.
    bool nextRecord() {
        while (at_ < text_.size()) {
            const std::size_t end = std::min(text_.find('\n', at_), text_.size());
            const std::string_view line = text_.substr(at_, end - at_);
            if (line.find_first_not_of(" \t\r") != std::string_view::npos && line.front() != '#') return true;
            // On a last line without a line end this lands one past the text's size, so at_ is
            // tested with < and not with !=.
            at_ = end + 1;
            ++line_;
        }
        return false;
    }

    // The rest of the current line as it stands, for telling the delimiter.
    std::string_view currentLine() const {
        // Needs nextRecord to have returned true just before: substr throws once at_ is past the
        // end.
        return text_.substr(at_, std::min(text_.find('\n', at_), text_.size()) - at_);
    }

    TableRow record(char delimiter) {
        TableRow row{line_, {}};
        // A delimiter promises another field, even an empty one: "a," at the end of the text gives
        // "a" and then "".
        while (true) {
            std::string field;
            const bool ended = at_ < text_.size() && text_[at_] == '"' ? quoted(field, delimiter) : plain(field, delimiter);
            row.fields.push_back(std::move(field));
            if (ended) return row;
        }
    }

private:
    // A field up to the delimiter or the line's end; true at the line's end.
    bool plain(std::string& field, char delimiter) {
        while (at_ < text_.size() && text_[at_] != delimiter && text_[at_] != '\n') field += text_[at_++];
        return endOfField(field);
    }

    // "...": doubled quotes are one; the closing quote ends it.
    bool quoted(std::string& field, char delimiter) {
        const int opened = line_;
        ++at_;
        while (true) {
            if (at_ >= text_.size())
                throw dataError(file_, opened, "a quoted field opened on this line is not closed");
            const char c = text_[at_++];
            // The pair is tested before the single quote: in "x""" the second and third quotes
            // give one quote and the fourth closes, leaving x and a quote.
            if (c == '"' && at_ < text_.size() && text_[at_] == '"') {
                field += '"';
                ++at_;
            } else if (c == '"') {
                break;
            } else {
                // Line ends inside quotes are counted here, as endOfField sees only the one that
                // ends the row.
                if (c == '\n') ++line_;
                field += c;
            }
        }
        if (at_ < text_.size() && text_[at_] == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] == '\n')) ++at_;
        if (at_ < text_.size() && text_[at_] != delimiter && text_[at_] != '\n')
            throw dataError(file_, line_, "text after the closing quote of a field");
        // The quoted text is complete, and endOfField would strip a CR that belongs to it, so it
        // gets an empty string instead.
        std::string none;
        return endOfField(none);
    }

    // Past the delimiter (false) or the line's end (true), a CR before it
    // dropped from the field.
    bool endOfField(std::string& field) {
        if (at_ < text_.size() && text_[at_] != '\n') {
            ++at_;
            return false;
        }
        if (!field.empty() && field.back() == '\r') field.pop_back();
        ++at_;
        ++line_;
        return true;
    }

    std::string_view text_;
    const std::filesystem::path& file_;
    std::size_t at_ = 0;
    int line_ = 1;
};

// Catches rows such as ",,," that nextRecord lets through because a delimiter is no blank.
bool blankRow(const TableRow& row) {
    return std::all_of(row.fields.begin(), row.fields.end(),
                       [](const std::string& f) { return f.find_first_not_of(" \t\r") == std::string::npos; });
}

}  // namespace

DelimitedTable readDelimitedTable(std::string_view text, const std::filesystem::path& file) {
    Scanner scanner(text, file);
    if (!scanner.nextRecord()) throw dataError(file, 0, "holds no header row");
    DelimitedTable table;
    // Only looks ahead: the scanner stays on the header line, which record then reads with the
    // delimiter found.
    const std::string_view first = scanner.currentLine();
    if (first.find('\t') != std::string_view::npos)
        table.delimiter = '\t';
    else if (first.find(';') != std::string_view::npos && first.find(',') == std::string_view::npos)
        table.delimiter = ';';
    table.header = scanner.record(table.delimiter);
    while (scanner.nextRecord()) {
        // Rows keep the number of fields they were written with, which may differ from the
        // header's.
        TableRow row = scanner.record(table.delimiter);
        if (!blankRow(row)) table.rows.push_back(std::move(row));
    }
    return table;
}

std::string readTableText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw dataError(file, 0, "cannot be read");
    std::string text;
    char buffer[1 << 16];
    std::size_t lineStart = 0;
    int line = 1;
    while (in) {
        in.read(buffer, sizeof buffer);
        // The last, short read puts the stream in a failed state but still delivers bytes, so they
        // are counted and appended before the loop tests the stream again.
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        if (text.size() + got > kLargestTableBytes)
            throw dataError(file, 0, "holds more than " + std::to_string(kLargestTableBytes >> 20) +
                                         " MB: no table of stars is that large (is it the right file?)");
        const std::size_t from = text.size();
        text.append(buffer, got);
        // Runs one past the last byte so that a line still open at the end of a chunk is measured
        // too. Input without any line end passes at 65536 bytes and stops at the second full
        // chunk, with 131072.
        for (std::size_t k = from; k <= text.size(); ++k) {
            const bool end = k == text.size() || text[k] == '\n';
            if (end && k - lineStart > kLongestTableLine)
                throw dataError(file, line, "is longer than " + std::to_string(kLongestTableLine) +
                                                " bytes: no row of a table of stars is that long (is it the right "
                                                "file?)");
            if (k < text.size() && text[k] == '\n') {
                lineStart = k + 1;
                ++line;
            }
        }
    }
    // Reaching the end also ends the loop; only bad() tells a read error from it.
    if (in.bad()) throw dataError(file, 0, "cannot be read");
    return text;
}

}  // namespace nocta
