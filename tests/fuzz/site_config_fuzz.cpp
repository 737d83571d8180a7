// Start-up on an arbitrary conf.dat or logo.txt: the site is read, or the
// program stops with a FatalError that names the file at fault.
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz_support.hpp"
#include "platform/errors.hpp"
#include "menu/startup.hpp"

using namespace nocta;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path dir = fuzz::copyOfBundledData("site");
    static const std::string bundledConf = [] {
        std::ifstream in(dir / "conf.dat", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    static const std::string bundledLogo = [] {
        std::ifstream in(dir / "logo.txt", std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }();
    if (size < 1) return 0;
    // The first byte chooses the file that gets the rest; the other stays as bundled.
    bool conf = (data[0] & 1) == 0;
    std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    std::ofstream(dir / "conf.dat", std::ios::binary | std::ios::trunc) << (conf ? text : bundledConf);
    std::ofstream(dir / "logo.txt", std::ios::binary | std::ios::trunc) << (conf ? bundledLogo : text);

    std::istringstream in;
    fuzz::NullStream out;
    Console console(in, out);
    Platform platform{console, DataDir(dir), std::nullopt};
    try {
        Site site = startUp(platform);
        fuzz::require(std::isfinite(site.latitudeRadians) && std::isfinite(site.longitudeWestDegrees) &&
                          std::isfinite(site.nightSpanHours) && std::isfinite(site.minAltitudeRadians),
                      "the site holds finite numbers");
    } catch (const FatalError& e) {
        std::string what = e.what();
        fuzz::require(what.find(conf ? "conf.dat" : "logo.txt") != std::string::npos, "the message names the file at fault");
    }
    return 0;
}
