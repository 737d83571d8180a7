/*
 * Finds catalogue stars by the names typed on the command line. starNamed looks up one name and
 * throws a UsageError when there is no such star. requestedStars loads a catalogue, reports its
 * repeated names on stderr and puts each name asked for through starNamed. It returns copies,
 * since its catalogue ends with the call.
 */
#include "cli/names.hpp"
#include "cli/typed_text.hpp"

#include <iostream>

#include "cli/usage_error.hpp"

namespace nocta::cli {

const CatalogueEntry& starNamed(const Catalogue& catalogue, const std::string& wanted) {
    catalogue.requireStars();
    if (const CatalogueEntry* star = catalogue.findStar(wanted)) return *star;
    std::string told = "unknown star \"" + wanted + "\": no star of " + catalogue.path().string() + " bears that name";
    // minima RZ Cas, unquoted, asks for the stars RZ and Cas.
    const std::string name = comparableName(wanted);
    if (name.find(' ') == std::string::npos)
        for (const CatalogueEntry& star : catalogue.stars())
            if (comparableName(star.name).starts_with(name + " ")) {
                told += "; names with blanks must be quoted (\"" + trimmedText(star.name) + "\")";
                break;
            }
    throw UsageError(told);
}

std::vector<CatalogueEntry> requestedStars(const DataDir& data, const std::optional<std::filesystem::path>& file,
                                           const std::vector<std::string>& names) {
    const Catalogue catalogue(commandCatalogueFile(data, file), CatalogueForm::either);
    catalogue.requireStars();
    for (const RepeatedName& repeated : catalogue.repeatedNames())
        std::cerr << "nocta: " << repeated.message(catalogue.path()) << "\n";
    if (names.empty()) return catalogue.uniqueStars();

    const std::span<const CatalogueEntry> stars = catalogue.stars();
    // One flag per catalogue line: asking for B, A and B again gives A and B once each, in
    // catalogue order. The index is the star's address less the start of the array, so starNamed
    // must return a reference into stars().
    std::vector<bool> asked(stars.size(), false);
    for (const std::string& wanted : names)
        asked[static_cast<std::size_t>(&starNamed(catalogue, wanted) - stars.data())] = true;
    std::vector<CatalogueEntry> chosen;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (asked[i]) chosen.push_back(stars[i]);
    return chosen;
}

}  // namespace nocta::cli
