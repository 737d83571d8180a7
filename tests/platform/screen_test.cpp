// The graphics screen: lines, clipping, text cells, the console mirror, and
// the palette of a saved picture read back with libpng.
#include <gtest/gtest.h>
#include <png.h>

#include <cmath>
#include <cstdlib>
#include <sstream>

#include "platform/bitmap_font.hpp"
#include "platform/page_display.hpp"
#include "platform/platform.hpp"
#include "platform/png_writer.hpp"
#include "platform/screen.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

// Goes over the whole picture, so a test can show not only that its pixels are set but that no
// others are. Colour 0 counts the background.
int countColour(const Screen& s, int colour) {
    int n = 0;
    for (auto p : s.pixels()) n += p == colour;
    return n;
}

Screen graphicsScreen() {
    Screen s;
    s.setVideoMode(kGraphicsMode);
    return s;
}

struct LineCase {
    int x0, y0, x1, y1;
};

TEST(ScreenLine, EndPointsAndOnePixelPerStepWithinHalfAPixel) {
    const LineCase cases[] = {
        {10, 10, 10, 10},   // a point
        {5, 20, 105, 20},   // horizontal
        {300, 9, 300, 400}, // vertical
        {0, 0, 10, 5},      // shallow, slope 1/2
        {100, 100, 97, 150},  // steep, leftwards
        {600, 400, 40, 65},   // long, up and left
        {20, 20, 60, 60},   // diagonal
    };
    for (const LineCase& c : cases) {
        Screen s = graphicsScreen();
        s.setColour(12);
        s.moveTo(c.x0, c.y0);
        s.lineTo(c.x1, c.y1);
        SCOPED_TRACE(testing::Message() << c.x0 << "," << c.y0 << " -> " << c.x1 << "," << c.y1);
        EXPECT_EQ(s.pixel(c.x0, c.y0), 12);
        EXPECT_EQ(s.pixel(c.x1, c.y1), 12);
        int dx = c.x1 - c.x0, dy = c.y1 - c.y0;
        // The line advances one pixel per step along its longer axis and has both end points:
        // (0,0) to (10,5) takes 10 steps and 11 pixels.
        int steps = std::max(std::abs(dx), std::abs(dy));
        EXPECT_EQ(countColour(s, 12), steps + 1);
        // Every pixel lies within half a pixel of the ideal line, measured
        // across the line's main axis.
        for (int y = 0; y < kScreenHeight; ++y)
            for (int x = 0; x < kScreenWidth; ++x) {
                if (s.pixel(x, y) != 12) continue;
                // dx can be 0 here only for the single point, where the guard avoids 0/0. In the
                // other branch |dy| is the larger, so it is never 0. The bound includes 0.5
                // because of exact halves: on the shallow line x = 5 gives 2.5, and either row
                // will do.
                if (std::abs(dx) >= std::abs(dy)) {
                    double ideal = c.y0 + (dx == 0 ? 0.0 : double(dy) * (x - c.x0) / dx);
                    EXPECT_LE(std::abs(y - ideal), 0.5) << x << "," << y;
                } else {
                    double ideal = c.x0 + double(dx) * (y - c.y0) / dy;
                    EXPECT_LE(std::abs(x - ideal), 0.5) << x << "," << y;
                }
            }
    }
}

TEST(ScreenLine, RectangleOutlineSharesItsCorners) {
    Screen s = graphicsScreen();
    s.setColour(3);
    // Both given corners belong to the frame, so its sides are 621 - 35 + 1 = 587 and 460 - 65 + 1
    // = 396 pixels long.
    outlineRectangle(s, 35, 65, 621, 460);
    // A closed frame: 2 * (587 + 396) - 4 corner pixels shared.
    EXPECT_EQ(countColour(s, 3), 2 * 587 + 2 * 396 - 4);
    EXPECT_EQ(s.pixel(621, 300), 3);
    EXPECT_EQ(s.pixel(300, 460), 3);
}

