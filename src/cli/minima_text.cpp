#include <string>
#include <vector>

#include "cli/command_site.hpp"
#include "cli/minima_writers.hpp"
#include "cli/side_by_side.hpp"
#include "platform/format.hpp"

namespace nocta::cli {

std::string ruleText(const MinimaScope& scope) {
    switch (scope.rule) {
        case EclipseRule::whole: return "rule whole: the whole eclipse inside one observing run";
        case EclipseRule::mid: return "rule mid: the minimum inside an observing run";
        case EclipseRule::partial:
            return "rule partial: at least " + layout::fixed(0, scope.minFraction * 100) +
                   "% of the eclipse inside one observing run";
    }
    return {};
}

std::string siteText(const MinimaScope& scope) {
    return "site " + scope.site + " (" + coordinatesText(scope.latitude, scope.longitudeEast) + "), minimum altitude " +
           layout::fixed(kDegreeDecimals, scope.minAltitude) + " degrees, zone " + scope.zone;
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

    // The cells one after another in one text: a year of minima in a
    // fraction of the memory and the steps of a string a cell.  A long
    // table's rows are made in slices side by side.
    const std::size_t slices = sliceCount(minima.size(), kRowsPerSlice, kMostSlices);
    std::vector<CellRows> parts(slices, CellRows(std::vector<bool>(kNumberFields.begin(), kNumberFields.end())));
    inSlices(minima.size(), slices, [&](std::size_t k, std::size_t begin, std::size_t end) {
        CellRows& cells = parts[k];
        cells.reserve(end - begin, 256);  // a little more than a row takes
        for (const MinimumRecord& m : minima.subspan(begin, end - begin)) {
            std::size_t start = cells.text().size();
            const FieldSpans spans = appendMinimumFields(cells.text(), m);
            for (std::size_t f = 0; f < kMinimumFields.size(); ++f) {
                // Numbers and times are ASCII; a star's name may not be.
                const std::string_view text(cells.text().data() + start, spans.end[f] - start);
                cells.endCell(spans.end[f], f == 0 ? static_cast<std::size_t>(layout::columns(text)) : text.size(),
                              spans.absent[f]);
                start = spans.end[f];
            }
        }
    });
    writeAlignedCells(out, kMinimumFields, parts);
}

}  // namespace nocta::cli
