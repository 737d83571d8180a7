#include "ephemeris/day_ephemeris.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <stdexcept>

#include "platform/errors.hpp"
#include "platform/record_file.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

const double kHours = static_cast<double>(3.819719f);  // hours per radian as stored
const double kAgePerHour = static_cast<double>(1.2291667f);
const double kMonth = static_cast<double>(29.53f);

TEST(StartingRecord, ChoosesTheRecordAndStepCount) {
    struct Case {
        ReducedJD windowEnd;
        int record, nstep;
    } cases[] = {
        {47098.5 + 3, 1, 20},    // f = 3: the first record
        {47098.5 + 100, 1, 990},  // f = 0 < 2.5: the record before
        {47098.5 + 103, 2, 20},
        {47098.5 + 102, 1, 1010},  // the longest reach: 1,020 steps
        {47098.5 + 2, 0, 0},       // before the table: record 0
    };
    for (const Case& c : cases) {
        StartingRecord s = startingRecord(c.windowEnd);
        EXPECT_EQ(s.record, c.record) << c.windowEnd;
        if (c.record > 0) {
            EXPECT_EQ(s.nstep, c.nstep) << c.windowEnd;
        }
    }
}

// Body positions with the observer (Earth) at the origin.
Bodies around(const Vec3& sun, const Vec3& moon) { return {sun, Vec3{0, 0, 0}, moon}; }
Vec3 towards(double hours, double degrees) {
    double a = hours * M_PI / 12.0, d = degrees * M_PI / 180.0;
    return {std::cos(d) * std::cos(a), std::cos(d) * std::sin(a), std::sin(d)};
}

TEST(RaDecFrom, DirectionFromObserverToTarget) {
    // Towards 18h, 30° north: −D points to 6h, a = (π/2)·3.819719, α = a + 12.
    Bodies X = around(towards(18.0, 30.0), Vec3{1, 0, 0});
    EquatorialDirection sun = raDecFrom(kEarth, kSun, X);
    EXPECT_NEAR(sun.ra, M_PI / 2 * kHours + 12.0, 1e-12);
    EXPECT_NEAR(sun.dec, 30.0 * static_cast<double>(57.29578f) / (180.0 / M_PI), 1e-9);
    // Towards 6h, south: Dy < 0, a = 24 − (π/2)·3.819719, α = a + 12 − 24.
    X = around(towards(6.0, -10.0), Vec3{1, 0, 0});
    EXPECT_NEAR(raDecFrom(kEarth, kSun, X).ra, 12.0 - M_PI / 2 * kHours, 1e-12);
    EXPECT_LT(raDecFrom(kEarth, kSun, X).dec, 0.0);
    // Straight towards 0h (Dy exactly 0): a = π·3.819719 lies just above 12,
    // so α is reduced to a value just above 0, not 24.
    EquatorialDirection zero = raDecFrom(kEarth, kMoon, around(Vec3{0, 1, 0}, Vec3{2.5e-3, 0, 0}));
    EXPECT_DOUBLE_EQ(zero.ra, M_PI * kHours + 12.0 - 24.0);
    EXPECT_GT(zero.ra, 0.0);
    EXPECT_LT(zero.ra, 1e-5);
}

TEST(DailyWraps, SunAndMoonAcrossZeroHours) {
    SunDaily s = sunDailyFrom(23.98, -0.5, 0.04, -0.1);
    EXPECT_DOUBLE_EQ(s.ra, 23.98);
    EXPECT_NEAR(s.raPerDay, 0.06, 1e-12);
    EXPECT_NEAR(s.decPerDay, 0.4, 1e-12);
    SunDaily at24 = sunDailyFrom(24.0, 0, 0.05, 0);  // α = 24 exactly counts as before 0h
    EXPECT_NEAR(at24.raPerDay, 0.05, 1e-12);
    SunDaily plain = sunDailyFrom(10.0, 0, 10.07, 0);
    EXPECT_NEAR(plain.raPerDay, 0.07, 1e-12);

    struct Case {
        std::array<double, 3> in;
        double quadratic, linear, constant;
    } cases[] = {
        {{23.2, 0.1, 1.0}, 0.0, 0.9, 24.1},  // crossing between −1 and 0
        {{22.4, 23.3, 0.2}, 0.0, 0.9, 23.3},  // crossing between 0 and +1
        {{23.9, 24.0, 0.1}, 0.0, 0.1, 24.0},  // α = 24 exactly at the centre
        {{10.0, 10.5, 11.2}, 0.1, 0.6, 10.5},  // no crossing: a true parabola
    };
    for (const Case& c : cases) {
        MoonCoefficients m = moonCoefficientsFrom(c.in, {1.0, 2.0, 4.0});
        EXPECT_NEAR(m.raQuadratic, c.quadratic, 1e-12) << c.in[0];
        EXPECT_NEAR(m.raLinear, c.linear, 1e-12) << c.in[0];
        EXPECT_NEAR(m.ra, c.constant, 1e-12) << c.in[0];
        EXPECT_NEAR(m.decQuadratic, 0.5, 1e-12);
        EXPECT_NEAR(m.decLinear, 1.5, 1e-12);
        EXPECT_NEAR(m.dec, 2.0, 1e-12);
    }
}

