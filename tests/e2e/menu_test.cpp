// The program run end to end: the menu and the date converter.
#include <gtest/gtest.h>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

// Printed once on entering the converter. Later rounds repeat kDatePrompt alone, so expected texts
// hold this block a single time per visit.
const std::string kConverterHead =
    " Press <Enter> to end \n"
    " Jul. date e.g.,  51234.6538\n"
    " Greg. date e.g., 12,12,2001\n";
const std::string kDatePrompt = "Julian or gregorian date ==> ";
const std::string kTimePrompt = "Time of the observation (h,m,s.s) ===> ";

// Each call makes its own data directory, so no run sees files touched by another. The fixture is
// a local and lives until the program has ended.
RunResult runWith(const std::string& input) {
    DataFixture data;
    return runNocta({.input = input, .dataDir = data.path()});
}

TEST(Menu, AnswersThatEndTheProgram) {
    // Only column 1 is read; a blank reads 0.
    for (const char* answer : {"", " 1", "7", "8", "9", "0"}) {
        RunResult r = runWith(std::string(answer) + "\n");
        EXPECT_EQ(r.out, bundledBanner() + kPrompt + kStop) << '"' << answer << '"';
        EXPECT_EQ(r.status, 0);
        EXPECT_EQ(r.err, "");
    }
}

TEST(Menu, ALetterAsksAgainWithoutTheBanner) {
    RunResult r = runWith("a\nx\n9\n");
    // Three prompts for three lines: the two letters each bring the prompt back, and 9 stops. One
    // banner shows that a refused letter does not restart the menu.
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + kPrompt + kPrompt + kStop);
}

TEST(Menu, TheBannerComesAgainAfterAChoice) {
    // "6x" runs choice 6: only column 1 counts.
    RunResult r = runWith("6x\n\n7\n");
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + kConverterHead + kDatePrompt + bundledBanner() + kPrompt + kStop);
}

TEST(DateConverter, TheThreeFormsOfAMoment) {
    // The 0,0,0 answers the time question that follows a Gregorian date; a Julian date carries its
    // own time and gets no such question.
    RunResult r = runWith("6\n51234.6538\n12,12,2001\n0,0,0\n\n7\n");
    // The short form is shown with 2400000 added. Julian days begin at noon, so midnight is at .5:
    // .6538 - .5 = .1538 day, times 24 is 3.6912 h, which is 3 h 41 m 28.32 s.
    std::string expected = bundledBanner() + kPrompt + kConverterHead + kDatePrompt +
                           "Julian date     ===>    2451234.65380\n"
                           "Gregoriansky datum  ===> 25. 2.1999 Thursday  \n"
                           "UT cas      ===>  3 h 41 m 28.32 s\n" +
                           kDatePrompt + kTimePrompt +
                           "Julian date     ===>    2452255.50000\n"
                           "Gregoriansky datum  ===> 12.12.2001 Wednesday \n"
                           "UT cas      ===>  0 h  0 m  0.00 s\n" +
                           kDatePrompt + bundledBanner() + kPrompt + kStop;
    EXPECT_EQ(r.out, expected);
    EXPECT_EQ(r.status, 0);
}

TEST(DateConverter, TimesThatRoundUpCarryIntoTheMinuteAndTheDay) {
    struct Case {
        const char* answers;
        const char* shown;
    };
    // In the first case 31/1440 of a day has no exact binary form, so the time worked back from it
    // may fall just short of 31 minutes. It must still show 31 m 0.00 s, not 30 m 60.00 s. In the
    // last case the same rounding reaches 1.3.2100, the excluded upper limit, so the refusal
    // replaces all three lines.
    const Case cases[] = {
        {"1,1,2000\n0,31,0\n",
         "Julian date     ===>    2451544.52153\n"
         "Gregoriansky datum  ===>  1. 1.2000 Saturday  \n"
         "UT cas      ===>  0 h 31 m  0.00 s\n"},
        // The last millisecond of a day shows as 0 h of the next (a Sunday).
        {"1,1,2000\n23,59,59.999\n",
         "Julian date     ===>    2451545.50000\n"
         "Gregoriansky datum  ===>  2. 1.2000 Sunday    \n"
         "UT cas      ===>  0 h  0 m  0.00 s\n"},
        // ... and past 28 February 2100 the calendar is not exact.
        {"28,2,2100\n23,59,59.999\n",
         " Dates from 16480.5 (1.1.1904 0h UT) up to, not including, 88128.5 (1.3.2100 0h UT) only\n"},
    };
    for (const Case& c : cases) {
        // The answers end with their own newline, so the next one is an empty date answer that
        // leaves the converter.
        RunResult r = runWith(std::string("6\n") + c.answers + "\n7\n");
        EXPECT_EQ(r.out, bundledBanner() + kPrompt + kConverterHead + kDatePrompt + kTimePrompt + c.shown + kDatePrompt +
                             bundledBanner() + kPrompt + kStop)
            << c.answers;
    }
}

