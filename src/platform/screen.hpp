// The graphics screen of the charts: 640 x 480 pixels of 16 palette colours
// with 8 x 16 text cells, held in memory.
//
// It offers the primitives the charts are written in: video mode, colour,
// pixel, move to / line to, text position, text and text colour.  A page
// drawn here is then shown in a window or saved as a picture (page_display).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace nocta {

inline constexpr int kScreenWidth = 640;
inline constexpr int kScreenHeight = 480;
inline constexpr int kTextRows = 30;
inline constexpr int kTextColumns = 80;
inline constexpr int kCellWidth = 8;
inline constexpr int kCellHeight = 16;

inline constexpr int kGraphicsMode = 18;  // 640 x 480, 16 colours
inline constexpr int kPreviousMode = -1;  // back to the mode before

struct Rgb {
    std::uint8_t r, g, b;
};
// The standard 16-colour VGA palette, by palette index.
inline constexpr std::array<Rgb, 16> kVgaPalette{{
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
}};

// The colour of pixels, lines and text right after the mode is set.
inline constexpr int kDefaultColour = 15;

class Screen {
public:
    Screen();

    // 18 clears the screen to black and starts the graphics mode (colours,
    // pen and text position back to their defaults); -1 returns to the text
    // mode that was in effect before.  Other modes are not offered.
    void setVideoMode(int mode);
    bool inGraphicsMode() const { return graphics_; }

    // Palette index (taken modulo 16) of the following pixels and lines.
    void setColour(int index);
    int colour() const { return colour_; }

    // One pixel in the current colour; points off the screen are clipped.
    void setPixel(int x, int y);
    void moveTo(int x, int y);
    // A straight line from the pen to (x, y), both end points drawn; the pen
    // then stands at (x, y).
    void lineTo(int x, int y);
    // Pixels, lines and text outside the rectangle with corners (x0, y0) and
    // (x1, y1), both included, are not drawn until clearClip or the next
    // setVideoMode.
    void setClip(int x0, int y0, int x1, int y1);
    void clearClip();

    // Text cells are (row, column) counted from 1; a column of 0 stands for
    // column 1.  Text runs on to the next row past column 80.
    void setTextPosition(int row, int column);
    void setTextColour(int index);
    // UTF-8 text from the text position on; each character is one cell whose
    // set font pixels take the text colour (the cell's other pixels stay).
    void outText(std::string_view text);
    // A console line shown on the screen: the text, then the next row.
    void consoleLine(std::string_view text);

    int textRow() const { return row_; }
    int textColumn() const { return column_; }

    std::uint8_t pixel(int x, int y) const { return pixels_[static_cast<std::size_t>(y * kScreenWidth + x)]; }
    // Row-major palette indexes, kScreenWidth per row.
    std::span<const std::uint8_t> pixels() const { return pixels_; }

private:
    void plot(int x, int y, int index);
    void drawCell(char32_t codePoint);

    std::vector<std::uint8_t> pixels_;
    bool graphics_ = false;
    int colour_ = kDefaultColour;
    int textColour_ = kDefaultColour;
    int penX_ = 0, penY_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = kScreenWidth - 1, clipY1_ = kScreenHeight - 1;
    int row_ = 1, column_ = 1;
};

// The outline of the rectangle with corners (x0, y0) and (x1, y1), drawn
// with move to / line to from (x0, y0) round and back; the pen ends there.
void outlineRectangle(Screen& screen, int x0, int y0, int x1, int y1);

}  // namespace nocta
