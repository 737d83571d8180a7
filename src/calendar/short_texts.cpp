/*
 * Cuts digits out of a number at fixed positions, and lowers the case of a name in place.
 */
#include "calendar/short_texts.hpp"

namespace nocta {

std::string digitsText(int value, int extra) {
    // Nine-digit form of value with leading zeros in positions 2..10.
    std::string work(10, ' ');
    int p10 = 100000000;
    for (int p = 8; p >= 0; --p) {
        int q = value / p10;
        work[static_cast<std::size_t>(10 - p - 1)] = static_cast<char>(q + 48);
        value -= q * p10;
        p10 /= 10;
    }
    // For 1999 and extra 2 the cut starts at index 6 and takes four characters.
    std::string out = work.substr(static_cast<std::size_t>(9 - extra - 1), static_cast<std::size_t>(extra + 2));
    out.resize(4, ' ');
    return out;
}

void lowerCaseName(std::string& name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

}  // namespace nocta
