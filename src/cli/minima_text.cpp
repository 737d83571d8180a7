#include <algorithm>
#include <string>
#include <vector>

#include "cli/command_site.hpp"
#include "cli/minima_writers.hpp"
#include "platform/format.hpp"

namespace nocta::cli {

std::string ruleText(const MinimaScope& scope) {
    switch (scope.rule) {
        case EclipseRule::whole: return "rule whole: the whole eclipse inside one observing run";
        case EclipseRule::mid: return "rule mid: the minimum inside an observing run";
        case EclipseRule::partial:
            return "rule partial: at least " + fmt::fixed(0, scope.minFraction * 100) +
                   "% of the eclipse inside one observing run";
    }
    return {};
}

std::string siteText(const MinimaScope& scope) {
    return "site " + scope.site + " (" + coordinatesText(scope.latitude, scope.longitudeEast) + "), minimum altitude " +
           fmt::fixed(kDegreeDecimals, scope.minAltitude) + " degrees, zone " + scope.zone;
}

std::string nightsText(const MinimaScope& scope) {
    const int n = nightCount(scope.nights);
    std::string text = "night" + std::string(n > 1 ? "s " : " ") + isoDate(scope.nights.first);
    if (n > 1) text += " to " + isoDate(scope.nights.last);
    return text + " (named by the date of the evening)";
}

void writeMinimaText(std::ostream& out, const MinimaScope& scope, std::span<const MinimumRecord> minima) {
    out << "Observable minima, " << ruleText(scope) << "\n"
        << "At the " << siteText(scope) << "\n"
        << "In the " << nightsText(scope) << "\n\n";

    // Each column as wide as its name or its widest value; numbers to the right.
    std::vector<std::array<FieldText, kMinimumFields.size()>> rows;
    rows.reserve(minima.size());
    for (const MinimumRecord& m : minima) rows.push_back(minimumFieldTexts(m));
    std::array<int, kMinimumFields.size()> width{};
    for (std::size_t f = 0; f < kMinimumFields.size(); ++f) {
        width[f] = fmt::columns(kMinimumFields[f]);
        for (const auto& row : rows) width[f] = std::max(width[f], fmt::columns(row[f].text.value_or("-")));
    }
    auto cell = [&](std::size_t f, std::string_view text, bool right) {
        const std::string pad = fmt::X(width[f] - fmt::columns(text));
        return (f ? "  " : "") + (right ? pad + std::string(text) : std::string(text) + pad);
    };
    std::string line;
    for (std::size_t f = 0; f < kMinimumFields.size(); ++f) line += cell(f, kMinimumFields[f], rows.empty() ? false : rows[0][f].number);
    out << line.erase(line.find_last_not_of(' ') + 1) << "\n";
    for (const auto& row : rows) {
        line.clear();
        for (std::size_t f = 0; f < kMinimumFields.size(); ++f) line += cell(f, row[f].text.value_or("-"), row[f].number);
        out << line.erase(line.find_last_not_of(' ') + 1) << "\n";
    }
}

}  // namespace nocta::cli
