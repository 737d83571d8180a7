// The range of every field of the year files 1988-2099 made from a data
// directory's state table and constants (the bundled data/ by default): the
// ground of the bounds that YearFileChannel checks each day record against.
//
//   build/tools/nocta-day-record-ranges [DATA_DIR]
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <string>

#include "ephemeris/day_record.hpp"
#include "ephemeris/year_file.hpp"
#include "platform/record_file.hpp"

namespace fs = std::filesystem;
using namespace nocta;

namespace {

// Starts inverted, low at +infinity and high at -infinity, so the first value sets both ends. high
// is initialised from low and must stay declared after it. The strict comparisons keep the
// earliest year of a tie: 3 in 1988 and again in 1991 leaves lowYear at 1988. A NaN compares false
// and changes nothing.
struct Range {
    const char* name;
    double low = std::numeric_limits<double>::infinity(), high = -low;
    int lowYear = 0, highYear = 0;
    void add(double v, int year) {
        if (v < low) low = v, lowYear = year;
        if (v > high) high = v, highYear = year;
    }
};

}  // namespace

int main(int argc, char** argv) {
    fs::path source = argc > 1 ? fs::path(argv[1]) : fs::path(NOCTA_SOURCE_DATA);
    // The process id keeps simultaneous runs apart, and the year files are made here rather than
    // in the source directory.
    fs::path scratch = fs::temp_directory_path() / ("nocta-ranges-" + std::to_string(::getpid()));
    fs::create_directories(scratch);
    for (const char* f : {"ini.con", "out.dat"}) fs::copy_file(source / f, scratch / f, fs::copy_options::overwrite_existing);
    const DataDir data(scratch);

    // Labels are matched to numbers by position alone: this order must be that of values[] below,
    // and the order of steps that of stepValues[].
    Range r[] = {{"moonRaQuadratic (h/d2)"}, {"moonRaLinear (h/d)"}, {"moonRa (h)"},
                 {"moonDecQuadratic (deg/d2)"}, {"moonDecLinear (deg/d)"}, {"moonDec (deg)"},
                 {"earth distance (AU)"}, {"sunRa (h)"}, {"sunDec (deg)"}, {"sunRaPerDay (h/d)"},
                 {"sunDecPerDay (deg/d)"}, {"moonAge (d)"}};
    // How consecutive records of a year file agree (dayStep).
    Range steps[] = {{"step: Moon ra less predicted (h)"}, {"step: Moon dec less predicted (deg)"},
                     {"step: Sun ra less predicted (h)"},  {"step: Sun dec less predicted (deg)"},
                     {"step: Moon's age (d)"},             {"step: Earth's move (AU)"}};
    for (int year = 1988; year <= 2099; ++year) {
        ensureYearFile(data, year);
        fs::path path = yearFilePath(data, year);
        // Records are read and decoded directly, not through YearFileChannel, whose bounds rest on
        // the ranges measured here.
        auto file = RecordFile::openRead(path, kDayRecordBytes);
        // Declared inside the year loop, so no step is taken from one year's last record to the
        // next year's first.
        DayRecord before;
        for (int n = 1; n <= kYearFileRecords; ++n) {
            unsigned char buf[kDayRecordBytes];
            // A file that did not open is reported here too, as a failure on record 1.
            if (!file || !file->read(n, buf)) {
                std::fprintf(stderr, "cannot read record %d of %s\n", n, path.c_str());
                return 1;
            }
            DayRecord d = decodeDayRecord(buf);
            const double values[] = {d.moon.raQuadratic, d.moon.raLinear, d.moon.ra, d.moon.decQuadratic,
                                     d.moon.decLinear, d.moon.dec, std::hypot(d.earth[0], d.earth[1], d.earth[2]),
                                     d.sun.ra, d.sun.dec, d.sun.raPerDay, d.sun.decPerDay, d.moonAge};
            for (std::size_t i = 0; i < std::size(r); ++i) r[i].add(values[i], year);
            // The first record has no predecessor, so a year gives one step fewer than it has
            // records.
            if (n > 1) {
                const DayStep s = dayStep(before, d);
                const double stepValues[] = {s.moonRa, s.moonDec, s.sunRa, s.sunDec, s.moonAge, s.earthStep};
                for (std::size_t i = 0; i < std::size(steps); ++i) steps[i].add(stepValues[i], year);
            }
            before = d;
        }
        // Removing each year's file once it is measured keeps the 112 years from piling up in the
        // scratch directory. The file is still open here, which POSIX allows.
        fs::remove(path);
    }
    fs::remove_all(scratch);
    // Prints one Markdown table, the fields first and the steps below them, with nine significant
    // digits.
    std::printf("| field | lowest | year | highest | year |\n|---|---|---|---|---|\n");
    for (const Range& x : r) std::printf("| %s | %.9g | %d | %.9g | %d |\n", x.name, x.low, x.lowYear, x.high, x.highYear);
    for (const Range& x : steps)
        std::printf("| %s | %.9g | %d | %.9g | %d |\n", x.name, x.low, x.lowYear, x.high, x.highYear);
    return 0;
}
