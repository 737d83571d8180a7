// nocta timing end to end: two synthetic eclipses of a catalogue star
// (tools/synthetic_eclipse.py, their T0 in the file's comments), their times
// on every scale through the same code as nocta star, O - C, the forms, the
// plot, and the bad inputs with their messages and statuses.
#include <gtest/gtest.h>
#include <png.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

using nlohmann::json;

// Runs the timing command on one light curve with two eclipses and compares its output with known
// times and with a second command. The helpers build on each other: withTestStar prepares a
// catalogue with a matching star, timing puts the subcommand before the arguments, and timingJson
// asks for JSON, checks the status and parses the rows. Rows are read by position: eclipses in
// order of time, and the methods in turn within each. Files are written only to temporary
// directories, so the tests do not depend on each other.
const std::string kCurve = std::string(NOCTA_TEST_FIXTURES) + "/timing/two_eclipses.csv";
// The two minima lie 0.4 days apart, half of the 0.8-day period, which makes the first a primary
// and the second a secondary.
const double kTruth[] = {2461418.3, 2461418.7};
// These must agree with the catalogue line in withTestStar, where the epoch is written less
// 2400000, as 61418.3000. The expected cycles and O - C follow from them.
constexpr double kEpoch = 2461418.3, kPeriod = 0.8;

// The star is appended to the bundled catalogue, so the other stars remain there to be searched as
// well.
DataFixture withTestStar() {
    return DataFixture({{"KATALOG.DAT", slurp(std::filesystem::path(NOCTA_SOURCE_DATA) / "KATALOG.DAT") +
                                            " Test EB   20.00000 40.00000 61418.3000  0.8000000 .050\n"}});
}

// Give workDir when a run may write files under relative names, so that they land where the test
// can list them.
RunResult timing(const DataFixture& data, std::vector<std::string> args, std::filesystem::path workDir = {}) {
    args.insert(args.begin(), "timing");
    return runNocta({.dataDir = data.path(), .workDir = workDir, .extraArgs = std::move(args)});
}

// After a failed run it returns an empty array instead of parsing, so the caller's check of the
// row count stops the test before any row is indexed.
json timingJson(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "json"});
    RunResult r = timing(data, args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    return r.status == 0 ? json::parse(r.out) : json::array();
}

TEST(Timing, TheFieldsOfEachEclipseInCsv) {
    DataFixture data = withTestStar();
    RunResult r = timing(data, {kCurve, "--star", "test eb", "--format", "csv"});
    ASSERT_EQ(r.status, 0) << r.err;
    std::vector<std::string> lines = linesOf(r.out);
    ASSERT_EQ(lines.size(), 3u);
    // The whole header is compared, so a field renamed, added or moved fails here. The carriage
    // return stays because the rows end in CR LF and are split at the LF.
    EXPECT_EQ(lines[0],
              "file,star,type,cycle,method,time_scale,t_min,jd_utc,hjd,bjd_tdb,sigma_days,sigma_seconds,"
              "sigma_kvw_1956_days,sigma_covariance_days,sigma_bootstrap_days,n_points,rms,coverage_before,"
              "coverage_after,o_minus_c_days,warnings\r");
}

