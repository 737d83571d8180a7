// nocta catalogue end to end: the published table of elements imported into
// the bundled catalogue byte for byte and read back by the catalogue's own
// reader; the forms of a table, the rows refused and why; the listing in its
// three forms; every problem of a catalogue checked.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <sstream>

#include "catalogue/catalogue.hpp"
#include "support/transcript.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

// Runs nocta with "catalogue" put before the given arguments and the fixture's directory as its
// data directory. The arguments come by value, so the insertion changes a copy and the caller's
// list stays as it was.
RunResult catalogue(const DataFixture& data, std::vector<std::string> args) {
    args.insert(args.begin(), "catalogue");
    return runNocta({.dataDir = data.path(), .extraArgs = std::move(args)});
}

// A table written into the fixture's directory, imported.
RunResult import(const DataFixture& data, const std::string& table, std::vector<std::string> options = {}) {
    // The table goes under one fixed name, which lets the tests build the expected start of a
    // message from data.path() / "stars.csv".
    data.write("stars.csv", table);
    std::vector<std::string> args = {"import", (data.path() / "stars.csv").string()};
    args.insert(args.end(), options.begin(), options.end());
    return catalogue(data, args);
}

// Splits a line at its tabs and keeps empty fields, so that a column stays at its index when a
// value before it is missing: "a\t\tb" gives "a", "" and "b". Reading words from a stream would
// close the gap and shift the columns after it.
std::vector<std::string> tabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t at = 0;
    for (std::size_t end; (end = line.find('\t', at)) != std::string::npos; at = end + 1)
        fields.push_back(line.substr(at, end - at));
    // What follows the last tab is a field too, even when it is empty: "a\t" gives two fields, and
    // a line without tabs gives itself.
    fields.push_back(line.substr(at));
    return fields;
}

// The table the bundled catalogue was made from (a copy of the published
// elements: name, ra_j2000_h, dec_j2000_deg, epoch_hjd_minus_2400000,
// period_d, eclipse_duration, halfwidth_frac_P, ...).
const fs::path kElements = fs::path(NOCTA_TEST_FIXTURES) / "eb-elements.tsv";

TEST(CatalogueImport, ThePublishedTableGivesTheBundledCatalogueByteForByte) {
    DataFixture data;
    RunResult r = catalogue(data, {"import", kElements.string()});
    ASSERT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, slurp(fs::path(NOCTA_SOURCE_DATA) / "KATALOG.DAT"));

    // Read back by the catalogue's own reader: every value as the table
    // writes it, the half-width blank (0) where the table has none.
    data.write("imported.dat", r.out);
    // The bytes agreeing shows only that the writer is stable against the bundled file; reading
    // them back compares the numbers with the table itself.
    Catalogue imported(data.path() / "imported.dat");
    const std::vector<CatalogueEntry> stars = imported.readAllStars();
    std::ifstream table(kElements);
    std::string line;
    std::getline(table, line);  // the header
    // The counter lives outside the loop because its final value, the number of rows in the table,
    // is compared with the number of stars afterwards.
    std::size_t i = 0;
    for (; std::getline(table, line); ++i) {
        // An assertion that stops the test, since the lines below index stars[i] and a table
        // longer than the catalogue would run past its end.
        ASSERT_LT(i, stars.size());
        const std::vector<std::string> f = tabFields(line);
        std::string name = stars[i].name;
        // The reader hands the name over with the blanks that pad its columns, and the table has
        // none. For a name of blanks only, find_last_not_of gives npos, npos + 1 wraps to 0 and
        // the whole name is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        EXPECT_EQ(name, f[0]);
        // Exact equality of doubles is meant, here and below: the same decimal value read from
        // either text has to give the same double, so a digit lost in writing shows up.
        EXPECT_EQ(stars[i].rightAscension, std::stod(f[1])) << f[0];
        EXPECT_EQ(stars[i].declinationDegrees, std::stod(f[2])) << f[0];
        EXPECT_EQ(stars[i].ephemeris.epoch, std::stod(f[3])) << f[0];
        EXPECT_EQ(stars[i].ephemeris.period, std::stod(f[4])) << f[0];
        // f[5], the duration of the eclipse, is passed over; the half-width is the seventh column.
        // An empty field has to be caught first because std::stod throws on it.
        EXPECT_EQ(stars[i].minimumHalfWidth, f[6].empty() ? 0.0 : std::stod(f[6])) << f[0];
    }
    // The loop shows that each row has its star; this shows that no star is left over without a
    // row.
    EXPECT_EQ(i, stars.size());
    EXPECT_EQ(i, 42u);
}

