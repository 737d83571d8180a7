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
    auto shown = [](const FieldText& field) { return field.text ? std::string_view(*field.text) : std::string_view("-"); };
    std::array<int, kMinimumFields.size()> width{};
    for (std::size_t f = 0; f < kMinimumFields.size(); ++f) {
        width[f] = fmt::columns(kMinimumFields[f]);
        for (const auto& row : rows) width[f] = std::max(width[f], fmt::columns(shown(row[f])));
    }
    // A line is built in one string, without blanks at its end.
    std::string line;
    auto cell = [&](std::size_t f, std::string_view text, bool right) {
        if (f) line.append(2, ' ');
        const auto pad = static_cast<std::size_t>(width[f] - fmt::columns(text));
        if (right) line.append(pad, ' ');
        line.append(text);
        if (!right) line.append(pad, ' ');
    };
    auto endLine = [&] {
        line.erase(line.find_last_not_of(' ') + 1);
        line += '\n';
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
        line.clear();
    };
    for (std::size_t f = 0; f < kMinimumFields.size(); ++f) cell(f, kMinimumFields[f], rows.empty() ? false : rows[0][f].number);
    endLine();
    for (const auto& row : rows) {
        for (std::size_t f = 0; f < kMinimumFields.size(); ++f) cell(f, shown(row[f]), row[f].number);
        endLine();
    }
}

}  // namespace nocta::cli
