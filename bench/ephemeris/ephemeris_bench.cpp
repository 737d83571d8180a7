// Speed of the ephemeris engine: one Runge–Kutta step, one call from the
// state table at its longest reach, the creation of a year file and the
// reading of one day record; the Moon's altitude series and events of one
// night.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include "ephemeris/day_ephemeris.hpp"
#include "ephemeris/moon_events.hpp"
#include "ephemeris/year_file.hpp"
#include "support/scratch_data.hpp"

namespace fs = std::filesystem;
using namespace nocta;

namespace {

void BM_RungeKuttaStep(benchmark::State& state) {
    const bench::ScratchData s("ephemeris");
    EphemerisFiles files{s.dir()};
    EphemerisConstants k = files.readConstants();
    EphemerisState x = files.readStateRecord(140, 61041.5);
    for (auto _ : state) {
        rungeKuttaStep(x, k);
        benchmark::DoNotOptimize(x);
    }
}
BENCHMARK(BM_RungeKuttaStep);

// windowEnd 102 days after a record's epoch: 1,020 steps.
void BM_DayEphemerisFromTable(benchmark::State& state) {
    const bench::ScratchData s("ephemeris");
    EphemerisFiles files{s.dir()};
    const ReducedJD windowEnd = stateTableEpoch(140) + 102.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dayEphemeris(files, windowEnd, DayStart::stateTable));
    }
    state.counters["steps"] = startingRecord(windowEnd).nstep + 10;
}
BENCHMARK(BM_DayEphemerisFromTable)->Unit(benchmark::kMicrosecond);

void BM_CreateYearFile(benchmark::State& state) {
    const bench::ScratchData s("ephemeris");
    const DataDir& data = s.dir();
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(s.root() / "2026");
        state.ResumeTiming();
        ensureYearFile(data, 2026);
    }
}
BENCHMARK(BM_CreateYearFile)->Unit(benchmark::kMillisecond);

void BM_ReadDayRecord(benchmark::State& state) {
    const bench::ScratchData s("ephemeris");
    YearFileChannel channel{s.dir()};
    channel.read(2026, 1);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(channel.read(2026, 1 + (n++ % 366)));
}
BENCHMARK(BM_ReadDayRecord);

// A Moon of 15 January 2027 (a day record's quadratic) at 49.5 N, 20 E.
const MoonCoefficients kMoon{0.0021, 0.882, 1.93, -0.11, 4.6, 9.8};
constexpr ReducedJD kMoonDate = 61420.5;
constexpr double kLongitudeWest = -20.0, kLatitude = 49.5 * 3.14159265358979 / 180;

// The Moon's series and events over one window: the 24-hour one of 576
// samples (argument 12) or the 14-hour one of 560 (argument 7).
void BM_MoonEventsWindow(benchmark::State& state) {
    const NightWindow window = nightWindow(11.8, static_cast<double>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(moonEvents(kMoonDate, kMoon, kLongitudeWest, kLatitude, darkHours(17.1, 5.4), window));
    state.counters["samples"] = windowSteps(window);
}
BENCHMARK(BM_MoonEventsWindow)->Arg(12)->Arg(7)->Unit(benchmark::kMicrosecond);

// The observing table's Moon of one night: the 14-hour window (17 h to
// 31 h) grown by an hour to a long night's dark hours (16.2 h to 6.5 h):
// 600 samples.
void BM_MoonEventsOfNight(benchmark::State& state) {
    const NightWindow window = nightWindow(11.8, 7.0);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            moonEventsOfNight(kMoonDate, kMoon, kLongitudeWest, kLatitude, darkHours(16.2, 6.5), window));
}
BENCHMARK(BM_MoonEventsOfNight)->Unit(benchmark::kMicrosecond);

}  // namespace