// Each case imports one table and compares all lines of the output, so the expected strings also
// fix the columns: right ascension ends in column 19, declination in 28, epoch in 39, period in 50
// and half-width in 55.
TEST(CatalogueImport, TheFormsOfATable) {
    const std::string header = "name,ra,dec,epoch,period,half_width\n";
    struct Case {
        const char* what;
        std::string table;
        std::vector<std::string> lines;
    };
    // Some values worked out: 2:48:55.5 is 2 + 48/60 + 55.5/3600 = 2.81542 hours; 23 59 59.99
    // rounds to 24.00000 at five decimals and is written as 0.00000; 2452500.5810 less 2400000 is
    // 52500.5810. A duration of 12.9 hours is 0.5375 days, and half of that over the period
    // 4.1227286 is 0.0652, written .065. In the case of the zeros, 2.815420000 loses two of them
    // to fill its nine columns exactly.
    const Case cases[] = {
        {"decimals as written", header + "RZ Cas,2.81542,69.63428,52500.5810,1.1952514,0.085\n",
         {" RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085"}},
        {"a full Julian date, a plus sign, no leading zero",
         header + "RZ Cas , 2.81542 ,+69.63428,2452500.5810,1.1952514,.085\n",
         {" RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085"}},
        {"sexagesimal, a whole period, no half-width", header + "X,2:48:55.5,-05:15:00,52500.581,3,\n",
         {" X          2.81542 -5.25000  52500.581        3.0"}},
        {"sexagesimal with blanks, 23:59:59.99 is 0h, no ephemeris", header + "Y,23 59 59.99,+89 59 59.99,,,\n",
         {" Y          0.00000 90.00000"}},
        {"trailing zeros dropped only to fit", header + "Z,2.815420000,0.055060,52500.5810,0.33363207,0.0650\n",
         {" Z        2.8154200 0.055060 52500.5810 0.33363207.0650"}},
        {"duration_hours: the half-width to three decimals",
         "name,ra,dec,epoch,period,duration_hours\nTW And,0.05506,32.84586,52501.8802,4.1227286,12.9\n"
         "W UMa,9.72930,55.95253,52500.1960,0.33363207,\n",
         {" TW And     0.05506 32.84586 52501.8802  4.1227286 .065",
          " W UMa      9.72930 55.95253 52500.1960 0.33363207"}},
        {"semicolons, quotes, DOS line ends, a byte-order mark, remarks and blank lines",
         "\xEF\xBB\xBF# my stars\r\nname;ra;dec;epoch;period;half_width\r\n\r\n\"bet; Per\";3.13615;40.95567;"
         "55528.1050;2.867326;\"0.070\"\r\n;;;;;\r\n",
         {" bet; Per   3.13615 40.95567 55528.1050   2.867326 .070"}},
        {"tabs, columns in another order and letter case, other columns passed over",
         "Period\tNAME\tnotes\tRA\tDec\tEpoch\n2.867326\tbet Per\tAlgol, \"the demon\"\t3.13615\t40.95567\t55528.1050\n",
         {" bet Per    3.13615 40.95567 55528.1050   2.867326"}},
    };
    for (const Case& c : cases) {
        // A fresh directory for each case, so that nothing of an earlier table remains.
        DataFixture data;
        RunResult r = import(data, c.table);
        EXPECT_EQ(r.status, 0) << c.what << "\n" << r.err;
        EXPECT_EQ(linesOf(r.out), c.lines) << c.what;
    }
}