TEST(ScreenClipping, PointsOffTheScreenAreDropped) {
    Screen s = graphicsScreen();
    s.setColour(9);
    // The valid ranges are 0 to 639 and 0 to 479, so 640 and 480 are the first values outside.
    // Counting the whole picture afterwards also catches a point that wrapped round into another
    // row.
    for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {-5000, 99999}, {639, 480}})
        s.setPixel(x, y);
    EXPECT_EQ(countColour(s, 9), 0);
    s.setPixel(639, 479);
    s.setPixel(0, 0);
    EXPECT_EQ(countColour(s, 9), 2);

    // A line across the whole screen and beyond sets exactly its visible part.
    Screen t = graphicsScreen();
    t.setColour(10);
    t.moveTo(-200, 100);
    t.lineTo(900, 100);
    EXPECT_EQ(countColour(t, 10), kScreenWidth);
    t.moveTo(-1000, -1000);
    // Its rows cross the screen but x never gets past -10, so the count stays at the 640 pixels of
    // the line before.
    t.lineTo(-10, 2000);  // wholly off the screen
    EXPECT_EQ(countColour(t, 10), kScreenWidth);
}

TEST(ScreenClipping, AClipRectangleKeepsTheLinesPixelsInsideIt) {
    // A steep line through a rectangle: inside it, exactly the pixels of the
    // unclipped line, the edges included; outside, none.
    Screen whole = graphicsScreen(), clipped = graphicsScreen();
    // Both screens get the same calls; the clip rectangle is the only difference, and it has to be
    // set before anything is drawn.
    for (Screen* s : {&whole, &clipped}) {
        s->setColour(12);
        if (s == &clipped) s->setClip(40, 40, 600, 455);
        s->moveTo(100, -300);
        // The line moves 3 pixels sideways over 600 rows, so the rows where it steps depend on its
        // true start at y = -300. Restarting it from a rounded point on the clip edge could shift
        // those steps and fail the comparison.
        s->lineTo(103, 300);
        // One pixel left of the rectangle, then its corner: single points are clipped like lines,
        // and the edge counts as inside.
        s->setPixel(39, 100);
        s->setPixel(40, 40);
    }
    for (int y = 0; y < kScreenHeight; ++y)
        for (int x = 0; x < kScreenWidth; ++x) {
            const bool inside = x >= 40 && x <= 600 && y >= 40 && y <= 455;
            ASSERT_EQ(clipped.pixel(x, y), inside ? whole.pixel(x, y) : 0) << x << "," << y;
        }
    EXPECT_EQ(clipped.pixel(40, 40), 12);
    // Keeps the comparison from passing on two empty pictures. The line has one pixel in each row
    // from 40 to 455, which is 416, and the corner makes 417.
    EXPECT_GT(countColour(clipped, 12), 200);
    // Lifted, and by a new graphics mode.
    clipped.clearClip();
    clipped.setPixel(0, 0);
    EXPECT_EQ(clipped.pixel(0, 0), 12);
    clipped.setClip(10, 10, 20, 20);
    // Setting the mode drops the clip, or (0, 0) would stay unset, and also resets the colour, or
    // the pixel would come out as 12.
    clipped.setVideoMode(kGraphicsMode);
    clipped.setPixel(0, 0);
    EXPECT_EQ(clipped.pixel(0, 0), kDefaultColour);
}

TEST(ScreenMode, GraphicsModeClearsAndResetsColours) {
    Screen s = graphicsScreen();
    s.setColour(4);
    s.setTextColour(10);
    s.setPixel(5, 5);
    s.setVideoMode(kPreviousMode);
    EXPECT_FALSE(s.inGraphicsMode());
    s.setVideoMode(kGraphicsMode);
    EXPECT_TRUE(s.inGraphicsMode());
    EXPECT_EQ(countColour(s, 0), kScreenWidth * kScreenHeight);
    EXPECT_EQ(s.colour(), 15);
    EXPECT_THROW(s.setVideoMode(12), std::invalid_argument);
}

