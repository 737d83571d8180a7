#include "ephemeris/year_file.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <set>
#include <vector>

#include "ephemeris/day_ephemeris.hpp"
#include "platform/errors.hpp"
#include "platform/text_file.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

namespace fs = std::filesystem;

// A data directory with the bundled state table and constants, and the
// years whose creation was told.
struct YearFixture {
    test::TempDir dir;
    DataDir data{dir.path()};
    std::vector<int> told;
    YearFileNotice notice = [this](int year) { told.push_back(year); };
    YearFixture() {
        for (const char* f : {"ini.con", "out.dat"}) fs::copy_file(fs::path(NOCTA_SOURCE_DATA) / f, dir / f);
    }
};

TEST(YearFileName, LastFourDigitsOfTheYear) {
    EXPECT_EQ(yearText(2001), "2001");
    EXPECT_EQ(yearText(987), "0987");
    EXPECT_EQ(yearText(12345), "2345");
    YearFixture f;
    EXPECT_EQ(yearFilePath(f.data, 2001), f.dir / "2001");
}

TEST(YearFileName, RecordNumberOfADate) {
    EXPECT_EQ(dayOfYear(julianFromCalendar(1, 1, 2001)), 1);
    EXPECT_EQ(dayOfYear(julianFromCalendar(1, 2, 2001)), 32);
    EXPECT_EQ(dayOfYear(julianFromCalendar(29, 2, 2000)), 60);
    EXPECT_EQ(dayOfYear(julianFromCalendar(1, 3, 2001)), 60);
    EXPECT_EQ(dayOfYear(julianFromCalendar(31, 12, 2000)), 366);
}

TEST(EnsureYearFile, CreatesOnceAndTellsItOnce) {
    YearFixture f;
    EXPECT_EQ(ensureYearFile(f.data, 2001, f.notice), "2001");
    EXPECT_EQ(f.told, std::vector<int>{2001});
    EXPECT_EQ(fs::file_size(f.dir / "2001"), 54900u);
    EXPECT_EQ(ensureYearFile(f.data, 2001, f.notice), "2001");
    EXPECT_EQ(f.told, std::vector<int>{2001});  // the second request is silent
    // Nothing but the year file is left besides the engine's saved state and
    // the creations' lock file.
    std::set<std::string> entries;
    for (const auto& e : fs::directory_iterator(f.dir.path())) entries.insert(e.path().filename().string());
    EXPECT_EQ(entries, (std::set<std::string>{"2001", "ini.con", "lock", "out.dat", "tmp"}));

    std::string bytes = test::slurp(f.dir / "2001");
    for (int n = 0; n < 366; ++n)
        for (int i = 112; i < 150; ++i) ASSERT_EQ(bytes[150 * n + i], '\0') << n << " " << i;
}

TEST(EnsureYearFile, RecordsDescribeTheirDays) {
    YearFixture f;
    YearFileChannel channel(f.data, f.notice);
    // 1 January, 0h UT: the Sun near 18.7 h and −23.0°.
    DayRecord jan1 = channel.read(2001, 1);
    EXPECT_NEAR(jan1.sun.ra, 18.75, 0.1);
    EXPECT_NEAR(jan1.sun.dec, -23.0, 0.1);
    EXPECT_GT(jan1.sun.raPerDay, 0.06);
    EXPECT_LT(jan1.sun.raPerDay, 0.08);
    EXPECT_NEAR(jan1.sun.decPerDay, 0.07, 0.03);
    EXPECT_NEAR(std::hypot(std::hypot(jan1.earth[0], jan1.earth[1]), jan1.earth[2]), 0.983, 0.01);  // near perihelion; barycentric
    EXPECT_GE(jan1.moonAge, 0.0);
    EXPECT_LT(jan1.moonAge, 29.53);
    // Record 366 of a common year is 1 January of the next.  The two years
    // start from different state-table records, each in the mean equinox of
    // its own epoch: they differ by the precession between those epochs (at
    // most 465 days, 64" in right ascension).
    DayRecord last = channel.read(2001, 366);
    DayRecord next = channel.read(2002, 1);
    EXPECT_NEAR(last.sun.ra, next.sun.ra, 64.0 / 15 / 3600);
    EXPECT_NEAR(last.sun.dec, next.sun.dec, 28.0 / 3600);
    EXPECT_NEAR(last.moon.dec, next.moon.dec, 0.2);
    // Record 60: 29 February in 2000, 1 March in 2001; the Sun near 22.8 h
    // and −8°, a day further on in 2001 than in 2000 (less 0.24 day of season).
    DayRecord feb29 = channel.read(2000, 60), mar1 = channel.read(2001, 60);
    EXPECT_NEAR(feb29.sun.ra, 22.75, 0.05);
    EXPECT_NEAR(feb29.sun.dec, -8.0, 0.4);
    EXPECT_NEAR(mar1.sun.ra - feb29.sun.ra, 0.76 * feb29.sun.raPerDay, 0.01);
}

