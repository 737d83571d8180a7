/*
 * Insists on a name that is not blank but looks it up only once: for an unknown star the caller
 * gets an empty result and decides what follows.
 */
#include "dialogues/star_name_question.hpp"

#include <string>

#include "calendar/short_texts.hpp"
#include "platform/format.hpp"

namespace nocta {

std::optional<CatalogueEntry> askCatalogueStar(Console& console, Catalogue& catalogue) {
    std::string name;
    do {
        console.prompt(layout::record(" Name of the star ==> "));
        name = console.readA(9);
        lowerCaseName(name);
    } while (name.find_first_not_of(' ') == std::string::npos);
    auto entry = catalogue.findCatalogueStar(name);
    if (!entry) console.text(" -> The star is not given in the catalog <-");
    return entry;
}

}  // namespace nocta