TEST(CatalogueImport, RowsThatDoNotFitAreRefusedWithTheirLineAndWhy) {
    const std::string header = "name,ra,dec,epoch,period,half_width\n";
    const std::string good = "RZ Cas,2.81542,69.63428,52500.5810,1.1952514,0.085\n";
    struct Case {
        std::string row;
        const char* why;
    };
    // The bounds are tried from just outside: ra 24, dec -90:00:01, minutes of 60, an epoch of
    // 2399999.5. The literal "A\x01" is cut before the B because a hexadecimal escape would take B
    // as a further digit. Six commas make seven fields, so a row with one comma too many is
    // refused by its count. The last row lacks both coordinates and is told for the first alone.
    const Case cases[] = {
        {"V1234 Cygni,1,1,,,", "the name \"V1234 Cygni\" takes 11 characters; a catalogue name holds 9 (columns 2-10)"},
        {"\xCE\xB2 Per,3.13615,40.95567,,,", "holds a letter outside ASCII"},
        {",1,1,,,", "the name is empty"},
        {"A\x01" "B,1,1,,,", "the name \"A\\x01B\" holds a control character"},
        {"rz cas,1,1,,,", "the name \"rz cas\" is already that of line 2"},
        {"A,24,1,,,", "ra \"24\": a right ascension must be at least 0 and less than 24 hours"},
        {"A,-0.5,1,,,", "ra \"-0.5\": a right ascension must be at least 0"},
        {"A,2:60:00,1,,,", "ra \"2:60:00\" is no hours:minutes:seconds"},
        {"A,1,95.5,,,", "dec \"95.5\": a declination must lie between -90 and +90 degrees"},
        {"A,1,-90:00:01,,,", "dec \"-90:00:01\": a declination must lie between -90 and +90 degrees"},
        {"A,1,1,9999.5,1,", "epoch \"9999.5\": an epoch must be 0 (none) or a heliocentric Julian date less 2400000"},
        {"A,1,1,2399999.5,1,", "epoch \"2399999.5\": an epoch must be 0 (none)"},
        {"A,1,1,52500,-1.5,", "period \"-1.5\": a period must be 0 (none) or a positive number of days"},
        {"A,1,1,52500,1,0.6", "half_width \"0.6\": a half-width must be a fraction of the period from 0 to 0.5"},
        {"A,0.0550612345,1,,,", "ra \"0.0550612345\" has more digits than the 9 columns 11-19 of the catalogue hold"},
        {"A,1,1,52500,two,", "period \"two\" is no number"},
        {"A,1,1,52500,1e-3,", "period \"1e-3\" is no number"},
        {"A,1,1,,,,", "the row holds 7 fields, the header 6"},
        {"A,1,1,,", "the row holds 5 fields, the header 6"},
        {"RZ Cas2,2.81542", "the row holds 2 fields, the header 6"},
        {"A,,1,,,", "ra is empty: a star needs its right ascension"},
        {"A,1,,52500,1,", "dec is empty: a star needs its declination"},
        {"A,,,52500.5810,1.1952514,.085", "ra is empty"},
    };
    for (const Case& c : cases) {
        DataFixture data;
        RunResult r = import(data, header + good + c.row + "\n");
        EXPECT_EQ(r.status, 1) << c.row;
        EXPECT_EQ(r.out, "") << c.row;
        const std::vector<std::string> told = linesOf(r.err);
        // One message for the refused row and one for the sum: a row with several faults still
        // gets a single line.
        ASSERT_EQ(told.size(), 2u) << r.err;
        // rfind with position 0 can match only at the start, which makes it a test of the prefix
        // that does not search the rest of the text.
        EXPECT_EQ(told[0].rfind("nocta: " + (data.path() / "stars.csv").string() + " line 3: ", 0), 0u) << told[0];
        // Searched for rather than compared whole, as some of the reasons listed above are only
        // the beginning or a part of the message.
        EXPECT_NE(told[0].find(c.why), std::string::npos) << told[0];
        EXPECT_EQ(told[1], "nocta: 1 of 2 rows refused: nothing written (--skip-refused writes the others)");
    }
    DataFixture data;
    const std::string durations = "name,ra,dec,epoch,period,duration_hours\n";
    // 30 hours are 1.25 days, and half of that over a period of 1.0 gives 0.625, above the 0.5
    // allowed. B has an epoch but no period to divide by. The good row passes here as well, its
    // 0.085 now taken as hours, hence 2 of 3 refused.
    RunResult tooLong = import(data, durations + "A,1,1,52500,1.0,30\nB,1,1,52500,,3\n" + good);
    const std::vector<std::string> told = linesOf(tooLong.err);
    ASSERT_EQ(told.size(), 3u) << tooLong.err;
    const std::string table = "nocta: " + (data.path() / "stars.csv").string();
    EXPECT_EQ(told[0], table + " line 2: duration_hours \"30\" gives a half-width of 0.625: a half-width must "
                       "be a fraction of the period from 0 to 0.5");
    EXPECT_EQ(told[1], table + " line 3: duration_hours \"3\" needs a period");
    EXPECT_EQ(told[2], "nocta: 2 of 3 rows refused: nothing written (--skip-refused writes the others)");

    // --skip-refused writes the others, and the status still says.
    RunResult skipped = import(data, header + "V1234 Cygni,1,1,,,\n" + good, {"--skip-refused"});
    // A refusal keeps the status at 1 even though output was written, so a script can tell a
    // partial import from a whole one.
    EXPECT_EQ(skipped.status, 1);
    EXPECT_EQ(skipped.out, " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n");
    EXPECT_NE(skipped.err.find("nocta: 1 of 2 rows refused: the others written"), std::string::npos) << skipped.err;
}

