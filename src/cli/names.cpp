#include "cli/names.hpp"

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

std::size_t starNamed(std::span<const CatalogueEntry> stars, const std::string& wanted,
                      const std::filesystem::path& catalogue) {
    const std::string name = comparableName(wanted);
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (comparableName(stars[i].name) == name) return i;
    throw UsageError("unknown star \"" + wanted + "\": no star of " + catalogue.string() + " bears that name");
}

}  // namespace nocta::cli
