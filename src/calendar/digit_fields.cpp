/*
 * Builds a number from left to right, ten times the value so far plus the next digit: "1 4" gives
 * 104 with blanks as zero, nothing with blanks refused.
 */
#include "calendar/digit_fields.hpp"

namespace nocta {

std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t n, BlankDigit blank) {
    if (at + n > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t k = at; k < at + n; ++k) {
        const char c = text[k];
        if (c == ' ' && blank == BlankDigit::zero) {
            value = 10 * value;
            continue;
        }
        if (c < '0' || c > '9') return std::nullopt;
        value = 10 * value + (c - '0');
    }
    return value;
}

}  // namespace nocta
