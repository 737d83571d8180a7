// sites.toml of any bytes: its sites are read, each with its values in their
// ranges, or the reading stops with a FatalError that names the file.
#include <cmath>
#include <string>

#include "cli/sites_file.hpp"
#include "fuzz_support.hpp"
#include "platform/errors.hpp"

using namespace nocta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const cli::SitesFile file = cli::parseSitesFile(text, "sites.toml");
        for (const cli::NamedSite& s : file.sites)
            fuzz::require(std::fabs(s.latitude) <= 90 && std::fabs(s.longitudeEast) <= 180 &&
                              std::fabs(s.minAltitude) <= 90 && !s.name.empty() && s.line > 0,
                          "every site holds a name and its values in their ranges");
    } catch (const FatalError& e) {
        fuzz::require(std::string(e.what()).rfind("sites.toml", 0) == 0, "the message names the file");
    }
    return 0;
}
