// Zone times: fixed whole-hour offsets and zones of the system's database,
// across the daylight-saving changes of 2027 (European Union: the last
// Sundays of March and October at 01:00 UTC; United States: the second
// Sunday of March at 02:00 local standard time), and moments from Julian
// dates.
#include <gtest/gtest.h>

#include "cli/usage_error.hpp"
#include "cli/zone.hpp"
#include "utc_moments.hpp"

namespace nocta::cli {
namespace {

using test::utcAt;

TEST(Zone, LocalTimesAcrossDaylightSavingChanges) {
    struct Case {
        const char* zone;
        UtcSeconds moment;
        const char* local;
    };
    const Case cases[] = {
        {"Europe/Bratislava", utcAt(2027, 3, 28, 0, 59, 59), "2027-03-28T01:59:59+01:00"},
        {"Europe/Bratislava", utcAt(2027, 3, 28, 1, 0, 0), "2027-03-28T03:00:00+02:00"},
        {"Europe/Bratislava", utcAt(2027, 3, 28, 1, 15, 0), "2027-03-28T03:15:00+02:00"},
        {"Europe/Bratislava", utcAt(2027, 10, 31, 0, 59, 59), "2027-10-31T02:59:59+02:00"},
        {"Europe/Bratislava", utcAt(2027, 10, 31, 1, 0, 0), "2027-10-31T02:00:00+01:00"},
        {"America/New_York", utcAt(2027, 3, 14, 6, 59, 59), "2027-03-14T01:59:59-05:00"},
        {"America/New_York", utcAt(2027, 3, 14, 7, 0, 0), "2027-03-14T03:00:00-04:00"},
        // Arizona keeps standard time all year.
        {"America/Phoenix", utcAt(2027, 1, 12, 3, 0, 0), "2027-01-11T20:00:00-07:00"},
        {"America/Phoenix", utcAt(2027, 7, 12, 3, 0, 0), "2027-07-11T20:00:00-07:00"},
        // Offsets that are no whole hours.
        {"Asia/Kathmandu", utcAt(2027, 1, 1, 0, 0, 0), "2027-01-01T05:45:00+05:45"},
        {"America/St_Johns", utcAt(2027, 1, 1, 12, 0, 0), "2027-01-01T08:30:00-03:30"},
        {"UTC", utcAt(1988, 1, 1, 0, 0, 0), "1988-01-01T00:00:00+00:00"},
    };
    for (const Case& c : cases) {
        const Zone zone = Zone::named(c.zone);
        EXPECT_EQ(zone.name(), c.zone);
        EXPECT_EQ(localText(zone.at(c.moment)), c.local) << c.zone << " " << utcText(c.moment);
    }
}

TEST(Zone, FixedWholeHourOffsets) {
    struct Case {
        int hours;
        const char* name;
        const char* local;  // of 2027-01-12T23:30:00Z
    };
    const Case cases[] = {
        {1, "UTC+01:00", "2027-01-13T00:30:00+01:00"},
        {0, "UTC+00:00", "2027-01-12T23:30:00+00:00"},
        {-5, "UTC-05:00", "2027-01-12T18:30:00-05:00"},
        {12, "UTC+12:00", "2027-01-13T11:30:00+12:00"},
    };
    for (const Case& c : cases) {
        const Zone zone = Zone::fixedHours(c.hours);
        EXPECT_EQ(zone.name(), c.name);
        EXPECT_EQ(localText(zone.at(utcAt(2027, 1, 12, 23, 30, 0))), c.local);
        // The same offset in summer: conf.dat's zone knows no daylight saving.
        EXPECT_EQ(zone.offsetAt(utcAt(2027, 7, 1, 0, 0, 0)), std::chrono::hours(c.hours));
    }
}

TEST(Zone, AnUnknownNameIsAUsageErrorNamingIt) {
    for (const char* name : {"Mars/Olympus_Mons", "", "europe/bratislava", "CET+1"}) {
        try {
            Zone::named(name);
            ADD_FAILURE() << name;
        } catch (const UsageError& e) {
            EXPECT_NE(std::string(e.what()).find("\"" + std::string(name) + "\""), std::string::npos) << e.what();
        }
    }
}

TEST(UtcMoments, JulianDatesToTheNearestSecond) {
    struct Case {
        double jd;
        const char* utc;
    };
    // J2000.0 is JD 2451545.0, 2000-01-01 12:00 UT; JD 2440587.5 is the
    // Unix epoch; JD 2460000.5 is 2023-02-25 0h UT (ERFA eraCal2jd).
    const Case cases[] = {
        {2451545.0, "2000-01-01T12:00:00Z"},
        {2440587.5, "1970-01-01T00:00:00Z"},
        {2460000.5, "2023-02-25T00:00:00Z"},
        {2451545.0 + 0.4 / 86400, "2000-01-01T12:00:00Z"},
        {2451545.0 + 0.6 / 86400, "2000-01-01T12:00:01Z"},
        {2451545.0 - 0.6 / 86400, "2000-01-01T11:59:59Z"},
        {2451545.0 + 0.5 - 0.3 / 86400, "2000-01-02T00:00:00Z"},
        {2447161.5, "1988-01-01T00:00:00Z"},
        {2488069.5 - 1.0 / 86400, "2099-12-31T23:59:59Z"},
    };
    for (const Case& c : cases) EXPECT_EQ(utcText(utcFromJulian(c.jd)), c.utc) << std::fixed << c.jd;
}

}  // namespace
}  // namespace nocta::cli
