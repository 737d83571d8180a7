// Binary data files whose numbers are no numbers (NaN or infinity, as a
// damaged copy can hold) or no days of the Sun and the Moon: the program must
// stop with a message naming the file, not print a report of asterisks as a
// success.
#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <random>

#include "ephemeris/day_ephemeris.hpp"
#include "ephemeris/day_record.hpp"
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

// The length of a whole year file: its 366 records.
constexpr std::size_t kYearFileBytes = kYearFileRecords * kDayRecordBytes;

const double kNotNumbers[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};

TEST(DamagedBinary, AStateTableOfNoNumbersIsNamed) {
    for (double v : kNotNumbers) {
        DataFixture data({{"out.dat", doubles(slurp(std::filesystem::path(NOCTA_SOURCE_DATA) / "out.dat").size(), kStateRecordBytes, v)}});
        RunResult r = runNocta({.input = "5\nrep.txt\n51234.6538\nTW And\n9\n", .dataDir = data.path()});
        expectNoCrash(r, "out.dat of " + std::to_string(v));
        expectFatal(r, "out.dat", "out.dat of " + std::to_string(v));
    }
}

TEST(DamagedBinary, AYearFileOfNoNumbersIsNamed) {
    for (double v : kNotNumbers) {
        DataFixture data({{"2025", doubles(kYearFileBytes, kDayRecordBytes, v)}});
        RunResult r = runNocta({.input = "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n", .dataDir = data.path(),
                                .env = {{"NOCTA_TODAY", "2025-03-01"}}});
        expectNoCrash(r, "year file of " + std::to_string(v));
        expectFatal(r, "2025", "year file of " + std::to_string(v));
    }
}

// A year file that holds no days of the Sun and the Moon, whatever its
// length: once read as good (a December report with sunrise at 11:41, a
// phase of asterisks, status 0).
TEST(DamagedBinary, AYearFileThatHoldsNoDaysIsNamed) {
    DataFixture made;
    TempDir work;
    const std::string table = "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n";
    const std::map<std::string, std::string> today = {{"NOCTA_TODAY", "2025-03-01"}};
    ASSERT_EQ(runNocta({.input = table, .dataDir = made.path(), .workDir = work.path(), .env = today}).status, 0);
    const std::string whole = made.read("2025");
    std::string noise(kYearFileBytes, '\0');
    std::mt19937 random(2025);
    for (char& c : noise) c = static_cast<char>(random());
    std::string farEarth = whole;  // record 60 (1 March), the table's first: the Earth's x at 1e300
    unsigned char* march1 = reinterpret_cast<unsigned char*>(farEarth.data()) + (60 - 1) * kDayRecordBytes;
    DayRecord far = decodeDayRecord(march1);
    far.earth[0] = 1e300;
    encodeDayRecord(far, march1);
    const struct {
        const char* what;
        std::string bytes;
        std::uintmax_t size;  // when not 0: the file made this long (sparse)
        const char* told;
    } cases[] = {
        {"zeros", std::string(kYearFileBytes, '\0'), 0, "record 1 is damaged: the Earth's distance"},
        {"random bytes", noise, 0, "record 1 is damaged"},
        {"an Earth at 1e300 AU", farEarth, 0, "record 60 is damaged: the Earth's distance"},
        {"one record too many", whole + whole.substr(0, kDayRecordBytes), 0, "holds 55050 bytes, more than the 366 records"},
        {"100 MB", "", 100u << 20, "holds 104857600 bytes, more than the 366 records"},
    };
    for (const auto& c : cases) {
        DataFixture data({{"2025", c.bytes}});
        if (c.size) std::filesystem::resize_file(data.path() / "2025", c.size);
        TempDir w;
        RunResult r = runNocta({.input = table, .dataDir = data.path(), .workDir = w.path(), .env = today});
        expectNoCrash(r, c.what);
        expectFatal(r, "2025", c.what);
        EXPECT_NE(r.err.find(c.told), std::string::npos) << c.what << ": " << r.err;
        EXPECT_NE(r.err.find("deleting the file makes the program build it again"), std::string::npos) << r.err;
    }
}

}  // namespace
}  // namespace nocta::test
