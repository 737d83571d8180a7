// The minima as rows of fields, in CSV and JSON.
#include <string>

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
    // Row by row from the fields' texts, without a string a field.
    writeCsvRows(out, kMinimumFields, {});
    std::string fields, line;
    for (const MinimumRecord& m : minima) {
        fields.clear();
        line.clear();
        const FieldSpans spans = appendMinimumFields(fields, m);
        std::size_t start = 0;
        for (std::size_t f = 0; f < kMinimumFields.size(); ++f) {
            if (f) line += ',';
            appendCsvField(line, std::string_view(fields).substr(start, spans.end[f] - start));
            start = spans.end[f];
        }
        line += "\r\n";
        out.write(line.data(), static_cast<std::streamsize>(line.size()));
    }
}

void writeMinimaJson(std::ostream& out, std::span<const MinimumRecord> minima) {
    writeJsonRows(out, kMinimumFields, minimaRows(minima));
}

}  // namespace nocta::cli