TEST(Timing, TwoEclipsesOfACatalogueStarOnEveryScaleAsNoctaStarGivesThem) {
    DataFixture data = withTestStar();
    json rows = timingJson(data, {kCurve, "--star", "test eb"});
    ASSERT_EQ(rows.size(), 2u);
    for (std::size_t k = 0; k < 2; ++k) {
        const json& e = rows[k];
        EXPECT_EQ(e["star"], "Test EB");
        EXPECT_EQ(e["type"], k == 0 ? "primary" : "secondary");
        // Counted from the epoch: (2461418.7 - 2461418.3) / 0.8 = 0.5 for the second eclipse.
        EXPECT_EQ(e["cycle"].get<double>(), 0.5 * static_cast<double>(k));
        EXPECT_EQ(e["method"], "kvw");
        EXPECT_EQ(e["time_scale"], "utc");
        const double t = e["t_min"], sigma = e["sigma_days"];
        // The error allowed is the fit's own: a sigma given too small fails here, while one too
        // large would pass.
        EXPECT_LT(std::abs(t - kTruth[k]), 4 * sigma);
        // On the UTC scale t_min is already the moment wanted, so the two must be equal to the
        // last digit.
        EXPECT_EQ(e["jd_utc"].get<double>(), t);
        EXPECT_NEAR(e["sigma_seconds"].get<double>(), sigma * 86400, 0.01);
        EXPECT_TRUE(e["warnings"].is_null()) << e["warnings"];
        // The window is 1.5 half-durations (0.05 of the period) on each side.
        EXPECT_NEAR(e["coverage_before"].get<double>(), 1.5, 0.03);
        EXPECT_NEAR(e["coverage_after"].get<double>(), 1.5, 0.03);
        // HJD and BJD_TDB: nocta star's at that moment.
        char at[32];
        // Seven decimals step by 1e-7 day, about 9 ms. The comparisons below allow 2e-7 for the
        // rounding on both sides.
        std::snprintf(at, sizeof at, "%.7f", e["jd_utc"].get<double>());
        RunResult s = runNocta({.dataDir = data.path(), .extraArgs = {"star", "test eb", "--at", at, "--format", "json"}});
        ASSERT_EQ(s.status, 0) << s.err;
        json star = json::parse(s.out)[0];
        EXPECT_NEAR(e["hjd"].get<double>(), star["hjd"].get<double>(), 2e-7);
        EXPECT_NEAR(e["bjd_tdb"].get<double>(), star["bjd_tdb"].get<double>(), 2e-7);
        // O - C on the elements' heliocentric scale.
        EXPECT_NEAR(e["o_minus_c_days"].get<double>(),
                    e["hjd"].get<double>() - (kEpoch + kPeriod * e["cycle"].get<double>()), 2e-7);
    }
    // Read as heliocentric times, the same point in time is the UTC moment
    // whose HJD it is.
    json hjd = timingJson(data, {kCurve, "--star", "test eb", "--time-scale", "hjd"});
    ASSERT_EQ(hjd.size(), 2u);
    EXPECT_EQ(hjd[0]["time_scale"], "hjd");
    EXPECT_EQ(hjd[0]["hjd"].get<double>(), hjd[0]["t_min"].get<double>());
    // Here the light time is found backwards, from HJD to UTC, and must match the one found
    // forwards above. The two runs' moments differ by no more than that light time, over which it
    // hardly changes.
    EXPECT_NEAR(hjd[0]["t_min"].get<double>() - hjd[0]["jd_utc"].get<double>(),
                rows[0]["hjd"].get<double>() - rows[0]["jd_utc"].get<double>(), 2e-7);
}

TEST(Timing, EveryMethodSideBySideAndEclipsesAtGapsWithoutAStar) {
    DataFixture data;
    json rows = timingJson(data, {kCurve, "--method", "all", "--bootstrap", "100"});
    ASSERT_EQ(rows.size(), 6u);
    const char* methods[] = {"kvw", "model", "poly"};
    for (std::size_t i = 0; i < 6; ++i) {
        // Three rows for each eclipse: i % 3 is the method and i / 3 the eclipse, so row 4 is the
        // model fit of the second.
        EXPECT_EQ(rows[i]["method"], methods[i % 3]);
        EXPECT_TRUE(rows[i]["star"].is_null());
        // Without a star there are no coordinates to take a light time from and no elements for an
        // O - C, so these stay null.
        EXPECT_TRUE(rows[i]["hjd"].is_null());
        EXPECT_TRUE(rows[i]["o_minus_c_days"].is_null());
        EXPECT_LT(std::abs(rows[i]["t_min"].get<double>() - kTruth[i / 3]), 4 * rows[i]["sigma_days"].get<double>());
    }
    EXPECT_TRUE(rows[1]["sigma_bootstrap_days"].is_number());
    EXPECT_TRUE(rows[1]["sigma_covariance_days"].is_number());
    EXPECT_TRUE(rows[0]["sigma_kvw_1956_days"].is_number());
}

struct Picture {
    unsigned width = 0, height = 0;
};

// Returns a size of 0 by 0 if libpng cannot read the header, which no expected size equals. The
// pixels are never decoded, so the image has to be freed by hand.
Picture pngSize(const std::filesystem::path& path) {
    std::string bytes = slurp(path);
    png_image image{};
    // libpng refuses the structure unless the version is set, and needs the rest zeroed first.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return {};
    Picture p{image.width, image.height};
    png_image_free(&image);
    return p;
}

