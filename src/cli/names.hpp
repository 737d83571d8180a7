// Names as the command line compares them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogue/catalogue.hpp"
#include "platform/data_dir.hpp"

namespace nocta::cli {

// The first star of the catalogue whose name is the one wanted
// (comparableName); a UsageError naming the catalogue file when none is.
const CatalogueEntry& starNamed(const Catalogue& catalogue, const std::string& wanted);

// The stars of a request in catalogue order: the first line of each name
// asked for, or of every name; the data directory's KATALOG.DAT or another
// catalogue.  An unknown name is starNamed's UsageError.
std::vector<CatalogueEntry> requestedStars(const DataDir& data, const std::optional<std::filesystem::path>& catalogue,
                                           const std::vector<std::string>& names);

}  // namespace nocta::cli
