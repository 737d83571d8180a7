// The star-name question of the tables and the star report.
#include "dialogues/star_name_question.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "support/transcript.hpp"

namespace nocta {
namespace {

// The bundled data with a catalogue of two stars.
const std::string kCatalogue =
    " RZ Cas     2.81542 69.63428 52500.5810  1.1952514 .085\n"
    " bet Per    3.13615 40.95567 55528.1050   2.867326 .070\n";

TEST(StarNameQuestion, AskAgainOnABlankNameAndCutAtNine) {
    test::DataFixture data({{"KATALOG.DAT", kCatalogue}});
    Catalogue cat{DataDir(data.path())};
    std::istringstream in("\n   \nBET PER  and more\nxx\n");
    std::ostringstream out;
    Console console(in, out);
    auto e = askCatalogueStar(console, cat);
    ASSERT_TRUE(e);
    EXPECT_EQ(e->name, "bet Per  ");
    EXPECT_EQ(out.str(), "Name of the star ==> Name of the star ==> Name of the star ==> ");
    out.str("");
    EXPECT_FALSE(askCatalogueStar(console, cat));
    EXPECT_EQ(out.str(), "Name of the star ==>  -> The star is not given in the catalog <-\n");
}

}  // namespace
}  // namespace nocta
