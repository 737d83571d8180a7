// Names as the command line compares them.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "minima/catalogue.hpp"
#include "platform/data_dir.hpp"

namespace nocta::cli {

// A name as compared: lower case (ASCII letters), blanks at the ends
// dropped, inner runs of blanks made one: "BET  PER " and "bet per" are the
// same name.
std::string comparableName(std::string_view name);

// A text without the blanks, tabs and line ends at its ends: a value as
// typed, a line of a file, a catalogue name of its fixed columns.
std::string trimmedText(std::string_view text);

// The digits at text[at, at + n) as a number; nothing unless all are there
// and all are digits.
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t n);

// The index of the first of the stars whose name is the one wanted, as
// compared above; a UsageError naming the catalogue file when none is.
std::size_t starNamed(std::span<const CatalogueEntry> stars, const std::string& wanted,
                      const std::filesystem::path& catalogue);

// The stars of a request in catalogue order: the first line of each name
// asked for, or of every name; the data directory's KATALOG.DAT or another
// catalogue.  An unknown name is starNamed's UsageError.
std::vector<CatalogueEntry> requestedStars(const DataDir& data, const std::optional<std::filesystem::path>& catalogue,
                                           const std::vector<std::string>& names);

}  // namespace nocta::cli
