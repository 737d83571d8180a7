// A light curve file of any bytes: its points are read (finite times and
// values, errors for every point or none) or the reading stops with a
// FatalError naming the file; each eclipse found in them is timed or told
// why not, never a time or an error that is no number.
#include <cmath>
#include <string>

#include "fuzz_support.hpp"
#include "platform/errors.hpp"
#include "reduction/eclipse_segments.hpp"
#include "reduction/kwee_van_woerden.hpp"
#include "reduction/light_curve_file.hpp"
#include "reduction/polynomial_minimum.hpp"

using namespace nocta;
using namespace nocta::reduction;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        LightCurveFile f = readLightCurve(text, "curve.csv", {});
        fuzz::require(!f.t.empty() && f.value.size() == f.t.size() && f.lines.size() == f.t.size(),
                      "a point for every line read");
        fuzz::require(f.error.empty() || f.error.size() == f.t.size(), "errors for every point or none");
        for (std::size_t i = 0; i < f.t.size(); ++i)
            fuzz::require(std::isfinite(f.t[i]) && std::isfinite(f.value[i]) && (f.error.empty() || f.error[i] > 0),
                          "finite times and values, positive errors");
        putInTimeOrder(f, "curve.csv");
        for (const Segment& g : segmentsAtGaps(f.t)) {
            LightCurve c;
            c.magnitudes = f.magnitudes.value_or(true);
            for (std::size_t i = g.first; i < g.last; ++i) {
                c.t.push_back(f.t[i]);
                c.value.push_back(f.value[i]);
                if (!f.error.empty()) c.error.push_back(f.error[i]);
            }
            if (eclipseProblem(c)) continue;
            for (const TimingOutcome& r : {kweeVanWoerden(c), polynomialMinimum(c)}) {
                fuzz::require(r.timing.has_value() != !r.problem.empty(), "a timing or a problem");
                if (r.timing)
                    fuzz::require(std::isfinite(r.timing->t0) && std::isfinite(r.timing->sigma) && r.timing->sigma >= 0,
                                  "a finite time and error");
            }
        }
    } catch (const FatalError& e) {
        fuzz::require(std::string(e.what()).rfind("curve.csv", 0) == 0, "the message names the file");
    }
    return 0;
}
