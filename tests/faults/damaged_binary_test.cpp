// Binary data files of the right size whose numbers are no numbers (NaN or
// infinity, as a damaged copy can hold): the program must stop with a
// message naming the file, not print a report of asterisks as a success.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>

#include "fault_support.hpp"

namespace nocta::test {
namespace {

// size bytes of records of recordLength bytes whose doubles all hold value
// (the bytes past the last whole double of a record stay zero).
std::string doubles(std::size_t size, std::size_t recordLength, double value) {
    std::string out(size, '\0');
    for (std::size_t record = 0; record + recordLength <= size; record += recordLength)
        for (std::size_t at = 0; at + 8 <= recordLength; at += 8) std::memcpy(out.data() + record + at, &value, 8);
    return out;
}

const double kNotNumbers[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};

TEST(DamagedBinary, AStateTableOfNoNumbersIsNamed) {
    for (double v : kNotNumbers) {
        DataFixture data({{"out.dat", doubles(slurp(std::filesystem::path(NOCTA_SOURCE_DATA) / "out.dat").size(), 252, v)}});
        RunResult r = runNocta({.input = "5\nrep.txt\n51234.6538\nTW And\n9\n", .dataDir = data.path()});
        expectNoCrash(r, "out.dat of " + std::to_string(v));
        expectFatal(r, "out.dat", "out.dat of " + std::to_string(v));
    }
}

TEST(DamagedBinary, AYearFileOfNoNumbersIsNamed) {
    for (double v : kNotNumbers) {
        DataFixture data({{"2025", doubles(54900, 150, v)}});
        RunResult r = runNocta({.input = "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n", .dataDir = data.path(),
                                .env = {{"NOCTA_TODAY", "2025-03-01"}}});
        expectNoCrash(r, "year file of " + std::to_string(v));
        expectFatal(r, "2025", "year file of " + std::to_string(v));
    }
}

}  // namespace
}  // namespace nocta::test
