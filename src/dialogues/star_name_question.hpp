// The " Name of the star ==> " question of the tables and the star report.
#pragma once

#include <optional>

#include "catalogue/catalogue.hpp"
#include "platform/console.hpp"

namespace nocta {

// Asks until a name is typed (there is no way out without one), then looks
// it up (its first 9 characters, in lower case); tells the user
// " -> The star is not given in the catalog <-" when it is not there.
std::optional<CatalogueEntry> askCatalogueStar(Console& console, Catalogue& catalogue);

}  // namespace nocta
