// Plots read back as a person sees them: the picture's pixels, where the
// marks land and how they are drawn.
#include "plot/plot.hpp"

#include <gtest/gtest.h>
#include <png.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "support/transcript.hpp"

namespace nocta::plot {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
};

Picture readPng(const std::vector<unsigned char>& bytes) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    EXPECT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    image.format = PNG_FORMAT_RGB;
    Picture p;
    p.width = static_cast<int>(image.width);
    p.height = static_cast<int>(image.height);
    p.rgb.resize(PNG_IMAGE_SIZE(image));
    EXPECT_TRUE(png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr));
    return p;
}

bool reddish(const unsigned char* c) { return c[0] > 150 && c[1] < 90 && c[2] < 90; }

// The centre of the strongly red pixels, or (-1, -1).
std::pair<double, double> redCentre(const Picture& p, int fromY = 0, int toY = -1) {
    if (toY < 0) toY = p.height;
    double sx = 0, sy = 0;
    int n = 0;
    for (int y = fromY; y < toY; ++y)
        for (int x = 0; x < p.width; ++x)
            if (reddish(p.at(x, y))) {
                sx += x;
                sy += y;
                ++n;
            }
    if (n == 0) return {-1, -1};
    return {sx / n, sy / n};
}

Figure threePoints(bool downwards) {
    Figure f;
    f.title = "A test";
    f.xLabel = "BJD_TDB - 2460000";
    f.main.yLabel = "V - C [mag]";
    f.main.yDownwards = downwards;
    f.main.points.push_back({{0, 1}, {0, 1}, {}, Colour::grey, 2.5, "grey"});
    // One big red mark a quarter of the way along and up.
    f.main.points.push_back({{0.25}, {0.25}, {}, Colour::red, 8, ""});
    return f;
}

TEST(Plot, APngIsTheFiguresSizeWhiteAroundAndAntialiased) {
    Picture p = readPng(renderPlot(threePoints(false), PlotFile::png));
    EXPECT_EQ(p.width, 960);
    EXPECT_EQ(p.height, 720);
    for (auto [x, y] : {std::pair{0, 0}, {959, 0}, {0, 719}, {959, 719}})
        EXPECT_EQ(p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2], 3 * 255) << x << "," << y;
    // Smooth edges: many shades, not a handful of flat colours.
    std::set<int> shades;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) shades.insert(p.at(x, y)[0] << 16 | p.at(x, y)[1] << 8 | p.at(x, y)[2]);
    EXPECT_GT(shades.size(), 100u);
}

TEST(Plot, AMarkLandsWhereItsValuesSayAndMagnitudesRunDownwards) {
    Picture up = readPng(renderPlot(threePoints(false), PlotFile::png));
    Picture down = readPng(renderPlot(threePoints(true), PlotFile::png));
    auto [ux, uy] = redCentre(up);
    auto [dx, dy] = redCentre(down);
    ASSERT_GT(ux, 0);
    ASSERT_GT(dx, 0);
    // A quarter along: left of the middle, right of the left axis labels.
    EXPECT_GT(ux, 0.15 * up.width);
    EXPECT_LT(ux, 0.45 * up.width);
    EXPECT_NEAR(ux, dx, 1.0);
    // A quarter up when values rise upwards, a quarter down when they fall.
    EXPECT_GT(uy, 0.55 * up.height);
    EXPECT_LT(dy, 0.45 * down.height);
}

TEST(Plot, ResidualsGoInAPanelBelowAndBandsShadeTheirSpan) {
    Figure f;
    f.xLabel = "HJD - 2460000";
    f.main.yLabel = "flux";
    f.main.points.push_back({{0, 1, 2}, {1, 0.5, 1}, {0.02, 0.02, 0.02}, Colour::blue, 2.5, "points"});
    f.main.bands.push_back({0.9, 1.1, 1.0, Colour::green, "T0"});
    f.residuals = Panel{};
    f.residuals->yLabel = "O - C";
    f.residuals->zeroLine = 0;
    f.residuals->points.push_back({{1}, {0}, {}, Colour::red, 6, ""});
    Picture p = readPng(renderPlot(f, PlotFile::png));
    auto [rx, ry] = redCentre(p);
    EXPECT_GT(ry, 0.70 * p.height);
    EXPECT_NEAR(rx, redCentre(p, static_cast<int>(0.7 * p.height)).first, 0.5);
    // The band: a pale green column through the main panel at x = 1, the
    // middle of the data.
    int greenish = 0;
    for (int y = p.height / 10; y < p.height / 2; ++y) {
        const unsigned char* c = p.at(static_cast<int>(rx) + 3, y);
        if (c[1] > c[0] + 10 && c[1] > c[2]) ++greenish;
    }
    EXPECT_GT(greenish, p.height / 4);
}

// A second axis along the top: its tick's text sits above the frame,
// over the x it was given, which the main panel's marks share.
TEST(Plot, ATopAxisTickStandsOverItsX) {
    Figure f = threePoints(false);
    f.topAxis = TopAxis{"date", {0.25}, {"2020"}};
    Picture p = readPng(renderPlot(f, PlotFile::png));
    const double markX = redCentre(p).first;
    ASSERT_GT(markX, 0);
    // Title at the top, the axis' label below it, then the tick texts just
    // above the frame (its top edge 90 pixels down).
    double sx = 0;
    int n = 0;
    for (int y = 70; y < 87; ++y)
        for (int x = 0; x < p.width; ++x)
            if (p.at(x, y)[0] + p.at(x, y)[1] + p.at(x, y)[2] < 200) {
                sx += x;
                ++n;
            }
    ASSERT_GT(n, 20);
    EXPECT_NEAR(sx / n, markX, 3.0);
}

TEST(Plot, FilesAreWrittenWholeByTheirEnding) {
    test::TempDir dir;
    savePlot(threePoints(false), dir / "a.svg");
    savePlot(threePoints(false), dir / "b.PNG");
    std::ifstream svg(dir / "a.svg");
    std::string text((std::istreambuf_iterator<char>(svg)), {});
    EXPECT_EQ(text.rfind("<?xml", 0), 0u);
    EXPECT_NE(text.find("<svg"), std::string::npos);
    EXPECT_NE(text.find("</svg>"), std::string::npos);
    std::ifstream png(dir / "b.PNG", std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(png)), {});
    EXPECT_EQ(readPng(bytes).width, 960);
    EXPECT_THROW(savePlot(threePoints(false), dir / "c.pdf"), std::invalid_argument);
    EXPECT_FALSE(std::filesystem::exists(dir / "c.pdf"));
    EXPECT_FALSE(plotFileKind("plot.png.txt"));
}

TEST(Plot, TicksAreRoundStepsInsideTheRange) {
    struct Case {
        double lo, hi;
        int count;
        std::vector<double> ticks;
    };
    const Case cases[] = {
        {0, 1, 5, {0, 0.2, 0.4, 0.6, 0.8, 1.0}},
        {0.37, 0.52, 6, {0.38, 0.40, 0.42, 0.44, 0.46, 0.48, 0.50, 0.52}},
        {-3.3, 7.1, 4, {-2, 0, 2, 4, 6}},
        {1, 1, 5, {}},
    };
    for (const Case& c : cases) {
        std::vector<double> t = niceTicks(c.lo, c.hi, c.count);
        ASSERT_EQ(t.size(), c.ticks.size()) << c.lo << " " << c.hi;
        for (std::size_t i = 0; i < t.size(); ++i) EXPECT_NEAR(t[i], c.ticks[i], 1e-12);
    }
}

}  // namespace
}  // namespace nocta::plot
