#include <algorithm>

#include "cli/minima_writers.hpp"

namespace nocta::cli {

namespace {

// One field of RFC 4180, appended: quoted when it holds a comma, a quote or
// a line end.
void appendCsvField(std::string& line, std::string_view text) {
    // One pass over the field (a search a character would take four).
    if (std::none_of(text.begin(), text.end(), [](char c) { return c == ',' || c == '"' || c == '\r' || c == '\n'; })) {
        line.append(text);
        return;
    }
    line += '"';
    for (char c : text) {
        if (c == '"') line += '"';
        line += c;
    }
    line += '"';
}

}  // namespace

void writeMinimaCsv(std::ostream& out, std::span<const MinimumRecord> minima) {
    for (std::size_t f = 0; f < kMinimumFields.size(); ++f) out << (f ? "," : "") << kMinimumFields[f];
    out << "\r\n";
    std::string fields, line;
    for (const MinimumRecord& m : minima) {
        fields.clear();
        line.clear();
        const FieldSpans spans = appendMinimumFields(fields, m);
        std::size_t start = 0;
        for (std::size_t f = 0; f < kMinimumFields.size(); ++f) {
            if (f) line += ',';
            appendCsvField(line, std::string_view(fields).substr(start, spans.end[f] - start));
            start = spans.end[f];
        }
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

}  // namespace nocta::cli
