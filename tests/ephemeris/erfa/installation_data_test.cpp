// The installation data regenerate bit for bit, and the engine that runs on
// them agrees with ERFA.
#include <erfa.h>
#include <erfam.h>
#include <gtest/gtest.h>

#include <cmath>
#include <future>
#include <sstream>

#include "ephemeris/year_file.hpp"
#include "generator_data.hpp"
#include "platform/record_file.hpp"
#include "state_fit.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

namespace fs = std::filesystem;
const fs::path kData = NOCTA_SOURCE_DATA;

TEST(InstallationData, ConstantsAndPrecessionRegenerate) {
    EXPECT_EQ(test::slurp(kData / "ini.con"), tools::constantsText());
    EXPECT_EQ(test::slurp(kData / "preces.dat"), tools::precessionText());
}

TEST(InstallationData, ConstantsAreTheGaussianOnes) {
    EphemerisFiles files{DataDir(kData)};
    EphemerisConstants k = files.readConstants();
    const double gaussianPerYear = 0.01720209895 * 365.25;
    EXPECT_NEAR(4 * k.G * k.G * k.m[0], gaussianPerYear * gaussianPerYear, 1e-13);
    EXPECT_DOUBLE_EQ(k.m[1], 1.0 / 332946.0487);
    EXPECT_DOUBLE_EQ(k.m[2], k.m[1] / 81.30056907);
    EXPECT_DOUBLE_EQ(k.H, 0.1 / 365.25);
}

TEST(InstallationData, PrecessionCoefficientsGiveErfasIau1976Angles) {
    std::istringstream in(test::slurp(kData / "preces.dat"));
    double c[3][3];
    for (auto& row : c) in >> row[0] >> row[1] >> row[2];
    for (double T : {-0.5, 0.26, 1.0}) {
        double zeta, z, theta;
        eraPrec76(ERFA_DJ00, 0.0, ERFA_DJ00, T * 36525.0, &zeta, &z, &theta);
        double angle[3] = {zeta, z, theta};
        for (int i = 0; i < 3; ++i) {
            double deg = c[i][0] * T + c[i][1] * T * T + c[i][2] * T * T * T;
            EXPECT_NEAR(deg * M_PI / 180.0, angle[i], 1e-12) << i << " " << T;
        }
    }
}

// The full fit of 415 records takes half a minute on 15 cores; a few records
// (among them the start record of a year, which also chooses its shift)
// regenerated here must equal the committed ones byte for byte.
TEST(InstallationData, StateTableRecordsRegenerateBitForBit) {
    std::string table = test::slurp(kData / "out.dat");
    ASSERT_EQ(table.size(), kStateRecordBytes * tools::kStateRecords);
    EphemerisConstants k = tools::parsedConstants();
    std::vector<int> records = {1, 139, tools::kStateRecords};
    ASSERT_EQ(tools::yearStartingFrom(1), 1988);
    std::vector<std::future<tools::FitResult>> fits;
    for (int n : records)
        fits.push_back(std::async(std::launch::async, [n, &k] {
            return tools::fitRecord(stateTableEpoch(n), k, tools::yearStartingFrom(n));
        }));
    for (std::size_t i = 0; i < records.size(); ++i) {
        auto v = fits[i].get().state.flat();
        unsigned char bytes[kStateRecordBytes] = {};
        for (int j = 0; j < 18; ++j) putDoubleLE(bytes + 8 * j, v[j]);
        EXPECT_EQ(table.substr(kStateRecordBytes * (records[i] - 1), kStateRecordBytes),
                  std::string(reinterpret_cast<const char*>(bytes), kStateRecordBytes))
            << "record " << records[i];
    }
}

// A year file against ERFA's geometric Sun and Moon in the frame of its start
// record: the Sun within 15", the Moon within 15' (the daily rounding of the
// saved state costs it a few hundred arcseconds by December).
TEST(InstallationData, YearFileAgreesWithErfa) {
    test::TempDir dir;
    for (const char* f : {"ini.con", "out.dat"}) fs::copy_file(kData / f, dir / f);
    YearFileChannel channel{DataDir(dir.path())};
    const int year = 2026;
    ReducedJD jan1 = julianFromCalendar(1, 1, year);
    tools::Matrix3 frame = tools::meanOfDateFrame(stateTableEpoch(startingRecord(jan1 + 1).record));
    for (int n = 1; n <= kYearFileRecords; ++n) {
        DayRecord r = channel.read(year, n);
        tools::Directions ref = tools::referenceDirections(jan1 + n - 1, frame);
        ASSERT_LT(tools::separationArcsec(tools::directionOf(r.sun.ra, r.sun.dec), ref.sun), 15.0) << n;
        ASSERT_LT(tools::separationArcsec(tools::directionOf(r.moon.ra, r.moon.dec), ref.moon), 900.0) << n;
        // The day after, from the daily changes.
        tools::Directions after = tools::referenceDirections(jan1 + n, frame);
        double ra1 = r.sun.ra + r.sun.raPerDay;
        ASSERT_LT(tools::separationArcsec(tools::directionOf(ra1, r.sun.dec + r.sun.decPerDay), after.sun), 15.0) << n;
    }
}

}  // namespace
}  // namespace nocta
