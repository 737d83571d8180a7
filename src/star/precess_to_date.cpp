#include "star/precess_to_date.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace nocta {

EquatorialDirection precessToDate(const PrecessionCoefficients& k, EquatorialDirection mean, ReducedJD jd) {
    using std::numbers::pi;
    double alpha = mean.ra * pi / 12.0;
    double delta = mean.dec * pi / 180.0;

    // Unit vector of the star, J2000.0.
    double s1 = std::cos(delta) * std::cos(alpha);
    double s2 = std::cos(delta) * std::sin(alpha);
    double s3 = std::sin(delta);

    // Julian centuries from J2000.0.
    double T = (jd - 51545.0) / 36525.0;

    // Precession angles, radians.
    double angle[3];
    for (int i = 0; i < 3; ++i) {
        const auto& p = k.angle[static_cast<std::size_t>(i)];
        angle[i] = (p.a * T + p.b * T * T + p.c * std::pow(T, 3.0)) * pi / 180.0;
    }
    double zeta = angle[0], z = angle[1], theta = angle[2];

    // Rotation matrix, J2000.0 to date.
    double cz = std::cos(zeta), sz = std::sin(zeta);
    double cZ = std::cos(z), sZ = std::sin(z);
    double ct = std::cos(theta), st = std::sin(theta);
    double m11 = cz * cZ * ct - sz * sZ, m12 = -sz * cZ * ct - cz * sZ, m13 = -cZ * st;
    double m21 = cz * sZ * ct + sz * cZ, m22 = -sz * sZ * ct + cz * cZ, m23 = -sZ * st;
    double m31 = cz * st, m32 = -sz * st, m33 = ct;

    // Unit vector of date.
    double x = m11 * s1 + m12 * s2 + m13 * s3;
    double y = m21 * s1 + m22 * s2 + m23 * s3;
    double w = m31 * s1 + m32 * s2 + m33 * s3;

    // Declination and right ascension of date; rounding may carry the
    // cosine ratio just past ±1, and the pole has no right ascension.
    double deltaDate = std::asin(std::clamp(w, -1.0, 1.0));
    double cosDelta = std::cos(deltaDate);
    double raDate = mean.ra;
    if (cosDelta != 0.0 && (x != 0.0 || y != 0.0)) {
        double alphaDate = std::acos(std::clamp(x / cosDelta, -1.0, 1.0));
        if (y < 0) alphaDate = 2.0 * pi - alphaDate;
        raDate = alphaDate * 12.0 / pi;
        if (raDate < 0) raDate += 24.0;
        if (raDate > 24.0) raDate -= 24.0;
    }
    return {raDate, deltaDate * 180.0 / pi};
}

EquatorialDirection precessToDate(const DataDir& data, EquatorialDirection mean, ReducedJD jd) {
    return precessToDate(readPrecessionCoefficients(data), mean, jd);
}

}  // namespace nocta
