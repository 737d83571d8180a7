// One catalogue line checked whole: every problem as a value, in column
// order, each with the message the readings end with.
#include <gtest/gtest.h>

#include <fstream>

#include "catalogue/catalogue.hpp"
#include "platform/errors.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

// A line of the given field texts, each right-aligned in its columns.
std::string line(const std::string& name, std::vector<std::string> fields) {
    // The name goes into columns 2-10. It must have at most nine bytes, since 9 - name.size() is
    // unsigned and would wrap round for a longer one.
    std::string out = " " + name + std::string(9 - name.size(), ' ');
    // With the ten columns before them these widths end the fields at columns 19, 28, 39, 50 and
    // 55.
    const int widths[] = {9, 9, 11, 11, 5};
    // Fewer than five texts give a shorter line: four end it at column 50, as on a line without a
    // half-width. More than five would index past widths.
    for (std::size_t i = 0; i < fields.size(); ++i)
        out += std::string(static_cast<std::size_t>(widths[i]) - fields[i].size(), ' ') + fields[i];
    return out;
}

TEST(CatalogueCheck, EveryProblemOfALineInColumnOrder) {
    struct Case {
        const char* what;
        std::string line;
        std::vector<const char*> fields;  // the fields with a problem, in order
    };
    // The texts fill their columns where the case needs it: "6 32.8458" takes all nine of the
    // declination, and with its inner blank dropped it reads as 632.8458. In the last case the
    // right ascension and the declination stand on or just past their limits.
    const Case cases[] = {
        {"a sound line", line("bet Per", {"3.13615", "40.95567", "55528.1050", "2.867326", ".070"}), {}},
        {"blanks only", "      ", {}},
        {"empty", "", {}},
        {"without a half-width", line("W UMa", {"9.72930", "55.95253", "52500.1960", "0.33363207"}), {}},
        {"a letter and a declination of 632 degrees",
         line("Bad", {"3.1x615", "6 32.8458", "55528.1050", "2.867326", ".070"}), {"right ascension", "declination"}},
        {"a full Julian date and a negative period",
         line("Bad", {"3.13615", "40.95567", "2455528.105", "-2.867326", ".070"}), {"epoch", "period"}},
        {"every field", line("Bad", {"24.00000", "90.00001", "9999.9999", "-2.867326", "0.51"}),
         {"right ascension", "declination", "epoch", "period", "half-width"}},
    };
    for (const Case& c : cases) {
        std::vector<CatalogueProblem> problems = checkCatalogueLine(c.line);
        // The sizes must agree before the loop, which indexes c.fields by the position in
        // problems.
        ASSERT_EQ(problems.size(), c.fields.size()) << c.what;
        for (std::size_t i = 0; i < problems.size(); ++i) EXPECT_STREQ(problems[i].field->what, c.fields[i]) << c.what;
    }
}

TEST(CatalogueCheck, TheProblemHoldsWhatTheMessageTells) {
    std::vector<CatalogueProblem> problems =
        checkCatalogueLine(line("bet Per", {"3.13615", "6 32.8458", "2455528.105", "2.867326", ".070"}));
    // The right ascension, period and half-width are good, so problems[0] is the declination and
    // problems[1] the epoch.
    ASSERT_EQ(problems.size(), 2u);
    const CatalogueProblem& dec = problems[0];
    EXPECT_EQ(dec.field->column, 20);
    EXPECT_EQ(dec.field->width, 9);
    EXPECT_EQ(dec.text, "6 32.8458");
    // The value is optional: it is there when the text reads as a number, even one out of range,
    // and absent for a text such as "three".
    ASSERT_TRUE(dec.value);
    EXPECT_DOUBLE_EQ(*dec.value, 632.8458);
    EXPECT_EQ(dec.message(),
              "columns 20-28 (declination) hold \"6 32.8458\", read as 632.8458: a declination must lie between -90 "
              "and +90 degrees");
    EXPECT_EQ(problems[1].expected,
              "this is a full Julian date; write the epoch less 2400000 (subtract 2400000 from it)");

    // The text is padded to nine characters so that line() adds no blanks before it; the message
    // quotes the field with its trailing blanks.
    const CatalogueProblem word = checkCatalogueLine(line("Bad", {"three    ", "40.95567"})).front();
    EXPECT_FALSE(word.value);
    EXPECT_EQ(word.message(), "columns 11-19 (right ascension) hold \"three    \", which is not a number");

    // A name of two-byte letters shifts the fields, and the note says so.
    const CatalogueProblem shifted = checkCatalogueLine(" \xCE\xB2 Per      3.13615 40.95567").front();
    // The digits start at byte 14, so columns 11-19 read as a good 3.1361 and columns 20-28 hold
    // "5 40.9556", which reads as 540.9556. The first problem is therefore the declination, two
    // bytes away from its cause.
    EXPECT_NE(shifted.note.find("non-ASCII character at column 2"), std::string::npos) << shifted.note;
    EXPECT_NE(shifted.message().find(shifted.note), std::string::npos);
}

// The readings end with the first problem's message, so the check and the
// readings hold one set of rules.
TEST(CatalogueCheck, TheReadingsFailWithTheFirstProblem) {
    test::TempDir dir;
    const std::string bad = line("Bad", {"24.00000", "90.00001", "52500.0000", "1.000000"});
    // The stream is a temporary, closed at the end of this statement, so the file is complete
    // before the Catalogue opens it.
    std::ofstream(dir / "stars.dat") << " bet Per    3.13615 40.95567 55528.1050   2.867326 .070\n" << bad << "\n";
    Catalogue cat(dir / "stars.dat");
    try {
        cat.readAllStars();
        FAIL() << "no error";
    } catch (const FatalError& e) {
        // The second line has two faults, 24 hours and 90.00001 degrees; the reading tells only
        // the first, after the path and the line number.
        EXPECT_EQ(std::string(e.what()), (dir / "stars.dat").string() + " line 2: " + checkCatalogueLine(bad).front().message());
    }
}

TEST(CatalogueCheck, AllStarsInFileOrderWithTheirHalfWidths) {
    test::TempDir dir;
    std::ofstream(dir / "stars.dat") << "\n RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n\n"
                                     << " W UMa      9.72930 55.95253 52500.1960 0.33363207\n";
    Catalogue cat(dir / "stars.dat");
    std::vector<CatalogueEntry> stars = cat.readAllStars();
    ASSERT_EQ(stars.size(), 2u);
    // The name keeps its nine columns, trailing blanks included.
    EXPECT_EQ(stars[0].name, "RZ Cas   ");
    EXPECT_DOUBLE_EQ(stars[0].minimumHalfWidth, 0.085);
    EXPECT_EQ(stars[1].name, "W UMa    ");
    EXPECT_DOUBLE_EQ(stars[1].ephemeris.period, 0.33363207);
    // This line ends at column 50, and a half-width that is not there reads as exactly 0.
    EXPECT_EQ(stars[1].minimumHalfWidth, 0.0);
    EXPECT_EQ(cat.readAllStars().size(), 2u);  // from the first line again
    EXPECT_FALSE(catalogueLineHoldsStar(" \t "));
    EXPECT_TRUE(catalogueLineHoldsStar(" x"));
}

}  // namespace
}  // namespace nocta