// The pixels of the cell at (row, column) hold exactly the glyph in colour.
void expectCell(const Screen& s, int row, int column, char32_t cp, int colour) {
    const BitmapFont::Glyph& g = screenFont().glyph(cp);
    // Rows and columns count from 1 and a cell is 8 by 16 pixels: row 30, column 6 starts at x =
    // 40, y = 464.
    int x0 = (column - 1) * 8, y0 = (row - 1) * 16;
    for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 8; ++c) {
            // Each byte is one row of the glyph, with its highest bit as the leftmost pixel.
            bool on = g[static_cast<std::size_t>(r)] & (0x80 >> c);
            EXPECT_EQ(s.pixel(x0 + c, y0 + r), on ? colour : 0) << "row " << row << " col " << column;
        }
}

TEST(ScreenText, CharactersFillTheirCellsFromTheTextPosition) {
    Screen s = graphicsScreen();
    s.setTextPosition(30, 6);
    s.outText("XI");
    expectCell(s, 30, 6, U'X', 15);
    expectCell(s, 30, 7, U'I', 15);
    // Nothing outside those two cells.
    int lit = 0;
    for (char32_t cp : {U'X', U'I'})
        for (auto row : screenFont().glyph(cp)) lit += __builtin_popcount(row);
    // expectCell has already accounted for the lit pixels of both cells, so a higher count would
    // mean something drawn elsewhere.
    EXPECT_EQ(countColour(s, 15), lit);
    // A font of empty glyphs would pass the checks above; this stops it.
    EXPECT_GT(lit, 0);

    // Column 0 stands for column 1; the text colour applies; a degree sign is
    // one cell of its own glyph.
    Screen t = graphicsScreen();
    t.setTextPosition(2, 0);
    t.setTextColour(10);
    // The degree sign is given as its two UTF-8 bytes. They must be decoded to one character,
    // which leaves the position at column 3, not 4.
    t.outText("9\xC2\xB0");
    expectCell(t, 2, 1, U'9', 10);
    expectCell(t, 2, 2, U'\u00B0', 10);
    // expectCell compares the screen with the same font, so it would not notice a degree sign that
    // merely looks like a question mark.
    EXPECT_NE(screenFont().glyph(U'\u00B0'), screenFont().glyph(U'?'));
    EXPECT_EQ(t.textColumn(), 3);
}

TEST(ScreenText, TextRunsOnToTheNextRowAndConsoleLinesEndTheRow) {
    Screen s = graphicsScreen();
    // Column 80 is the last, as 640 / 8 = 80, so the second letter has to wrap to row 6, column 1.
    s.setTextPosition(5, 80);
    s.outText("AB");
    expectCell(s, 5, 80, U'A', 15);
    expectCell(s, 6, 1, U'B', 15);
    // The line starts where the text stopped, at row 6, column 2, and then moves on to the start
    // of row 7.
    s.consoleLine("C");
    expectCell(s, 6, 2, U'C', 15);
    EXPECT_EQ(s.textRow(), 7);
    EXPECT_EQ(s.textColumn(), 1);
}

TEST(ScreenText, FontGlyphsHaveTheirShapes) {
    // A blank has no pixels; 'H' has its two uprights in several rows.
    for (auto row : screenFont().glyph(U' ')) EXPECT_EQ(row, 0);
    int rowsWithUprights = 0;
    // Adds 1 for each row with at least two lit pixels.
    for (auto row : screenFont().glyph(U'H')) rowsWithUprights += __builtin_popcount(row) >= 2;
    EXPECT_GE(rowsWithUprights, 6);
}

TEST(ScreenMirror, ConsoleLinesShowInTheirRowsWhileInGraphicsMode) {
    std::istringstream in("\n");
    std::ostringstream out;
    Console con(in, out);
    Screen s;
    {
        // Holds graphics mode for the block: console lines are mirrored on the screen until its
        // destructor goes back to text mode. The screen and console must outlive it.
        GraphicsMode mode(s, con);
        con.write(" AB");  // the carriage control is not shown
        s.setTextColour(10);
        con.write(" J");
        expectCell(s, 1, 1, U'A', 15);
        expectCell(s, 1, 2, U'B', 15);
        expectCell(s, 2, 1, U'J', 10);
    }
    EXPECT_FALSE(s.inGraphicsMode());
    con.write(" Z");  // back in text mode: the screen is left alone
    // The picture remains after the mode ends: its pixels are still only 15, 10 or 0, and row 3,
    // where Z would have gone, is blank.
    EXPECT_EQ(countColour(s, 15) + countColour(s, 10) + countColour(s, 0), kScreenWidth * kScreenHeight);
    expectCell(s, 3, 1, U' ', 15);
    EXPECT_EQ(out.str(), "AB\nJ\nZ\n");
}