TEST(EnsureYearFile, AnExistingFileIsUsedUnchanged) {
    YearFixture made, f;
    ensureYearFile(made.data, 2001);
    { std::ofstream(f.dir / "2001", std::ios::binary) << test::slurp(made.dir / "2001").substr(0, 1000); }
    ensureYearFile(f.data, 2001, f.notice);
    EXPECT_TRUE(f.told.empty());
    EXPECT_EQ(fs::file_size(f.dir / "2001"), 1000u);
    // But a record it does not hold ends the program with a message that names
    // the file and tells how to have it built again.
    YearFileChannel channel(f.data, f.notice);
    EXPECT_NO_THROW(channel.read(2001, 1));
    try {
        channel.read(2001, 10);
        ADD_FAILURE();
    } catch (const FatalError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("2001"), std::string::npos) << m;
        EXPECT_NE(m.find("deleting"), std::string::npos) << m;
    }
}

TEST(EnsureYearFile, RecordBeyond366IsAnError) {
    YearFixture f;
    YearFileChannel channel(f.data, f.notice);
    EXPECT_THROW(channel.read(2004, 367), FatalError);
}

// The year file as it was made while the saved state went through the file
// tmp: after each day its (18F12.8) line written to tmp, and the next day
// started from that file read back in free form.
std::string yearThroughTheTmpFile(const fs::path& dir, int year) {
    EphemerisFiles files{DataDir(dir)};
    const EphemerisConstants k = files.readConstants();
    const ReducedJD jan1 = julianFromCalendar(1, 1, year);
    StartingRecord sr = startingRecord(jan1 + 1.0);
    EphemerisState start = files.readStateRecord(sr.record, jan1 + 1.0), before;
    int nstep = sr.nstep;
    std::array<Item, 18> items{};
    items.fill(Item::Real);
    std::string bytes(kDayRecordBytes * kYearFileRecords, '\0');
    for (int n = 1; n <= kYearFileRecords; ++n) {
        DayEphemeris day = integrateDay(start, k, nstep, &before);
        encodeDayRecord(day.dayRecord(), reinterpret_cast<unsigned char*>(bytes.data()) + kDayRecordBytes * (n - 1));
        std::ofstream(dir / "tmp", std::ios::binary | std::ios::trunc) << savedStateLine(before) << "\n";
        std::vector<double> v = TextInput::openExisting(dir / "tmp")->readListOrFail(items);
        std::array<double, 18> flat{};
        std::copy(v.begin(), v.end(), flat.begin());
        start = EphemerisState::fromFlat(flat);
        nstep = 20;
    }
    return bytes;
}

