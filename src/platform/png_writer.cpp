/*
 * Turns the screen's palette indices into a PNG in memory, then writes it to disk through
 * AtomicOutput. encodePng prepares the palette and row pointers, and encodeInto drives libpng
 * through the function table of pngLibrary(), with appendBytes collecting the output in a vector.
 * Encoding is finished before the output is opened, so a libpng failure leaves an existing picture
 * as it was.
 */
#include "png_writer.hpp"

#include <csetjmp>
#include <stdexcept>

#include "chart_libraries.hpp"
#include "errors.hpp"
#include "record_file.hpp"
#include "screen.hpp"

namespace nocta {

namespace {

// png_get_io_ptr gives back the vector that encodeInto registered with png_set_write_fn.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
    auto* out = static_cast<std::vector<unsigned char>*>(pngLibrary().png_get_io_ptr(png));
    out->insert(out->end(), data, data + length);
}

// Passed explicitly because libpng replaces a null flush function with its default, which treats
// the io pointer as a FILE*.
void noFlush(png_structp) {}

// libpng reports failures by longjmp; kept in a frame without C++ objects.
bool encodeInto(const PngApi& lib, std::vector<unsigned char>& out, png_bytep* rows, const png_color* palette) {
    png_structp png = lib.png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    if (!png) return false;
    png_infop info = lib.png_create_info_struct(png);
    // png_jmpbuf(png), through the table.
    if (!info || setjmp(*lib.png_set_longjmp_fn(png, std::longjmp, sizeof(std::jmp_buf)))) {
        lib.png_destroy_write_struct(&png, &info);
        return false;
    }
    lib.png_set_write_fn(png, &out, appendBytes, noFlush);
    lib.png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 4, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE,
                     PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    lib.png_set_PLTE(png, info, palette, static_cast<int>(kVgaPalette.size()));
    lib.png_write_info(png, info);
    // One palette index per byte in memory, two per byte in the file.
    lib.png_set_packing(png);
    lib.png_write_image(png, rows);
    lib.png_write_end(png, info);
    lib.png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

std::vector<unsigned char> encodePng(const Screen& screen) {
    // Palette entries and row pointers into the screen's pixels.
    std::vector<png_color> palette;
    for (const Rgb& c : kVgaPalette) palette.push_back({c.r, c.g, c.b});
    std::vector<png_bytep> rows(kScreenHeight);
    auto* base = const_cast<png_bytep>(screen.pixels().data());
    for (int y = 0; y < kScreenHeight; ++y) rows[static_cast<std::size_t>(y)] = base + y * kScreenWidth;

    std::vector<unsigned char> out;
    if (!encodeInto(pngLibrary(), out, rows.data(), palette.data())) throw std::runtime_error("libpng could not encode the screen");
    return out;
}

void savePng(const Screen& screen, const std::filesystem::path& path) {
    std::vector<unsigned char> bytes = encodePng(screen);
    AtomicOutput file(path);
    file.write(bytes);
    file.commit();
}

}  // namespace nocta