TEST(MoonAge, AroundNewAndFullMoon) {
    const double phiSun = 3 * M_PI / 2;  // Sun towards 18h: both longitudes on one branch
    struct Case {
        double moonMinusSun;  // radians
        double expected;
    } cases[] = {
        {-1e-3, -1e-3 * kHours * kAgePerHour + kMonth},  // just before new Moon
        {+1e-3, 1e-3 * kHours * kAgePerHour},            // just after
    };
    for (const Case& c : cases) {
        double phi = phiSun + c.moonMinusSun;
        Bodies X = around(Vec3{std::cos(phiSun), std::sin(phiSun), 0.1},
                          Vec3{2.5e-3 * std::cos(phi), 2.5e-3 * std::sin(phi), -1e-4});
        EXPECT_NEAR(moonAgeDays(X), c.expected, 1e-9) << c.moonMinusSun;
    }
    // Full Moon: +12 h of difference is 14.75 days; −12 h (Sun at 6h, Moon
    // at 18h) is 29.53 − 14.75.
    Bodies full = around(Vec3{0, -1, 0}, Vec3{0, 2.5e-3, 0});
    EXPECT_NEAR(moonAgeDays(full), 14.75, 1e-5);
    Bodies other = around(Vec3{0, 1, 0}, Vec3{0, -2.5e-3, 0});
    EXPECT_NEAR(moonAgeDays(other), kMonth - 14.75, 1e-5);
    EXPECT_LT(cases[0].expected, kMonth);
}