// --output: the file whole once every row fits, else left as it was.
TEST(CatalogueImport, AnOutputFileIsWrittenWholeOrLeftAsItWas) {
    DataFixture data;
    const std::string header = "name,ra,dec,epoch,period,half_width\n";
    const std::string good = "RZ Cas,2.81542,69.63428,52500.5810,1.1952514,0.085\n";
    // The output is the fixture's own catalogue, a file that already has content to lose.
    const fs::path out = data.path() / "KATALOG.DAT";
    const std::string before = data.read("KATALOG.DAT");

    // The good row comes before the bad one: an import that wrote rows as it read them would have
    // changed the file by the time it met the fault.
    RunResult refused = import(data, header + good + "A,,1,,,\n", {"--output", out.string()});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(data.read("KATALOG.DAT"), before);

    RunResult written = import(data, header + good, {"--output", out.string()});
    EXPECT_EQ(written.status, 0) << written.err;
    EXPECT_EQ(written.out, "");
    EXPECT_EQ(data.read("KATALOG.DAT"), " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n");
    // No file with ".part" in its name may remain in the directory after a successful write.
    for (const auto& entry : fs::directory_iterator(data.path()))
        EXPECT_EQ(entry.path().filename().string().find(".part"), std::string::npos) << entry.path();

    // With --skip-refused the file is written in spite of the refused row, and the status is 1 as
    // it is for standard output.
    RunResult skipped = import(data, header + "A,,1,,,\n" + good, {"--output", out.string(), "--skip-refused"});
    EXPECT_EQ(skipped.status, 1);
    EXPECT_EQ(data.read("KATALOG.DAT"), " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n");
}

// An endless or huge input stops at its bound with a message.
TEST(CatalogueImport, AnEndlessInputIsRefusedAtItsBound) {
    DataFixture data;
    // /dev/zero never ends and never gives a line end, so the run comes back only if the reader
    // gives up within a line instead of collecting it whole.
    RunResult zero = catalogue(data, {"import", "/dev/zero"});
    EXPECT_EQ(zero.status, 1);
    EXPECT_NE(zero.err.find("zero line 1: is longer than 65536 bytes"), std::string::npos) << zero.err;
    // A regular file with a valid header and a second line of 70000 bytes, more than the 65536
    // allowed: the bound holds for later lines too, and the message counts the line rightly.
    data.write("long.csv", "name,ra,dec,epoch,period\n" + std::string(70000, 'x') + "\n");
    RunResult longLine = catalogue(data, {"import", (data.path() / "long.csv").string()});
    EXPECT_EQ(longLine.status, 1);
    EXPECT_NE(longLine.err.find("long.csv line 2: is longer than 65536 bytes"), std::string::npos) << longLine.err;
}

