// nocta oc end to end: predicted minima with a known period change recovered
// through the whole chain, nocta timing's output and tables read as they
// stand, new elements written into a catalogue or refused, the plot, and
// every bad input with its message and status.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <random>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

using nlohmann::json;

RunResult oc(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.begin(), "oc");
    return runNocta({.dataDir = data.path(), .extraArgs = std::move(args)});
}

json ocJson(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "json"});
    RunResult r = oc(data, std::move(args));
    EXPECT_EQ(r.status, 0) << r.err;
    return r.status == 0 ? json::parse(r.out) : json::object();
}

void write(const std::filesystem::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// The catalogue's RZ Cas: HJD 2452500.5810 + 1.1952514 E.
constexpr double kEpoch = 2452500.5810, kPeriod = 1.19525140;

// Predicted minima of three stars at three sites across the served years,
// from nocta minima, timed later by a known quadratic O - C plus noise: the
// fit finds the injected dP/dE within its error, the linear terms too.
TEST(Oc, RecoversAnInjectedPeriodChangeFromPredictedMinima) {
    DataFixture data;
    TempDir work;
    const struct {
        const char* star;
        std::vector<std::string> site;
        double q;  // the injected quadratic term, days a cycle squared
    } stars[] = {
        {"RZ Cas", {}, 2.0e-10},
        {"W UMa", {"--lat", "35.2", "--lon", "-111.7"}, -1.0e-12},
        {"V566 Oph", {"--lat", "-33.9", "--lon", "18.4"}, 2.0e-12},
    };
    std::mt19937 generator(22);
    std::normal_distribution<double> noise(0.0, 30.0 / 86400.0);
    for (const auto& s : stars) {
        SCOPED_TRACE(s.star);
        std::string table = "jd_utc,sigma_seconds,type,source\n";
        int count = 0;
        double firstCycle = 0;
        for (int year = 1990; year <= 2095; year += 15) {
            std::vector<std::string> args = {"minima", s.star, "--from", std::to_string(year) + "-09-01", "--to",
                                             std::to_string(year) + "-09-20", "--rule", "mid", "--format", "json"};
            args.insert(args.end(), s.site.begin(), s.site.end());
            RunResult r = runNocta({.dataDir = data.path(), .extraArgs = args});
            ASSERT_EQ(r.status, 0) << r.err;
            for (const json& m : json::parse(r.out)) {
                const double cycle = m["cycle"].get<double>();
                if (!count) firstCycle = cycle;
                // O - C = 0.002 d + 1e-7 d a cycle + q E^2, and 30 s of noise.
                const double shift = 0.002 + 1e-7 * cycle + s.q * cycle * cycle + noise(generator);
                char line[128];
                std::snprintf(line, sizeof line, "%.7f,30,%s,synthetic\n", m["jd_min"].get<double>() + shift,
                              m["type"].get<std::string>() == "primary" ? "p" : "s");
                table += line;
                ++count;
            }
        }
        ASSERT_GT(count, 20);
        (void)firstCycle;
        write(work / "minima.csv", table);
        std::vector<std::string> args = {s.star, (work / "minima.csv").string(), "--quadratic"};
        args.insert(args.end(), s.site.begin(), s.site.end());
        const json v = ocJson(data, args);
        ASSERT_TRUE(v["quadratic"].is_object()) << v.dump();
        const json& q = v["quadratic"];
        EXPECT_NEAR(q["quadratic_days"].get<double>(), s.q, 3 * q["quadratic_sigma_days"].get<double>());
        EXPECT_LT(q["quadratic_sigma_days"].get<double>(), std::fabs(s.q) / 3 + 1e-11);
        EXPECT_NEAR(q["dp_de_days"].get<double>(), 2 * s.q, 6 * q["quadratic_sigma_days"].get<double>());
        // The noise as given: a reduced chi-square near 1.
        EXPECT_GT(q["reduced_chi_square"].get<double>(), 0.5);
        EXPECT_LT(q["reduced_chi_square"].get<double>(), 1.6);
        for (const json& m : v["minima"]) EXPECT_EQ(m["status"], "fit");
    }
}

// nocta timing's CSV and JSON as it writes them, and a table of published
// minima on HJD with its own error column and 1/2 types, read together.
TEST(Oc, ReadsTimingOutputAndTablesOfMinima) {
    DataFixture data;
    TempDir work;
    auto at = [](double e) { return kEpoch + kPeriod * e; };
    char text[2048];
    std::snprintf(text, sizeof text,
                  "file,star,type,cycle,method,time_scale,t_min,jd_utc,hjd,bjd_tdb,sigma_days,sigma_seconds,"
                  "n_points,rms,o_minus_c_days,warnings\r\n"
                  "a.csv,RZ Cas,primary,7000.0,kvw,hjd,%.7f,,%.7f,,0.0001000,8.64,120,0.01,0.0,\r\n"
                  "b.csv,Other,primary,10.0,kvw,hjd,2461000.5,,2461000.5,,0.0001000,8.64,120,0.01,0.0,\r\n",
                  at(7000) + 0.001, at(7000) + 0.001);
    write(work / "timing.csv", text);
    std::snprintf(text, sizeof text,
                  "[\n  {\"file\": \"c.csv\", \"star\": \"RZ Cas\", \"type\": \"secondary\", \"method\": \"model\", "
                  "\"time_scale\": \"hjd\", \"t_min\": %.7f, \"hjd\": %.7f, \"sigma_days\": 0.0002, \"warnings\": []}\n]\n",
                  at(7100.5) + 0.001, at(7100.5) + 0.001);
    write(work / "timing.json", text);
    std::snprintf(text, sizeof text, "HJD\terror\ttype\tobserver\n%.5f\t0.0003\t1\tAB\n%.5f\t0.0003\t2\tCD\n",
                  at(-500) + 0.001 - 2400000.0, at(-1000.5) + 0.001 - 2400000.0);
    write(work / "published.tsv", text);

    const json v = ocJson(data, {"rz cas", (work / "timing.csv").string(), (work / "timing.json").string(),
                                 (work / "published.tsv").string()});
    EXPECT_EQ(v["star"], "RZ Cas");
    EXPECT_EQ(v["scale"], "hjd");
    ASSERT_EQ(v["minima"].size(), 4u);
    const double cycles[] = {7000.0, 7100.5, -500.0, -1000.5};
    const char* types[] = {"primary", "secondary", "primary", "secondary"};
    const char* sources[] = {"kvw", "model", "AB", "CD"};
    for (std::size_t i = 0; i < 4; ++i) {
        const json& m = v["minima"][i];
        EXPECT_EQ(m["cycle"].get<double>(), cycles[i]);
        EXPECT_EQ(m["type"], types[i]);
        EXPECT_EQ(m["source"], sources[i]);
        EXPECT_NEAR(m["o_minus_c_days"].get<double>(), 0.001, 1e-5);
        EXPECT_NEAR(m["o_minus_c_minutes"].get<double>(), 1.44, 0.015);
    }
    // Exactly the elements shifted by 0.001 d: the same period, T0 0.001 later.
    ASSERT_TRUE(v["linear"].is_object());
    EXPECT_NEAR(v["linear"]["period_days"].get<double>(), kPeriod, 1e-9);
    EXPECT_NEAR(v["linear"]["epoch_at_cycle_0"].get<double>(), kEpoch + 0.001, 1e-5);
    EXPECT_TRUE(v["quadratic"].is_null());

    // On BJD_TDB the epoch moves with it: O - C within the barycentre's few
    // seconds of the Sun's centre.
    const json b = ocJson(data, {"rz cas", (work / "published.tsv").string(), "--scale", "bjd_tdb"});
    EXPECT_EQ(b["scale"], "bjd_tdb");
    for (const json& m : b["minima"]) EXPECT_NEAR(m["o_minus_c_days"].get<double>(), 0.001, 10.0 / 86400.0);
}

// Minima a little off the elements: new elements written in the catalogue's
// columns with a backup, or the old line kept in notes; refused when the
// elements already fit and --force not given.
TEST(Oc, WritesNewElementsIntoACatalogueOrRefuses) {
    DataFixture data;
    TempDir work;
    const std::string catalogue = slurp(std::filesystem::path(NOCTA_SOURCE_DATA) / "KATALOG.DAT");
    write(work / "KATALOG.DAT", catalogue);
    std::string table = "hjd,sigma_days\n";
    for (int e = 5000; e <= 9000; e += 400) {
        char line[64];
        std::snprintf(line, sizeof line, "%.7f,0.0001\n", kEpoch + 0.0031 + (kPeriod + 2.5e-7) * e);
        table += line;
    }
    write(work / "drift.csv", table);
    RunResult r = oc(data, {"RZ Cas", (work / "drift.csv").string(), "--write-catalogue", (work / "KATALOG.DAT").string()});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string after = slurp(work / "KATALOG.DAT");
    EXPECT_EQ(slurp(work / "KATALOG.DAT.bak"), catalogue);
    // Only RZ Cas's epoch and period changed; the epoch at the data's centre.
    ASSERT_EQ(after.size(), catalogue.size());
    const std::size_t at = catalogue.find(" RZ Cas");
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(after.substr(0, at + 28), catalogue.substr(0, at + 28));
    EXPECT_EQ(after.substr(at + 50), catalogue.substr(at + 50));
    const double epoch = std::stod(after.substr(at + 28, 11)), period = std::stod(after.substr(at + 39, 11));
    EXPECT_NEAR(period, kPeriod + 2.5e-7, 1e-8);
    EXPECT_NEAR(epoch + 2400000.0, kEpoch + 0.0031 + (kPeriod + 2.5e-7) * 7000, 1e-4);
    EXPECT_NE(r.err.find("KATALOG.DAT line"), std::string::npos) << r.err;

    // Against the new elements (--catalogue) the minima lie within the
    // epoch's four decimals: O - C under 0.0001 d.
    const json fresh = ocJson(data, {"RZ Cas", (work / "drift.csv").string(), "--catalogue",
                                     (work / "KATALOG.DAT").string()});
    for (const json& m : fresh["minima"]) EXPECT_LT(std::fabs(m["o_minus_c_days"].get<double>()), 1e-4);
    // Drifting again from them, with the old line kept in the notes.
    std::string drift2 = "hjd,sigma_days\n";
    for (int e = 5000; e <= 9000; e += 400) {
        char line[64];
        std::snprintf(line, sizeof line, "%.7f,0.0001\n", epoch + 2400000.0 + 0.002 + (period + 1e-7) * (e - 7000));
        drift2 += line;
    }
    write(work / "drift2.csv", drift2);
    RunResult again = oc(data, {"RZ Cas", (work / "drift2.csv").string(), "--catalogue", (work / "KATALOG.DAT").string(),
                                "--write-catalogue", (work / "KATALOG.DAT").string(), "--keep-old", "notes"});
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(slurp(work / "KATALOG.DAT.old"), after.substr(at, after.find('\n', at) - at) + "\n");
    EXPECT_NEAR(std::stod(slurp(work / "KATALOG.DAT").substr(at + 39, 11)), period + 1e-7, 1e-8);
    // Minima exactly on the old elements: refused, the file as it was.
    write(work / "KATALOG.DAT", catalogue);
    std::string exact = "hjd,sigma_days\n";
    for (int e = 5000; e <= 9000; e += 1000) {
        char line[64];
        std::snprintf(line, sizeof line, "%.7f,0.0001\n", kEpoch + kPeriod * e + (e % 2000 ? 1e-5 : -1e-5));
        exact += line;
    }
    write(work / "exact.csv", exact);
    RunResult refused = oc(data, {"RZ Cas", (work / "exact.csv").string(), "--write-catalogue", (work / "KATALOG.DAT").string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_NE(refused.err.find("is not below the old elements'"), std::string::npos) << refused.err;
    EXPECT_EQ(slurp(work / "KATALOG.DAT"), catalogue);
    RunResult forced = oc(data, {"RZ Cas", (work / "exact.csv").string(), "--write-catalogue",
                                 (work / "KATALOG.DAT").string(), "--force"});
    EXPECT_EQ(forced.status, 0) << forced.err;
}

TEST(Oc, DrawsTheDiagramAsPngOrSvg) {
    DataFixture data;
    TempDir work;
    std::string table = "hjd,sigma_days,type\n";
    for (int e = 0; e < 30; ++e) {
        char line[64];
        std::snprintf(line, sizeof line, "%.7f,0.0002,%s\n", kEpoch + kPeriod * (7000 + e * 10.5) + 1e-6 * e * e,
                      e % 2 ? "s" : "p");
        table += line;
    }
    write(work / "m.csv", table);
    for (const char* name : {"oc.png", "oc.svg"}) {
        RunResult r = oc(data, {"RZ Cas", (work / "m.csv").string(), "--quadratic", "--plot", (work / name).string()});
        ASSERT_EQ(r.status, 0) << r.err;
        const std::string bytes = slurp(work / name);
        if (std::string(name) == "oc.png")
            EXPECT_EQ(bytes.substr(1, 3), "PNG");
        else
            EXPECT_NE(bytes.find("<svg"), std::string::npos);
    }
}

TEST(Oc, BadInputsAreToldWithTheirStatus) {
    DataFixture data({{"KATALOG.DAT", slurp(std::filesystem::path(NOCTA_SOURCE_DATA) / "KATALOG.DAT") +
                                          " No Ephem  10.00000 70.00000                          \n"}});
    TempDir work;
    auto file = [&](const std::string& name, const std::string& text) {
        write(work / name, text);
        return (work / name).string();
    };
    char one[64], two[96], secondaries[128];
    std::snprintf(one, sizeof one, "hjd,sigma_days\n%.6f,0.0001\n", kEpoch + kPeriod * 7000);
    std::snprintf(two, sizeof two, "hjd,sigma_days\n%.6f,0.0001\n%.6f,0.0001\n", kEpoch + kPeriod * 7000,
                  kEpoch + kPeriod * 7000 + 2e-6);
    std::snprintf(secondaries, sizeof secondaries, "hjd,sigma_days,type\n%.6f,0.0001,s\n%.6f,0.0001,s\n",
                  kEpoch + kPeriod * 7000.5, kEpoch + kPeriod * 7100.5);
    const struct {
        std::vector<std::string> args;
        int status;
        const char* message;  // in stderr
    } cases[] = {
        {{"RZ Cas", file("empty.csv", "hjd,sigma_days\n")}, 1, "no minima of RZ Cas in the files"},
        {{"RZ Cas", file("one.csv", one)}, 0, "fewer than two cycles to fit"},
        {{"RZ Cas", file("dup.csv", two)}, 0, "again (dup.csv line 2), left out of the fits"},
        {{"RZ Cas", file("sec.csv", secondaries)}, 0, "only secondary minima"},
        {{"RZ Cas", file("zero.csv", "hjd,sigma_days\n2461000.1,0\n")}, 1, "zero.csv line 2: the error"},
        {{"RZ Cas", file("neg.csv", "hjd,error\n2461000.1,-0.001\n")}, 1, "is not above 0"},
        {{"RZ Cas", file("nan.csv", "hjd,error\n24610x0.1,0.001\n")}, 1, "nan.csv line 2: the time \"24610x0.1\" is no number"},
        {{"RZ Cas", file("noerr.csv", "hjd\n2461000.1\n")}, 1, "has no error: give --sigma"},
        {{"RZ Cas", file("noerr2.csv", "hjd\n2461000.1\n"), "--sigma", "0.001"}, 0, ""},
        {{"RZ Cas", file("noscale.csv", "time,error\n2461000.1,0.001\n")}, 1, "is on no scale: give --input-scale"},
        {{"RZ Cas", file("cols.csv", "when,error\n2461000.1,0.001\n")}, 1, "has no column of times"},
        {{"RZ Cas", file("type.csv", "hjd,error,type\n2461000.1,0.001,x\n")}, 1, "neither primary"},
        {{"RZ Cas", file("old.csv", "hjd,error\n2410000.1,0.001\n"), "--scale", "bjd_tdb"}, 1, "cannot be put on bjd_tdb"},
        {{"RZ Cas", file("ok.csv", one), "--scale", "jd"}, 2, "--scale \"jd\" is neither hjd nor bjd_tdb"},
        {{"RZ Cas", (work / "missing.csv").string()}, 2, "missing.csv\" cannot be read"},
        {{"RZ Cas"}, 2, "give the files of minima"},
        {{"No Ephem", file("ok2.csv", one)}, 2, "No Ephem has no elements in the catalogue"},
        {{"Nobody", file("ok3.csv", one)}, 2, "Nobody"},
        {{"RZ Cas", file("ok4.csv", one), "--plot", "oc.gif"}, 2, "--plot names a .png or .svg file"},
        {{"RZ Cas", file("bad.json", "[{\"hjd\": \"x\"}"), "--format", "csv"}, 1, "bad.json: is not JSON"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : c.args[0]);
        RunResult r = oc(data, c.args);
        EXPECT_EQ(r.status, c.status) << r.err;
        EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    }
    // An ambiguous cycle is told and kept out of the fits, still in the table.
    char ambiguous[160];
    std::snprintf(ambiguous, sizeof ambiguous, "hjd,sigma_days,type\n%.6f,0.0001,p\n%.6f,0.0001,p\n%.6f,0.0001,p\n",
                  kEpoch + kPeriod * 7000, kEpoch + kPeriod * 7200, kEpoch + kPeriod * 7300.4);
    RunResult r = oc(data, {"RZ Cas", file("amb.csv", ambiguous), "--format", "csv"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.err.find("amb.csv line 4: O-C of"), std::string::npos) << r.err;
    EXPECT_NE(r.out.find(",ambiguous,"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace nocta::test
