// Chart pages read back from their PNG files with libpng, as palette
// indexes of the 16 VGA colours.
#pragma once

#include <png.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

#include "support/transcript.hpp"

namespace nocta::test {

struct PagePixels {
    int width = 0, height = 0;
    std::vector<std::uint8_t> colour;  // row-major palette indexes, 0..15; 255 for a colour outside them

    int at(int x, int y) const { return colour[static_cast<std::size_t>(y * width + x)]; }
};

// The page of a PNG file, its pixels mapped back onto the VGA palette;
// nothing when libpng cannot read it.
inline std::optional<PagePixels> readPage(const std::filesystem::path& file) {
    static constexpr std::array<std::array<std::uint8_t, 3>, 16> kVga{{
        {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
        {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
        {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
        {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
    }};
    const std::string bytes = slurp(file);
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) return std::nullopt;
    image.format = PNG_FORMAT_RGB;
    std::vector<std::uint8_t> rgb(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return std::nullopt;
    PagePixels page{static_cast<int>(image.width), static_cast<int>(image.height), {}};
    page.colour.resize(rgb.size() / 3, 255);
    for (std::size_t i = 0; i < page.colour.size(); ++i)
        for (std::size_t c = 0; c < kVga.size(); ++c)
            if (rgb[3 * i] == kVga[c][0] && rgb[3 * i + 1] == kVga[c][1] && rgb[3 * i + 2] == kVga[c][2])
                page.colour[i] = static_cast<std::uint8_t>(c);
    return page;
}

}  // namespace nocta::test
