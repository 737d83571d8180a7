// Eccentric orbits from a table of stars: secondaries at their own phase
// with their own duration in minima (every rule) and in nocta star's phase
// and O - C; names of any length; a table's problems with line and column.
// The secondaries' phases of the synthetic systems are those of
// tools/reference/eccentric_secondary.py (Kepler's equation at the two
// conjunctions of an orbit seen edge-on).
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "catalogue/delimited_table.hpp"
#include "support/transcript.hpp"

namespace nocta::test {
namespace {

using Row = std::map<std::string, std::string>;

std::vector<Row> rowsOf(const std::string& csv) {
    const DelimitedTable table = readDelimitedTable(csv, "minima.csv");
    std::vector<Row> rows;
    for (const TableRow& r : table.rows) {
        Row row;
        for (std::size_t i = 0; i < table.header.fields.size() && i < r.fields.size(); ++i)
            row[table.header.fields[i]] = r.fields[i];
        rows.push_back(std::move(row));
    }
    return rows;
}

// Seconds of an ISO 8601 moment of UTC since its day's 0h.
double secondsOfDay(const std::string& iso) {
    const std::size_t t = iso.find('T');
    return std::stod(iso.substr(t + 1, 2)) * 3600 + std::stod(iso.substr(t + 4, 2)) * 60 + std::stod(iso.substr(t + 7));
}

struct System {
    const char* name;
    double secondaryPhase;  // tools/reference/eccentric_secondary.py
    double period, halfWidth, halfWidthSecondary;
};
// "Ecc One e=0.30 omega=60: secondary_phase 0.598490"
// "Ecc Two e=0.45 omega=200: secondary_phase 0.236113"
// "Ecc Round e=0.00 omega=90: secondary_phase 0.500000"
const System kSystems[] = {
    {"Ecc One", 0.598490, 1.3, 0.04, 0.07},
    {"Ecc Two", 0.236113, 2.7, 0.03, 0.02},
    {"Ecc Round", 0.500000, 0.9, 0.05, 0.05},
};
constexpr double kEpoch = 61418.0;  // reduced HJD, 2027-01-11.5

std::string starTable() {
    std::string text = "name\tra\tdec\tepoch\tperiod\thalf_width\thalf_width_secondary\tsecondary_phase\tnotes\n";
    for (const System& s : kSystems)
        text += std::string(s.name) + "\t3:00:00\t+80:00:00\t" + std::to_string(kEpoch + 2400000.0) + "\t" +
                std::to_string(s.period) + "\t" + std::to_string(s.halfWidth) + "\t" +
                std::to_string(s.halfWidthSecondary) + "\t" + std::to_string(s.secondaryPhase) + "\tignored\n";
    return text;
}

const std::map<std::string, std::string> kToday{{"NOCTA_TODAY", "2027-01-12"}};

TEST(EccentricOrbit, SecondariesFallAtTheirPhaseWithTheirOwnDurationInEveryRule) {
    DataFixture data;
    data.write("stars.tsv", starTable());
    for (const char* rule : {"whole", "mid", "partial"}) {
        RunResult r = runNocta({.dataDir = data.path(), .env = kToday,
                                .extraArgs = {"minima", "--catalogue", (data.path() / "stars.tsv").string(), "--from",
                                              "2027-01-12", "--to", "2027-01-31", "--rule", rule, "--format", "csv"}});
        ASSERT_EQ(r.status, 0) << r.err;
        std::map<std::string, int> secondaries;
        for (const Row& m : rowsOf(r.out)) {
            const System* s = nullptr;
            for (const System& candidate : kSystems)
                if (m.at("star") == candidate.name) s = &candidate;
            ASSERT_NE(s, nullptr) << m.at("star");
            const double cycle = std::stod(m.at("cycle"));
            const bool secondary = m.at("type") == "secondary";
            EXPECT_EQ(secondary, cycle != std::floor(cycle)) << m.at("star") << " " << cycle;
            // The heliocentric minimum of the ephemeris.
            const double at = secondary ? std::floor(cycle) + s->secondaryPhase : cycle;
            EXPECT_NEAR(std::stod(m.at("hjd_min")), 2400000.0 + kEpoch + at * s->period, 1.5e-5)
                << rule << " " << s->name << " " << cycle;
            // Its eclipse, +- its own half-width.
            double span = secondsOfDay(m.at("utc_end")) - secondsOfDay(m.at("utc_start"));
            if (span < 0) span += 86400;
            const double w = secondary ? s->halfWidthSecondary : s->halfWidth;
            EXPECT_NEAR(span, 2 * w * s->period * 86400, 1.0) << rule << " " << s->name << " " << cycle;
            secondaries[s->name] += secondary ? 1 : 0;
        }
        for (const System& s : kSystems) EXPECT_GT(secondaries[s.name], 0) << rule << " " << s.name;
    }
}

TEST(EccentricOrbit, StarsPhaseAndOMinusCAreCountedFromTheSecondarysPhase) {
    DataFixture data;
    data.write("catalogue.tsv", starTable());
    RunResult list = runNocta({.dataDir = data.path(), .env = kToday,
                               .extraArgs = {"minima", "Ecc One", "--from", "2027-01-12", "--to", "2027-01-20",
                                             "--rule", "mid", "--format", "csv"}});
    ASSERT_EQ(list.status, 0) << list.err;
    int secondaries = 0;
    for (const Row& m : rowsOf(list.out)) {
        if (m.at("type") != "secondary") continue;
        ++secondaries;
        // At the secondary's own moment: its phase, and an O - C of nothing
        // (the light time of the moment, not of the date: a few seconds).
        RunResult at = runNocta({.dataDir = data.path(), .env = kToday,
                                 .extraArgs = {"star", "ecc  ONE", "--at", m.at("jd_min"), "--observed", "--format", "csv"}});
        ASSERT_EQ(at.status, 0) << at.err;
        const std::vector<Row> rows = rowsOf(at.out);
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].at("star"), "Ecc One");
        EXPECT_NEAR(std::stod(rows[0].at("phase")), 0.598490, 2e-4) << m.at("jd_min");
        EXPECT_NEAR(std::stod(rows[0].at("o_minus_c_days")), 0.0, 2e-4) << m.at("jd_min");
        // A tenth of a day after it still counts from it, not from phase 0.5.
        const std::string later = std::to_string(std::stod(m.at("jd_min")) + 0.1);
        RunResult after = runNocta({.dataDir = data.path(), .env = kToday,
                                    .extraArgs = {"star", "Ecc One", "--at", later, "--observed", "--format", "csv"}});
        ASSERT_EQ(after.status, 0) << after.err;
        EXPECT_NEAR(std::stod(rowsOf(after.out)[0].at("o_minus_c_days")), 0.1, 2e-4);
        break;
    }
    EXPECT_GT(secondaries, 0);
}

