// Pictures of the graphics screen as PNG files.
#pragma once

#include <filesystem>
#include <vector>

namespace nocta {

class Screen;

// The screen as a 4-bit palette PNG with the 16 VGA colours.
std::vector<unsigned char> encodePng(const Screen& screen);

// Writes encodePng(screen) to path, whole or not at all (an existing file of
// that name is replaced).  Throws FatalError naming the file on failure.
void savePng(const Screen& screen, const std::filesystem::path& path);

}  // namespace nocta
