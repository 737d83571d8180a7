/*
 * Reads a PSF console font, plain or gzipped, into 8 x 16 glyph bitmaps and an index from code
 * point to glyph. Loading checks the header and size first, then copies the bitmaps, then walks
 * the Unicode table behind them. Lookups go through the index and fall back to one fixed glyph, so
 * drawing code needs no missing-character case. The UTF-8 decoder serves the PSF2 table as well as
 * callers' text.
 */
#include "bitmap_font.hpp"

#include <cstring>
#include <memory>
#include <string>

#include "chart_libraries.hpp"
#include "errors.hpp"

#ifndef NOCTA_SCREEN_FONT
#define NOCTA_SCREEN_FONT "/usr/share/consolefonts/Lat15-VGA16.psf.gz"
#endif

namespace nocta {

namespace {

// The whole file, inflated when it is gzip-compressed (gzread passes plain
// files through unchanged).
std::vector<std::uint8_t> readWhole(const std::filesystem::path& path) {
    const ZlibApi& z = zlibLibrary();
    std::unique_ptr<gzFile_s, int (*)(gzFile)> in(z.gzopen(path.c_str(), "rb"), z.gzclose);
    if (!in) throw dataError(path, 0, "cannot open the screen font (it comes with the Debian package console-setup-linux)");
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[16384];
    int n;
    while ((n = z.gzread(in.get(), chunk, sizeof chunk)) > 0) bytes.insert(bytes.end(), chunk, chunk + n);
    // gzread gives 0 at the end of the data and a negative value on error, so a damaged file is
    // not taken for a short one.
    if (n < 0) throw dataError(path, 0, "the screen font cannot be read");
    return bytes;
}

// Assembles the value byte by byte, so neither the host's byte order nor the alignment of p
// matters.
std::uint32_t le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}

}  // namespace

BitmapFont BitmapFont::load(const std::filesystem::path& path) {
    std::vector<std::uint8_t> b = readWhole(path);
    BitmapFont font;
    auto bad = [&](const char* what) { return dataError(path, 0, what); };

    std::size_t count = 0, glyphBytes = 0, offset = 0;
    bool hasTable = false, psf2 = false;
    // Header: PSF1 (magic 36 04) or PSF2 (magic 72 b5 4a 86).
    if (b.size() >= 4 && b[0] == 0x36 && b[1] == 0x04) {
        count = (b[2] & 0x01) ? 512 : 256;
        hasTable = (b[2] & 0x06) != 0;
        glyphBytes = b[3];
        offset = 4;
        if (glyphBytes != kGlyphHeight) throw bad("the screen font is not an 8 x 16 font");
    } else if (b.size() >= 32 && le32(b.data()) == 0x864ab572u) {
        psf2 = true;
        offset = le32(&b[8]);
        hasTable = (le32(&b[12]) & 1) != 0;
        count = le32(&b[16]);
        glyphBytes = le32(&b[20]);
        // At 8 pixels wide a row is one byte, so bytes per glyph must equal the height.
        if (le32(&b[24]) != kGlyphHeight || le32(&b[28]) != kGlyphWidth || glyphBytes != kGlyphHeight)
            throw bad("the screen font is not an 8 x 16 font");
    } else {
        throw bad("the screen font is not a PSF font");
    }
    // Rejecting a count of 0 also guarantees that glyph 0, the last-resort fallback, exists.
    if (count == 0 || b.size() < offset + count * glyphBytes) throw bad("the screen font is truncated");

    // Glyph bitmaps.
    font.glyphs_.resize(count);
    for (std::size_t g = 0; g < count; ++g) std::memcpy(font.glyphs_[g].data(), &b[offset + g * glyphBytes], kGlyphHeight);

    // Unicode table: per glyph its code points, then a terminator; sequences
    // (combining forms) after a separator are skipped.
    const std::uint8_t* p = b.data() + offset + count * glyphBytes;
    const std::uint8_t* end = b.data() + b.size();
    // A table that ends early is accepted: the remaining glyphs just get no code points.
    for (std::size_t g = 0; hasTable && g < count && p < end; ++g) {
        bool inSequence = false;
        while (p < end) {
            char32_t cp;
            if (psf2) {
                // 0xFF and 0xFE never occur in UTF-8, so they can be tested before decoding.
                if (*p == 0xFF) { ++p; break; }
                if (*p == 0xFE) { ++p; inSequence = true; continue; }
                std::string_view rest(reinterpret_cast<const char*>(p), static_cast<std::size_t>(end - p));
                std::size_t used = 0;
                cp = nextCodePoint(rest, used);
                p += used;
            } else {
                // A lone last byte cannot form a 16-bit entry and ends the walk.
                if (p + 2 > end) { p = end; break; }
                cp = char32_t(p[0] | p[1] << 8);
                p += 2;
                if (cp == 0xFFFF) break;
                if (cp == 0xFFFE) { inSequence = true; continue; }
            }
            // emplace keeps the first glyph when a code point is listed twice.
            if (!inSequence) font.index_.emplace(cp, g);
        }
    }
    // Without a table the glyphs stand at their code points.
    if (!hasTable)
        for (std::size_t g = 0; g < count; ++g) font.index_.emplace(char32_t(g), g);

    auto q = font.index_.find(U'?');
    font.fallback_ = q == font.index_.end() ? 0 : q->second;
    return font;
}

const BitmapFont::Glyph& BitmapFont::glyph(char32_t codePoint) const {
    auto it = index_.find(codePoint);
    return glyphs_[it == index_.end() ? fallback_ : it->second];
}

// Needs i < text.size() and leaves i behind the bytes used, always at least one, so loops advance
// even on malformed text. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9. A stray continuation byte
// comes back as its own value, and a cut-off sequence yields the bits read so far.
char32_t nextCodePoint(std::string_view text, std::size_t& i) {
    unsigned char c = static_cast<unsigned char>(text[i++]);
    int more = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = more == 0 ? c : c & (0x3F >> more);
    for (; more > 0 && i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80; --more)
        cp = cp << 6 | (static_cast<unsigned char>(text[i++]) & 0x3F);
    return cp;
}

std::filesystem::path screenFontPath() { return NOCTA_SCREEN_FONT; }

// Loaded on the first call and kept until the program exits; if loading throws, the next call
// tries again.
const BitmapFont& screenFont() {
    static const BitmapFont font = BitmapFont::load(screenFontPath());
    return font;
}

}  // namespace nocta
