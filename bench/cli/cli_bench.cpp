// The minima planner's computation and its forms for a year of nights, the
// year files already built: every star of the bundled catalogue, and one
// star (the work of one minima table of the menu, with the Moon only at the
// minima found).
#include <benchmark/benchmark.h>

#include <sstream>

#include "calendar/julian_date.hpp"
#include "cli/command_site.hpp"
#include "cli/minima_writers.hpp"
#include "cli/names.hpp"
#include "planner/planner.hpp"
#include "support/scratch_data.hpp"

namespace nocta::cli {
namespace {

// The bundled data with the year files of 2027 and 2028 built (the last
// night's Moon is in January), shared by all benchmarks and removed at exit.
const DataDir& data() {
    static const bench::ScratchData d("cli", 2027, 2028);
    return d.dir();
}

const CommandSite& site() {
    static const CommandSite s = chooseSite({}, data());
    return s;
}

PlannerRequest yearOf(const std::string& name) {
    const Catalogue catalogue(data());
    std::vector<CatalogueEntry> stars = catalogue.readAllStars();
    if (!name.empty()) stars = {starNamed(catalogue, name)};
    return {.data = data(),
            .site = site().place,
            .firstEvening = julianFromCalendar(1, 1, 2027),
            .lastEvening = julianFromCalendar(31, 12, 2027),
            .stars = std::move(stars)};
}

MinimaScope scopeOf(const PlannerRequest& request) {
    return {"conf.dat",
            site().latitude,
            site().longitudeEast,
            site().minAltitude,
            site().zone.name(),
            {{1, 1, 2027}, {31, 12, 2027}},
            request.rule,
            request.minFraction,
            9,
            8};
}

// The plan of a year written in a format to memory.
void plannerYear(benchmark::State& state, const std::string& name, MinimaFormat format) {
    const PlannerRequest request = yearOf(name);
    const MinimaScope scope = scopeOf(request);
    std::size_t found = 0, bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        const auto writer = minimaWriter(format, out, scope, site().zone);
        found = planMinima(request, *writer).minima;
        writer->finish();
        bytes = out.str().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["minima"] = static_cast<double>(found);
    state.counters["bytes"] = static_cast<double>(bytes);
    state.counters["nights/s"] =
        benchmark::Counter(365.0 * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK_CAPTURE(plannerYear, catalogue_text, std::string(), MinimaFormat::text)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plannerYear, catalogue_wide, std::string(), MinimaFormat::wide)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plannerYear, catalogue_csv, std::string(), MinimaFormat::csv)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plannerYear, catalogue_json, std::string(), MinimaFormat::json)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plannerYear, catalogue_ics, std::string(), MinimaFormat::ics)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(plannerYear, oneStar_csv, std::string("bet Per"), MinimaFormat::csv)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nocta::cli
