// What one star report costs beyond its dialogue: preces.dat read afresh and
// the precession, and the ephemeris integrated from the state table (a moment
// just before the next table record is the longest integration).
#include <benchmark/benchmark.h>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_ephemeris.hpp"
#include "star/barycentric_time.hpp"
#include "star/precess_to_date.hpp"
#include "star/star_at_moment.hpp"
#include "support/scratch_data.hpp"

namespace nocta {
namespace {

// A scratch copy of the bundled data, since the engine writes its saved state.
void BM_PrecessFromFile(benchmark::State& state) {
    const bench::ScratchData data("star");
    const DataDir& dir = data.dir();
    for (auto _ : state) benchmark::DoNotOptimize(precessToDate(dir, {3.13615, 40.95567}, 60000.3));
}
BENCHMARK(BM_PrecessFromFile);

void BM_ReportEphemeris(benchmark::State& state) {
    const bench::ScratchData data("star");
    const DataDir& dir = data.dir();
    EphemerisFiles files(dir);
    // The argument: days from a table record to windowEnd (99: about 1000 steps).
    ReducedJD jd = stateTableEpoch(50) + static_cast<double>(state.range(0)) - 1.0 + 0.4;
    for (auto _ : state) {
        DayEphemeris day = dayEphemeris(files, jd + 1.0, DayStart::stateTable);
        benchmark::DoNotOptimize(starAtMoment(3.137, 0.715, {55528.105, 2.867326}, jd, 0.4, 5.9, 0.864, day));
    }
}
BENCHMARK(BM_ReportEphemeris)->Arg(3)->Arg(99);

// One moment's BJD_TDB: leap seconds, TDB - TT, the Earth's barycentric
// place and the site's in the celestial frame.
void BM_BarycentricJulianDate(benchmark::State& state) {
    ReducedJD utc = 61418.41666667;
    for (auto _ : state) {
        benchmark::DoNotOptimize(barycentricJulianDate(utc, 3.13615, 40.95567, 49.5, 20.0));
        utc += 1e-3;
    }
}
BENCHMARK(BM_BarycentricJulianDate);

}  // namespace
}  // namespace nocta