// Faults of the table as a whole, as opposed to faults of a row: there is no count of refused rows
// at the end, and the single message is the whole of stderr.
TEST(CatalogueImport, ATableThatCannotBeReadIsADataError) {
    struct Case {
        std::string table;
        const char* told;  // all of stderr after "nocta: " and the table's path
    };
    const Case cases[] = {
        {"name,dec,epoch,period\nA,1,1,1\n",
         " line 1: the header names no column \"ra\" (a table of stars names the columns name, ra, "
         "dec, epoch, period and half_width or duration_hours)\n"},
        {"name,ra,dec,epoch,period,half_width,duration_hours\n",
         " line 1: the header names both \"half_width\" and \"duration_hours\": give the half-width "
         "or the duration, not both\n"},
        {"name,ra,RA_J2000_h,dec,epoch,period\n", " line 1: the header names the column \"ra\" twice "
                                                  "(\"RA_J2000_h\")\n"},
        {"", ": holds no header row\n"},
        {"# only a remark\n\n", ": holds no header row\n"},
        {"name,ra,dec,epoch,period\n", ": holds a header row and no stars\n"},
        {"name,ra,dec,epoch,period\nA,1,1,,\n\"B,1,1,,\n", " line 3: a quoted field opened on this "
                                                          "line is not closed\n"},
    };
    for (const Case& c : cases) {
        DataFixture data;
        RunResult r = import(data, c.table);
        EXPECT_EQ(r.status, 1) << c.table;
        EXPECT_EQ(r.out, "") << c.table;
        EXPECT_EQ(r.err, "nocta: " + (data.path() / "stars.csv").string() + c.told) << c.table;
    }
}

// Four stars on five lines, to cover what a list has to handle: a blank line, W UMa without a
// half-width, and Nova without an ephemeris. Nova's two numbers touch, because the columns are
// fixed and the sign fills the first one of the declination.
const std::string kSmall =
    " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n"
    "\n"
    " bet Per    3.13615 40.95567 55528.1050   2.867326 .070\n"
    " W UMa      9.72930 55.95253 52500.1960 0.33363207\n"
    " Nova      12.00000-12.50000\n";

TEST(CatalogueList, TheStarsInEachForm) {
    DataFixture data({{"KATALOG.DAT", kSmall}});
    RunResult csv = catalogue(data, {"list", "--format", "csv"});
    ASSERT_EQ(csv.status, 0) << csv.err;
    // The numbers come out without trailing zeros (52500.5810 as 52500.581, .070 as 0.07), missing
    // values as empty fields, and the lines end in CR LF. The blank line of the catalogue gives no
    // row.
    EXPECT_EQ(csv.out,
              "name,ra,dec,epoch,period,half_width\r\n"
              "RZ Cas,2.81542,69.63428,52500.581,1.1952514,0.085\r\n"
              "bet Per,3.13615,40.95567,55528.105,2.867326,0.07\r\n"
              "W UMa,9.7293,55.95253,52500.196,0.33363207,\r\n"
              "Nova,12,-12.5,,,\r\n");

    RunResult json = catalogue(data, {"list", "--format", "json"});
    ASSERT_EQ(json.status, 0) << json.err;
    // ordered_json keeps the keys in the order of the text, where plain nlohmann::json would sort
    // them; the dumps below therefore check the order of the keys as well as the values.
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(json.out);
    ASSERT_EQ(j.size(), 4u);
    EXPECT_EQ(j[1].dump(), R"({"name":"bet Per","ra":3.13615,"dec":40.95567,"epoch":55528.105,"period":2.867326,)"
                           R"("half_width":0.07})");
    // Values the star does not have are null and not 0. The 12.0 shows that the number is written
    // with its fraction, since a bare 12 would be parsed as an integer and dumped as 12.
    EXPECT_EQ(j[3].dump(), R"({"name":"Nova","ra":12.0,"dec":-12.5,"epoch":null,"period":null,"half_width":null})");

    RunResult text = catalogue(data, {"list"});
    ASSERT_EQ(text.status, 0) << text.err;
    const std::vector<std::string> lines = linesOf(text.out);
    // The header and four stars.
    ASSERT_EQ(lines.size(), 5u) << text.out;
    // Splits at runs of blanks, so the contents can be compared without the widths of the columns.
    // A name of two words would become two entries, which is why the row compared below is that of
    // Nova.
    auto words = [](const std::string& line) {
        std::vector<std::string> w;
        std::istringstream in(line);
        for (std::string word; in >> word;) w.push_back(word);
        return w;
    };
    EXPECT_EQ(words(lines[0]), (std::vector<std::string>{"name", "ra", "dec", "epoch", "period", "half_width"}));
    EXPECT_EQ(words(lines[4]), (std::vector<std::string>{"Nova", "12", "-12.5", "-", "-", "-"}));
    // Aligned: every number ends in the column of its name's end.
    for (const std::string& line : lines) EXPECT_EQ(line.size(), lines[0].size()) << line;

    // Another file; a line no reading takes stops the list with its message.
    data.write("other.dat", " bad        3.1x615 40.95567\n");
    // The file named is read in place of the catalogue in the data directory, which still holds
    // the four good stars.
    RunResult bad = catalogue(data, {"list", (data.path() / "other.dat").string()});
    EXPECT_EQ(bad.status, 1);
    EXPECT_EQ(bad.out, "");
    EXPECT_EQ(bad.err, "nocta: " + (data.path() / "other.dat").string() + " line 1: columns 11-19 (right ascension) hold \"  3.1x615\", which is not a "
                       "number\n");
}

