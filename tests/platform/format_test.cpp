#include "platform/format.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <random>

namespace nocta::layout {
namespace {

struct FCase {
    int w, d;
    double value;
    const char* text;
};

TEST(FormatF, RoundsLikePrintfOnTheBinaryValue) {
    const FCase cases[] = {
        {4, 1, 2.25, " 2.2"},     // 2.25 is exact: ties go to even
        {4, 1, 2.35, " 2.4"},     // 2.35 is stored a little above
        {5, 1, -0.04, " -0.0"},   // the sign of a negative value stays
        {2, 1, 0.5, ".5"},        // the leading zero goes only when needed
        {3, 1, 0.5, "0.5"},
        {3, 1, -0.5, "-.5"},
        {2, 1, -0.5, "**"},
        {16, 5, 2451234.6538, "   2451234.65380"},
        {6, 2, 59.964, " 59.96"},
        {5, 1, 59.964, " 60.0"},
        {4, 1, 100000.0, "****"},  // the absent-value marker in a narrow field
        {14, 1, 2460000.5, "     2460000.5"},
        {5, 0, 3.0, "   3."},      // F with no decimals keeps its point
        {9, 4, -20.0, " -20.0000"},
    };
    for (const auto& c : cases) EXPECT_EQ(F(c.w, c.d, c.value), c.text) << c.w << "." << c.d << " " << c.value;
}

// C's printf is the oracle: values of every size the records print, the
// halves and near-halves of each number of decimals, negative zero.
TEST(FormatF, FixedAgreesWithPrintfEverywhere) {
    std::mt19937_64 random(14);
    std::vector<double> values = {0.0, -0.0, 0.5, 1.5, 2.5, -2.5, 0.125, 0.375, 2461418.349135, 1e15, 4.5e15,
                                  9.007199254740993e15, 1e300, 5e-324, 0.05, 0.15, 0.25, 0.35, 80.55, 179.95, 0.005};
    for (int i = 0; i < 4000; ++i) {
        const double magnitude = std::pow(10.0, std::uniform_real_distribution<double>(-6, 16)(random));
        const double v = std::uniform_real_distribution<double>(-1, 1)(random) * magnitude;
        values.push_back(v);
        // The halves of the last decimal shown, and their neighbours.
        for (int d : {1, 2, 5}) {
            const double half = (std::round(v * std::pow(10.0, d)) + 0.5) / std::pow(10.0, d);
            values.insert(values.end(), {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300)});
        }
    }
    for (double v : values)
        for (int d = 0; d <= 9; ++d) {
            char expected[512];
            std::snprintf(expected, sizeof expected, "%.*f", d, v);
            ASSERT_EQ(fixed(d, v), expected) << d << " decimals of " << v;
        }
}

TEST(FormatF, ShownValueIsTheFieldsRounding) {
    EXPECT_EQ(shownValue(2, 59.996), 60.0);
    EXPECT_EQ(shownValue(2, 59.995), 59.99);  // stored a little below 59.995
    EXPECT_EQ(shownValue(1, 2.25), 2.2);     // ties to even, as F shows it
    EXPECT_EQ(shownValue(1, -0.04), -0.0);
    EXPECT_TRUE(std::signbit(shownValue(1, -0.04)));
}

TEST(FormatI, RightAlignsAndStarsWhenTooWide) {
    EXPECT_EQ(I(2, 5), " 5");
    EXPECT_EQ(I(3, -5), " -5");
    EXPECT_EQ(I(5, 2001), " 2001");
    EXPECT_EQ(I(2, 100000), "**");
    EXPECT_EQ(I(1, -1), "*");
    EXPECT_EQ(I(3, 0), "  0");
}

TEST(FormatA, PadsOrCutsOnTheRightCountingCharacters) {
    EXPECT_EQ(A(10, "Monday"), "Monday    ");
    EXPECT_EQ(A(3, "abcdef"), "abc");
    EXPECT_EQ(A(3, "°ab"), "°ab");
    EXPECT_EQ(A(2, "°ab"), "°a");
    EXPECT_EQ(A(0, "x"), "");
    EXPECT_EQ(columns("  *  Lat.  ==>  49.5000°"), 24);
}

TEST(FormatRecord, ReadsLikeItsLayout) {
    // ('  *',44X,'*') is 48 characters.
    EXPECT_EQ(record("  *", X(44), "*").size(), 48u);
    EXPECT_EQ(record(" a", slash, " b", I(3, 7)), " a\n b  7");
}

}  // namespace
}  // namespace nocta::layout