// A data directory with a fixture state table and constants.
struct Fixture {
    test::TempDir dir;
    void constants(double G, double m1, double m2, double m3, double H) const {
        std::ofstream f(dir / "ini.con");
        char buf[200];
        std::snprintf(buf, sizeof buf, "%.17g\n%.17g\n%.17g\n%.17g\n%.17g\n", G, m1, m2, m3, H);
        f << buf;
    }
    void states(const std::vector<EphemerisState>& records) const {
        std::vector<unsigned char> bytes(kStateRecordBytes * records.size(), 0);
        for (std::size_t r = 0; r < records.size(); ++r) {
            auto v = records[r].flat();
            for (int i = 0; i < 18; ++i) putDoubleLE(bytes.data() + kStateRecordBytes * r + 8 * i, v[i]);
        }
        std::ofstream f(dir / "out.dat", std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
};

// The Earth on a circular orbit about the Sun (both about their barycentre),
// a massless Moon far away: the analytic solution is known exactly.
TEST(Integrator, StaysOnTheAnalyticCircleOverOneHundredDays) {
    const double G = M_PI, m1 = 1.0, m2 = 1e-3, m3 = 0.0, H = 0.1 / 365.25, a = 1.0;
    const double M = m1 + m2, omega = std::sqrt(4 * G * G * M / (a * a * a));  // rad per year
    auto earthAt = [&](double days) {
        double t = days / 365.25, c = std::cos(omega * t), s = std::sin(omega * t);
        return std::array<Vec3, 2>{Vec3{a * c * m1 / M, a * s * m1 / M, 0},
                                   Vec3{-a * omega * s * m1 / M, a * omega * c * m1 / M, 0}};
    };
    EphemerisState start;
    auto e0 = earthAt(0);
    start.position[kEarth] = e0[0];
    start.velocity[kEarth] = e0[1];
    for (int c = 0; c < 3; ++c) {
        start.position[kSun][c] = -e0[0][c] * m2 / m1;
        start.velocity[kSun][c] = -e0[1][c] * m2 / m1;
    }
    start.position[kMoon] = {0, 0, 30.0};
    Fixture f;
    f.constants(G, m1, m2, m3, H);
    f.states({start, start});
    EphemerisFiles files{DataDir(f.dir.path()), ConstantsCheck::none};  // a system of its own
    DayEphemeris d = dayEphemeris(files, 47098.5 + 100, DayStart::stateTable);  // 1,000 steps, central instant day 99
    // RK4 on a circle: phase error per step about (ωH)^5/120; allow the whole
    // (ωH)^5 per step, over the 1,000 steps.
    const double wH = omega * H, tolerance = 1000 * std::pow(wH, 5) * a;
    ASSERT_LT(tolerance, 1e-10);
    auto e99 = earthAt(99), e100 = earthAt(100);
    for (int c = 0; c < 3; ++c) {
        EXPECT_NEAR(d.earthPosition[c], e99[0][c], tolerance) << c;
        EXPECT_NEAR(d.embPosition[1][c], e100[0][c], tolerance) << c;  // the massless Moon adds nothing
        EXPECT_NEAR(d.embVelocity[1][c], e100[1][c], tolerance * omega) << c;
    }
    // The Sun seen from the Earth, opposite the Earth's direction θ (0 < θ < π):
    // α = θ·3.819719 + 12.
    double theta = omega * 99 / 365.25;
    ASSERT_LT(theta, M_PI);
    EXPECT_NEAR(d.sun.ra, theta * kHours + 12.0, 1e-8);
    EXPECT_NEAR(d.sun.dec, 0.0, 1e-9);
    EXPECT_TRUE(files.saved());  // the next day can continue from it
}

TEST(BodyAcceleration, InverseSquareTowardsTheOthers) {
    Bodies Y{Vec3{0, 0, 0}, Vec3{2, 0, 0}, Vec3{0, 0, -1}};
    std::array<double, 3> m{1.0, 0.5, 0.25};
    Vec3 a = bodyAcceleration(kSun, Y, m, 0.5);  // 4·G² = 1
    EXPECT_NEAR(a[0], 0.5 / 4, 1e-15);
    EXPECT_NEAR(a[1], 0.0, 1e-15);
    EXPECT_NEAR(a[2], -0.25, 1e-15);
}

// The bundled data directory (state table, constants).
struct Bundled {
    test::TempDir dir;
    Bundled() {
        for (const char* f : {"ini.con", "out.dat"})
            std::filesystem::copy_file(std::filesystem::path(NOCTA_SOURCE_DATA) / f, dir / f);
    }
};

TEST(DayEphemerisFiles, ContinuationGoesOneDayOnAndSavesTheDayBefore) {
    Bundled b;
    EphemerisFiles files{DataDir(b.dir.path())};
    const ReducedJD c = 61040.5;  // 1 January 2026
    // A continuation with no day before it is a fault of the caller.
    EXPECT_THROW(dayEphemeris(files, c + 1.0, DayStart::previousDay), std::logic_error);
    dayEphemeris(files, c + 1.0, DayStart::stateTable);
    ASSERT_TRUE(files.saved());
    // windowEnd says nothing in a continuation: the central instant is c + 1.
    DayEphemeris next = dayEphemeris(files, 12345.0, DayStart::previousDay);

    EphemerisFiles fresh{DataDir(b.dir.path())};
    EphemerisState dayBefore;
    StartingRecord sr = startingRecord(c + 2.0);
    DayEphemeris direct = integrateDay(fresh.readStateRecord(sr.record, c + 2.0), fresh.readConstants(), sr.nstep, &dayBefore);
    EXPECT_NEAR(next.sun.ra, direct.sun.ra, 1e-6);
    EXPECT_NEAR(next.moon.ra, direct.moon.ra, 1e-4);
    EXPECT_NEAR(next.moon.dec, direct.moon.dec, 1e-3);

    // The saved state is the state of 0h UT of day c; tmp, written on
    // request, is its one line of 216 characters.
    ASSERT_TRUE(files.saved());
    EXPECT_FALSE(std::filesystem::exists(b.dir / "tmp"));
    ASSERT_TRUE(files.recordSaved());
    std::string text = test::slurp(b.dir / "tmp");
    ASSERT_EQ(text.size(), 217u);
    EXPECT_EQ(text, savedStateLine(*files.saved()) + "\n");
    auto saved = files.saved()->flat();
    auto expected = dayBefore.flat();
    // One day from a start rounded to 8 decimals: positions agree to about
    // 1e-8 AU, velocities to a few 1e-7 AU per year.
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(saved[6 * b + c], expected[6 * b + c], 3e-8) << b << c;
            EXPECT_NEAR(saved[6 * b + 3 + c], expected[6 * b + 3 + c], 1e-6) << b << c;
        }
}

TEST(DayEphemerisFiles, SavedLineHasTheFixedLayout) {
    EphemerisState s;
    s.position[kSun] = {-0.001234567891, 0.5, 1.0};
    s.velocity[kEarth] = {6.283185307, -0.000000004, 0.000000006};
    std::string line = savedStateLine(s);
    ASSERT_EQ(line.size(), 216u);
    EXPECT_EQ(line.substr(0, 36), " -0.00123457  0.50000000  1.00000000");
    EXPECT_EQ(line.substr(108, 36), "  6.28318531 -0.00000000  0.00000001");
}

TEST(DayEphemerisFiles, WindowOutsideTheTableNamesOutDatAndItsDates) {
    Bundled b;
    EphemerisFiles files{DataDir(b.dir.path())};
    for (ReducedJD windowEnd : {47100.5, 40000.5, 99999.5}) {
        try {
            dayEphemeris(files, windowEnd, DayStart::stateTable);
            ADD_FAILURE() << windowEnd;
        } catch (const FatalError& e) {
            std::string m = e.what();
            EXPECT_NE(m.find("out.dat"), std::string::npos) << m;
            EXPECT_NE(m.find("30.10.1987"), std::string::npos) << m;
            EXPECT_FALSE(files.saved());  // nothing to continue from
        }
    }
}

TEST(DayEphemerisFiles, MissingFilesAreNamed) {
    test::TempDir empty;
    EphemerisFiles files{DataDir(empty.path())};
    try {
        dayEphemeris(files, 61041.5, DayStart::stateTable);
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("ini.con"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace nocta
