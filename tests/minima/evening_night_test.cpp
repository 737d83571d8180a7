// The night that begins on an evening, at sites all round the world, for
// every evening of 2027: it holds the site's local midnight after that
// evening, the nights follow one another without overlapping, and east of
// the Atlantic it is the minima table's own night of the date.
#include "minima/evening_night.hpp"

#include <gtest/gtest.h>

#include <numbers>

#include "minima/observing_runs.hpp"
#include "support/bundled_year_files.hpp"

namespace nocta {
namespace {

TEST(EveningNight, EachEveningHasTheNightAfterIt) {
    struct Case {
        const char* where;
        double latitude, longitudeEast;  // degrees
        bool tableNight;                 // always the table's night of the date
    };
    const Case cases[] = {
        {"the bundled site", 49.5, 20.0, true},
        {"Greenwich", 51.5, 0.0, true},
        {"New York: dusk after 0h UT in summer", 40.7, -74.0, false},
        {"Flagstaff: dusk after 0h UT all year", 35.2, -111.7, false},
        {"Honolulu", 21.3, -157.9, false},
        {"Sydney", -33.9, 151.2, true},
        {"east of the date line's meridian", 40.0, 179.5, true},
        {"west of it", 40.0, -179.5, false},
    };
    test::BundledYearFiles years;
    const ReducedJD first = julianFromCalendar(1, 1, 2027), last = julianFromCalendar(31, 12, 2027);
    for (const Case& c : cases) {
        const Site site = siteFromDegrees(c.latitude, -c.longitudeEast, 0, 24, true, 20);
        double previousEnd = 0;
        int fromNextDate = 0;
        for (ReducedJD evening = first; evening <= last; evening += 1.0) {
            const std::optional<EveningNight> night = eveningNight(evening, years.channel, site);
            ASSERT_TRUE(night) << c.where << " " << evening;
            const NightHours hours = nightInOnePiece(night->night.dusk, night->night.dawn);
            const double start = night->jd0 + hours.start / 24, end = night->jd0 + hours.end / 24;
            // Local mean midnight after the evening, UT.
            const double midnight = evening + 1.0 - c.longitudeEast / 360;
            EXPECT_LT(start, midnight) << c.where << " " << evening;
            EXPECT_GT(end, midnight) << c.where << " " << evening;
            EXPECT_GT(start, previousEnd) << c.where << " " << evening;
            previousEnd = end;
            if (night->jd0 != evening) ++fromNextDate;
            if (c.tableNight) {
                EXPECT_EQ(night->jd0, evening);
                const std::optional<NauticalNight> table = darkNight(evening, years.channel.readDay(evening), site);
                ASSERT_TRUE(table);
                EXPECT_EQ(night->night.dusk, table->dusk);
                EXPECT_EQ(night->night.dawn, table->dawn);
            }
        }
        EXPECT_EQ(fromNextDate == 0, c.tableNight) << c.where;
    }
}

TEST(EveningNight, NoneWhereItNeverGetsDark) {
    test::BundledYearFiles years;
    // At 80 N the Sun stays more than 12 degrees down all day in December
    // (a night from noon to noon) and above the horizon all day in June.
    const Site north = siteFromDegrees(80.0, -15.0, 0, 24, true, 20);
    const std::optional<EveningNight> polar = eveningNight(julianFromCalendar(20, 12, 2027), years.channel, north);
    ASSERT_TRUE(polar);
    EXPECT_EQ(polar->night.dusk, 12.0);
    EXPECT_EQ(polar->night.dawn, 36.0);
    EXPECT_FALSE(eveningNight(julianFromCalendar(21, 6, 2027), years.channel, north));
}

}  // namespace
}  // namespace nocta
