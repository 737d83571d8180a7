// The 8 x 16 bitmap font of the graphics screen's text cells.
//
// The glyphs come from a console font of the system's font package (a PSF
// file, gzip-compressed as the package ships it), read once at run time.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace nocta {

inline constexpr int kGlyphWidth = 8;
inline constexpr int kGlyphHeight = 16;

class BitmapFont {
public:
    // One row per scan line, the leftmost pixel in the high bit.
    using Glyph = std::array<std::uint8_t, kGlyphHeight>;

    // Reads a PSF version 1 or 2 font of 8 x 16 glyphs (plain or gzip).
    // Throws FatalError naming the file when it is missing or not such a font.
    static BitmapFont load(const std::filesystem::path& path);

    // The glyph of a Unicode code point; a code point the font lacks gives
    // the glyph of '?'.
    const Glyph& glyph(char32_t codePoint) const;

private:
    std::vector<Glyph> glyphs_;
    std::unordered_map<char32_t, std::size_t> index_;
    std::size_t fallback_ = 0;
};

// The code point of the UTF-8 sequence at text[i]; i moves past it.  A
// broken sequence gives what its bytes hold so far.
char32_t nextCodePoint(std::string_view text, std::size_t& i);

// The font of the graphics screen: the file chosen when the program was
// built, loaded on first use.
const BitmapFont& screenFont();
std::filesystem::path screenFontPath();

}  // namespace nocta