TEST(CatalogueList, ItsCsvImportsBackToTheSameStars) {
    DataFixture data({{"KATALOG.DAT", kSmall}});
    RunResult csv = catalogue(data, {"list", "--format", "csv"});
    // The list as CSV is fed straight back as a table. The texts differ from the catalogue's,
    // 52500.581 for 52500.5810, so the stars are compared as read and not the files as bytes.
    RunResult back = import(data, csv.out);
    ASSERT_EQ(back.status, 0) << back.err;
    data.write("back.dat", back.out);
    // The Catalogue is a temporary that ends with this statement; auto holds the stars by value,
    // so they outlive it.
    auto before = Catalogue(data.path() / "KATALOG.DAT").readAllStars();
    auto again = Catalogue(data.path() / "back.dat").readAllStars();
    // Stops the test on a difference in count, as the loop indexes both lists with one counter.
    ASSERT_EQ(again.size(), before.size());
    for (std::size_t i = 0; i < again.size(); ++i) {
        EXPECT_EQ(again[i].name, before[i].name);
        EXPECT_EQ(again[i].rightAscension, before[i].rightAscension);
        EXPECT_EQ(again[i].declinationDegrees, before[i].declinationDegrees);
        EXPECT_EQ(again[i].ephemeris.epoch, before[i].ephemeris.epoch);
        EXPECT_EQ(again[i].ephemeris.period, before[i].ephemeris.period);
        EXPECT_EQ(again[i].minimumHalfWidth, before[i].minimumHalfWidth);
    }
}

TEST(CatalogueCheck, EveryProblemOfEveryLine) {
    const std::string faulty = "\xEF\xBB\xBF RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n"
                               " Bad One    3.1x6156 32.8458 55528.1050   2.867326 .070\n"
                               "\n"
                               " bet Per    3.13615 40.955672455528.105   2.867326 .070\n"
                               " W UMa      9.72930 55.95253 52500.1960 0.33363207\n";
    DataFixture data({{"KATALOG.DAT", faulty}});
    RunResult r = catalogue(data, {"check"});
    EXPECT_EQ(r.status, 1);
    // The problems are the result of this command and go to standard output; only the status tells
    // that there are some.
    EXPECT_EQ(r.err, "");
    const std::string katalog = (data.path() / "KATALOG.DAT").string();
    EXPECT_EQ(r.out,
              katalog + " line 2: columns 11-19 (right ascension) hold \"  3.1x615\", which is not a number\n" +
              katalog + " line 2: columns 20-28 (declination) hold \"6 32.8458\", read as 632.8458: a declination "
              "must lie between -90 and +90 degrees\n" +
              katalog + " line 4: columns 29-39 (epoch) hold \"2455528.105\", read as 2455528.105: this is a full "
              "Julian date; write the epoch less 2400000 (subtract 2400000 from it)\n" +
              katalog + ": 4 stars, 3 problems on 2 lines\n");

    RunResult json = catalogue(data, {"check", "--format", "json"});
    EXPECT_EQ(json.status, 1);
    const nlohmann::ordered_json j = nlohmann::ordered_json::parse(json.out);
    ASSERT_EQ(j.size(), 3u);
    std::vector<std::string> keys;
    for (const auto& item : j[0].items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"line", "first_column", "last_column", "field", "text", "value",
                                              "expected", "message", "severity"}));
    // Text that is no number has no value, so the key is there with null; the declination below
    // could be read and gives the number it was read as.
    EXPECT_EQ(j[0]["value"], nullptr);
    EXPECT_EQ(j[1]["line"], 2);
    EXPECT_EQ(j[1]["first_column"], 20);
    EXPECT_EQ(j[1]["last_column"], 28);
    EXPECT_EQ(j[1]["field"], "declination");
    EXPECT_EQ(j[1]["text"], "6 32.8458");
    EXPECT_EQ(j[1]["value"], 632.8458);
    EXPECT_EQ(j[1]["expected"], "a declination must lie between -90 and +90 degrees");

    // The bundled catalogue, and a file named.
    DataFixture bundled;
    RunResult clean = catalogue(bundled, {"check"});
    EXPECT_EQ(clean.status, 0) << clean.out;
    EXPECT_EQ(clean.out, (bundled.path() / "KATALOG.DAT").string() + ": 42 stars, no problems\n");
    // Without problems the JSON is an empty array, so a program reading it needs no special case.
    EXPECT_EQ(catalogue(bundled, {"check", "--format", "json"}).out, "[]\n");
    // The data directory is that of the bundled catalogue, the file named is the faulty one: four
    // lines, three problems and the sum, show that the name decides.
    RunResult named = catalogue(bundled, {"check", (data.path() / "KATALOG.DAT").string()});
    EXPECT_EQ(named.status, 1);
    EXPECT_EQ(linesOf(named.out).size(), 4u);
}

