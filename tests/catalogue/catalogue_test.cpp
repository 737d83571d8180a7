/*
 * Tests the star catalogue on small texts written to a temporary directory, from single fields up
 * to whole files. Most tests build a CatalogueDir, open a Catalogue on its data() and take stars
 * by name, as a list or in groups of seven; the directory has to stay alive while the Catalogue is
 * in use. The range and shift tests append one bad line to three good ones and run it through
 * these three readings, so that they are held to the same message. The later tests cover the rules
 * for equal names, the warning about a period without its point, and writing a line back into its
 * columns.
 */
#include "catalogue/catalogue.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "platform/errors.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

using test::TempDir;

const double kPi = std::numbers::pi;

// A data directory holding only KATALOG.DAT with the given text.
struct CatalogueDir {
    // Made before the constructor body writes into it, and removed with this object, so a test
    // keeps the CatalogueDir as a named variable beside its Catalogue.
    TempDir dir;
    explicit CatalogueDir(const std::string& text, const char* fileName = "KATALOG.DAT") {
        // Binary mode keeps the bytes as given, which the tests of DOS line ends and of the
        // byte-order mark need. The temporary stream closes at the end of the statement, so the
        // file is complete when the constructor returns.
        std::ofstream(dir / fileName, std::ios::binary) << text;
    }
    DataDir data() const { return DataDir(dir.path()); }
};

// Lines in the catalogue's columns.
const std::string kThree =
    " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n"
    " bet Per    3.13615 40.95567 55528.1050   2.867326 .070\n"
    " W UMa      9.72930 55.95253 52500.1960 0.33363207\n";

TEST(ReadFixedField, FieldTexts) {
    struct Case {
        const char* text;
        int decimals;
        double value;
    };
    // Without a point the last digits count as decimals: "525005810" with 4 decimals is
    // 52500.5810, and "7" with 5 is 0.00007. Blanks are dropped wherever they stand and do not
    // count as zeros, so "  281542 " is 2.81542 and not 28.1542.
    const Case cases[] = {
        {"  2.81542", 5, 2.81542},    {"  281542 ", 5, 2.81542},   // implied point: last five digits
        {"    12345", 5, 0.12345},    {"        7", 5, 0.00007},
        {"-12.34567", 5, -12.34567},  {"+12.34567", 5, 12.34567},
        {" - 1 2.5 ", 5, -12.5},      {"         ", 5, 0.0},       // blanks carry nothing
        {"", 2, 0.0},                 {" .085", 2, 0.085},         // a point overrides the decimals
        {"52500.5810 ", 4, 52500.581}, {"525005810", 4, 52500.581},
        {"   12.", 5, 12.0},
    };
    for (const Case& c : cases) {
        auto v = readFixedField(c.text, c.decimals);
        ASSERT_TRUE(v) << '"' << c.text << '"';
        EXPECT_DOUBLE_EQ(*v, c.value) << '"' << c.text << '"';
    }
    // An exponent, a decimal comma, a second sign or point, and a sign or point without digits all
    // give no value, unlike a blank field, which gives 0.
    for (const char* bad : {"12a", "1.2.3", "--1", "1-2", "1e5", "+", ".", "12,5"})
        EXPECT_FALSE(readFixedField(bad, 5)) << '"' << bad << '"';
}

TEST(Catalogue, FindsByNameIgnoringCaseButNotSpacing) {
    CatalogueDir dir(kThree);
    Catalogue cat(dir.data());
    struct Case {
        const char* name;
        bool found;
    };
    // A short name is filled up with blanks to the nine columns before it is compared, so "RZ CAS"
    // matches while "rz ca" is no prefix match. A leading or doubled blank moves the letters to
    // other columns and finds nothing.
    const Case cases[] = {
        {"rz cas   ", true}, {"RZ CAS", true},    {"Bet Per", true},  {"w uma", true},
        {"rzcas", false},    {" rz cas", false},  {"rz  cas", false}, {"rz ca", false},
    };
    for (const Case& c : cases) EXPECT_EQ(cat.findCatalogueStar(c.name).has_value(), c.found) << c.name;
}

