#include "format.hpp"

#include <cmath>
#include <charconv>
#include <optional>
#include <utility>

namespace nocta::layout {

namespace {

std::string rightAligned(const std::string& digits, int w) {
    if (static_cast<int>(digits.size()) > w) return none(w);
    return std::string(static_cast<std::size_t>(w) - digits.size(), ' ') + digits;
}

// value with d decimals, rounded exactly from the binary value as printf's
// %.*f does, somewhere in buf (400 characters hold every double with up to
// 9 decimals); nothing for a value that is no number.
constexpr std::size_t kFixedChars = 400;
std::optional<std::string_view> fixedChars(char (&buf)[kFixedChars], int d, double value) {
    if (!std::isfinite(value)) return std::nullopt;
    // Most values: below 2^52 every half is a double, so the scaled value,
    // rounded to a double, lies on the same side of a half as the exact one
    // or on the half itself; off the half its nearest whole number is the
    // exact value's, and the digits come from it (several times faster than
    // the exact conversion, which takes the halves and the rest).
    static constexpr double kPowers[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
    if (d >= 0 && d <= 9) {
        const double scaled = std::fabs(value) * kPowers[d];
        if (scaled < 0x1p52) {
            const double whole = std::floor(scaled);
            const double fraction = scaled - whole;  // exact
            if (fraction != 0.5) {
                auto digits = static_cast<unsigned long long>(whole) + (fraction > 0.5 ? 1 : 0);
                // Two digits at a time from the right, the point after d.
                static constexpr char kPairs[] =
                    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                    "8081828384858687888990919293949596979899";
                char* const end = buf + 32;
                char* at = end;
                int left = d;  // decimals still to write
                auto pair = [&] {
                    const auto two = static_cast<std::size_t>(digits % 100) * 2;
                    digits /= 100;
                    *--at = kPairs[two + 1];
                    *--at = kPairs[two];
                };
                for (; left >= 2; left -= 2) pair();
                if (left == 1) {
                    *--at = static_cast<char>('0' + digits % 10);
                    digits /= 10;
                }
                if (d > 0) *--at = '.';
                while (digits >= 100) pair();
                if (digits >= 10) {
                    pair();
                } else {
                    *--at = static_cast<char>('0' + digits);
                }
                if (std::signbit(value)) *--at = '-';
                return std::string_view(at, static_cast<std::size_t>(end - at));
            }
        }
    }
    auto res = std::to_chars(buf, buf + kFixedChars, value, std::chars_format::fixed, d);
    if (res.ec != std::errc()) return std::nullopt;
    return std::string_view(buf, static_cast<std::size_t>(res.ptr - buf));
}

std::optional<std::string> fixedText(int d, double value) {
    char buf[kFixedChars];
    if (std::optional<std::string_view> text = fixedChars(buf, d, value)) return std::string(*text);
    return std::nullopt;
}

}  // namespace

std::string none(int w) { return std::string(static_cast<std::size_t>(w > 0 ? w : 0), '*'); }

std::string I(int w, long long value) { return rightAligned(std::to_string(value), w); }

std::string F(int w, int d, double value) {
    std::optional<std::string> fixed = fixedText(d, value);
    if (!fixed) return none(w);
    std::string text = std::move(*fixed);
    if (d == 0) text += '.';  // F with no decimals keeps its point
    if (static_cast<int>(text.size()) > w) {
        // Too narrow: the optional leading zero goes first ("0.5" -> ".5").
        std::size_t zero = (text[0] == '-') ? 1 : 0;
        if (text.size() > zero + 1 && text[zero] == '0' && text[zero + 1] == '.') text.erase(zero, 1);
    }
    return rightAligned(text, w);
}

std::string fixed(int d, double value) {
    std::string text;
    appendFixed(text, d, value);
    return text;
}

void appendFixed(std::string& out, int d, double value) {
    char buf[kFixedChars];
    if (std::optional<std::string_view> text = fixedChars(buf, d, value))
        out.append(*text);
    else
        out.append(std::isnan(value) ? "nan" : (value < 0 ? "-inf" : "inf"));
}

std::string F(int w, int d, const std::optional<double>& value) { return value ? F(w, d, *value) : none(w); }

double shownValue(int d, double value) {
    std::optional<std::string> fixed = fixedText(d, value);
    if (!fixed) return value;
    double shown = value;
    std::from_chars(fixed->data(), fixed->data() + fixed->size(), shown);
    return shown;
}

int columns(std::string_view text) {
    int n = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

std::string A(int w, std::string_view text) {
    std::string out;
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) != 0x80) {
            if (n == w) break;
            ++n;
        }
        out.push_back(text[i]);
    }
    out.append(static_cast<std::size_t>(w - n), ' ');
    return out;
}

std::string X(int n) { return std::string(static_cast<std::size_t>(n > 0 ? n : 0), ' '); }

}  // namespace nocta::layout
