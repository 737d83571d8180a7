// Speed of the ephemeris engine: one Runge–Kutta step, one call from the
// state table at its longest reach, the creation of a year file and the
// reading of one day record.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>

#include "ephemeris/day_ephemeris.hpp"
#include "ephemeris/year_file.hpp"

namespace fs = std::filesystem;
using namespace nocta;

namespace {

// A scratch data directory with the bundled constants and state table.
struct Scratch {
    fs::path dir;
    Scratch() {
        dir = fs::temp_directory_path() / ("nocta-bench-" + std::to_string(::getpid()));
        fs::create_directories(dir);
        for (const char* f : {"ini.con", "out.dat"})
            fs::copy_file(fs::path(NOCTA_SOURCE_DATA) / f, dir / f, fs::copy_options::overwrite_existing);
    }
    ~Scratch() { fs::remove_all(dir); }
};

void BM_RungeKuttaStep(benchmark::State& state) {
    Scratch s;
    EphemerisFiles files{DataDir(s.dir)};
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
    Scratch s;
    EphemerisFiles files{DataDir(s.dir)};
    const ReducedJD windowEnd = stateTableEpoch(140) + 102.0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dayEphemeris(files, windowEnd, DayStart::stateTable));
    }
    state.counters["steps"] = startingRecord(windowEnd).nstep + 10;
}
BENCHMARK(BM_DayEphemerisFromTable)->Unit(benchmark::kMicrosecond);

void BM_CreateYearFile(benchmark::State& state) {
    Scratch s;
    const DataDir data(s.dir);
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove(s.dir / "2026");
        state.ResumeTiming();
        ensureYearFile(data, 2026);
    }
}
BENCHMARK(BM_CreateYearFile)->Unit(benchmark::kMillisecond);

void BM_ReadDayRecord(benchmark::State& state) {
    Scratch s;
    YearFileChannel channel{DataDir(s.dir)};
    channel.read(2026, 1);
    int n = 0;
    for (auto _ : state) benchmark::DoNotOptimize(channel.read(2026, 1 + (n++ % 366)));
}
BENCHMARK(BM_ReadDayRecord);

}  // namespace
