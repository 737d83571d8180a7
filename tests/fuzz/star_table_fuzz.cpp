// Tables of stars: any text read as a table of stars gives stars within
// the catalogue's ranges or problems with their lines, never a crash; the
// stars it gives, written back as a table, read back whole; a catalogue
// file of either form ends in its stars or a FatalError naming the file.
#include <cmath>
#include <fstream>
#include <string>

#include "catalogue/catalogue.hpp"
#include "catalogue/star_table.hpp"
#include "fuzz_support.hpp"
#include "platform/errors.hpp"

using namespace nocta;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        const StarTable table = readStarTable(text, "stars.tsv");
        std::string back = starTableHeader();
        for (const CatalogueEntry& star : table.stars) {
            fuzz::require(star.rightAscension >= 0 && star.rightAscension < 24, "a right ascension in 0..24 h");
            fuzz::require(std::fabs(star.declinationDegrees) <= 90, "a declination in -90..90");
            fuzz::require(star.ephemeris.secondaryPhase > 0 && star.ephemeris.secondaryPhase < 1,
                          "a secondary phase in 0..1");
            fuzz::require(star.minimumHalfWidth >= 0 && star.minimumHalfWidth <= 0.5, "a half-width in 0..0.5");
            back += starTableRow(star);
        }
        for (const StarTableProblem& p : table.problems) fuzz::require(p.line > 0, "a problem has its line");
        const StarTable again = readStarTable(back, "back.tsv");
        fuzz::require(again.problems.empty() && again.stars.size() == table.stars.size(),
                      "the stars written back read back whole");
    } catch (const FatalError&) {
        // A quote left open, or no header: told as the file's.
    }
    static const fs::path dir = fuzz::scratch() / "star_table";
    fs::create_directories(dir);
    std::ofstream(dir / "catalogue.tsv", std::ios::binary | std::ios::trunc) << text;
    try {
        const Catalogue catalogue(dir / "catalogue.tsv", CatalogueForm::either);
        catalogue.uniqueStars();
    } catch (const FatalError& e) {
        fuzz::require(std::string(e.what()).find("catalogue.tsv") != std::string::npos, "the message names the file");
    }
    return 0;
}
