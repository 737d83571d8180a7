// The catalogue read, checked and indexed, and a star looked up by name, in
// synthetic catalogues of tools/synthetic_catalogue.py (made in a scratch
// directory at the start, removed at exit).
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "catalogue/catalogue.hpp"

namespace nocta {
namespace {

namespace fs = std::filesystem;

// The synthetic catalogue of that many stars.
const fs::path& catalogueOf(int stars) {
    static const struct Scratch {
        fs::path dir = fs::temp_directory_path() / ("nocta-catalogue-bench-" + std::to_string(::getpid()));
        Scratch() { fs::create_directories(dir); }
        ~Scratch() { fs::remove_all(dir); }
    } scratch;
    static std::map<int, fs::path> made;
    auto [at, fresh] = made.try_emplace(stars, scratch.dir / ("K" + std::to_string(stars) + ".DAT"));
    if (fresh) {
        const std::string command = "/usr/bin/python3 " NOCTA_SYNTHETIC_CATALOGUE " " + std::to_string(stars) + " > " +
                                    at->second.string();
        if (std::system(command.c_str()) != 0) throw std::runtime_error("cannot run " + command);
    }
    return at->second;
}

// Every line read and checked, and the index of names made (what a
// whole-catalogue command does before its first night).
void readCheckIndex(benchmark::State& state) {
    const fs::path& file = catalogueOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Catalogue catalogue(file, CatalogueForm::either);
        benchmark::DoNotOptimize(catalogue.repeatedNames().size());
    }
    state.counters["lines/s"] =
        benchmark::Counter(static_cast<double>(state.range(0) * state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(readCheckIndex)->Arg(50000)->Unit(benchmark::kMillisecond);

// One star by name: read and checked, then found without an index (nocta
// star), and then by the index once made.
void oneStarByName(benchmark::State& state) {
    const fs::path& file = catalogueOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const Catalogue catalogue(file, CatalogueForm::either);
        benchmark::DoNotOptimize(catalogue.findStar("syn050000"));
    }
}
BENCHMARK(oneStarByName)->Arg(100000)->Unit(benchmark::kMillisecond);

void indexedLookUp(benchmark::State& state) {
    const Catalogue catalogue(catalogueOf(static_cast<int>(state.range(0))), CatalogueForm::either);
    catalogue.repeatedNames();
    for (auto _ : state) benchmark::DoNotOptimize(catalogue.findStar("SYN050000"));
}
BENCHMARK(indexedLookUp)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nocta