// The continuation carried in memory changes no bit of any year file: a
// year early and late in the table, a leap year and this decade.
TEST(EnsureYearFile, BytesAsWhenTheStateWentThroughTmp) {
    for (int year : {1988, 2000, 2026, 2099}) {
        YearFixture f;
        ensureYearFile(f.data, year);
        test::TempDir old;
        for (const char* name : {"ini.con", "out.dat"}) fs::copy_file(f.dir / name, old / name);
        EXPECT_TRUE(test::slurp(f.dir / yearText(year)) == yearThroughTheTmpFile(old.path(), year)) << year;
        // tmp keeps the same last line as the state written through it.
        EXPECT_EQ(test::slurp(f.dir / "tmp"), test::slurp(old / "tmp")) << year;
    }
}

TEST(DayRecordBounds, RealDaysPassAndAFieldOutsideItsBoundIsNamed) {
    YearFixture f;
    YearFileChannel channel(f.data, f.notice);
    // Years with the Moon's extremes of the table (its declination in 1988,
    // its right ascension carried past 24 h in 2033): every record is read.
    for (int year : {1988, 2033})
        for (int n = 1; n <= kYearFileRecords; ++n) ASSERT_NO_THROW(channel.read(year, n)) << year << " " << n;
    const DayRecord good = channel.read(2033, 1);
    struct Case {
        const char* named;
        void (*damage)(DayRecord&);
    };
    const Case cases[] = {
        {"the Moon's right-ascension quadratic", [](DayRecord& r) { r.moon.raQuadratic = 0.6; }},
        {"the Moon's declination quadratic", [](DayRecord& r) { r.moon.decQuadratic = -11.0; }},
        {"the Moon's right-ascension change", [](DayRecord& r) { r.moon.raLinear = -0.1; }},
        {"the Moon's declination change", [](DayRecord& r) { r.moon.decLinear = 21.0; }},
        {"the Moon's right ascension", [](DayRecord& r) { r.moon.ra = 26.5; }},
        {"the Moon's declination", [](DayRecord& r) { r.moon.dec = -30.5; }},
        {"the Earth's distance from the barycentre", [](DayRecord& r) { r.earth = {0.0, 0.0, 0.0}; }},
        {"the Earth's distance from the barycentre", [](DayRecord& r) { r.earth[1] = 1e300; }},
        {"the Sun's right ascension", [](DayRecord& r) { r.sun.ra = 24.01; }},
        {"the Sun's right-ascension change", [](DayRecord& r) { r.sun.raPerDay = -23.9; }},
        {"the Sun's declination", [](DayRecord& r) { r.sun.dec = -24.5; }},
        {"the Sun's declination change", [](DayRecord& r) { r.sun.decPerDay = 1.5; }},
        {"the Moon's age", [](DayRecord& r) { r.moonAge = std::nan(""); }},
        {"the Moon's age", [](DayRecord& r) { r.moonAge = 30.5; }},
    };
    EXPECT_EQ(implausibleDayRecord(good), std::nullopt);
    for (const Case& c : cases) {
        DayRecord r = good;
        c.damage(r);
        std::optional<std::string> wrong = implausibleDayRecord(r);
        ASSERT_TRUE(wrong) << c.named;
        EXPECT_EQ(wrong->rfind(c.named, 0), 0u) << *wrong;
    }
    // A record of zeros (a file of the right length holding nothing).
    EXPECT_TRUE(implausibleDayRecord(DayRecord{}));
}

TEST(EnsureYearFile, ACreationKilledPartWayLeavesNoYearFile) {
    YearFixture f;
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Ends the process at once, as a kill would, when the creation is told.
        ensureYearFile(f.data, 2001, [](int) { ::_exit(7); });
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);
    EXPECT_FALSE(fs::exists(f.dir / "2001"));
    // The next request builds the file.
    ensureYearFile(f.data, 2001, f.notice);
    EXPECT_EQ(f.told, std::vector<int>{2001});
    EXPECT_EQ(fs::file_size(f.dir / "2001"), 54900u);
}

}  // namespace
}  // namespace nocta