TEST(EccentricOrbit, ATablesNamesOfAnyLengthAndItsProblemsWithLineAndColumn) {
    DataFixture data;
    data.write("catalogue.tsv",
               "name,ra,dec,epoch,period,type,remark\n"
               "ASASSN-V J060000.76-310027.83,6.00021,-31.00773,2461418.3,0.8123,EA,long name\n"
               "NSVS 01286630,1.5,95.5,,,EW,\n"
               "V1234 Sgr,18:10:00,-20:00:00,61418.2\n");
    RunResult check = runNocta({.dataDir = data.path(), .extraArgs = {"catalogue", "check"}});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("catalogue.tsv line 3: column 3 (dec) holds \"95.5\": a declination must lie between -90 "
                             "and +90 degrees"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("catalogue.tsv line 4: the row holds 4 cells, the header 7"), std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("catalogue.tsv: 3 stars, 2 problems"), std::string::npos) << check.out;

    // A command that needs the catalogue meets the problem.
    RunResult minima = runNocta({.dataDir = data.path(), .env = kToday, .extraArgs = {"tonight"}});
    EXPECT_EQ(minima.status, 1);
    EXPECT_NE(minima.err.find("catalogue.tsv line 3: column 3 (dec)"), std::string::npos) << minima.err;

    // Mended, the long name is found however its blanks and case are typed;
    // catalogue.tsv wins over the data directory's KATALOG.DAT.
    data.write("catalogue.tsv", "name,ra,dec,epoch,period,type,remark\n"
                                "ASASSN-V J060000.76-310027.83,6.00021,-31.00773,2461418.3,0.8123,EA,long name\n");
    RunResult star = runNocta({.dataDir = data.path(),
                               .extraArgs = {"star", "asassn-v  j060000.76-310027.83", "--at", "2461418.4", "--format",
                                             "csv"}});
    EXPECT_EQ(star.status, 0) << star.err;
    EXPECT_NE(star.out.find("\nASASSN-V J060000.76-310027.83,"), std::string::npos) << star.out;
    RunResult seed = runNocta({.dataDir = data.path(), .extraArgs = {"star", "RZ Cas", "--at", "2461418.4"}});
    EXPECT_EQ(seed.status, 2) << seed.err;
    EXPECT_NE(seed.err.find("no star of"), std::string::npos) << seed.err;
}

