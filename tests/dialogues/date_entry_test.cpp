/*
 * Checks how dateFromEntry turns a typed answer into a reduced Julian date. The answer goes in as
 * an argument, while the time of day and its repeats are read from the scripted input, and the
 * collected output shows which questions were asked. A Julian answer is complete in itself, a
 * Gregorian one leads to the time question, and text of neither form gives an empty result.
 */
#include "dialogues/date_entry.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace nocta {
namespace {

struct Entry {
    explicit Entry(const std::string& typed) : in(typed), console(in, out) {}
    std::optional<ReducedJD> operator()(const std::string& answer) { return dateFromEntry(console, answer); }
    std::istringstream in;
    std::ostringstream out;
    Console console;
};

const std::string kTimePrompt = "Time of the observation (h,m,s.s) ===> ";

TEST(DateFromEntry, JulianForm) {
    struct Case {
        const char* answer;
        double jd;
    };
    const Case cases[] = {
        {"51234.6538", 51234.6538},
        {"51234.65385", 51234.65385},
        {"51234.6538999", 51234.65389},  // the 11-column field cuts the sixth decimal
        {"51234.", 51234.0},
        {"51234.5", 51234.5},
    };
    for (const auto& c : cases) {
        // With no input scripted, the value can only come from the answer itself.
        Entry e("");
        auto jd = e(c.answer);
        ASSERT_TRUE(jd) << c.answer;
        EXPECT_NEAR(*jd, c.jd, 1e-9) << c.answer;
        EXPECT_EQ(e.out.str(), "") << "no time question for " << c.answer;
    }
}

TEST(DateFromEntry, GregorianFormAsksForTheTime) {
    Entry e("22,15,30.5\n");
    auto jd = e("5,2,2001");
    ASSERT_TRUE(jd);
    // Exact equality holds only if the terms are summed in this order; 30.5 has an exact 32-bit
    // form, so narrowing the seconds changes nothing here.
    EXPECT_EQ(*jd, julianFromCalendar(5, 2, 2001) + 22 / 24.0 + 15 / 1440.0 + 30.5 / 86400.0);
    EXPECT_EQ(e.out.str(), kTimePrompt);

    struct Case {
        const char* answer;
        int d, m, y;
    };
    // February 2001 has 28 days, so day 31 runs three days over, to 3 March; a fraction after the
    // year is dropped.
    const Case shapes[] = {{"5,2,2001", 5, 2, 2001},   {"5,12,2001", 5, 12, 2001}, {"15,2,2001", 15, 2, 2001},
                           {"12,12,2001", 12, 12, 2001}, {"5,2,2001.5", 5, 2, 2001}, {"31,2,2001", 3, 3, 2001}};
    for (const auto& c : shapes) {
        Entry g("0,0,0\n");
        auto v = g(c.answer);
        ASSERT_TRUE(v) << c.answer;
        EXPECT_EQ(*v, julianFromCalendar(c.d, c.m, c.y)) << c.answer;
    }
}

TEST(DateFromEntry, TheTimeIsAddedTermByTermWithSecondsIn32Bits) {
    // 20.4 s as a 32-bit float is 20.3999996...; added term by term to 0h UT
    // of 12.12.2001 the moment is 52255.54537499..., which prints as .54537.
    Entry e("1,5,20.4\n");
    auto jd = e("12,12,2001");
    ASSERT_TRUE(jd);
    EXPECT_EQ(*jd, 52255.5 + 1 / 24.0 + 5 / 1440.0 + static_cast<double>(20.4f) / 86400.0);
    // In exact arithmetic 1 h 5 min 20.4 s is 3920.4 / 86400 = 0.045375 of a day, so falling below
    // that shows the seconds were narrowed.
    EXPECT_LT(*jd, 52255.545375);
}

TEST(DateFromEntry, TimeRangeAndRereads) {
    // Bounds are inclusive; out of range says " error! " and asks again.
    Entry e("25,0,0\n0,0,-1\nab,1,1\n22\n15 30.5\n");
    auto jd = e("12,12,2001");
    ASSERT_TRUE(jd);
    EXPECT_EQ(*jd, 52255.5 + 22 / 24.0 + 15 / 1440.0 + 30.5 / 86400.0);
    // Four prompts for five lines: "ab,1,1" is asked again without a message, while "22" alone is
    // an unfinished time that takes its minutes and seconds from the next line, where a blank
    // separates as well as a comma.
    EXPECT_EQ(e.out.str(), kTimePrompt + " error! \n" + kTimePrompt + " error! \n" + kTimePrompt + kTimePrompt);

    // Past the day is the next day, as the sum of the terms makes it.
    const struct {
        const char* time;
        ReducedJD moment;
    } accepted[] = {{"24,0,0", 51545.5}, {"23,60,60", 51545.5 + 60 / 86400.0}, {"24,30,0", 51545.5 + 30 / 1440.0},
                    {"0,60,0", 51544.5 + 1 / 24.0}};
    // 0h of 1 January 2000 is 51544.5; 23 h and 60 min make a full day, 51545.5, and the 60 s come
    // on top.
    for (const auto& [t, moment] : accepted) {
        Entry ok(std::string(t) + "\n");
        auto jd = ok("1,1,2000");
        ASSERT_TRUE(jd) << t;
        EXPECT_NEAR(*jd, moment, 1e-9) << t;
        EXPECT_EQ(ok.out.str(), kTimePrompt) << t;
    }
}

TEST(DateFromEntry, AnswersThatAreNoDate) {
    // The Julian form needs five digits and a point from the first column, and nothing but digits
    // after it. Day and month are checked only against 1 to 31 and 1 to 12, so day 32 fails here
    // though 31 February is accepted above.
    for (const char* answer : {" 51234.5", "5123.4", "51234", "hello", "5,2", "1234,2,2001", "5,123,2001",
                               "5,-2,2001", "a,2,2001", "32,1,2001", "0,1,2001", "5,13,2001", "5,0,2001",
                               "-1234.5", "5123a.5", "51234.5x", "5,2,20o1"}) {
        Entry e("");
        EXPECT_FALSE(e(answer)) << answer;
    }
}

}  // namespace
}  // namespace nocta
