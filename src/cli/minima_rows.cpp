// The minima as rows of fields, in CSV and JSON.
#include "cli/minima_writers.hpp"

namespace nocta::cli {

std::vector<FieldRow> minimaRows(std::span<const MinimumRecord> minima) {
    std::vector<FieldRow> rows;
    rows.reserve(minima.size());
    for (const MinimumRecord& m : minima) {
        const auto fields = minimumFieldTexts(m);
        rows.emplace_back(fields.begin(), fields.end());
    }
    return rows;
}

void writeMinimaCsv(std::ostream& out, std::span<const MinimumRecord> minima) {
    writeCsvRows(out, kMinimumFields, minimaRows(minima));
}

void writeMinimaJson(std::ostream& out, std::span<const MinimumRecord> minima) {
    writeJsonRows(out, kMinimumFields, minimaRows(minima));
}

}  // namespace nocta::cli
