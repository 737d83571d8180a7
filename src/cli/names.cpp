#include "cli/names.hpp"

#include "cli/usage_error.hpp"


namespace nocta::cli {

std::string trimmedText(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t n) {
    if (at + n > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t k = at; k < at + n; ++k) {
        if (text[k] < '0' || text[k] > '9') return std::nullopt;
        value = 10 * value + (text[k] - '0');
    }
    return value;
}

const CatalogueEntry& starNamed(const Catalogue& catalogue, const std::string& wanted) {
    catalogue.requireStars();
    if (const CatalogueEntry* star = catalogue.findStar(wanted)) return *star;
    throw UsageError("unknown star \"" + wanted + "\": no star of " + catalogue.path().string() + " bears that name");
}

}  // namespace nocta::cli
