#include <string>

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

    writeAlignedRows(out, kMinimumFields, minimaRows(minima));
}

}  // namespace nocta::cli
