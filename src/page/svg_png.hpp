// An SVG picture drawn to a PNG file by librsvg (Debian's librsvg2-2),
// which is loaded only when a picture is drawn.
#pragma once

#include <filesystem>
#include <string_view>

namespace nocta {

// writeSvgAsPng: the picture at `scale` pixels a unit of its own size (its
// width and height attributes), antialiased, as an RGB PNG put in place
// whole.  A FatalError naming the file when it cannot be drawn or written,
// or naming the library when it cannot be loaded.
void writeSvgAsPng(std::string_view svg, const std::filesystem::path& path, double scale);

}  // namespace nocta
