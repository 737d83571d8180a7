#include "calendar/time_texts.hpp"

#include <cmath>

namespace nocta {

Sexagesimal splitSexagesimal(double x) {
    double a = std::fabs(x);
    int whole = static_cast<int>(a);
    double t = (a - whole) * 60.0;
    int minutes = static_cast<int>(t);
    double seconds = (t - minutes) * 60.0;
    if (x < 0) whole = -whole;
    return {whole, minutes, seconds};
}

double siderealTimeAtZeroUT(ReducedJD jd) {
    // Tropical years since a moment at which the sidereal time was 0h.
    double y = (jd - 49616.86328125) / 365.2421875;
    double value = (y - std::trunc(y)) * 24.0;
    if (value < 0) value += 24.0;
    return value;
}

double heliocentricCorrection(double dec, double ra, const std::array<double, 3>& v) {
    const double k = 3.819718599319458;  // 12/pi as stored
    // Unit vector towards the star.
    double c1 = std::cos(dec) * std::cos(ra / k);
    double c2 = std::cos(dec) * std::sin(ra / k);
    double c3 = std::sin(dec);
    // Projection times the light time for one AU, days.
    return (v[1] * c2 + v[2] * c3 + v[0] * c1) * 0.0057754600420594215;
}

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
    std::string out = work.substr(static_cast<std::size_t>(9 - extra - 1), static_cast<std::size_t>(extra + 2));
    out.resize(4, ' ');
    return out;
}

void lowerCaseName(std::string& name) {
    for (char& c : name)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + 32);
}

}  // namespace nocta
