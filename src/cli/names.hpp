// Names as the command line compares them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "catalogue/catalogue.hpp"

namespace nocta::cli {

// A text without the blanks, tabs and line ends at its ends: a value as
// typed, a line of a file, a catalogue name of its fixed columns.
std::string trimmedText(std::string_view text);

// The digits at text[at, at + n) as a number; nothing unless all are there
// and all are digits.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t n);

// The first star of the catalogue whose name is the one wanted
// (comparableName); a UsageError naming the catalogue file when none is.
const CatalogueEntry& starNamed(const Catalogue& catalogue, const std::string& wanted);

}  // namespace nocta::cli
