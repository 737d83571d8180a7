// Writes the installation data of the ephemeris engine into a directory:
// ini.con (constants), out.dat (fitted state table) and preces.dat
// (precession coefficients).  Deterministic: the same build writes the same
// bytes whatever the number of threads.
//
//   nocta-ephemeris-data DIR [--records FIRST-LAST] [--threads N] [--unfitted] [--verbose]
//
// --records writes only those records (1-based) into DIR/out.dat, for checks
// against the full table.
#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "generator_data.hpp"
#include "platform/record_file.hpp"
#include "state_fit.hpp"

namespace fs = std::filesystem;
using namespace nocta;
using namespace nocta::tools;

namespace {

[[noreturn]] void usage() {
    std::cerr << "usage: nocta-ephemeris-data DIR [--records FIRST-LAST] [--threads N] [--unfitted] [--verbose]\n";
    std::exit(2);
}

// Binary mode keeps a newline as one byte, so the file does not depend on the platform. A failed
// open also leaves the stream in a failed state, so the single test after writing catches it.
void writeText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
        std::cerr << "cannot write " << path << "\n";
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) usage();
    fs::path dir = argv[1];
    int first = 1, last = kStateRecords;
    // hardware_concurrency may return 0 when the count is unknown, and at least one worker is
    // needed to fill the results.
    unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    bool fitted = true, verbose = false;
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        // An option that lacks its value fails the i + 1 test and falls through to usage.
        if (a == "--records" && i + 1 < argc) {
            std::string r = argv[++i];
            // Without a dash the range is one record, so "7" means 7-7. Text that atoi cannot read
            // gives 0, which the range check below rejects.
            auto dash = r.find('-');
            first = std::atoi(r.substr(0, dash).c_str());
            last = dash == std::string::npos ? first : std::atoi(r.substr(dash + 1).c_str());
            if (first < 1 || last > kStateRecords || first > last) usage();
        } else if (a == "--threads" && i + 1 < argc) {
            threads = static_cast<unsigned>(std::max(1, std::atoi(argv[++i])));
        } else if (a == "--unfitted") {
            fitted = false;
        } else if (a == "--verbose") {
            verbose = true;
        } else {
            usage();
        }
    }
    // The error code is not examined here. A directory that could not be made shows up as a failed
    // write of ini.con, which ends the program with status 1.
    std::error_code ec;
    fs::create_directories(dir, ec);

    writeText(dir / "ini.con", constantsText());
    writeText(dir / "preces.dat", precessionText());
    // The fit runs on the constants as read back from the text, the same numbers the engine will
    // work with.
    EphemerisConstants k = parsedConstants();

    const int count = last - first + 1;
    std::vector<FitResult> results(static_cast<std::size_t>(count));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic increment hands each index to one thread, and a thread writes only the result
        // slot of its index. No lock is needed, and the order in which threads finish does not
        // affect the output.
        for (int i = next++; i < count; i = next++) {
            ReducedJD epoch = stateTableEpoch(first + i);
            if (fitted) {
                results[static_cast<std::size_t>(i)] = fitRecord(epoch, k, yearStartingFrom(first + i));
            } else {
                // Only the state is set, so the error figures stay 0, and the reports below are
                // limited to fitted runs.
                results[static_cast<std::size_t>(i)].state = unfittedRecord(epoch, k);
            }
        }
    };
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t) pool.emplace_back(work);
    // The results may be read only after the joins.
    for (auto& t : pool) t.join();

    std::vector<unsigned char> bytes(kStateRecordBytes * static_cast<std::size_t>(count), 0);
    double worstSun = 0, worstMoon = 0;
    for (int i = 0; i < count; ++i) {
        const FitResult& r = results[static_cast<std::size_t>(i)];
        auto v = r.state.flat();
        // Offsets count from the first requested record, so with --records 5-7 record 6 is the
        // second in the file. The 18 doubles take 144 bytes, and the rest of a record, if it is
        // longer, stays zero.
        for (int j = 0; j < 18; ++j) putDoubleLE(bytes.data() + kStateRecordBytes * i + 8 * j, v[j]);
        worstSun = std::max(worstSun, r.sunMax);
        worstMoon = std::max(worstMoon, r.moonMax);
        if (verbose && fitted)
            std::printf("record %3d  epoch %8.1f  Sun rms %6.2f max %6.2f  Moon rms %6.2f max %6.2f arcsec\n",
                        first + i, stateTableEpoch(first + i), r.sunRms, r.sunMax, r.moonRms, r.moonMax);
    }
    std::ofstream out(dir / "out.dat", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        std::cerr << "cannot write " << (dir / "out.dat") << "\n";
        return 1;
    }
    if (fitted)
        std::printf("records %d-%d fitted over %d days: largest error Sun %.2f, Moon %.2f arcsec\n", first, last,
                    kFitSpanDays, worstSun, worstMoon);
    return 0;
}