TEST(Catalogue, ByNameReadingTakesEveryFieldAndTheHalfWidth) {
    CatalogueDir dir(kThree);
    Catalogue cat(dir.data());
    auto e = cat.findCatalogueStar("bet per");
    // The look-up gives an optional, which must hold a star before the lines below read through
    // it.
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "bet Per  ");
    EXPECT_DOUBLE_EQ(e->rightAscension, 3.13615);
    // The catalogue holds degrees; the expected value is converted in double precision, the same
    // arithmetic as for the list's declinationRadians.
    EXPECT_DOUBLE_EQ(e->declinationRadians, 40.95567 * kPi / 180.0);
    EXPECT_DOUBLE_EQ(e->ephemeris.epoch, 55528.105);
    EXPECT_DOUBLE_EQ(e->ephemeris.period, 2.867326);
    EXPECT_DOUBLE_EQ(e->minimumHalfWidth, 0.07);
    // A line without columns 51-55.
    EXPECT_EQ(cat.findCatalogueStar("w uma")->minimumHalfWidth, 0.0);
}

TEST(Catalogue, FirstOfTwoNamesWinsAndEarlierStarsStayFindable) {
    // The fourth line repeats the first name in other letter case and with a right ascension of
    // 1.0, so the value found tells which line was taken.
    CatalogueDir dir(kThree + " rz cas     1.00000 10.00000 50000.0000  1.0000000 .100\n");
    Catalogue cat(dir.data());
    EXPECT_DOUBLE_EQ(cat.findCatalogueStar("RZ Cas")->rightAscension, 2.81542);
    ASSERT_TRUE(cat.findCatalogueStar("w uma"));
    // bet Per stands before W UMa in the file: a look-up that read on from where the last one
    // stopped would miss it.
    EXPECT_TRUE(cat.findCatalogueStar("bet per"));  // after a look-up that went to the end
    EXPECT_FALSE(cat.findCatalogueStar("nothing"));
    EXPECT_TRUE(cat.findCatalogueStar("rz cas"));   // after one that found nothing
}

TEST(Catalogue, DosLineEndsAndNameCaseOfTheFile) {
    std::string crlf;
    // Each line end becomes two bytes. On the W UMa line, which stops at column 50, a carriage
    // return left in place would fall into column 51, the first of the half-width.
    for (char c : kThree) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    // The file is written in small letters and must still be found through the data directory.
    CatalogueDir dir(crlf, "katalog.dat");
    Catalogue cat(dir.data());
    auto e = cat.findCatalogueStar("bet per");
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->minimumHalfWidth, 0.07);
    EXPECT_EQ(cat.readCatalogueList(42).size(), 3u);
}

TEST(Catalogue, ListReadingKeepsFileOrderAndCapacity) {
    CatalogueDir dir(kThree);
    Catalogue cat(dir.data());
    auto list = cat.readCatalogueList(42);
    ASSERT_EQ(list.size(), 3u);
    // listName has ten characters, as it keeps the blank of column 1 that name leaves out.
    EXPECT_EQ(list[0].listName, " RZ Cas   ");
    EXPECT_EQ(list[2].listName, " W UMa    ");
    // 180/pi rounded to single precision beside pi / 180; one star, whichever
    // reading takes it.
    EXPECT_DOUBLE_EQ(list[1].declinationRadians32, 40.95567 / 57.295780181884766);
    // The two declinations differ slightly because their conversion factors do, so code that uses
    // one cannot be given the other without changing its last digits.
    EXPECT_DOUBLE_EQ(list[1].declinationRadians, 40.95567 * kPi / 180.0);
    EXPECT_DOUBLE_EQ(list[0].minimumHalfWidth, 0.085);
    EXPECT_DOUBLE_EQ(list[2].ephemeris.period, 0.33363207);
    // A capacity below the number of stars cuts the list after that many and is no error.
    auto two = cat.readCatalogueList(2);
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[1].listName, " bet Per  ");
}