// Two lines of one name (letter case and blanks aside): the import refuses
// the second, check reports it, minima takes the first and tells the second
// on stderr, star finds the first whichever way the name is typed.
TEST(CatalogueNames, ARepeatedNameIsRefusedReportedAndToldWherePassedOver) {
    DataFixture data;
    // The second row differs from the first in letter case and in a doubled blank, and counts as
    // the same name.
    RunResult imported = import(data, "name,ra,dec,epoch,period,half_width\nRZ Cas,2.81542,69.63428,52500.5810,1.1952514,.085\n"
                                      "rz  cas,2.81542,69.63428,52500.5810,1.1952514,.085\n");
    EXPECT_EQ(imported.status, 1);
    EXPECT_NE(imported.err.find("stars.csv line 3: the name \"rz  cas\" is already that of line 2"), std::string::npos)
        << imported.err;
    EXPECT_EQ(imported.out, "");

    const std::string twice = bundledStars(7) + " rz  CAS    2.81542 69.63428 52500.5810  1.1952514 .085\n";
    DataFixture repeated(std::map<std::string, std::string>{{"KATALOG.DAT", twice}});
    RunResult check = catalogue(repeated, {"check"});
    EXPECT_EQ(check.status, 1);
    EXPECT_NE(check.out.find("KATALOG.DAT line 8: columns 2-10 (name) hold \"rz  CAS  \": a name no earlier line has"),
              std::string::npos)
        << check.out;
    EXPECT_NE(check.out.find("this is the name of line 6"), std::string::npos) << check.out;
    EXPECT_NE(check.out.find("8 stars, 1 problem on 1 line"), std::string::npos) << check.out;

    RunResult minima = runNocta({.dataDir = repeated.path(), .env = {{"NOCTA_TODAY", "2027-01-12"}},
                                 .extraArgs = {"minima", "--from", "2027-01-12", "--to", "2027-01-14", "--format", "csv"}});
    // The repeated name is a warning to minima and no failure: status 0, with the line passed over
    // told on stderr.
    EXPECT_EQ(minima.status, 0) << minima.err;
    EXPECT_NE(minima.err.find("KATALOG.DAT line 8: the name \"rz  CAS\" is that of line 6"), std::string::npos)
        << minima.err;
    EXPECT_NE(minima.err.find("passed over"), std::string::npos) << minima.err;

    // Typed with blanks and letter case that match neither line of the catalogue exactly.
    RunResult star = runNocta({.dataDir = repeated.path(), .extraArgs = {"star", "RZ   cas", "--at", "2461418.4", "--format", "csv"}});
    EXPECT_EQ(star.status, 0) << star.err;
    EXPECT_NE(star.out.find("\nRZ Cas,"), std::string::npos) << star.out;
    EXPECT_NE(star.err.find("KATALOG.DAT line 8: the name \"rz  CAS\" is that of line 6"), std::string::npos)
        << star.err;
}

