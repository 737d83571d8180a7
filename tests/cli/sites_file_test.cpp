// sites.toml: the bundled example, the look-up by name, and every kind of
// slip told with its line.
#include <gtest/gtest.h>

#include "cli/sites_file.hpp"
#include "cli/usage_error.hpp"
#include "platform/errors.hpp"

namespace nocta::cli {
namespace {

// Reads site descriptions from TOML and checks both what is accepted and what is refused. One test
// follows the normal path: readSitesFile turns the bundled file into a SitesFile, findSite picks a
// site from it by name, and an unknown name ends in a UsageError. The other hands texts straight
// to parseSitesFile, one per mistake, and expects a FatalError that opens with the file's path and
// the line. The tests share no state and may run in any order.
const std::filesystem::path kBundled = std::filesystem::path(NOCTA_SOURCE_DATA) / "sites.toml";

TEST(SitesFile, TheBundledExampleAndLookUpByName) {
    const SitesFile file = readSitesFile(kBundled);
    ASSERT_EQ(file.sites.size(), 4u);
    // The bundled conf.dat's site, its longitude east positive.
    const NamedSite& bundled = findSite(file, "bundled site");
    EXPECT_EQ(bundled.latitude, 49.5);
    EXPECT_EQ(bundled.longitudeEast, 20.0);
    EXPECT_EQ(bundled.timeZone, "Europe/Bratislava");
    EXPECT_EQ(bundled.minAltitude, 20.0);
    // West of Greenwich: negative.
    const NamedSite& flagstaff = findSite(file, "  FLAGSTAFF ");
    EXPECT_EQ(flagstaff.longitudeEast, -111.6647);
    EXPECT_EQ(flagstaff.timeZone, "America/Phoenix");
    // Letter case and the run of three blanks inside the name are ignored in the look-up, yet the
    // name comes back as the file spells it.
    EXPECT_EQ(findSite(file, "skalnate   pleso").name, "Skalnate Pleso");

    try {
        findSite(file, "Lomnicky Stit");
        // Reached only if the look-up returns; without it a findSite that did not throw would pass
        // unnoticed.
        ADD_FAILURE();
    } catch (const UsageError& e) {
        // The whole message is compared, with the names in the file's order, so a site added to
        // the bundled file changes this text as well as the count of 4 above.
        EXPECT_EQ(std::string(e.what()), "unknown site \"Lomnicky Stit\" (" + kBundled.string() +
                                             " holds \"Bundled site\", \"Skalnate Pleso\", \"Ondrejov\", "
                                             "\"Flagstaff\")");
    }
}

TEST(SitesFile, SlipsAreToldWithTheirLine) {
    const std::string ok = "name = \"A\"\nlatitude = 49\nlongitude = 20.5\ntime_zone = \"UTC\"\nmin_altitude = 20\n";
    struct Case {
        const char* what;
        std::string text;
        const char* message;  // after the file's path
    };
    const Case cases[] = {
        {"no TOML", "[[site]\n", " line 1: "},
        {"a value missing", "[[site]]\nname = \"A\"\nlatitude =\n", " line 3: "},
        {"a key missing", "[[site]]\nname = \"A\"\nlatitude = 1\n",
         " line 1: the site has no longitude (a site holds name, latitude, longitude, time_zone and "
         "min_altitude, and may hold sun_altitude and horizon)"},
        {"a key misspelt", "[[site]]\n" + ok + "longtitude = 3\n",
         " line 7: unknown key \"longtitude\" (a site holds name, latitude, longitude, time_zone and "
         "min_altitude, and may hold sun_altitude and horizon)"},
        {"a horizon point of one number", "[[site]]\n" + ok + "horizon = [[0, 10], [90]]\n",
         " line 7: horizon must be a list of [azimuth, altitude] pairs of degrees"},
        {"a horizon azimuth of 360", "[[site]]\n" + ok + "horizon = [[360, 10]]\n",
         " line 7: a horizon point's azimuth must lie in 0..360 (below 360) and its altitude in -90..90"},
        {"a sun altitude below astronomical twilight", "[[site]]\n" + ok + "sun_altitude = -24\n",
         " line 7: sun_altitude is -24: it must lie between -18 and 0 degrees"},
        {"a number in quotes", "[[site]]\nname = \"A\"\nlatitude = \"49.5\"\nlongitude = 1\n",
         " line 3: latitude must be a number of degrees (north positive)"},
        {"a latitude past the pole", "[[site]]\nname = \"A\"\nlatitude = 94.5\nlongitude = 1\n",
         " line 3: latitude is 94.5: it must lie between -90 and 90 degrees (north positive)"},
        {"a longitude in 0..360", "[[site]]\nname = \"A\"\nlatitude = 4\nlongitude = 340\n",
         " line 4: longitude is 340: it must lie between -180 and 180 degrees (east positive)"},
        {"nan", "[[site]]\nname = \"A\"\nlatitude = nan\n", " line 3: latitude must be a number"},
        {"a name that is a number", "[[site]]\nname = 5\n", " line 2: name must be a text in quotes"},
        {"an empty name", "[[site]]\nname = \"  \"\n", " line 2: the site's name is empty"},
        {"a single table", "[site]\n" + ok, " line 1: site must be written as [[site]] tables"},
        {"a unit after a number", "[[site]]\nname = \"A\"\nlatitude = 49.5\u00b0\n",
         " line 3: a character outside ASCII (write names in ASCII and numbers without units"},
        {"a key in another script", "# a comment\n[[site]]\n" + ok + "n\u00e1zov = \"A\"\n",
         " line 8: a character outside ASCII (write names in ASCII"},
        {"a name in another script", "[[site]]\nname = \"Ond\u0159ejov\"\n",
         " line 2: a character outside ASCII (write names in ASCII"},
        {"a remark after a value", "[[site]]\nname = \"A\" # \u00e9\n",
         " line 2: a character outside ASCII (write names in ASCII"},
        {"a key outside the sites", "default = \"A\"\n[[site]]\n" + ok,
         " line 1: unknown key \"default\": the file holds [[site]] tables only"},
        {"a name twice", "[[site]]\n" + ok + "[[site]]\n" + std::string("name = \"a\"\n") + ok.substr(ok.find('\n') + 1),
         " line 7: the site \"a\" is there already (line 1)"},
    };
    for (const Case& c : cases) {
        try {
            // The text is passed in directly; the path serves here as the opening of the message.
            parseSitesFile(c.text, "/data/sites.toml");
            ADD_FAILURE() << c.what;
        } catch (const FatalError& e) {
            // rfind with position 0 can match only at the start, so this is a test for a prefix: a
            // case may stop before the end of the message, but the path and line must come first.
            EXPECT_EQ(std::string(e.what()).rfind("/data/sites.toml" + std::string(c.message), 0), 0u)
                << c.what << ": " << e.what();
        }
    }
    // Letters outside ASCII in lines of comment; a byte-order mark.
    const SitesFile marked = parseSitesFile("\xEF\xBB\xBF# Ond\u0159ejov\n  # \u00b0 \u00e9\n[[site]]\n" + ok, "sites.toml");
    ASSERT_EQ(marked.sites.size(), 1u);
    EXPECT_EQ(marked.sites[0].line, 3);
    // Blank and comment-only files hold no site; DOS line ends read the same.
    EXPECT_TRUE(parseSitesFile("# none yet\n", "sites.toml").sites.empty());
    std::string dos;
    for (char c : "[[site]]\n" + ok) dos += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // at(0) throws if no site was read, where an index would be undefined behaviour.
    EXPECT_EQ(parseSitesFile(dos, "sites.toml").sites.at(0).longitudeEast, 20.5);
}

}  // namespace
}  // namespace nocta::cli
