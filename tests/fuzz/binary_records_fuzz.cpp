// The binary readers: a year file's day record, a record of the state table
// out.dat and a PSF console font.  Whatever the bytes, a reader gives values
// or a FatalError naming its file, never a crash; a day record decodes to the
// doubles its bytes hold, and encoding those gives the bytes back.
#include <cmath>
#include <cstring>
#include <fstream>
#include <string>

#include "ephemeris/day_ephemeris.hpp"
#include "ephemeris/day_record.hpp"
#include "fuzz_support.hpp"
#include "platform/bitmap_font.hpp"
#include "platform/data_dir.hpp"
#include "platform/errors.hpp"

using namespace nocta;
namespace fs = std::filesystem;

namespace {

void dayRecord(std::string_view bytes) {
    std::array<unsigned char, kDayRecordBytes> in{};
    std::memcpy(in.data(), bytes.data(), std::min(bytes.size(), kDayRecordDataBytes));
    const DayRecord record = decodeDayRecord(in.data());
    // What is wrong with it, if anything, is told in words.
    if (const std::optional<std::string> why = implausibleDayRecord(record))
        fuzz::require(!why->empty(), "an implausible record is told why");
    std::array<unsigned char, kDayRecordBytes> out{};
    encodeDayRecord(record, out.data());
    fuzz::require(std::memcmp(in.data(), out.data(), kDayRecordDataBytes) == 0,
                  "a record's doubles encode to the bytes they were decoded from");
    for (std::size_t i = kDayRecordDataBytes; i < kDayRecordBytes; ++i)
        fuzz::require(out[i] == 0, "the bytes after the doubles are zero");
}

void stateRecord(std::string_view bytes, int record) {
    static const fs::path data = fuzz::copyOfBundledData("state_table");
    std::ofstream(data / "out.dat", std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                              static_cast<std::streamsize>(bytes.size()));
    try {
        EphemerisFiles files{DataDir(data)};
        const EphemerisState state = files.readStateRecord(record, 50000.5);
        for (double v : state.flat()) fuzz::require(std::isfinite(v), "a state read is finite");
    } catch (const FatalError& e) {
        fuzz::require(std::string(e.what()).find("out.dat") != std::string::npos, "the message names out.dat");
    }
}

void font(std::string_view bytes) {
    static const fs::path dir = fuzz::scratch() / "font";
    fs::create_directories(dir);
    const fs::path path = dir / "font.psf";
    std::ofstream(path, std::ios::binary | std::ios::trunc).write(bytes.data(),
                                                                  static_cast<std::streamsize>(bytes.size()));
    try {
        const BitmapFont f = BitmapFont::load(path);
        // Every code point has a glyph, the font's own or its '?'.
        for (char32_t c : {U'A', U'\u00B0', U'\U0010FFFF', U'\0'}) f.glyph(c);
    } catch (const FatalError& e) {
        fuzz::require(std::string(e.what()).find("font.psf") != std::string::npos, "the message names the font");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    switch (data[0] % 3) {
        case 0: dayRecord(rest); break;
        case 1: stateRecord(rest, 1 + (data[0] >> 2) % 4); break;
        default: font(rest); break;
    }
    return 0;
}
