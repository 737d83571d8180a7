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

// A text without the blanks, tabs and line ends at its ends: a value as
// typed, a line of a file, a catalogue name of its fixed columns.
std::string trimmedText(std::string_view text);

// The digits at text[at, at + n) as a number; nothing unless all are there
// and all are digits.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t n);

// The first star of the catalogue whose name is the one wanted
// (comparableName); a UsageError naming the catalogue file when none is.
const CatalogueEntry& starNamed(const Catalogue& catalogue, const std::string& wanted);

// The stars of a request in catalogue order: the first line of each name
// asked for, or of every name; the data directory's KATALOG.DAT or another
// catalogue.  An unknown name is starNamed's UsageError.
std::vector<CatalogueEntry> requestedStars(const DataDir& data, const std::optional<std::filesystem::path>& catalogue,
                                           const std::vector<std::string>& names);

}  // namespace nocta::cli
