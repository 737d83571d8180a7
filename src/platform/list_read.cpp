/*
 * Reads numbers in free form by pulling lines from a LineSource until one value per requested item
 * has been parsed. readList splits a line with tokens() and hands each token to parseItem together
 * with the item its position calls for. A refused token or the end of the data stops the read with
 * a ListFailure, and the values parsed before it stay in the result. Nothing is kept between
 * calls, so what follows the last value on its line is only handed back in rest.
 */
#include "list_read.hpp"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace nocta {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Splits one line into value tokens.  A comma after a value (blanks around it
// allowed) separates; a comma with no value before it is a null value, which
// this program does not accept: it comes back as an empty token.
std::vector<std::string> tokens(const std::string& line) {
    std::vector<std::string> out;
    std::size_t i = 0, n = line.size();
    // Starts false so that a leading comma is a null value: ",5" gives "" and "5", and "5,,6"
    // gives "5", "" and "6", while the trailing comma of "5," adds nothing.
    bool valueSinceComma = false;
    while (i < n) {
        char c = line[i];
        if (isBlank(c)) {
            ++i;
        } else if (c == ',') {
            if (!valueSinceComma) out.emplace_back();
            valueSinceComma = false;
            ++i;
        } else {
            std::size_t start = i;
            while (i < n && !isBlank(line[i]) && line[i] != ',') ++i;
            out.push_back(line.substr(start, i - start));
            valueSinceComma = true;
        }
    }
    return out;
}

}  // namespace

void stripLineEnd(std::string& line) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Checks the grammar by hand first, because strtoll and strtod alone would stop quietly at a bad
// character, and strtod would also take "inf" or hexadecimal.
std::optional<double> parseItem(std::string_view t, Item item) {
    std::size_t i = 0, n = t.size();
    if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t digitsBefore = 0, digitsAfter = 0;
    while (i < n && isDigit(t[i])) ++i, ++digitsBefore;
    if (item == Item::Integer) {
        if (digitsBefore == 0 || i != n) return std::nullopt;
        errno = 0;
        std::string s(t);
        long long v = std::strtoll(s.c_str(), nullptr, 10);
        // errno catches what overflows long long, the comparisons what overflows int.
        if (errno != 0 || v > INT_MAX || v < INT_MIN) return std::nullopt;
        return static_cast<double>(v);
    }
    if (i < n && t[i] == '.') {
        ++i;
        while (i < n && isDigit(t[i])) ++i, ++digitsAfter;
    }
    if (digitsBefore + digitsAfter == 0) return std::nullopt;
    std::string s(t.substr(0, i));
    if (i < n) {
        char e = t[i];
        if (e != 'e' && e != 'E' && e != 'd' && e != 'D') return std::nullopt;
        ++i;
        std::size_t expStart = i;
        if (i < n && (t[i] == '+' || t[i] == '-')) ++i;
        std::size_t expDigits = 0;
        while (i < n && isDigit(t[i])) ++i, ++expDigits;
        if (expDigits == 0 || i != n) return std::nullopt;
        // strtod does not know the exponent letter d, so "1.5D3" is passed on as "1.5e3".
        s += 'e';
        s += t.substr(expStart);
    }
    errno = 0;
    double v = std::strtod(s.c_str(), nullptr);
    // ERANGE is also set on underflow; only overflow is refused, so "1e999" fails and "1e-999"
    // passes as a value at or near zero.
    if (errno == ERANGE && (v > 1.0 || v < -1.0)) return std::nullopt;
    return v;
}

ListResult readList(LineSource& source, std::span<const Item> items) {
    ListResult result;
    while (result.values.size() < items.size()) {
        auto line = source.nextLine();
        if (!line) {
            result.failure =
                ListFailure{ListFailure::Kind::EndOfData, "", source.lineNumber(), result.values.size()};
            return result;
        }
        for (const std::string& token : tokens(*line)) {
            if (result.values.size() == items.size()) {  // the rest of the line is ignored
                result.rest.push_back(token);
                continue;
            }
            auto v = parseItem(token, items[result.values.size()]);
            if (!v) {
                result.failure =
                    ListFailure{ListFailure::Kind::BadValue, token, source.lineNumber(), result.values.size()};
                return result;
            }
            result.values.push_back(*v);
        }
    }
    return result;
}

}  // namespace nocta
