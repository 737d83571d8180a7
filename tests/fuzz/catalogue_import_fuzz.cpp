// A table of stars of any bytes: every row becomes a catalogue line that
// every reading takes, or is refused with its line and why; a table that
// cannot be read ends in a FatalError naming the file.
#include <algorithm>
#include <string>

#include "cli/catalogue_import.hpp"
#include "fuzz_support.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/errors.hpp"

using namespace nocta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        const cli::CatalogueImport imported = cli::importCatalogue(text, "stars.csv");
        fuzz::require(imported.lines.size() + imported.refused.size() == static_cast<std::size_t>(imported.rows),
                      "every row is written or refused");
        for (const std::string& line : imported.lines) {
            fuzz::require(line.size() <= 55 && line[0] == ' ', "a line keeps to the catalogue's columns");
            fuzz::require(std::all_of(line.begin(), line.end(), [](char c) { return c >= 0x20 && c < 0x7f; }),
                          "a line is printable ASCII");
            fuzz::require(checkCatalogueLine(line).empty(), "every reading takes the line");
        }
        for (const cli::RefusedRow& r : imported.refused)
            fuzz::require(r.line > 0 && !r.why.empty(), "a refusal names its line and why");
    } catch (const FatalError& e) {
        fuzz::require(std::string(e.what()).rfind("stars.csv", 0) == 0, "the message names the file");
    }
    return 0;
}
