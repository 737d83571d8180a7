// The minima planner's computation and its table for a year of nights, the
// year files already built: every star of the bundled catalogue, and one
// star (the work of one minima table of the menu, with the Moon only at the
// minima found).
#include <benchmark/benchmark.h>

#include <sstream>

#include "cli/minima_writers.hpp"
#include "cli/planner.hpp"
#include "support/scratch_data.hpp"

namespace nocta::cli {
namespace {

// The bundled data with the year files of 2027 and 2028 built (the last
// night's Moon is in January), shared by all benchmarks and removed at exit.
const DataDir& data() {
    static const bench::ScratchData d("cli", 2027, 2028);
    return d.dir();
}

PlannerRequest yearOf(std::vector<std::string> names) {
    const DataDir& d = data();
    return {.data = d,
            .site = chooseSite({}, d),
            .nights = {{1, 1, 2027}, {31, 12, 2027}},
            .names = std::move(names)};
}

void plannerYear(benchmark::State& state, std::vector<std::string> names) {
    const PlannerRequest request = yearOf(std::move(names));
    std::size_t found = 0;
    for (auto _ : state) {
        found = observableMinima(request).size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["minima"] = static_cast<double>(found);
    state.counters["nights/s"] =
        benchmark::Counter(365.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(plannerYear, catalogue, std::vector<std::string>{})->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plannerYear, oneStar, std::vector<std::string>{"bet Per"})->Unit(benchmark::kMillisecond);

// The aligned table of a year of the catalogue's minima.
void tableOfYear(benchmark::State& state) {
    const PlannerRequest request = yearOf({});
    const std::vector<MinimumRecord> minima = observableMinima(request);
    const MinimaScope scope{"conf.dat", request.site.latitude, request.site.longitudeEast, request.site.minAltitude,
                            request.site.zone.name(), request.nights};
    for (auto _ : state) {
        std::ostringstream out;
        writeMinimaText(out, scope, minima);
        benchmark::DoNotOptimize(out.str().size());
    }
    state.counters["minima"] = static_cast<double>(minima.size());
}
BENCHMARK(tableOfYear)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nocta::cli
