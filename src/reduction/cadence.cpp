/*
 * Finds the usual step between times and, where a step strays from it, lays the values out again
 * on an even grid. equidistant asks unevenCadence first, and both take the step from medianStep.
 */
#include "cadence.hpp"

#include <algorithm>
#include <cmath>

#include "reduction/sample_statistics.hpp"

namespace nocta::reduction {

double medianStep(const std::vector<double>& t) {
    if (t.size() < 2) return 0;
    std::vector<double> d;
    d.reserve(t.size() - 1);
    for (std::size_t i = 1; i < t.size(); ++i) d.push_back(t[i] - t[i - 1]);
    return median(std::move(d));
}

bool unevenCadence(const std::vector<double>& t) {
    double m = medianStep(t);
    if (!(m > 0)) return false;  // times that do not increase have no cadence
    for (std::size_t i = 1; i < t.size(); ++i)
        if (std::abs(t[i] - t[i - 1] - m) > 0.1 * m) return true;
    return false;
}

Equidistant equidistant(const std::vector<double>& t, const std::vector<double>& value) {
    if (!unevenCadence(t)) return {t, value, false};
    const double step = medianStep(t);
    // Times 0, 1, 2, 4 have a median step of 1, so n is 5, and the new time 3 gets the mean of the
    // values at 2 and 4.
    const std::size_t n = static_cast<std::size_t>(std::lround((t.back() - t.front()) / step)) + 1;
    Equidistant e;
    e.resampled = true;
    const double h = (t.back() - t.front()) / static_cast<double>(n - 1);
    std::size_t j = 0;
    for (std::size_t k = 0; k < n; ++k) {
        // The last time is copied, so that rounding cannot put it past t.back().
        double x = k + 1 == n ? t.back() : t.front() + h * static_cast<double>(k);
        while (j + 2 < t.size() && t[j + 1] < x) ++j;
        double w = (x - t[j]) / (t[j + 1] - t[j]);
        e.t.push_back(x);
        e.value.push_back(value[j] + w * (value[j + 1] - value[j]));
    }
    return e;
}

}  // namespace nocta::reduction
