// A file of minima of any bytes, then the O - C of what it holds: every
// minimum read has a finite time on its scale and an error above 0, the
// analysis gives a row to each, and a file that cannot be read ends in a
// FatalError naming the file.
#include <cmath>
#include <string>

#include "cli/oc_input.hpp"
#include "fuzz_support.hpp"
#include "oc/oc_analysis.hpp"
#include "platform/errors.hpp"

using namespace nocta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const cli::MinimaFile file =
            cli::readMinimaFile(text, "minima.csv", "rz cas", oc::TimeScale::hjdUtc, oc::TimeScale::jdUtc);
        std::vector<oc::OcInput> minima;
        for (const cli::TimedMinimum& m : file.minima) {
            fuzz::require(std::isfinite(m.time) && m.line > 0, "a minimum has a finite time and its line");
            fuzz::require(!m.sigma || *m.sigma > 0, "an error is above 0");
            minima.push_back({m.time, m.type, m.sigma.value_or(1e-4)});
        }
        const oc::OcAnalysis a = oc::analyseMinima(minima, oc::Elements{2452500.581, 1.1952514, 0.5}, true, true);
        fuzz::require(a.rows.size() == minima.size(), "every minimum has its row");
    } catch (const FatalError& e) {
        fuzz::require(std::string(e.what()).rfind("minima.csv", 0) == 0, "the message names the file");
    }
    return 0;
}