TEST(Catalogue, GroupsOfSevenAndTheEndOfTheFile) {
    std::string text;
    for (int i = 1; i <= 15; ++i) {
        std::ostringstream line;
        // Numbers below ten get an extra blank, so that the fields after them start in the same
        // column on every line.
        line << " Star " << (i < 10 ? " " : "") << i << "    1.00000 10.00000 50000.0000  1.0000000\n";
        text += line.str();
    }
    CatalogueDir dir(text);
    Catalogue cat(dir.data());
    // The call that finds no more stars also puts the reading back at the start, so the second
    // pass gets the same groups without restartGroups().
    for (int pass = 0; pass < 2; ++pass) {
        auto g1 = cat.nextGroup();
        ASSERT_TRUE(g1);
        EXPECT_EQ(g1->count, 7);
        EXPECT_EQ(g1->stars[0].listName, " Star  1  ");
        auto g2 = cat.nextGroup();
        ASSERT_TRUE(g2);
        EXPECT_EQ(g2->stars[6].listName, " Star 14  ");
        // The 15th star alone in the last group.
        auto g3 = cat.nextGroup();
        ASSERT_TRUE(g3);
        // 15 stars are 7 + 7 + 1. The places past count hold entries with an empty listName, so a
        // caller must go by count.
        EXPECT_EQ(g3->count, 1);
        EXPECT_EQ(g3->stars[0].listName, " Star 15  ");
        EXPECT_EQ(g3->stars[1].listName, "");
        EXPECT_FALSE(cat.nextGroup());
    }
    // A look-up between groups does not move the group reading's place.
    ASSERT_TRUE(cat.nextGroup());
    // One group has been taken since the last end, so the next would begin with Star 8; the
    // restart goes back to Star 1.
    cat.restartGroups();
    EXPECT_EQ(cat.nextGroup()->stars[0].listName, " Star  1  ");
}

TEST(Catalogue, GroupSizesOfCataloguesOfEveryLength) {
    // Exact multiples of seven are the edge: 14 stars give two groups and no empty third, 43 give
    // six full groups and one star, and an empty file gives no group at all.
    const std::pair<int, std::vector<int>> cases[] = {{0, {}}, {1, {1}}, {6, {6}}, {7, {7}}, {14, {7, 7}}, {43, {7, 7, 7, 7, 7, 7, 1}}};
    for (const auto& [stars, sizes] : cases) {
        std::string text;
        // The stars share one name, and the groups count each of them: repeated names are not
        // passed over here.
        for (int i = 0; i < stars; ++i) text += " Star         1.00000 10.00000 50000.0000  1.0000000\n";
        CatalogueDir dir(text);
        Catalogue cat(dir.data());
        std::vector<int> got;
        while (auto g = cat.nextGroup()) got.push_back(g->count);
        EXPECT_EQ(got, sizes) << stars << " stars";
    }
}

TEST(Catalogue, BadNumberNamesFileLineColumnsAndText) {
    CatalogueDir dir(kThree + " Bad One    3.1x615 40.95567 55528.1050   2.867326 .070\n");
    Catalogue cat(dir.data());
    try {
        // A name that is not in the file makes the look-up read as far as the bad fourth line.
        cat.findCatalogueStar("nowhere");
        FAIL() << "no error";
    } catch (const FatalError& e) {
        std::string what = e.what();
        EXPECT_NE(what.find("KATALOG.DAT"), std::string::npos) << what;
        EXPECT_NE(what.find("line 4"), std::string::npos) << what;
        EXPECT_NE(what.find("columns 11-19"), std::string::npos) << what;
        // The text is quoted as it stands in its nine columns, with the two blanks before it.
        EXPECT_NE(what.find("\"  3.1x615\""), std::string::npos) << what;
    }
    EXPECT_THROW(cat.readCatalogueList(42), FatalError);
    // The stars before the bad line are found.
    EXPECT_TRUE(cat.findCatalogueStar("rz cas"));
}

