/*
 * Reads the text of a cell as a number and reports a bad text by an empty result. decimalOf splits
 * a plain decimal into its digits, which a caller can keep as written or turn into a double;
 * sexagesimalValue cuts an angle into parts and puts each through decimalOf.
 */
#include "catalogue/table_values.hpp"

#include <algorithm>
#include <charconv>
#include <vector>

namespace nocta {

double Decimal::value() const {
    // The added 0 gives the point a digit after it when the fraction is empty: "5" becomes "5.0".
    const std::string text = (negative ? "-" : "") + whole + "." + fraction + "0";
    double v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    return v;
}

std::optional<Decimal> decimalOf(std::string_view text) {
    Decimal d;
    std::size_t at = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) d.negative = text[at++] == '-';
    const std::size_t point = text.find('.', at);
    const std::string_view whole = text.substr(at, point == std::string_view::npos ? point : point - at);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto digits = [](std::string_view s) {
        return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
    };
    // digits is true for an empty text, so "5." and ".5" pass; "." alone is stopped by the first
    // test.
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction)) return std::nullopt;
    // Zeros alone give npos, which min turns into an empty text and the next line into "0"; "007"
    // becomes "7".
    d.whole = std::string(whole.substr(std::min(whole.find_first_not_of('0'), whole.size())));
    if (d.whole.empty()) d.whole = "0";
    d.fraction = std::string(fraction);
    return d;
}

bool isSexagesimal(std::string_view text) { return text.find_first_of(": ") != std::string_view::npos; }

std::optional<double> sexagesimalValue(std::string_view text) {
    std::string_view rest = text;
    // The sign is kept for the whole sum, since a first part of 0 would lose it: "-0:30" is -0.5.
    const bool negative = !rest.empty() && rest[0] == '-';
    if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.remove_prefix(1);
    // Parts between colons, or else between runs of blanks.
    std::vector<std::string_view> parts;
    const char separator = rest.find(':') != std::string_view::npos ? ':' : ' ';
    // Runs up to and including the size, so "12:" yields an empty second part, which is then
    // refused.
    for (std::size_t at = 0; at <= rest.size();) {
        const std::size_t end = std::min(rest.find(separator, at), rest.size());
        std::string_view part = rest.substr(at, end - at);
        while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
        while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
        if (!part.empty() || separator == ':') parts.push_back(part);
        at = end + 1;
    }
    if (parts.size() < 2 || parts.size() > 3) return std::nullopt;
    double value = 0, scale = 1;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const std::optional<Decimal> d = decimalOf(parts[i]);
        const bool last = i + 1 == parts.size();
        // Testing d first also guards parts[i][0], as an empty part has no decimal.
        if (!d || parts[i][0] == '-' || parts[i][0] == '+' || (!last && !d->fraction.empty()) ||
            (i > 0 && d->value() >= 60))
            return std::nullopt;
        value += d->value() / scale;
        scale *= 60;
    }
    return negative ? -value : value;
}

}  // namespace nocta