TEST(CatalogueNames, ACatalogueWithoutStarsIsADataErrorForEveryCommandThatNeedsStars) {
    // An empty file and one of blank lines only have to be told alike.
    for (const char* text : {"", "\n   \n"}) {
        DataFixture empty(std::map<std::string, std::string>{{"KATALOG.DAT", text}});
        // Each command gets the arguments it needs to be valid, so that the only thing left to
        // fail on is the catalogue.
        const std::vector<std::vector<std::string>> commands = {
            {"tonight"}, {"minima", "--from", "2027-01-12"}, {"catalogue", "check"}, {"catalogue", "list"},
            {"star", "RZ Cas", "--at", "2461418.4"}, {"chart", "year", "2027", "--out", "pages"}};
        for (const std::vector<std::string>& args : commands) {
            RunResult r = runNocta({.dataDir = empty.path(), .env = {{"NOCTA_TODAY", "2027-01-12"}}, .extraArgs = args});
            // Status 1, the one for data errors; mistakes in the command line give 2, as the usage
            // cases further down expect.
            EXPECT_EQ(r.status, 1) << args[0] << " " << r.err;
            EXPECT_NE(r.err.find("KATALOG.DAT: holds no stars"), std::string::npos) << args[0] << " " << r.err;
        }
    }
}

TEST(CatalogueCommands, HelpAndUsageErrors) {
    struct Help {
        std::vector<std::string> args;
        std::vector<const char*> told;
    };
    const Help helps[] = {
        {{"catalogue", "--help"}, {"import", "list", "check"}},
        {{"catalogue", "import", "--help"}, {"FILE", "duration_hours", "half_width", "--skip-refused", "Exit status"}},
        {{"catalogue", "list", "--help"}, {"FILE", "--data-dir DIR", "--format text|csv|json", "Exit status"}},
        {{"catalogue", "check", "--help"}, {"FILE", "--data-dir DIR", "--format text|json", "Exit status"}},
        {{"convert", "--help"}, {"VALUE", "times are UT", "--tz ZONE", "--format text|json", "JSON Lines", "Exit status"}},
    };
    for (const Help& h : helps) {
        // Help is asked for without a data directory from a fixture, and has to come on standard
        // output with status 0.
        RunResult r = runNocta({.extraArgs = h.args});
        EXPECT_EQ(r.status, 0) << r.err;
        for (const char* t : h.told) EXPECT_NE(r.out.find(t), std::string::npos) << t << "\n" << r.out;
    }

    DataFixture data;
    struct Case {
        std::vector<std::string> args;
        const char* name;  // of the command in the message
        const char* told;
    };
    // The message begins with the command as far as it was understood: an unknown word after
    // "catalogue" is told by "nocta catalogue", a bad option of list by "nocta catalogue list". A
    // file that does not exist counts as a usage error with status 2, unlike a file that is there
    // but holds faulty data, which gives 1.
    const Case cases[] = {
        {{}, "nocta catalogue", "name what to do: import FILE, list [FILE] or check [FILE]"},
        {{"import"}, "nocta catalogue import", "FILE"},
        {{"import", "no-such.csv"}, "nocta catalogue import", "no-such.csv"},
        {{"list", "no-such.dat"}, "nocta catalogue list", "no-such.dat"},
        {{"list", "--format", "ics"}, "nocta catalogue list", "--format"},
        {{"check", "--format", "csv"}, "nocta catalogue check", "--format"},
        {{"frobnicate"}, "nocta catalogue", "frobnicate"},
    };
    for (const Case& c : cases) {
        RunResult r = catalogue(data, c.args);
        // Turns the argument list into readable text for the failure messages, as the cases have
        // no label of their own.
        const std::string args = ::testing::PrintToString(c.args);
        EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
        EXPECT_EQ(r.out, "") << args;
        EXPECT_EQ(r.err.rfind(std::string(c.name) + ": ", 0), 0u) << args << "\n" << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << args << "\n" << r.err;
        // Exactly one line end: the message is a single line, with no usage text after it.
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << args << "\n" << r.err;
    }
}

}  // namespace
}  // namespace nocta::test
