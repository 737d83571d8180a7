/*
 * Pixels, lines and text all end in plot, which tests the clip rectangle and stores a palette
 * index in one row-major array, so the callers may pass points off the screen. Lines start from a
 * pen that moveTo and lineTo carry along; text starts from a separate row and column that drawCell
 * moves on cell by cell. Drawing works in either mode, since the mode flag is only recorded here.
 */
#include "screen.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "bitmap_font.hpp"

namespace nocta {

Screen::Screen() : pixels_(static_cast<std::size_t>(kScreenWidth * kScreenHeight), 0) {}

void Screen::setVideoMode(int mode) {
    if (mode == kGraphicsMode) {
        // A new mode starts from a black screen and the default state.
        std::fill(pixels_.begin(), pixels_.end(), std::uint8_t{0});
        graphics_ = true;
        colour_ = textColour_ = kDefaultColour;
        penX_ = penY_ = 0;
        row_ = column_ = 1;
        clearClip();
    } else if (mode == kPreviousMode) {
        graphics_ = false;
    } else {
        throw std::invalid_argument("video mode " + std::to_string(mode) + " is not offered");
    }
}

void Screen::setColour(int index) { colour_ = index & 15; }

void Screen::setTextColour(int index) { textColour_ = index & 15; }

// The corners may come in any order, and the result is cut to the screen, which plot relies on to
// index pixels_. A rectangle wholly outside leaves an empty range: x from -20 to -5 becomes 0 to
// -5, and nothing is drawn.
void Screen::setClip(int x0, int y0, int x1, int y1) {
    clipX0_ = std::max(0, std::min(x0, x1));
    clipY0_ = std::max(0, std::min(y0, y1));
    clipX1_ = std::min(kScreenWidth - 1, std::max(x0, x1));
    clipY1_ = std::min(kScreenHeight - 1, std::max(y0, y1));
}

void Screen::clearClip() { setClip(0, 0, kScreenWidth - 1, kScreenHeight - 1); }

void Screen::plot(int x, int y, int index) {
    if (x < clipX0_ || y < clipY0_ || x > clipX1_ || y > clipY1_) return;
    pixels_[static_cast<std::size_t>(y * kScreenWidth + x)] = static_cast<std::uint8_t>(index);
}

void Screen::setPixel(int x, int y) { plot(x, y, colour_); }

void Screen::moveTo(int x, int y) {
    penX_ = x;
    penY_ = y;
}

void Screen::lineTo(int x, int y) {
    // Bresenham over the longer axis; every step sets one pixel, the two end
    // points included.
    int dx = std::abs(x - penX_), dy = -std::abs(y - penY_);
    int sx = penX_ < x ? 1 : -1, sy = penY_ < y ? 1 : -1;
    // err weighs the two axes against each other, and one turn may step both. From (0, 0) to (4,
    // 2) it starts at 4 - 2 = 2 and the pixels are (0, 0), (1, 1), (2, 1), (3, 2), (4, 2).
    int err = dx + dy;
    int px = penX_, py = penY_;
    while (true) {
        plot(px, py, colour_);
        if (px == x && py == y) break;
        int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            px += sx;
        }
        if (e2 <= dx) {
            err += dx;
            py += sy;
        }
    }
    moveTo(x, y);
}

void Screen::setTextPosition(int row, int column) {
    row_ = row;
    column_ = column < 1 ? 1 : column;
}

// The wrap waits for the next character: 80 characters from column 1 leave column_ at 81, so a
// consoleLine of that length advances one row, not two. Rows past 30 are cut off by plot; nothing
// scrolls.
void Screen::drawCell(char32_t codePoint) {
    // Past the last column the text goes on in the next row.
    if (column_ > kTextColumns) {
        column_ = 1;
        ++row_;
    }
    const BitmapFont::Glyph& g = screenFont().glyph(codePoint);
    int x0 = (column_ - 1) * kCellWidth, y0 = (row_ - 1) * kCellHeight;
    for (int r = 0; r < kCellHeight; ++r)
        for (int c = 0; c < kCellWidth; ++c)
            if (g[static_cast<std::size_t>(r)] & (0x80 >> c)) plot(x0 + c, y0 + r, textColour_);
    ++column_;
}

void Screen::outText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) drawCell(nextCodePoint(text, i));
}

void Screen::consoleLine(std::string_view text) {
    outText(text);
    ++row_;
    column_ = 1;
}

void outlineRectangle(Screen& screen, int x0, int y0, int x1, int y1) {
    screen.moveTo(x0, y0);
    screen.lineTo(x1, y0);
    screen.lineTo(x1, y1);
    screen.lineTo(x0, y1);
    screen.lineTo(x0, y0);
}

}  // namespace nocta
