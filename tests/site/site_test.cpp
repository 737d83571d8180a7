// The site of conf.dat: its four lines, read into the units the
// computations use.
#include "site/site.hpp"

#include <gtest/gtest.h>

#include <numbers>
#include <string>

#include "support/transcript.hpp"

namespace nocta {
namespace {

Site siteOf(const std::string& conf) {
    test::DataFixture data({{"conf.dat", conf}});
    return readSite(DataDir(data.path()));
}

TEST(ReadSite, ReadsAndConvertsTheSite) {
    Site c = siteOf("49.5, -20.0, 1\n10\n1\n20\n");
    const double pi = std::numbers::pi;
    EXPECT_DOUBLE_EQ(c.latitudeRadians, 49.5 * pi / 180.0);
    EXPECT_EQ(c.longitudeWestDegrees, -20.0);
    EXPECT_EQ(c.zoneOffsetHours, 1);
    EXPECT_EQ(c.nightSpanHours, 14.0);
    EXPECT_TRUE(c.framedReport);
    EXPECT_DOUBLE_EQ(c.minAltitudeRadians, 20.0 * pi / 180.0);
}

TEST(ReadSite, LineRules) {
    // DOS line ends; a short line continues on the next (and the reads after
    // it start a line later).  Extra values are refused (tests/menu).
    Site c = siteOf("90 15\r\n-2\r\n24\r\n0\r\n10\r\n");
    EXPECT_EQ(c.latitudeRadians, std::numbers::pi * 90 / 180.0);
    EXPECT_EQ(c.nightSpanHours, 0.0);
    EXPECT_EQ(c.zoneOffsetHours, -2);
    EXPECT_FALSE(c.framedReport);
}

TEST(ReadSite, WordsAfterTheValuesOfALineAreRemarks) {
    Site c = siteOf("49.5, -20.0, 1   Modra observatory\n10 hours\n1\n20 degrees, over the trees\n");
    EXPECT_EQ(c.longitudeWestDegrees, -20.0);
    EXPECT_EQ(c.zoneOffsetHours, 1);
    EXPECT_EQ(c.nightSpanHours, 14.0);
    EXPECT_EQ(c.minAltitudeRadians, std::numbers::pi * 20 / 180.0);
}

TEST(ReadSite, AnySwitchButZeroShowsTheFramedReport) {
    for (const char* value : {"1", "-1", "0.5", "2e3"})
        EXPECT_TRUE(siteOf(std::string("0 0 0\n10\n") + value + "\n20\n").framedReport) << value;
    EXPECT_FALSE(siteOf("0 0 0\n10\n0.0\n20\n").framedReport);
}

TEST(SiteFromDegrees, TheSameSiteAsConfDat) {
    // A site given another way (a command line) is the site of the same
    // numbers in conf.dat to the bit.
    const Site read = siteOf("-33.93, 340.5, -2\n9.5\n0\n12.5\n");
    const Site made = siteFromDegrees(-33.93, 340.5, -2, 9.5, false, 12.5);
    EXPECT_EQ(made.latitudeRadians, read.latitudeRadians);
    EXPECT_EQ(made.longitudeWestDegrees, read.longitudeWestDegrees);
    EXPECT_EQ(made.zoneOffsetHours, read.zoneOffsetHours);
    EXPECT_EQ(made.nightSpanHours, read.nightSpanHours);
    EXPECT_EQ(made.framedReport, read.framedReport);
    EXPECT_EQ(made.minAltitudeRadians, read.minAltitudeRadians);
}

TEST(CulminatesBelowMinimum, TheHighestPointAgainstTheMinimumAltitude) {
    // A star's upper culmination stands 90 - |latitude - dec| degrees high,
    // south of the zenith when dec < latitude, north of it otherwise.  At
    // 49.5 N with a minimum of 20 degrees the limit is dec = -20.5; with a
    // minimum of 60, dec = 19.5 and, north of the zenith, 79.5.  At 33.9 S with a
    // minimum of 20 the limit is dec = +36.1 (north of the zenith) and, with
    // a minimum of 40, dec = -83.9 on the pole's side.
    const double deg = std::numbers::pi / 180;
    struct Case {
        double latitude, minAltitude, dec;
        bool below;
    };
    const Case cases[] = {
        {49.5, 20, -30.0, true},  {49.5, 20, -20.6, true},  {49.5, 20, -20.4, false},
        {49.5, 20, 0.0, false},   {49.5, 20, 89.0, false},  {49.5, 60, 79.4, false},
        {49.5, 60, 79.6, true},   {49.5, 60, 85.0, true},   {49.5, 60, 19.6, false}, {49.5, 60, 19.4, true},
        {-33.9, 20, 36.0, false}, {-33.9, 20, 36.2, true},  {-33.9, 20, 69.6, true},
        {-33.9, 20, -60.0, false}, {-33.9, 40, -83.8, false}, {-33.9, 40, -84.0, true},
    };
    for (const Case& c : cases) {
        const Site site = siteFromDegrees(c.latitude, -20.0, 1, 10.0, true, c.minAltitude);
        EXPECT_EQ(culminatesBelowMinimum(site, c.dec * deg), c.below)
            << c.latitude << " N, minimum " << c.minAltitude << ", dec " << c.dec;
    }
}

}  // namespace
}  // namespace nocta