TEST(DateConverter, BadTimesNonDatesAndDatesOutOfRange) {
    // 25,0,0 is refused and only the time is asked again, the date being kept: 12,30,0 then gives
    // 2451544.5 + 0.52083. 16480.4 lies a tenth of a day below the lower limit.
    RunResult r = runWith("6\n1,1,2000\n25,0,0\n12,30,0\nhello\n99999.0\n16480.4\n\n7\n");
    std::string expected = bundledBanner() + kPrompt + kConverterHead + kDatePrompt + kTimePrompt + " error! \n" +
                           kTimePrompt +
                           "Julian date     ===>    2451545.02083\n"
                           "Gregoriansky datum  ===>  1. 1.2000 Saturday  \n"
                           "UT cas      ===> 12 h 30 m  0.00 s\n" +
                           kDatePrompt;
    // Fatal on mismatch, since the substr below throws when the output is shorter than the
    // expected start.
    ASSERT_EQ(r.out.substr(0, expected.size()), expected);
    // The non-date and the two moments out of range are each told in one line and asked again.
    std::string rest = r.out.substr(expected.size());
    std::string tail = kDatePrompt + bundledBanner() + kPrompt + kStop;
    // The sizes are unsigned: without this check a short rest would make the subtraction wrap
    // round.
    ASSERT_GE(rest.size(), tail.size());
    EXPECT_EQ(rest.substr(rest.size() - tail.size()), tail);
    std::string told = rest.substr(0, rest.size() - tail.size());
    // The date prompts between the messages have no newline, so the count is that of the messages
    // alone.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 3);
    EXPECT_NE(told.find("51234.6538"), std::string::npos);  // an example of each form
    EXPECT_NE(told.find("12,12,2001"), std::string::npos);
    EXPECT_EQ(told.find("Julian date     ===>"), std::string::npos);
}

TEST(EndOfInput, StopsCleanlyInTheMiddleOfADialogue) {
    // The input ends, in turn, at the date prompt after a conversion, after a lone 22 given as the
    // time, at the first date prompt, and at the menu after a refused letter.
    for (const char* input : {"6\n51234.6538\n", "6\n12,12,2001\n22\n", "6\n", "a\n"}) {
        RunResult r = runWith(input);
        EXPECT_EQ(r.status, 0) << input;
        ASSERT_GE(r.out.size(), kStop.size());
        EXPECT_EQ(r.out.substr(r.out.size() - kStop.size()), kStop) << input;
        EXPECT_EQ(r.err, "");
    }
}

TEST(Settings, HelpVersionAndBadArguments) {
    RunResult help = runNocta({.extraArgs = {"--help"}});
    EXPECT_EQ(help.status, 0);
    EXPECT_NE(help.out.find("--data-dir DIR"), std::string::npos);
    RunResult version = runNocta({.extraArgs = {"--version"}});
    EXPECT_EQ(version.status, 0);
    // rfind with position 0 can match at the start only, so this tests a prefix and leaves the
    // version itself open.
    EXPECT_EQ(version.out.rfind("nocta ", 0), 0u);
    RunResult bad = runNocta({.extraArgs = {"--frobnicate"}});
    EXPECT_EQ(bad.status, 2);
    RunResult noValue = runNocta({.extraArgs = {"--charts"}});
    EXPECT_EQ(noValue.status, 2);
    EXPECT_EQ(noValue.err.rfind("nocta: --charts needs a directory\n", 0), 0u) << noValue.err;
    // A stand-in for today that is no date stops before the banner.
    DataFixture data;
    // The day comes first here, while the accepted form is like 2026-12-20. A bad setting ends
    // with status 1, a bad argument with 2.
    RunResult today = runNocta({.input = "7\n", .dataDir = data.path(), .env = {{"NOCTA_TODAY", "20.12.2026"}}});
    EXPECT_EQ(today.status, 1);
    EXPECT_EQ(today.out, "");
    EXPECT_NE(today.err.find("NOCTA_TODAY=20.12.2026"), std::string::npos) << today.err;
}

