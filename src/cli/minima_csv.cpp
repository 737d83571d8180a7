#include "cli/minima_writers.hpp"

namespace nocta::cli {

namespace {

// One field of RFC 4180: quoted when it holds a comma, a quote or a line end.
std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n") == std::string_view::npos) return std::string(text);
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

}  // namespace

void writeMinimaCsv(std::ostream& out, std::span<const MinimumRecord> minima) {
    for (std::size_t f = 0; f < kMinimumFields.size(); ++f) out << (f ? "," : "") << kMinimumFields[f];
    out << "\r\n";
    for (const MinimumRecord& m : minima) {
        const auto fields = minimumFieldTexts(m);
        for (std::size_t f = 0; f < fields.size(); ++f) out << (f ? "," : "") << csvField(fields[f].text.value_or(""));
        out << "\r\n";
    }
}

}  // namespace nocta::cli
