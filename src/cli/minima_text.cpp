#include <algorithm>
#include <cstdint>
#include <cstring>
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

    // Each column as wide as its name or its widest value; numbers to the
    // right.  The cells are kept one after another in one text, which holds
    // a year of minima in a fraction of the memory of a string a cell.
    constexpr std::size_t n = kMinimumFields.size();
    const std::string_view absent = "-";
    std::string cells;
    cells.reserve(minima.size() * 256);  // a little more than a row takes
    struct Cell {
        std::uint32_t end;      // in `cells`; an absent value takes nothing there
        std::uint32_t columns;  // as shown
        bool absent;
    };
    std::vector<Cell> cellEnds;
    cellEnds.reserve(minima.size() * n);
    std::array<std::size_t, n> width{};
    for (std::size_t f = 0; f < n; ++f) width[f] = static_cast<std::size_t>(fmt::columns(kMinimumFields[f]));
    std::size_t widestRow = 0;  // in bytes
    for (const MinimumRecord& m : minima) {
        const std::size_t rowStart = cells.size();
        const FieldSpans spans = appendMinimumFields(cells, m);
        std::size_t start = rowStart;
        for (std::size_t f = 0; f < n; ++f) {
            const std::string_view text =
                spans.absent[f] ? absent : std::string_view(cells.data() + start, spans.end[f] - start);
            // Numbers and times are ASCII; names may not be.
            const auto columns = static_cast<std::size_t>(f == 0 ? fmt::columns(text) : text.size());
            cellEnds.push_back({static_cast<std::uint32_t>(spans.end[f]), static_cast<std::uint32_t>(columns),
                                spans.absent[f]});
            width[f] = std::max(width[f], columns);
            start = spans.end[f];
        }
        widestRow = std::max(widestRow, cells.size() - rowStart + n);
    }

    // A line is put together in one buffer, without blanks at its end.
    std::size_t lineBytes = widestRow + 2 * n + 1;
    for (std::size_t f = 0; f < n; ++f) lineBytes += width[f];
    std::vector<char> buffer(lineBytes);
    char* at = buffer.data();
    auto cell = [&](std::size_t f, std::string_view text, std::size_t columns, bool right) {
        if (f) at = std::fill_n(at, 2, ' ');
        const std::size_t pad = width[f] - columns;
        if (right) at = std::fill_n(at, pad, ' ');
        std::memcpy(at, text.data(), text.size());
        at += text.size();
        if (!right) at = std::fill_n(at, pad, ' ');
    };
    auto endLine = [&] {
        while (at > buffer.data() && at[-1] == ' ') --at;
        *at++ = '\n';
        out.write(buffer.data(), at - buffer.data());
        at = buffer.data();
    };
    // The names, aligned as their columns (to the left above no minimum).
    for (std::size_t f = 0; f < n; ++f)
        cell(f, kMinimumFields[f], kMinimumFields[f].size(), !minima.empty() && kNumberFields[f]);
    endLine();
    std::size_t start = 0;
    for (std::size_t row = 0; row < minima.size(); ++row) {
        for (std::size_t f = 0; f < n; ++f) {
            const Cell& c = cellEnds[row * n + f];
            cell(f, c.absent ? absent : std::string_view(cells.data() + start, c.end - start), c.columns,
                 kNumberFields[f]);
            start = c.end;
        }
        endLine();
    }
}

}  // namespace nocta::cli
