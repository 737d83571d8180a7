#include "cli/minima_writers.hpp"

namespace nocta::cli {

namespace {

// One field of RFC 4180, appended: quoted when it holds a comma, a quote or
// a line end.
void appendCsvField(std::string& line, std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) {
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
    std::string line;
    for (const MinimumRecord& m : minima) {
        const auto fields = minimumFieldTexts(m);
        line.clear();
        for (std::size_t f = 0; f < fields.size(); ++f) {
            if (f) line += ',';
            if (fields[f].text) appendCsvField(line, *fields[f].text);
        }
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

}  // namespace nocta::cli
