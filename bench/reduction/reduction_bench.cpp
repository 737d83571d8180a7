// One time of minimum by each method: Kwee and van Woerden's on 1,000 and
// 10,000 points (targets 1 ms and 10 ms), the model fit and one bootstrap
// refit, the polynomial; on a noisy Gaussian dip of even cadence.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>

#include "reduction/eclipse_model.hpp"
#include "reduction/kwee_van_woerden.hpp"
#include "reduction/polynomial_minimum.hpp"

namespace nocta::reduction {
namespace {

LightCurve noisyDip(std::size_t points) {
    LightCurve c;
    c.magnitudes = false;
    std::mt19937_64 random(7);
    std::normal_distribution<double> noise(0, 0.002);
    const double span = 0.16, t0 = 2460300.4;
    for (std::size_t i = 0; i < points; ++i) {
        double t = t0 - span / 2 + span * (static_cast<double>(i) + 0.37) / static_cast<double>(points);
        c.t.push_back(t);
        c.value.push_back(1 - 0.4 * std::exp(-0.5 * std::pow((t - t0) / 0.015, 2)) + noise(random));
    }
    return c;
}

void BM_KweeVanWoerden(benchmark::State& state) {
    const LightCurve c = noisyDip(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(kweeVanWoerden(c));
}
BENCHMARK(BM_KweeVanWoerden)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_ModelFit(benchmark::State& state) {
    const LightCurve c = noisyDip(static_cast<std::size_t>(state.range(0)));
    ModelOptions m;
    m.bootstrap = static_cast<int>(state.range(1));
    for (auto _ : state) benchmark::DoNotOptimize(fitEclipseModel(c, m));
}
// The fit alone, and with 100 bootstrap refits on this thread (a refit each
// costs a hundredth of the difference).
BENCHMARK(BM_ModelFit)->Args({1000, 0})->Args({1000, 100})->Unit(benchmark::kMillisecond);

void BM_Polynomial(benchmark::State& state) {
    const LightCurve c = noisyDip(1000);
    for (auto _ : state) benchmark::DoNotOptimize(polynomialMinimum(c, {4, state.range(0) == 1}));
}
BENCHMARK(BM_Polynomial)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nocta::reduction
