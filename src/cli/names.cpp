#include "cli/names.hpp"

#include <unordered_set>

#include "cli/usage_error.hpp"

namespace nocta::cli {

std::string comparableName(std::string_view name) {
    std::string out;
    bool blank = false;
    for (char c : name) {
        if (c == ' ' || c == '\t') {
            blank = !out.empty();
            continue;
        }
        if (blank) out.push_back(' ');
        blank = false;
        out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
    }
    return out;
}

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

std::size_t starNamed(std::span<const CatalogueEntry> stars, const std::string& wanted,
                      const std::filesystem::path& catalogue) {
    const std::string name = comparableName(wanted);
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (comparableName(stars[i].name) == name) return i;
    throw UsageError("unknown star \"" + wanted + "\": no star of " + catalogue.string() + " bears that name");
}

std::vector<CatalogueEntry> requestedStars(const DataDir& data, const std::optional<std::filesystem::path>& catalogue,
                                           const std::vector<std::string>& names) {
    std::vector<CatalogueEntry> lines =
        catalogue ? Catalogue(*catalogue).readAllStars() : Catalogue(data).readAllStars();
    std::vector<CatalogueEntry> stars;
    std::unordered_set<std::string> seen;
    seen.reserve(lines.size());
    for (CatalogueEntry& star : lines)
        if (seen.insert(comparableName(star.name)).second) stars.push_back(std::move(star));
    if (names.empty()) return stars;

    std::vector<bool> asked(stars.size(), false);
    const std::filesystem::path file = catalogue ? *catalogue : data.file("KATALOG.DAT");
    for (const std::string& wanted : names) asked[starNamed(stars, wanted, file)] = true;
    std::vector<CatalogueEntry> chosen;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (asked[i]) chosen.push_back(std::move(stars[i]));
    return chosen;
}

}  // namespace nocta::cli
