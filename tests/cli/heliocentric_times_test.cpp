// The command line's heliocentric times: nocta minima's geocentric moments
// and nocta star's HJD and velocity against astropy, the light time of a
// night's Earth state against that of the moment, and predicted minima fed
// back into nocta star --observed.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <sstream>

#include "star/heliocentric_time.hpp"
#include "support/transcript.hpp"

namespace nocta::test {
namespace {

using nlohmann::json;

constexpr double kSecond = 1.0 / 86400.0;

json commandJson(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.end(), {"--format", "json"});
    RunResult r = runNocta({.dataDir = data.path(), .extraArgs = std::move(args)});
    EXPECT_EQ(r.status, 0) << r.err;
    return r.status == 0 ? json::parse(r.out) : json::array();
}

std::string degrees(double value) {
    std::ostringstream s;
    s << value;
    return s.str();
}

// Printed by /usr/bin/python3 tools/reference/heliocentric_times.py: the
// geocentric moment (UTC) whose astropy HJD is the catalogue's epoch + E x
// period, and astropy's HJD and the Earth's heliocentric velocity towards
// the star at moments of UTC.
const struct {
    const char* star;
    double cycle;
    const char* evening;
    double latitude, east;
    double jd;
} kMinima[] = {
    {"RZ Cas", 7461.0, "2027-01-12", 49.5, 20.0, 2461418.3491508},
    {"bet Per", -2888.0, "1988-03-26", 49.5, 20.0, 2447247.2709588},
    {"V566 Oph", 21243.0, "2026-06-10", -33.9, 18.4, 2461202.6015958},
    {"Y Cam", 10759.0, "2099-12-30", 35.2, -111.7, 2488068.6602489},
};
const struct {
    const char* star;
    const char* moment;
    double reduced;  // the moment, ReducedJD
    double hjd;
    double velocity;  // km/s
} kHeliocentric[] = {
    {"bet Per", "2027-01-12T22:00:00", 61418.4166666667, 2461418.419608303, -23.1538},
    {"RZ Cas", "2026-06-21T00:00:00", 61212.5000000000, 2461212.496533940, 7.2794},
    {"V502 Oph", "1999-06-15T03:30:00", 51344.6458333333, 2451344.651068687, -6.8675},
    {"Y Cam", "2099-12-31T12:00:00", 88069.0000000000, 2488069.003375635, 0.3791},
    {"W UMa", "1988-01-01T00:00:00", 47161.5000000000, 2447161.503907959, 10.5802},
};

TEST(HeliocentricTimes, MinimaAgainstAstropy) {
    DataFixture data;
    for (const auto& c : kMinima) {
        SCOPED_TRACE(std::string(c.star) + " " + c.evening);
        const json rows = commandJson(data, {"minima", c.star, "--from", c.evening, "--rule", "mid", "--lat",
                                             degrees(c.latitude), "--lon", degrees(c.east)});
        const json* found = nullptr;
        for (const json& r : rows)
            if (r["cycle"].get<double>() == c.cycle) found = &r;
        ASSERT_TRUE(found) << rows.dump();
        // Printed to 1e-5 day (0.43 s of rounding): within half a second.
        EXPECT_NEAR((*found)["jd_min"].get<double>(), c.jd, 0.5 * kSecond);
    }
}

TEST(HeliocentricTimes, StarAgainstAstropy) {
    DataFixture data;
    for (const auto& c : kHeliocentric) {
        SCOPED_TRACE(std::string(c.star) + " " + c.moment);
        // The function to a millisecond and a metre a second.
        const std::vector<CatalogueEntry> stars = Catalogue(std::filesystem::path(NOCTA_SOURCE_DATA) / "KATALOG.DAT")
                                                      .readAllStars();
        const CatalogueEntry* star = nullptr;
        for (const CatalogueEntry& s : stars)
            if (s.name.rfind(c.star, 0) == 0) star = &s;
        ASSERT_TRUE(star);
        const std::optional<HeliocentricTime> h =
            heliocentricTime(c.reduced, star->rightAscension, star->declinationDegrees);
        ASSERT_TRUE(h);
        EXPECT_NEAR((h->hjd + 2400000.0 - c.hjd) * 86400.0, 0.0, 0.001);
        EXPECT_NEAR(h->velocity, c.velocity, 0.001);
        // Its inverse gives the moment back, from any Earth state of the day.
        EXPECT_NEAR(*geocentricMoment(h->hjd, star->rightAscension, star->declinationDegrees), c.reduced,
                    1e-6 * kSecond);
        for (double away : {-1.0, -0.4, 0.7, 1.0}) {
            const std::optional<EarthState> e = earthState(c.reduced + away);
            ASSERT_TRUE(e);
            EXPECT_NEAR(*geocentricMoment(h->hjd, star->rightAscension, star->declinationDegrees, *e), c.reduced,
                        0.5e-3 * kSecond)
                << away;
        }

        // The command as it prints them: 1e-7 day, 1e-5 km/s.
        const json v = commandJson(data, {"star", c.star, "--at", c.moment});
        ASSERT_EQ(v.size(), 1u);
        EXPECT_NEAR(v[0]["hjd"].get<double>(), c.hjd, 0.5e-7 + 0.001 * kSecond);
        EXPECT_NEAR(v[0]["rv_correction_kms"].get<double>(), c.velocity, 0.001);
        EXPECT_NEAR(v[0]["hjd"].get<double>() - v[0]["jd"].get<double>(),
                    v[0]["heliocentric_correction_days"].get<double>(), 1.5e-7);
    }
}

// Every minimum nocta minima predicts for a fortnight, at three sites, fed
// back into nocta star --observed as an observed time: its O - C is the
// rounding of the printed jd_min (0.43 s) and no more.
TEST(HeliocentricTimes, PredictedMinimaFedBackHaveNoOMinusC) {
    DataFixture data;
    TempDir work;
    const std::vector<std::vector<std::string>> sites = {
        {}, {"--lat", "-33.9", "--lon", "18.4"}, {"--lat", "35.2", "--lon", "-111.7"}};
    const char* const ranges[][2] = {{"2027-01-01", "2027-01-14"}, {"1988-06-01", "1988-06-10"}, {"2099-09-01", "2099-09-07"}};
    std::size_t checked = 0;
    for (std::size_t s = 0; s < sites.size(); ++s) {
        std::vector<std::string> args = {"minima", "--from", ranges[s][0], "--to", ranges[s][1]};
        args.insert(args.end(), sites[s].begin(), sites[s].end());
        std::map<std::string, std::vector<std::string>> byStar;
        for (const json& m : commandJson(data, args)) byStar[m["star"].get<std::string>()].push_back(m["jd_min"].dump());
        ASSERT_GT(byStar.size(), 5u);
        for (const auto& [name, jds] : byStar) {
            const std::filesystem::path moments = work / "moments.txt";
            std::ofstream(moments) << [&] {
                std::string text;
                for (const std::string& jd : jds) text += jd + "\n";
                return text;
            }();
            for (const json& o : commandJson(data, {"star", name, "--observed", "--at-file", moments.string()})) {
                EXPECT_LE(std::abs(o["o_minus_c_days"].get<double>()), 0.5 * kSecond) << name << " " << o["jd"];
                ++checked;
            }
        }
    }
    EXPECT_GT(checked, 200u);
}

}  // namespace
}  // namespace nocta::test
