/*
 * Builds the text of the constants and precession files from values held here, and gives the
 * constants back as read from that text. Both directions go through constantValue and
 * seventeenDigits, so the line order in that switch is also the field order parsedConstants relies
 * on.
 */
#include "generator_data.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

namespace nocta::tools {

namespace {

const double kGaussian = 0.01720209895;  // AU^(3/2) per day, solar masses
const double kDaysPerYear = 365.25;
const double kSunEarthRatio = 332946.0487;
const double kEarthMoonRatio = 81.30056907;

double constantValue(int line) {
    switch (line) {
        // With a first mass of 1, 4·G² = k² gives G = k / 2, about 3.1415 once k is per Julian
        // year.
        case 0: return kGaussian * kDaysPerYear / 2.0;
        case 1: return 1.0;
        case 2: return 1.0 / kSunEarthRatio;
        case 3: return (1.0 / kSunEarthRatio) / kEarthMoonRatio;
        default: return 0.1 / kDaysPerYear;
    }
}

}  // namespace

std::string seventeenDigits(double v) {
    // Zero is taken apart because its logarithm is not finite. A value near 0.00027 has exponent
    // -4 and gets 20 decimals, which leaves 17 significant digits.
    int exponent = v == 0 ? 0 : static_cast<int>(std::floor(std::log10(std::fabs(v))));
    int decimals = std::max(0, 16 - exponent);
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    return buf;
}

std::string constantsText() {
    std::string text;
    for (int line = 0; line < 5; ++line) text += seventeenDigits(constantValue(line)) + "\n";
    return text;
}

EphemerisConstants parsedConstants() {
    auto back = [](int line) { return std::strtod(seventeenDigits(constantValue(line)).c_str(), nullptr); };
    return {back(0), {back(1), back(2), back(3)}, back(4)};
}

std::string precessionText() {
    // Arcseconds per century, per century², per century³.
    const double coefficients[3][3] = {
        {2306.2181, 0.30188, 0.017998},   // zeta
        {2306.2181, 1.09468, 0.018203},   // z
        {2004.3109, -0.42665, -0.041833}, // theta
    };
    std::string text;
    for (const auto& row : coefficients) {
        for (int i = 0; i < 3; ++i) text += (i ? "  " : "") + seventeenDigits(row[i] / 3600.0);
        text += "\n";
    }
    return text;
}

}  // namespace nocta::tools
