// Precession from J2000.0 to the date: the preces.dat reader, the matrix
// against the IAU 1976 precession of ERFA, and the corners of the sphere.
#include "star/precess_to_date.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <filesystem>
#include <fstream>

#include "platform/errors.hpp"
#include "support/transcript.hpp"

#include <erfa.h>

namespace nocta {
namespace {

namespace fs = std::filesystem;

// The IAU 1976 coefficients in degrees: 2306.2181"/3600...
const PrecessionCoefficients kIau1976{{{
    {2306.2181 / 3600.0, 0.30188 / 3600.0, 0.017998 / 3600.0},     // zeta
    {2306.2181 / 3600.0, 1.09468 / 3600.0, 0.018203 / 3600.0},     // z
    {2004.3109 / 3600.0, -0.42665 / 3600.0, -0.041833 / 3600.0},  // theta
}}};

// A data directory holding only the given preces.dat.
struct PrecesDir {
    test::TempDir dir;
    explicit PrecesDir(const std::string& content, const std::string& name = "preces.dat") {
        std::ofstream(dir / name) << content;
    }
    DataDir data() const { return DataDir(dir.path()); }
};

std::string fixtureText() { return test::slurp(fs::path(NOCTA_TEST_FIXTURES) / "preces.dat"); }

TEST(PrecessToDate, IsTheIdentityAtJ2000) {
    const EquatorialDirection stars[] = {{0.0, 0.0}, {5.5, 45.25}, {12.0, -30.0}, {18.0, 66.56}, {23.99, -89.5}};
    for (auto s : stars) {
        EquatorialDirection p = precessToDate(kIau1976, s, 51545.0);
        // The arc cosine near 0h loses digits: 1e-8 h is 0.04 ms.
        EXPECT_NEAR(p.ra, s.ra, 1e-8) << s.ra << " " << s.dec;
        EXPECT_NEAR(p.dec, s.dec, 1e-12) << s.ra << " " << s.dec;
    }
}

TEST(PrecessToDate, KeepsAStarAt18hInTheSecondHalfOfTheCircle) {
    for (double dec : {-60.0, 0.0, 30.0, 80.0})
        for (ReducedJD jd : {47161.5, 55000.5, 88000.5}) {
            EquatorialDirection p = precessToDate(kIau1976, {18.0, dec}, jd);
            EXPECT_GT(p.ra, 12.0);
            EXPECT_LT(p.ra, 24.0);
            EXPECT_NEAR(p.ra, 18.0, 0.2) << dec << " " << jd;
        }
}

// Precession in right ascension over a year near J2000 is about
// 3.075 s + 1.336 s sin(ra) tan(dec) (the classical first-order formula).
TEST(PrecessToDate, MovesAnEquatorialStarByTheAnnualPrecession) {
    EquatorialDirection p = precessToDate(kIau1976, {0.0, 0.0}, 51545.0 + 365.25);
    EXPECT_NEAR(p.ra * 3600.0, 3.0749, 0.001);
    EXPECT_NEAR(p.dec * 3600.0, 20.0431, 0.001);
}

// ERFA's precession matrix of the same IAU 1976 angles, applied to the star.
EquatorialDirection erfaPrecession(EquatorialDirection s, ReducedJD jd) {
    const double pi = std::numbers::pi;
    double r[3][3], v[3], w[3], ra, dec;
    eraPmat76(2400000.0, jd, r);
    eraS2c(s.ra * pi / 12.0, s.dec * pi / 180.0, v);
    eraRxp(r, v, w);
    eraC2s(w, &ra, &dec);
    return {eraAnp(ra) * 12.0 / pi, dec * 180.0 / pi};
}

TEST(PrecessToDate, AgreesWithTheIau1976MatrixFrom1988To2099) {
    const EquatorialDirection stars[] = {{0.5, 59.1}, {2.1, -5.0}, {6.75, 22.3}, {11.99, -71.2},
                                        {18.0, 45.0}, {21.3, 85.9}, {23.9, -0.5}};
    const ReducedJD dates[] = {47161.5, 49000.25, 51545.0, 55197.5, 62502.75, 73051.5, 88068.5};
    for (auto s : stars)
        for (ReducedJD jd : dates) {
            EquatorialDirection p = precessToDate(kIau1976, s, jd);
            EquatorialDirection e = erfaPrecession(s, jd);
            double dra = std::remainder(p.ra - e.ra, 24.0);
            // The printed fields hold 0.1 s of time and 0.1" of arc.
            EXPECT_NEAR(dra * 3600.0 * std::cos(e.dec * M_PI / 180.0), 0.0, 1e-5) << s.ra << " " << s.dec << " " << jd;
            EXPECT_NEAR(p.dec * 3600.0, e.dec * 3600.0, 1e-4) << s.ra << " " << s.dec << " " << jd;
        }
}

// The star that precession carries exactly onto the pole of date, and the
// poles of J2000.0: rounding must give neither a NaN nor a value off range.
TEST(PrecessToDate, GivesFiniteCoordinatesAtThePoles) {
    const ReducedJD jd = 80000.5;
    double r[3][3];
    eraPmat76(2400000.0, jd, r);
    // Row 3 of the matrix is the pole of date in J2000.0 coordinates.
    double ra, dec;
    eraC2s(r[2], &ra, &dec);
    const double pi = std::numbers::pi;
    EquatorialDirection toPole{eraAnp(ra) * 12.0 / pi, dec * 180.0 / pi};
    EquatorialDirection atPole = precessToDate(kIau1976, toPole, jd);
    EXPECT_NEAR(atPole.dec, 90.0, 1e-6);
    EXPECT_TRUE(std::isfinite(atPole.ra));
    EXPECT_GE(atPole.ra, 0.0);
    EXPECT_LE(atPole.ra, 24.0);
    for (double dec0 : {90.0, -90.0})
        for (double ra0 : {0.0, 6.0, 12.0, 18.0})
            for (ReducedJD when : {51545.0, 47161.5, 88068.5}) {
                EquatorialDirection p = precessToDate(kIau1976, {ra0, dec0}, when);
                EXPECT_TRUE(std::isfinite(p.ra) && std::isfinite(p.dec)) << ra0 << " " << dec0 << " " << when;
                EXPECT_GE(p.ra, 0.0);
                EXPECT_LE(p.ra, 24.0);
            }
}

TEST(PrecesDat, IsReadAsThreeListsOfThreeReals) {
    PrecesDir dir(fixtureText());
    PrecessionCoefficients k = readPrecessionCoefficients(dir.data());
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(k.angle[i].a, kIau1976.angle[i].a, 1e-15);
        EXPECT_NEAR(k.angle[i].b, kIau1976.angle[i].b, 1e-18);
        EXPECT_NEAR(k.angle[i].c, kIau1976.angle[i].c, 1e-19);
    }
}

TEST(PrecesDat, IsFoundWhateverTheCaseOfItsNameAndReadAfreshAtEveryUse) {
    PrecesDir dir(fixtureText(), "PRECES.DAT");
    EquatorialDirection first = precessToDate(dir.data(), {3.0, 10.0}, 73051.5);
    EquatorialDirection e = precessToDate(kIau1976, {3.0, 10.0}, 73051.5);
    EXPECT_DOUBLE_EQ(first.ra, e.ra);
    // Zero angles: the next use must see the new file, not a kept copy.
    std::ofstream(dir.dir / "PRECES.DAT") << "0 0 0\n0,0,0\n0 0 0\n";
    EquatorialDirection second = precessToDate(dir.data(), {3.0, 10.0}, 73051.5);
    EXPECT_NEAR(second.ra, 3.0, 1e-12);
    EXPECT_NEAR(second.dec, 10.0, 1e-12);
}

TEST(PrecesDat, DamageIsAFatalErrorNamingFileAndLine) {
    struct Case {
        const char* content;
        const char* mentions;
    } cases[] = {
        {"0.6 0 0\n0.6 x 0\n0.5 0 0\n", "line 2"},
        {"0.6 0 0\n0.6 0 0\n", "line 3"},
        {"", "is empty"},
    };
    for (auto c : cases) {
        PrecesDir dir(c.content);
        try {
            readPrecessionCoefficients(dir.data());
            ADD_FAILURE() << "no error for: " << c.content;
        } catch (const FatalError& e) {
            std::string what = e.what();
            EXPECT_NE(what.find("preces.dat"), std::string::npos) << what;
            EXPECT_NE(what.find(c.mentions), std::string::npos) << what;
        }
    }
    test::TempDir empty;
    EXPECT_THROW(precessToDate(DataDir(empty.path()), {1.0, 1.0}, 51545.0), FatalError);
}

}  // namespace
}  // namespace nocta