// The text of a good line with one field's columns replaced.
std::string withField(int column, int width, const std::string& text) {
    std::string line = " bet Per    3.13615 40.95567 55528.1050   2.867326 .070";
    std::string field = text;
    // Fills the text with blanks on the left up to the width, so "0.50" for five columns becomes "
    // 0.50" and an empty text a blank field. The min keeps the unsigned subtraction from wrapping
    // when the text is too long; such a text would then shift the rest of the line.
    field.insert(0, static_cast<std::size_t>(width) - std::min<std::size_t>(field.size(), width), ' ');
    // Columns count from 1 and string positions from 0: column 51 is position 50.
    return line.replace(static_cast<std::size_t>(column - 1), static_cast<std::size_t>(width), field) + "\n";
}

// The message of the FatalError that each reading of the catalogue ends in
// (the by-name reading, the list and the groups), or "" when one does not.
// Each message names the catalogue with its directory; what follows the
// directory is returned.
std::vector<std::string> messagesOfEveryReading(const std::string& text) {
    CatalogueDir dir(text);
    // Joining an empty name ends the path with a separator, so cutting this prefix leaves a
    // message that starts with the file name.
    const std::string directory = (dir.dir / "").string();
    std::vector<std::string> out;
    // Runs one reading and adds exactly one entry, empty when nothing was thrown, so the result
    // has one message for each reading in the order of the calls below.
    auto attempt = [&](auto reading) {
        try {
            Catalogue cat(dir.data());  // a FatalError ends the program: each reading from a fresh start
            reading(cat);
            out.emplace_back();
        } catch (const FatalError& e) {
            const std::string m = e.what();
            EXPECT_EQ(m.rfind(directory, 0), 0u) << m;
            out.push_back(m.rfind(directory, 0) == 0 ? m.substr(directory.size()) : m);
        }
    };
    // The three calls are chosen to reach a bad fourth line: the name is in no line, 42 is more
    // than the file holds, and the first group would take up to seven stars.
    attempt([](Catalogue& cat) { cat.findCatalogueStar("nowhere"); });
    attempt([](Catalogue& cat) { cat.readCatalogueList(42); });
    attempt([](Catalogue& cat) { cat.nextGroup(); });
    return out;
}