// The 16 colours, read back from the PNG with libpng as RGB.
TEST(ScreenPicture, PngHoldsThe16VgaColoursAsAPalette) {
    const unsigned expected[16] = {0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
                                   0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF};
    Screen s = graphicsScreen();
    for (int c = 0; c < 16; ++c) {
        s.setColour(c);
        // One pixel per colour at x = 1, 4, ... 46, with background between them, so a shift by
        // one pixel would show.
        s.setPixel(3 * c + 1, 7);
    }
    s.setColour(13);
    s.setPixel(639, 479);

    test::TempDir dir;
    savePng(s, dir / "page.png");
    std::string bytes = test::slurp(dir / "page.png");

    png_image image{};
    // libpng wants the version set before the read begins. Beginning fills in the size and the
    // file's own format, so the palette checks must come before format is overwritten. Asking for
    // RGB then makes libpng look the colours up, and the buffer size has to be worked out after
    // that change.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, bytes.data(), bytes.size()));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 480u);
    EXPECT_TRUE(image.format & PNG_FORMAT_FLAG_COLORMAP);
    EXPECT_EQ(image.colormap_entries, 16u);
    image.format = PNG_FORMAT_RGB;
    std::vector<unsigned char> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    auto at = [&](int x, int y) {
        std::size_t i = 3 * (static_cast<std::size_t>(y) * 640 + static_cast<std::size_t>(x));
        // Packs the three bytes as 0xRRGGBB, the form of the expected table.
        return unsigned(rgb[i]) << 16 | unsigned(rgb[i + 1]) << 8 | rgb[i + 2];
    };
    for (int c = 0; c < 16; ++c) EXPECT_EQ(at(3 * c + 1, 7), expected[c]) << "colour " << c;
    EXPECT_EQ(at(639, 479), 0xFF55FFu);
    EXPECT_EQ(at(2, 7), 0u);
}

TEST(PageDisplayFiles, ChartsDirectoryGetsThePageAndThePauseReadsOneLine) {
    test::TempDir dir;
    std::istringstream in("anything typed\nnext answer\n");
    std::ostringstream out;
    Console con(in, out);
    // Nothing has made the charts directory yet, so present has to create it before saving.
    Platform platform{con, DataDir(dir.path()), dir / "charts"};
    Screen s = graphicsScreen();
    PageDisplay display(platform, PageDisplay::Window::never);
    display.present(s, "night-2026-12-20-1");
    ASSERT_TRUE(display.lastSaved());
    EXPECT_EQ(*display.lastSaved(), dir / "charts" / "night-2026-12-20-1.png");
    EXPECT_TRUE(std::filesystem::exists(dir / "charts" / "night-2026-12-20-1.png"));
    // The pause took exactly one line; a second one would have swallowed the answer to the next
    // question.
    EXPECT_EQ(*con.nextLine(), "next answer");
    EXPECT_EQ(out.str(), "");
}

TEST(PageDisplayFiles, WithoutWindowOrChartsDirectoryThePageGoesToTheWorkingDirectory) {
    test::TempDir dir;
    auto cwd = std::filesystem::current_path();
    // The working directory belongs to the whole process, so the old one is put back below while
    // dir still exists.
    std::filesystem::current_path(dir.path());
    // One line for the pause in present; without it the input would already be at its end.
    std::istringstream in("\n");
    std::ostringstream out;
    Console con(in, out);
    Platform platform{con, DataDir(dir.path()), std::nullopt};
    Screen s = graphicsScreen();
    PageDisplay display(platform, PageDisplay::Window::never);
    display.present(s, "year-2026-1");
    bool saved = std::filesystem::exists(dir / "year-2026-1.png");
    std::filesystem::current_path(cwd);
    EXPECT_TRUE(saved);
}

}  // namespace
}  // namespace nocta