TEST(Timing, APlotOfEachEclipseAndCairoOnlyThen) {
    DataFixture data;
    TempDir work;
    RunResult r = timing(data, {kCurve, "--method", "model", "--bootstrap", "50", "--plot", "night.png"}, work.path());
    ASSERT_EQ(r.status, 0) << r.err;
    // The first plot keeps the name given and the second gets -2 before the extension. Comparing
    // the whole set also shows that nothing else was left behind.
    EXPECT_EQ(filesIn(work.path()), (std::set<std::string>{"night.png", "night-2.png"}));
    EXPECT_EQ(pngSize(work / "night.png").width, 960u);
    EXPECT_EQ(pngSize(work / "night-2.png").height, 720u);
    RunResult svg = timing(data, {kCurve, "--plot", "night.svg"}, work.path());
    ASSERT_EQ(svg.status, 0) << svg.err;
    EXPECT_NE(slurp(work / "night.svg").find("<svg"), std::string::npos);

    // The glibc loader writes the libraries it handles to the LD_DEBUG_OUTPUT file. Each run has
    // its own directory, so one trace cannot answer for the other, and libcairo must be there with
    // --plot and absent without it.
    for (bool plot : {false, true}) {
        TempDir trace;
        std::vector<std::string> args = {"timing", kCurve};
        if (plot) args.insert(args.end(), {"--plot", (work / "traced.png").string()});
        RunResult t = runNocta({.dataDir = data.path(),
                                .env = {{"LD_DEBUG", "libs"}, {"LD_DEBUG_OUTPUT", (trace / "ld").string()}},
                                .extraArgs = args});
        EXPECT_EQ(t.status, 0) << t.err;
        EXPECT_EQ(loaderTrace(trace).find("libcairo") != std::string::npos, plot);
    }
}

TEST(Timing, BadInputGetsAClearMessageAndStatusAndNothingIsWritten) {
    DataFixture data = withTestStar();
    TempDir work;
    // 40 points 0.001 d apart: level, and a ramp whose faintest point is its last.
    auto write = [&](const char* name, const char* header, double slope) {
        std::ofstream out(work / name);
        out << header << "\n";
        char line[64];
        for (int i = 0; i < 40; ++i) {
            std::snprintf(line, sizeof line, "%.5f,%.4f\n", 60000.3 + i * 0.001, 10 + slope * i);
            out << line;
        }
    };
    write("flat.csv", "time,flux", 0);
    // In magnitudes a larger number is fainter, so the values from 10.00 to 10.39 put the lowest
    // light on the last point, with no rise after it.
    write("ramp.csv", "time,mag", 0.01);
    // The dip to 0.8 in the middle is a proper minimum, so it is the count of points that gets
    // this file refused.
    std::ofstream(work / "few.csv") << "2460000.3,1.0\n2460000.31,0.8\n2460000.32,1.0\n";
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string message;
    };
    const std::string flat = (work / "flat.csv").string(), few = (work / "few.csv").string(),
                      ramp = (work / "ramp.csv").string();
    // Status 1 is for data that cannot be read or measured, 2 for options that are wrong in
    // themselves. The messages are looked for anywhere in the error output.
    const Case cases[] = {
        {{kCurve, "--value-column", "nope"}, 1, "has no value column \"nope\" (its columns: time, flux, error)"},
        {{"missing.csv"}, 1, "missing.csv: cannot be read"},
        {{flat}, 1, "the curve is flat: no eclipse stands out of its noise"},
        {{few}, 1, "too few points: 3, fewer than 10"},
        {{ramp}, 1, "no minimum inside the window: the lowest point is at its end"},
        {{kCurve, "--from", "2461419", "--plot", "p.png"}, 1, "no points inside --from/--to"},
        {{kCurve, "--time-scale", "tai"}, 2, "--time-scale"},
        {{kCurve, "--plot", "p.pdf"}, 2, "--plot names a .png or .svg file"},
        {{kCurve, "--method", "poly", "--degree", "3"}, 2, "a symmetric polynomial has an even degree"},
        {{kCurve, "--from", "61419", "--to", "61418"}, 2, "--to must come after --from"},
        {{kCurve, "--folds", "4"}, 2, "--folds takes an odd number"},
        {{kCurve, "--star", "no such star"}, 2, "no such star"},
    };
    for (const Case& c : cases) {
        RunResult r = timing(data, c.args, work.path());
        EXPECT_EQ(r.status, c.status) << ::testing::PrintToString(c.args) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "") << ::testing::PrintToString(c.args);
    }
    // All cases share this directory, so a plot left by a refused run, such as p.png, would show
    // up here.
    EXPECT_EQ(filesIn(work.path()), (std::set<std::string>{"flat.csv", "few.csv", "ramp.csv"}));
}

}  // namespace
}  // namespace nocta::test