TEST(Catalogue, EveryReadingRefusesAValueOutsideItsRange) {
    struct Case {
        int column, width;
        const char* text;
        const char* must;  // part of the message; nullptr: the value is good
    };
    // The cases stand on both sides of each limit. 0 hours is good and 24 is not, both poles are
    // good, an epoch runs from 10000 or is blank for none, and a half-width of 0.5 is still good.
    // A full Julian date gets a message of its own instead of the general one for epochs.
    const Case cases[] = {
        {11, 9, "0.00000", nullptr},    {11, 9, "23.99999", nullptr},
        {11, 9, "24.00000", "a right ascension must be at least 0 and less than 24 hours"},
        {11, 9, "-0.00100", "a right ascension must be at least 0 and less than 24 hours"},
        {20, 9, "-90.00000", nullptr},  {20, 9, "+90.00000", nullptr},
        {20, 9, "90.00001", "a declination must lie between -90 and +90 degrees"},
        {20, 9, "-632.845", "a declination must lie between -90 and +90 degrees"},
        {29, 11, "", nullptr},          {29, 11, "10000.0000", nullptr},  {29, 11, "99999.0000", nullptr},
        {29, 11, "9999.9999", "an epoch must be 0 (none) or a heliocentric Julian date less 2400000"},
        {29, 11, "100000.000", "an epoch must be 0 (none) or a heliocentric Julian date less 2400000"},
        {29, 11, "-52500.000", "an epoch must be 0 (none) or a heliocentric Julian date less 2400000"},
        {29, 11, "2455528.105", "full Julian date; write the epoch less 2400000 (subtract 2400000"},
        {40, 11, "", nullptr},          {40, 11, "0.00000001", nullptr},
        {40, 11, "-2.867326", "a period must be 0 (none) or a positive number of days"},
        {51, 5, "", nullptr},           {51, 5, "0.50", nullptr},
        {51, 5, "0.51", "a half-width must be a fraction of the period from 0 to 0.5"},
        {51, 5, "-.01", "a half-width must be a fraction of the period from 0 to 0.5"},
    };
    for (const Case& c : cases) {
        const std::string bad = withField(c.column, c.width, c.text);
        std::vector<std::string> messages = messagesOfEveryReading(kThree + bad);
        for (const std::string& m : messages) {
            // A good value has to pass all three readings, so each message must be empty.
            if (!c.must) {
                EXPECT_EQ(m, "") << bad;
                continue;
            }
            // The file, the line, the columns, the text read and what must be there.
            std::string columns = std::to_string(c.column) + "-" + std::to_string(c.column + c.width - 1);
            // Taken from the finished line, not from c.text, because the message quotes the field
            // with the blanks that withField put before it.
            std::string field = bad.substr(static_cast<std::size_t>(c.column - 1), static_cast<std::size_t>(c.width));
            // The last column is the first plus the width less one: column 51 with width 5 gives
            // "51-55".
            EXPECT_EQ(m.rfind("KATALOG.DAT line 4: columns " + columns + " ", 0), 0u) << bad << m;
            EXPECT_NE(m.find("hold \"" + field + "\""), std::string::npos) << m;
            EXPECT_NE(m.find(c.must), std::string::npos) << m;
            // These lines are plain ASCII, so the note about shifted bytes must not appear.
            EXPECT_EQ(m.find("non-ASCII"), std::string::npos) << m;
        }
    }
}

// Slips of ordinary editing that shift the fields are told, never read as
// good stars: a Greek letter lined up in characters (it takes two bytes),
// one blank too many at column 11.
TEST(Catalogue, ShiftedFieldsAreToldWithTheirCause) {
    struct Case {
        const char* what;
        std::string line;
        const char* columns;
        bool nonAscii;
    };
    // In the second case the digits begin at column 14 instead of 13. Columns 11-19 still read as
    // a good 0.0550, but the last digit falls into the declination, "6 32.8458", which reads as
    // 632.8458. In the third the name runs into column 11, so the right ascension holds "B
    // 3.1361" and is refused first.
    const Case cases[] = {
        {"a Greek letter in the name", " \xCE\xB2 Per      3.13615 40.95567 55528.1050   2.867326 .070\n", "20-28", true},
        {"an extra blank at column 11", " TW And      0.05506 32.84586 52501.8802  4.1227286 .065\n", "20-28", false},
        {"a Greek letter in a name of nine", " \xCE\xB2 Per A B  3.13615 40.95567 55528.1050   2.867326 .070\n", "11-19",
         true},
    };
    for (const Case& c : cases) {
        for (const std::string& m : messagesOfEveryReading(kThree + c.line)) {
            EXPECT_EQ(m.rfind(std::string("KATALOG.DAT line 4: columns ") + c.columns, 0), 0u) << c.what << ": " << m;
            // Compares both ways: the hint about bytes must be there for a Greek letter and must
            // be missing for a mere extra blank.
            EXPECT_EQ(m.find("columns count bytes") != std::string::npos, c.nonAscii) << c.what << ": " << m;
        }
    }
    // Lined up in bytes, a name with a Greek letter is a good star.
    CatalogueDir dir(kThree + " \xCE\xB2 Per     3.13615 40.95567 55528.1050   2.867326 .070\n");
    // This name is followed by one blank fewer than in the first case, which makes up for the
    // second byte of the letter and puts the right ascension back in columns 11-19.
    Catalogue cat(dir.data());
    auto e = cat.findCatalogueStar("\xCE\xB2 Per    ");
    ASSERT_TRUE(e);
    EXPECT_DOUBLE_EQ(e->declinationDegrees, 40.95567);
}

