// The tables' computation for one star, the year files already built: the
// minima table (menu choice 4) over one and ten years of nights, and the
// observing table (choice 3), which adds the Moon's events, over one year.
#include <benchmark/benchmark.h>

#include <array>

#include "calendar/julian_date.hpp"
#include "calendar/light_time.hpp"
#include "ephemeris/year_file.hpp"
#include "catalogue/catalogue.hpp"
#include "minima/minima.hpp"
#include "minima/table_night.hpp"
#include "support/scratch_data.hpp"

namespace nocta {
namespace {

// The benchmarks' dates have to stay inside these years: the argument 10 of minimaTable ends on 31
// December 2035, the last year built.
constexpr int kFirstYear = 2026, kYears = 10;

// The bundled data with the year files built, shared by all benchmarks and
// removed at exit.
const DataDir& data() {
    static const bench::ScratchData d("minima", kFirstYear, kFirstYear + kYears - 1);
    return d.dir();
}

// Each pass walks the nights from first to last: day record, runs of the night, light time,
// minima, and phases where there are minima. Star, site and geometry do not change with the night,
// so they are made once, outside the timing.
void minimaTable(benchmark::State& state) {
    const DataDir& d = data();
    Catalogue catalogue(d);
    CatalogueEntry star = *catalogue.findCatalogueStar("rz cas");
    // Longitude counts positive to the west, so -20 is 20 degrees east.
    const Site site = siteFromDegrees(49.5, -20.0, 1, 10.0, true, 20.0);
    const RunGeometry geometry =
        runGeometry(site.latitudeRadians, star.rightAscension, star.declinationRadians, site.minAltitudeRadians);
    const std::array<double, 3> toward = lightTimeDirection(star.declinationRadians, star.rightAscension);
    const int years = static_cast<int>(state.range(0));
    const ReducedJD first = julianFromCalendar(1, 1, kFirstYear);
    const ReducedJD last = julianFromCalendar(31, 12, kFirstYear + years - 1);
    double minima = 0;
    for (auto _ : state) {
        // A new channel for each pass, so that its set-up is timed and no pass starts with one
        // already used.
        YearFileChannel channel(d);
        // Set back to zero so that the counter shows one pass and not the sum of all.
        minima = 0;
        for (ReducedJD jd = first; jd <= last; jd += 1.0) {
            int year = calendarFromJulian(jd).year;
            // Records count from 1: for 1 February 2026 the difference is 61072.5 - 61041.5 = 31,
            // which gives record 32.
            DayRecord day = channel.read(year, static_cast<int>(jd - julianFromCalendar(1, 1, year)) + 1);
            if (auto night = tableNight(jd, day, site, geometry)) {
                const double lightTime = heliocentricCorrection(toward, day.earth);
                const double count =
                    predictMinima(jd, night->runs, star, lightTime, geometry, site.longitudeWestDegrees).count;
                // The phases only on the nights the table prints.
                if (count > 0) benchmark::DoNotOptimize(runPhases(jd, lightTime, star, *night));
                minima += count;
            }
        }
        benchmark::DoNotOptimize(minima);
    }
    state.counters["minima"] = minima;
    // Every night of the range counts, also one for which tableNight gives nothing: 365 for one
    // year, 3652 for ten with the leap days of 2028 and 2032.
    state.counters["nights/s"] = benchmark::Counter(static_cast<double>(last - first + 1) * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(minimaTable)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

// Unlike minimaTable, this works out the phases on every night that tableNight accepts, minima or
// not, and then the Moon.
void observingTable(benchmark::State& state) {
    const DataDir& d = data();
    Catalogue catalogue(d);
    CatalogueEntry star = *catalogue.findCatalogueStar("rz cas");
    const Site site = siteFromDegrees(49.5, -20.0, 1, 10.0, true, 20.0);
    const RunGeometry geometry =
        runGeometry(site.latitudeRadians, star.rightAscension, star.declinationRadians, site.minAltitudeRadians);
    const std::array<double, 3> toward = lightTimeDirection(star.declinationRadians, star.rightAscension);
    const ReducedJD first = julianFromCalendar(1, 1, kFirstYear), last = julianFromCalendar(31, 12, kFirstYear);
    int moonRises = 0;
    for (auto _ : state) {
        YearFileChannel channel(d);
        moonRises = 0;
        for (ReducedJD jd = first; jd <= last; jd += 1.0) {
            DayRecord day = channel.readDay(jd);
            if (auto night = tableNight(jd, day, site, geometry)) {
                benchmark::DoNotOptimize(runPhases(jd, heliocentricCorrection(toward, day.earth), star, *night));
                // Counts the nights with a moonrise; using the result also keeps the Moon's
                // computation from being optimised away.
                moonRises += tableMoon(jd, day, site, *night).rise ? 1 : 0;
            }
        }
        benchmark::DoNotOptimize(moonRises);
    }
    state.counters["moon rises"] = moonRises;
}
BENCHMARK(observingTable)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nocta
