// Names as the command line compares them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "minima/catalogue.hpp"

namespace nocta::cli {

// A name as compared: lower case (ASCII letters), blanks at the ends
// dropped, inner runs of blanks made one: "BET  PER " and "bet per" are the
// same name.
std::string comparableName(std::string_view name);

// The index of the first of the stars whose name is the one wanted, as
// compared above; a UsageError naming the catalogue file when none is.
std::size_t starNamed(std::span<const CatalogueEntry> stars, const std::string& wanted,
                      const std::filesystem::path& catalogue);

}  // namespace nocta::cli