TEST(Catalogue, AByteOrderMarkAndBlankLinesHoldNoStar) {
    // A mark at the start (some editors write one), blank lines between the
    // stars and at the end, one of blanks only.
    std::string text = "\xEF\xBB\xBF" + kThree.substr(0, 56) + "\n" + kThree.substr(56, 56) + "     \n" +
                       kThree.substr(112) + "\n\n";
    // The first two lines of kThree take 56 bytes each, 55 columns and the line end, so the cuts
    // at 56 and 112 fall between lines.
    CatalogueDir dir(text);
    Catalogue cat(dir.data());
    auto first = cat.findCatalogueStar("rz cas");
    ASSERT_TRUE(first);
    // Were the mark counted as part of the line, the fields would stand three bytes too far right
    // and this value would be wrong.
    EXPECT_DOUBLE_EQ(first->declinationDegrees, 69.63428);
    auto list = cat.readCatalogueList(42);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].listName, " RZ Cas   ");
    EXPECT_EQ(list[2].listName, " W UMa    ");
    // A group takes the next line that holds a star.
    std::string seven;
    // A blank line goes in before the fourth star; counted as a star, it would leave the group one
    // short or with an empty name.
    for (int i = 0; i < 7; ++i) seven += (i == 3 ? "\n" : "") + kThree.substr(0, 56);
    CatalogueDir groups(seven + "\n");
    Catalogue grouped(groups.data());
    auto g = grouped.nextGroup();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->count, 7);
    for (const CatalogueEntry& star : g->stars) EXPECT_EQ(star.listName, " RZ Cas   ");
    // The blank line after the seventh star must not open another group.
    EXPECT_FALSE(grouped.nextGroup());
}

TEST(Catalogue, MissingFileIsFatal) {
    TempDir empty;
    // Opening the catalogue is enough to fail; no star has to be asked for.
    EXPECT_THROW(Catalogue(DataDir(empty.path())), FatalError);
}

TEST(CatalogueNames, OneRuleOfEqualityForEveryLookUpOfTheCommandLine) {
    CatalogueDir dir(kThree + " rz  cas    2.81542 69.63428 52500.5810  1.1952514 .085\n" +
                     " W UMA      9.72930 55.95253 52500.1960 0.33363207\n");
    const Catalogue cat(dir.data());
    // Letter case and blanks aside, the first line of a name.
    for (const char* typed : {"RZ Cas", "rz  cas", "  RZ   CAS ", "rz\tcas"}) {
        const CatalogueEntry* star = cat.findStar(typed);
        ASSERT_NE(star, nullptr) << typed;
        // Compares addresses: findStar() points into the catalogue's own stars, so the result is
        // good only as long as the catalogue is.
        EXPECT_EQ(star, &cat.stars()[0]) << typed;
    }
    EXPECT_EQ(cat.findStar("rzcas"), nullptr);
    EXPECT_EQ(cat.findStar("W UMa"), &cat.stars()[2]);
    // The lines passed over, with the line they repeat.
    const std::span<const RepeatedName> repeated = cat.repeatedNames();
    ASSERT_EQ(repeated.size(), 2u);
    EXPECT_EQ(repeated[0].line, 4);
    EXPECT_EQ(repeated[0].earlierLine, 1);
    // The repeated name is told as the file spells it, with its inner blanks but without those
    // that fill the columns.
    EXPECT_EQ(repeated[0].name, "rz  cas");
    EXPECT_EQ(repeated[1].line, 5);
    EXPECT_EQ(repeated[1].earlierLine, 3);
    EXPECT_NE(repeated[0].message(cat.path()).find("KATALOG.DAT line 4: the name \"rz  cas\" is that of line 1"),
              std::string::npos);
    const std::vector<CatalogueEntry> unique = cat.uniqueStars();
    // Five lines less the two repeated ones, in file order, with the first line of each name kept.
    ASSERT_EQ(unique.size(), 3u);
    EXPECT_EQ(unique[2].name, "W UMa    ");
    // The menu's look-up keeps its columns: spacing counts, case does not.
    EXPECT_TRUE(cat.findCatalogueStar("RZ CAS   "));
    EXPECT_EQ(cat.findCatalogueStar("rz  cas")->ephemeris.epoch, 52500.5810);
    EXPECT_FALSE(cat.findCatalogueStar("w  uma"));
}

