// The nights of a command: DATE answers, ranges and `tonight`.
#include <gtest/gtest.h>

#include <date/date.h>

#include "cli/night_dates.hpp"
#include "cli/usage_error.hpp"
#include "utc_moments.hpp"

namespace nocta {

// Defined in nocta and not in the unnamed namespace below, because EXPECT_EQ compares inside
// gtest's own templates and finds the operator through the namespace of its arguments.
bool operator==(const CivilDate& a, const CivilDate& b) {
    return a.day == b.day && a.month == b.month && a.year == b.year;
}

namespace cli {
namespace {

using test::utcAt;

// The UsageError's message, or "" when there is none.
template <class F>
std::string usageError(F f) {
    // Another kind of exception is not caught and fails the test that called this.
    try {
        f();
    } catch (const UsageError& e) {
        return e.what();
    }
    // An input that is wrongly accepted gives "", which neither equals nor starts with an expected
    // message.
    return "";
}

TEST(NightDate, DatesTodayAndTomorrow) {
    // The last day of a year, so that "tomorrow" has to carry into the next month and year.
    const CivilDate today{31, 12, 2027};
    struct Case {
        const char* text;
        CivilDate night;
    };
    // Besides the words, the table holds a leap day and the first and last nights served,
    // 1988-01-01 and 2099-12-31.
    const Case cases[] = {
        {"2027-01-12", {12, 1, 2027}}, {"today", {31, 12, 2027}},     {"tomorrow", {1, 1, 2028}},
        {"2028-02-29", {29, 2, 2028}}, {"1988-01-01", {1, 1, 1988}}, {"2099-12-31", {31, 12, 2099}},
    };
    for (const Case& c : cases) EXPECT_EQ(nightDate(c.text, today, "--from"), c.night) << c.text;
}

TEST(NightDate, WhatIsNoServedNightIsAUsageErrorNamingIt) {
    const CivilDate today{12, 1, 2027};
    struct Case {
        const char* text;
        const char* told;  // the start of the message
    };
    // Three refusals are told apart: a date in the right form that the calendar lacks (2027 is no
    // leap year), a text in another form, such as a month of one digit, and a real date just
    // outside the years served.
    const Case cases[] = {
        {"2027-02-29", "--from 2027-02-29: there is no such date"},
        {"2027-13-01", "--from 2027-13-01: there is no such date"},
        {"2027-01-00", "--from 2027-01-00: there is no such date"},
        {"2027-1-12", "--from 2027-1-12: a date is YYYY-MM-DD"},
        {"12.1.2027", "--from 12.1.2027: a date is YYYY-MM-DD"},
        {"2027-01-12T22:00", "--from 2027-01-12T22:00: a date is YYYY-MM-DD"},
        {"yesterday", "--from yesterday: a date is YYYY-MM-DD"},
        {"", "--from : a date is YYYY-MM-DD"},
        {"1987-12-31", "--from 1987-12-31: the Sun and Moon are served for the nights of 1988 to 2099"},
        {"2100-01-01", "--from 2100-01-01: the Sun and Moon are served for the nights of 1988 to 2099"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(usageError([&] { nightDate(c.text, today, "--from"); }).rfind(c.told, 0), 0u) << c.text;
    // The range is checked after the word is resolved, and the message adds the date that
    // "tomorrow" came to.
    EXPECT_EQ(usageError([] { nightDate("tomorrow", {31, 12, 2099}, "--to"); }),
              "--to tomorrow (2100-01-01): the Sun and Moon are served for the nights of 1988 to 2099");
}

TEST(NightRange, DefaultsInclusiveEndsAndOrder) {
    const CivilDate today{30, 12, 2027};
    // With neither end given, the range is the one night of today.
    NightRange r = nightRange(std::nullopt, std::nullopt, today);
    EXPECT_EQ(r.first, today);
    EXPECT_EQ(r.last, today);
    EXPECT_EQ(nightCount(r), 1);
    r = nightRange("2027-12-30", "2028-01-02", today);  // across the year's end
    EXPECT_EQ(nightCount(r), 4);
    // Without an end the range is the single night of its start, not a range reaching to or from
    // today.
    r = nightRange("2028-01-05", std::nullopt, today);
    EXPECT_EQ(r.last, (CivilDate{5, 1, 2028}));
    // Without a start it begins today: 30 and 31 December are two nights.
    r = nightRange(std::nullopt, "tomorrow", today);
    EXPECT_EQ(nightCount(r), 2);
    // 112 years of 365 days and 28 leap days, 1988 to 2096 with 2000 among them: 40880 + 28 =
    // 40908.
    EXPECT_EQ(nightCount(nightRange("1988-01-01", "2099-12-31", today)), 40908);
    EXPECT_EQ(usageError([&] { nightRange("2028-01-05", "2028-01-04", today); }),
              "--to 2028-01-04 is before --from 2028-01-05");
}

TEST(Tonight, TheComingNightOrTheOneInProgress) {
    const Zone cet = Zone::fixedHours(1), phoenix = Zone::named("America/Phoenix");
    // A dawn at 05:10 UTC the morning after every evening.
    const DawnOfNight dawn = [](const CivilDate& evening) -> std::optional<UtcSeconds> {
        // The dawn belongs to the evening before it: the night of 12 January ends on the 13th at
        // 05:10 UTC.
        return utcAt(evening.year, evening.month, evening.day, 5, 10) + date::days(1);
    };
    // Without a dawn to go by, the night changes at local noon.
    const DawnOfNight noDawn = [](const CivilDate&) { return std::nullopt; };
    struct Case {
        const char* what;
        UtcSeconds now;
        // The zone and the dawn are references to the objects above, which outlive the table.
        const Zone& zone;
        const DawnOfNight& dawn;
        CivilDate evening;
    };
    // At 23:30 UTC it is already the 13th in the +1 zone, but the dawn of the 12th's night is
    // still to come, so the evening is the 12th. At noon the change is exact: 10:59 UTC is 11:59
    // local and the old night, 11:00 UTC is 12:00 and the new one.
    const Case cases[] = {
        {"afternoon", utcAt(2027, 1, 12, 15, 0), cet, dawn, {12, 1, 2027}},
        {"evening", utcAt(2027, 1, 12, 21, 0), cet, dawn, {12, 1, 2027}},
        {"after local midnight, still dark", utcAt(2027, 1, 12, 23, 30), cet, dawn, {12, 1, 2027}},
        {"before dawn", utcAt(2027, 1, 13, 5, 0), cet, dawn, {12, 1, 2027}},
        {"after dawn", utcAt(2027, 1, 13, 5, 20), cet, dawn, {13, 1, 2027}},
        {"no dawn known: before local noon", utcAt(2027, 1, 13, 10, 59), cet, noDawn, {12, 1, 2027}},
        {"no dawn known: after local noon", utcAt(2027, 1, 13, 11, 0), cet, noDawn, {13, 1, 2027}},
        {"the zone's calendar: 03:00 UTC is the evening before in Arizona", utcAt(2027, 1, 13, 3, 0), phoenix, noDawn,
         {12, 1, 2027}},
        {"across the year's end", utcAt(2027, 1, 1, 2, 0), cet, dawn, {31, 12, 2026}},
    };
    for (const Case& c : cases) EXPECT_EQ(tonightEvening(c.now, c.zone, c.dawn), c.evening) << c.what;
}

}  // namespace
}  // namespace cli
}  // namespace nocta