TEST(Settings, DataDirectoryFromTheEnvironmentOrCreatedInHome) {
    // A logo of 19 empty lines differs from the bundled one, so the banner proves that the
    // directory named by NOCTA_DATA was read. Short lines come out padded with blanks.
    DataFixture data({{"logo.txt", std::string(19, '\n')}});
    RunResult viaEnv = runNocta({.input = "7\n", .env = {{"NOCTA_DATA", data.path().string()}}});
    std::string blankBanner;
    for (int i = 0; i < 19; ++i) blankBanner += std::string(64, ' ') + "\n";  // A65 less column 1
    EXPECT_EQ(viaEnv.out, blankBanner + kPrompt + kStop);

    // The run that creates the directory says where it is, once, on stderr.
    TempDir home;
    RunResult fresh = runNocta({.input = "7\n", .env = {{"HOME", home.path().string()}}});
    EXPECT_EQ(fresh.status, 0);
    EXPECT_EQ(fresh.out, bundledBanner() + kPrompt + kStop);
    for (const char* f : {"conf.dat", "logo.txt"})
        EXPECT_TRUE(std::filesystem::exists(home / ".local/share/nocta" / f)) << f;
    EXPECT_EQ(fresh.err, "nocta: created the data directory " + (home / ".local/share/nocta").string() +
                             "; set your observing site in its conf.dat\n");
    // Must follow the first run with the same HOME: the directory now exists, so stderr stays
    // empty.
    RunResult again = runNocta({.input = "7\n", .env = {{"HOME", home.path().string()}}});
    EXPECT_EQ(again.out, bundledBanner() + kPrompt + kStop);
    EXPECT_EQ(again.err, "");
}

TEST(Faults, MissingOrBadSiteFiles) {
    // The map gives files their contents; the second list names those to leave out.
    DataFixture noConf(std::map<std::string, std::string>{}, std::vector<std::string>{"conf.dat"});
    RunResult a = runNocta({.input = "7\n", .dataDir = noConf.path()});
    EXPECT_EQ(a.status, 1);
    EXPECT_EQ(a.out, "");  // nothing is shown before conf.dat is found
    EXPECT_NE(a.err.find("conf.dat"), std::string::npos);

    DataFixture bad(std::map<std::string, std::string>{{"conf.dat", "49.5 -20 1\nten\n1\n20\n"}});
    RunResult b = runNocta({.input = "7\n", .dataDir = bad.path()});
    EXPECT_EQ(b.status, 1);
    EXPECT_EQ(b.err, "nocta: " + (bad.path() / "conf.dat").string() + " line 2: \"ten\" is not a number\n");

    // An empty file has a message of its own, without a line number, unlike the bad second line
    // above.
    DataFixture empty(std::map<std::string, std::string>{{"conf.dat", ""}});
    RunResult c = runNocta({.input = "7\n", .dataDir = empty.path()});
    EXPECT_EQ(c.status, 1);
    EXPECT_EQ(c.err, "nocta: " + (empty.path() / "conf.dat").string() + ": is empty\n");
}

TEST(Faults, DataFilesFoundWhateverTheirCase) {
    DataFixture data;
    // Where file names are case-sensitive, the lower-case names are now gone, so an exact lookup
    // would fail. Status 0 shows that conf.dat was found, the bundled banner that logo.txt was.
    std::filesystem::rename(data.path() / "conf.dat", data.path() / "CONF.DAT");
    std::filesystem::rename(data.path() / "logo.txt", data.path() / "Logo.TXT");
    RunResult r = runNocta({.input = "7\n", .dataDir = data.path()});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, bundledBanner() + kPrompt + kStop);
}

}  // namespace
}  // namespace nocta::test
