#include <algorithm>
#include <cstdint>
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
    std::string cells;
    struct Cell {
        std::uint32_t end;      // in `cells`
        std::uint32_t columns;  // as shown
    };
    std::vector<Cell> cellEnds;
    cellEnds.reserve(minima.size() * n);
    cells.reserve(minima.size() * 256);  // a little more than a row takes
    std::array<bool, n> number{};
    std::array<std::uint32_t, n> width{};
    std::size_t widestBytes = 0;  // of a cell
    for (std::size_t f = 0; f < n; ++f) width[f] = static_cast<std::uint32_t>(fmt::columns(kMinimumFields[f]));
    for (const MinimumRecord& m : minima) {
        const auto fields = minimumFieldTexts(m);
        for (std::size_t f = 0; f < n; ++f) {
            const std::string_view text = fields[f].text ? std::string_view(*fields[f].text) : "-";
            cells.append(text);
            const auto columns = static_cast<std::uint32_t>(fmt::columns(text));
            cellEnds.push_back({static_cast<std::uint32_t>(cells.size()), columns});
            width[f] = std::max(width[f], columns);
            widestBytes = std::max(widestBytes, text.size());
            number[f] = fields[f].number;
        }
    }
    // A line is put together in one buffer, without blanks at its end.
    std::size_t lineBytes = 1;
    for (std::size_t f = 0; f < n; ++f) lineBytes += 2 + std::max<std::size_t>(width[f], widestBytes);
    std::vector<char> buffer(lineBytes + 64);
    char* at = buffer.data();
    auto cell = [&](std::size_t f, std::string_view text, std::uint32_t columns) {
        if (f) at = std::fill_n(at, 2, ' ');
        const std::size_t pad = width[f] - columns;
        if (number[f]) at = std::fill_n(at, pad, ' ');
        at = std::copy(text.begin(), text.end(), at);
        if (!number[f]) at = std::fill_n(at, pad, ' ');
    };
    auto endLine = [&] {
        while (at > buffer.data() && at[-1] == ' ') --at;
        *at++ = '\n';
        out.write(buffer.data(), at - buffer.data());
        at = buffer.data();
    };
    for (std::size_t f = 0; f < n; ++f)
        cell(f, kMinimumFields[f], static_cast<std::uint32_t>(fmt::columns(kMinimumFields[f])));
    endLine();
    std::size_t start = 0;
    for (std::size_t i = 0; i < cellEnds.size(); ++i) {
        cell(i % n, std::string_view(cells).substr(start, cellEnds[i].end - start), cellEnds[i].columns);
        start = cellEnds[i].end;
        if (i % n == n - 1) endLine();
    }
}

}  // namespace nocta::cli
