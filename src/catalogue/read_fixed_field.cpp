#include <cctype>
#include <charconv>

#include "catalogue/catalogue.hpp"

namespace nocta {

std::optional<double> readFixedField(std::string_view field, int decimals) {
    // Blanks carry nothing.  A field holds at most a few dozen characters;
    // one longer than that is no number of a catalogue line.
    char buffer[64];
    std::size_t length = 0;
    for (char c : field)
        if (c != ' ' && c != '\t') {
            if (length == sizeof buffer) return std::nullopt;
            buffer[length++] = c;
        }
    const std::string_view text(buffer, length);
    if (text.empty()) return 0.0;
    // An optional sign first.
    bool negative = false;
    std::size_t at = 0;
    if (text[0] == '+' || text[0] == '-') {
        negative = text[0] == '-';
        at = 1;
    }
    std::string digits;
    digits.reserve(text.size() + 2);
    bool point = false;
    for (; at < text.size(); ++at) {
        char c = text[at];
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digits += c;
        } else if (c == '.' && !point) {
            point = true;
            digits += c;
        } else {
            return std::nullopt;
        }
    }
    if (digits.empty() || digits == ".") return std::nullopt;
    // Without a point the last digits are the fraction.
    if (!point) {
        auto size = static_cast<std::ptrdiff_t>(digits.size());
        if (size <= decimals) digits.insert(0, static_cast<std::size_t>(decimals - size + 1), '0');
        digits.insert(digits.size() - static_cast<std::size_t>(decimals), ".");
    }
    // The decimal text to the nearest double.
    double value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    return negative ? -value : value;
}

}  // namespace nocta