// import --to tsv keeps what KATALOG.DAT's columns cannot hold, and reads
// back as the same stars; --to katalog tells such a row as not fitting.
TEST(EccentricOrbit, ImportToATableKeepsWhatTheFixedColumnsCannotHold) {
    DataFixture data;
    data.write("ecc.tsv", "name\tra\tdec\tepoch\tperiod\tduration_hours\tsecondary_phase\tmag_max\ttype\tcolour\n"
                          "Ecc One\t19:38:41.2\t+54:58:26\t2461418.5\t7.6407\t5.5\t0.3\t5.9\tEA\tblue\n"
                          "NSVS 01286630\t2.81542\t69.63428\t52500.5810\t1.1952514\t4.9\t\t6.2\tEA\t\n");
    const std::string table = (data.path() / "ecc.tsv").string();
    RunResult katalog = runNocta({.dataDir = data.path(), .extraArgs = {"catalogue", "import", table}});
    EXPECT_EQ(katalog.status, 1);
    EXPECT_NE(katalog.err.find("ecc.tsv line 2: secondary_phase \"0.3\": KATALOG.DAT's columns hold no secondary phase"),
              std::string::npos)
        << katalog.err;
    EXPECT_NE(katalog.err.find("ecc.tsv line 3: the name \"NSVS 01286630\" takes 13 characters"), std::string::npos)
        << katalog.err;
    EXPECT_NE(katalog.err.find("--to tsv writes a table of stars, which keeps it"), std::string::npos) << katalog.err;

    RunResult tsv = runNocta({.dataDir = data.path(),
                              .extraArgs = {"catalogue", "import", table, "--to", "tsv", "--output",
                                            (data.path() / "catalogue.tsv").string()}});
    ASSERT_EQ(tsv.status, 0) << tsv.err;
    const std::string written = data.read("catalogue.tsv");
    EXPECT_EQ(written.substr(0, written.find('\n')),
              "name\tra\tdec\tepoch\tperiod\thalf_width\thalf_width_secondary\tsecondary_phase\tmag_max\t"
              "mag_min_primary\tmag_min_secondary\tdepth_primary\tdepth_secondary\tband\ttype\tspectral_type\tremark");
    // Read back: the same table again, and the star with its phase.
    RunResult again = runNocta({.dataDir = data.path(),
                                .extraArgs = {"catalogue", "import", (data.path() / "catalogue.tsv").string(), "--to", "tsv"}});
    EXPECT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(again.out, written);
    RunResult star = runNocta({.dataDir = data.path(),
                               .extraArgs = {"star", "ecc one", "--at", "2461418.5", "--format", "csv"}});
    ASSERT_EQ(star.status, 0) << star.err;
    EXPECT_NE(star.out.find("\nEcc One,"), std::string::npos) << star.out;
}

}  // namespace
}  // namespace nocta::test
