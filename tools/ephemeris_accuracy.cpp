// Accuracy of the engine and its state table against ERFA.
//
//   nocta-ephemeris-accuracy [DATADIR] [YEAR...] [--all-years]
//
// For each year (default 1988 2000 2026 2050 2099) builds the year file from
// DATADIR's ini.con and out.dat (default: the source tree's data/) in a
// scratch directory, and compares every record's Sun and Moon right
// ascension and declination with ERFA's geometric geocentric directions in
// the frame of the state-table record the year starts from.  It also
// compares the trajectory alone, integrated from that record without the
// daily rounding of the saved state.  Errors are angles on the sky in
// arcseconds; a rise or set moves by about error / (15·cos φ) seconds for a
// body rising in the east at latitude φ (φ = 48.5° here).  --all-years adds
// the worst of every year from 1988 to 2099.
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "ephemeris/year_file.hpp"
#include "state_fit.hpp"

#ifndef NOCTA_SOURCE_DATA
#define NOCTA_SOURCE_DATA "data"
#endif

namespace fs = std::filesystem;
using namespace nocta;
using namespace nocta::tools;

namespace {

struct Stats {
    double max = 0, sum2 = 0;
    int n = 0;
    void add(double e) {
        max = std::max(max, e);
        sum2 += e * e;
        ++n;
    }
    double rms() const { return n ? std::sqrt(sum2 / n) : 0.0; }
};

}  // namespace

int main(int argc, char** argv) {
    fs::path source = NOCTA_SOURCE_DATA;
    std::vector<int> years;
    bool allYears = false;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--all-years")
            allYears = true;
        else if (!a.empty() && std::isdigit(static_cast<unsigned char>(a[0])) && a.size() == 4)
            years.push_back(std::atoi(a.c_str()));
        else
            source = a;
    }
    if (years.empty()) years = {1988, 2000, 2026, 2050, 2099};

    fs::path scratch = fs::temp_directory_path() / ("nocta-accuracy-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    for (const char* f : {"ini.con", "out.dat"}) fs::copy_file(source / f, scratch / f, fs::copy_options::overwrite_existing);

    const double secondsPerArcsec = 1.0 / (15.0 * std::cos(48.5 * M_PI / 180.0));
    const DataDir data(scratch);
    YearFileChannel channel(data);
    EphemerisFiles files(data);
    EphemerisConstants k = files.readConstants();

    struct YearStats {
        Stats fileSun, fileMoon, trajSun, trajMoon;
    };
    auto measure = [&](int year) {
        YearStats st;
        ReducedJD jan1 = julianFromCalendar(1, 1, year);
        StartingRecord start = startingRecord(jan1 + 1.0);
        ReducedJD epoch = stateTableEpoch(start.record);
        Matrix3 frame = meanOfDateFrame(epoch);
        for (int n = 1; n <= kYearFileRecords; ++n) {
            DayRecord r = channel.read(year, n);
            Directions ref = referenceDirections(jan1 + n - 1, frame);
            st.fileSun.add(separationArcsec(directionOf(r.sun.ra, r.sun.dec), ref.sun));
            st.fileMoon.add(separationArcsec(directionOf(r.moon.ra, r.moon.dec), ref.moon));
        }
        channel.close();
        fs::remove(yearFilePath(data, year));
        int first = static_cast<int>(jan1 - epoch), days = first + kYearFileRecords - 1;
        std::vector<Directions> eng = engineSpan(files.readStateRecord(start.record, jan1 + 1.0), k, days);
        std::vector<Directions> ref = referenceSpan(epoch, days);
        for (int d = first; d <= days; ++d) {
            st.trajSun.add(separationArcsec(eng[d].sun, ref[d].sun));
            st.trajMoon.add(separationArcsec(eng[d].moon, ref[d].moon));
        }
        return st;
    };
    auto within = [](const YearStats& st) {
        return st.fileSun.max <= 15.0 && st.fileMoon.max <= 900.0 && st.trajSun.max <= 15.0 && st.trajMoon.max <= 15.0;
    };

    std::printf("| year | body | year file max (\") | year file rms (\") | rise/set max (s) | trajectory max (\") | trajectory rms (\") |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    bool allWithin = true;
    auto row = [&](const std::string& label, const char* body, const Stats& file, const Stats& traj) {
        std::printf("| %s | %s | %.1f | %.1f | %.1f | %.1f | %.1f |\n", label.c_str(), body, file.max, file.rms(),
                    file.max * secondsPerArcsec, traj.max, traj.rms());
    };
    for (int year : years) {
        YearStats st = measure(year);
        allWithin = allWithin && within(st);
        row(std::to_string(year), "Sun", st.fileSun, st.trajSun);
        row(std::to_string(year), "Moon", st.fileMoon, st.trajMoon);
    }
    if (allYears) {
        // Worst year of each column; rms columns: the largest yearly rms.
        YearStats worst;
        for (int year = 1988; year <= 2099; ++year) {
            YearStats st = measure(year);
            allWithin = allWithin && within(st);
            Stats* w[4] = {&worst.fileSun, &worst.fileMoon, &worst.trajSun, &worst.trajMoon};
            const Stats* y[4] = {&st.fileSun, &st.fileMoon, &st.trajSun, &st.trajMoon};
            for (int i = 0; i < 4; ++i) {
                double rms = std::max(w[i]->rms(), y[i]->rms());
                w[i]->max = std::max(w[i]->max, y[i]->max);
                w[i]->n = 1;
                w[i]->sum2 = rms * rms;
            }
        }
        row("worst of 1988-2099", "Sun", worst.fileSun, worst.trajSun);
        row("worst of 1988-2099", "Moon", worst.fileMoon, worst.trajMoon);
    }
    channel.close();
    fs::remove_all(scratch);
    std::printf("%s\n", allWithin ? "all within the targets (Sun 15\", Moon 900\" in the year files; 15\" for the trajectory)"
                                  : "SOME VALUES MISS THE TARGETS");
    return allWithin ? 0 : 1;
}
