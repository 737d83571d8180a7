#include "star/precession_coefficients.hpp"

#include <cstdio>

#include "platform/errors.hpp"
#include "platform/text_file.hpp"

namespace nocta {

namespace {

// The largest a coefficient may be and still be a precession (the IAU
// 1976 values are 0.6406, 0.6406 and 0.5568 degrees per century, 0.0003
// and 0.00001 the next two at most); any smaller values, zero included,
// are used as they stand.  A value beyond is a slip (1e300).
struct CoefficientRange {
    const char* power;
    double low, high;
};
constexpr CoefficientRange kRanges[] = {
    {"T", -2.0, 2.0},
    {"T squared", -0.01, 0.01},
    {"T cubed", -0.001, 0.001},
};
const char* const kAngles[] = {"zeta", "z", "theta"};

}  // namespace

PrecessionCoefficients readPrecessionCoefficients(const DataDir& data) {
    auto file = TextInput::openExisting(data.file("preces.dat"));
    static constexpr Item kLine[] = {Item::Real, Item::Real, Item::Real};
    PrecessionCoefficients k;
    // One read per angle: every read starts on a line of its own, and a
    // number more on it than is read is refused (a decimal comma).
    for (std::size_t i = 0; i < k.angle.size(); ++i) {
        std::vector<double> v = file->readListOrFail(kLine, true);
        for (std::size_t j = 0; j < 3; ++j) {
            const CoefficientRange& r = kRanges[j];
            if (v[j] >= r.low && v[j] <= r.high) continue;
            char text[200];
            std::snprintf(text, sizeof text, "the %s coefficient of %s, %.15g degrees, is outside %g to %g", r.power,
                          kAngles[i], v[j], r.low, r.high);
            throw dataError(file->path(), file->lineNumber(), text);
        }
        k.angle[i] = {v[0], v[1], v[2]};
    }
    return k;
}

}  // namespace nocta
