// Light curve files as observers bring them, and the faults in them.
#include "reduction/light_curve_file.hpp"

#include <gtest/gtest.h>

#include "platform/errors.hpp"
#include "reduction/eclipse_segments.hpp"

namespace nocta::reduction {
namespace {

// Runs short in-memory texts through readLightCurve and checks the first point, the time scale and
// the kind of brightness it reports, or the exact message of the FatalError it throws. Both tables
// carry a ColumnChoice, empty where the reader must find the columns itself. Points come back in
// file order; putInTimeOrder is a separate second step that sorts them in place and refuses
// repeated times.
struct Format {
    const char* what;
    const char* text;
    ColumnChoice columns;
    double t1, v1, e1;  // the first point (e1 0: no errors)
    std::optional<TimeScale> scale;
    std::optional<bool> magnitudes;
};

TEST(LightCurveFile, TheFormatsObserversBring) {
    // Shortened dates must come back as full Julian dates: 60300.4 under J.D.-2400000 gains
    // 2400000, while MJD 60299.9 gains 2400000.5, and both give 2460300.4.
    const Format formats[] = {
        {"AAVSO Extended Format, HJD",
         "#TYPE=EXTENDED\n#OBSCODE=XYZ\n#DELIM=,\n#DATE=HJD\n#OBSTYPE=CCD\n"
         "#STARID,DATE,MAG,MERR,FILT,TRANS,MTYPE,CNAME,CMAG,KNAME,KMAG,AMASS,GROUP,CHART,NOTES\n"
         "TW And,2460300.41234,9.871,0.004,V,NO,STD,C,na,K,na,1.2,na,X1,na\n"
         "TW And,2460300.41334,9.875,0.004,V,NO,STD,C,na,K,na,1.2,na,X1,na\n",
         {}, 2460300.41234, 9.871, 0.004, TimeScale::hjd, true},
        {"AAVSO without errors (na)",
         "#TYPE=Extended\n#DATE=JD\nTW And,2460300.5,9.8,na,V\nTW And,2460300.6,9.9,na,V\n",
         {}, 2460300.5, 9.8, 0, TimeScale::utc, true},
        {"a photometry program's tab-separated table, reduced JD and relative flux",
         "\tJ.D.-2400000\tAIRMASS\trel_flux_T1\trel_flux_err_T1\n1\t60300.40000\t1.2\t0.98\t0.002\n"
         "2\t60300.40100\t1.2\t0.97\t0.002\n",
         {}, 2460300.4, 0.98, 0.002, TimeScale::utc, false},
        {"BJD_TDB and mag with err, commas",
         "BJD_TDB,mag,err\n2460300.3,12.1,0.01\n2460300.31,12.2,0.01\n", {}, 2460300.3, 12.1, 0.01,
         TimeScale::bjdTdb, true},
        {"blanks: JD V-C s1", "# night 1\nJD  V-C  s1\n60300.3   -0.512  0.006\n60300.31  -0.5 0.006\n", {},
         2460300.3, -0.512, 0.006, TimeScale::utc, true},
        {"no header, semicolons, two columns", "2460300.3;1.01\n2460300.31;0.99\r\n", {}, 2460300.3, 1.01, 0,
         std::nullopt, std::nullopt},
        {"columns chosen by number and name", "a b c d\n1 60300.3 7 0.5\n2 60300.31 8 0.5\n",
         {std::string("2"), std::string("c"), std::string("4")}, 2460300.3, 7, 0.5, std::nullopt, std::nullopt},
        {"MJD", "MJD,flux\n60299.9,1.0\n60299.91,1.0\n", {}, 2460300.4, 1.0, 0, TimeScale::utc, false},
    };
    for (const Format& f : formats) {
        LightCurveFile c = readLightCurve(f.text, "curve.txt", f.columns);
        // Each text holds two points. The assertion ends the test on another count, before c.t[0]
        // could index an empty vector.
        ASSERT_EQ(c.t.size(), 2u) << f.what;
        // Doubles near 2460300 lie about 4.7e-10 apart, so adding an offset to a short date can
        // round; 1e-9 leaves room for that. The value gets no offset and is compared exactly.
        EXPECT_NEAR(c.t[0], f.t1, 1e-9) << f.what;
        EXPECT_EQ(c.value[0], f.v1) << f.what;
        // A file without errors must give an empty vector, not zeros. Otherwise at(0) throws if
        // the errors are missing, where [0] would read past the end.
        if (f.e1 == 0) EXPECT_TRUE(c.error.empty()) << f.what;
        else EXPECT_EQ(c.error.at(0), f.e1) << f.what;
        // An unset optional equals only another unset one, so a text whose header names no scale
        // fails here if the reader guesses one.
        EXPECT_EQ(c.scale, f.scale) << f.what;
        EXPECT_EQ(c.magnitudes, f.magnitudes) << f.what;
    }
}

TEST(LightCurveFile, AFaultNamesTheFileTheLineAndWhatIsWrong) {
    struct Fault {
        const char* text;
        ColumnChoice columns;
        const char* message;
    };
    const Fault faults[] = {
        {"time,mag\n1,2\n", {std::nullopt, std::string("flux"), std::nullopt},
         "c.csv line 1: has no value column \"flux\" (its columns: time, mag)"},
        {"2460300.1,1.0\n2460300.2,nan\n", {}, "c.csv line 2: column 2 \"nan\" is no finite number"},
        {"time,mag\n2460300.1,1.0\n2460300.2,inf\n", {}, "c.csv line 3: mag \"inf\" is no finite number"},
        {"time,mag,err\n2460300.1,1.0,0.1\n2460300.2\n", {}, "c.csv line 3: has 1 fields, fewer than the 2 the columns asked for need"},
        {"#TYPE=EXTENDED\n#DATE=JD\nA,2460300.1,9,0.1,V\nB,2460300.2,9,0.1,V\n", {},
         "c.csv: mixes 2 stars; give one star's points a file"},
        {"#TYPE=EXTENDED\n#DATE=JD\nA,2460300.1,9,0.1,V\nA,2460300.2,9,0.1,B\n", {},
         "c.csv: mixes 2 filters; give one filter's points a file"},
        {"#TYPE=EXTENDED\n#DATE=EXCEL\nA,45000.1,9,0.1,V\n", {}, "c.csv: #DATE=EXCEL times are not read; export them as JD"},
        {"# nothing\n\n", {}, "c.csv: holds no points"},
        {"1 2\n3 4\n", {std::string("5"), std::nullopt, std::nullopt},
         "c.csv line 1: has 2 fields, fewer than the 5 the columns asked for need"},
    };
    for (const Fault& f : faults) {
        try {
            readLightCurve(f.text, "c.csv", f.columns);
            // Reached only if nothing was thrown. It records the failure without leaving the loop,
            // so the remaining faults are still tried.
            ADD_FAILURE() << "no error for " << f.text;
        } catch (const FatalError& e) {
            EXPECT_EQ(std::string(e.what()), f.message);
        }
    }
}

TEST(LightCurveFile, PointsOutOfOrderAreSortedAndADuplicateIsAFault) {
    LightCurveFile c = readLightCurve("3 30\n1 10\n2 20\n", "c.txt", {});
    // The call sorts c itself and returns its warnings, so it must come before the two checks
    // below.
    EXPECT_EQ(putInTimeOrder(c, "c.txt"), std::vector<std::string>{"times not increasing: the points were sorted"});
    EXPECT_EQ(c.value, (std::vector<double>{10, 20, 30}));
    EXPECT_EQ(c.lines, (std::vector<int>{2, 3, 1}));
    LightCurveFile d = readLightCurve("1 10\n2 20\n1 30\n", "d.txt", {});
    try {
        putInTimeOrder(d, "d.txt");
        ADD_FAILURE();
    } catch (const FatalError& e) {
        EXPECT_EQ(std::string(e.what()), "d.txt line 3: repeats the time of line 1 (a duplicate point)");
    }
}

}  // namespace
}  // namespace nocta::reduction