TEST(CatalogueNames, ComparableNames) {
    // Letters become small, blanks at the ends go, and a run of blanks or tabs becomes one blank.
    EXPECT_EQ(comparableName("  BET  Per "), "bet per");
    EXPECT_EQ(comparableName("V1234\tSgr"), "v1234 sgr");
    EXPECT_EQ(comparableName("   "), "");
    EXPECT_EQ(lookUpName("RZ Cas"), "rz cas   ");
    // The look-up name always has nine characters: shorter ones are filled up and longer ones cut,
    // so names that agree in their first nine cannot be told apart.
    EXPECT_EQ(lookUpName("ASASSN-V J0600"), "asassn-v ");
}

TEST(Catalogue, ACatalogueWithoutStarsIsAFault) {
    for (const char* text : {"", "\n\n", "   \n\t\n"}) {
        CatalogueDir dir(text);
        // A file without stars can still be opened and gives an empty stars(); only requireStars()
        // makes it an error.
        const Catalogue cat(dir.data());
        EXPECT_TRUE(cat.stars().empty());
        EXPECT_THROW(cat.requireStars(), FatalError) << '"' << text << '"';
    }
    CatalogueDir one(kThree);
    EXPECT_NO_THROW(Catalogue(one.data()).requireStars());
    // A bad first line is told as itself, not as an empty catalogue.
    CatalogueDir bad(" Bad Ra    27.00000 69.63428 52500.5810  1.1952514 .085\n");
    const Catalogue badCat(bad.data());
    // The line holds text and so counts as a star here; its 27 hours are refused when stars()
    // reads it.
    EXPECT_NO_THROW(badCat.requireStars());
    EXPECT_THROW(badCat.stars(), FatalError);
}

TEST(Catalogue, ReadingsThrowABadLineOnlyWhenTheyReachIt) {
    std::string text;
    for (int i = 0; i < 9; ++i) text += kThree.substr(0, 56);
    text += " Bad Ra    27.00000 69.63428 52500.5810  1.1952514 .085\n";
    CatalogueDir dir(text);
    Catalogue cat(dir.data());
    EXPECT_EQ(cat.readCatalogueList(9).size(), 9u);
    EXPECT_THROW(cat.readCatalogueList(10), FatalError);
    EXPECT_TRUE(cat.findCatalogueStar("rz cas"));
    // W UMa is not in this file, so the look-up reads on into the bad line and throws instead of
    // finding nothing.
    EXPECT_THROW(cat.findCatalogueStar("w uma"), FatalError);
    EXPECT_EQ(cat.nextGroup()->count, 7);
    try {
        cat.nextGroup();
        ADD_FAILURE() << "the second group holds the bad line";
    } catch (const FatalError& e) {
        EXPECT_NE(std::string(e.what()).find("KATALOG.DAT line 10: columns 11-19 (right ascension)"), std::string::npos)
            << e.what();
    }
}

TEST(CatalogueCheck, APeriodWithoutItsPointThatReadsAsNoBinarysIsTold) {
    struct Case {
        const char* period;  // columns 40-50
        // The period has eight implied decimals, so "4000000" is 0.04 days and is warned of, while
        // "5000000" is 0.05 and is not. A period written with its point is taken at its word, and
        // a blank one means none.
        bool warned;
    } cases[] = {
        {"          1", true},   // 1e-8 d
        {"    4000000", true},   // 0.04 d
        {"    5000000", false},  // 0.05 d: a short binary's
        {"        1.0", false},  // written with its point
        {"       0.01", false},  // short, but as written
        {" 0.33363207", false},  {"           ", false},
    };
    for (const Case& c : cases) {
        // The text before the period ends at column 39, so the eleven characters of the case fill
        // columns 40-50 exactly.
        const std::string line = std::string(" W UMa      9.72930 55.95253 52500.1960") + c.period;
        const std::optional<CatalogueProblem> w = implausiblePeriod(line);
        EXPECT_EQ(w.has_value(), c.warned) << c.period;
        if (w) {
            EXPECT_NE(w->message().find("columns 40-50 (period) hold"), std::string::npos) << w->message();
            // The warning stays apart from the check: such a line has no problem and is read as a
            // star.
            EXPECT_TRUE(checkCatalogueLine(line).empty()) << "a warning, not a problem";
        }
    }
    EXPECT_NE(implausiblePeriod(std::string(" W UMa      9.72930 55.95253 52500.1960") + "          1")
                  ->message()
                  .find("read as 1e-08"),
              std::string::npos);
}

// One writer of a catalogue line: a line read into its texts and written
// again is the line; fields are right-aligned in their columns whatever
// blanks they came with; a remark past the last field stays.
TEST(CatalogueLine, WritesTheColumnsAndReadsThemBack) {
    std::ifstream in(std::string(NOCTA_SOURCE_DATA) + "/KATALOG.DAT");
    std::string line;
    int lines = 0;
    while (std::getline(in, line)) {
        // Blank lines hold no texts to write back, so they are left out of the comparison and of
        // the count.
        if (!catalogueLineHoldsStar(line)) continue;
        ++lines;
        EXPECT_EQ(catalogueLine(catalogueLineTexts(line)), line);
    }
    // If the file could not be opened, the loop would not run and nothing would be compared; the
    // count makes that a failure.
    EXPECT_GT(lines, 20);

    // Columns 1, 2-10, 11-19, 20-28, 29-39, 40-50, 51-55.
    const std::string written = catalogueLine({"RZ Cas", {"2.81542", "69.63428", "52500.5810", "1.1952514", ".085"}, {}});
    EXPECT_EQ(written, " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085");
    const CatalogueLineTexts texts = catalogueLineTexts(" V Star   .5            -2     0       0               ");
    // The name keeps its nine columns while the fields lose the blanks around them; an empty field
    // stays an empty text and does not become "0".
    EXPECT_EQ(texts.name, "V Star   ");
    EXPECT_EQ(texts.fields[0], ".5");
    EXPECT_EQ(texts.fields[1], "-2");
    EXPECT_EQ(texts.fields[kCatalogueEpochField], "0");
    EXPECT_EQ(texts.fields[kCataloguePeriodField], "0");
    EXPECT_EQ(texts.fields[4], "");
    EXPECT_EQ(texts.rest, "");
    // Empty fields are written as blanks in their full width, so the remark still begins at column
    // 56.
    EXPECT_EQ(catalogueLine({"AB And", {"1", "2", "", "", ""}, "  remark"}),
              " AB And           1        2                             remark");
    const std::string remarked = written + "  eclipse 0.2 mag";
    EXPECT_EQ(catalogueLineTexts(remarked).rest, "  eclipse 0.2 mag");
    EXPECT_EQ(catalogueLine(catalogueLineTexts(remarked)), remarked);

    // A text too wide for its columns is refused, as it would push the fields after it out of
    // place: ten characters for a name of nine, and twelve for a period of eleven.
    EXPECT_THROW(catalogueLine({"0123456789", {}, {}}), std::invalid_argument);
    EXPECT_THROW(catalogueLine({"X", {"", "", "", "123456789012", ""}, {}}), std::invalid_argument);
}

}  // namespace
}  // namespace nocta
