// The minima as rows of fields, in CSV and JSON.
#include <string>

#include "cli/minima_writers.hpp"
#include "cli/side_by_side.hpp"

namespace nocta::cli {

namespace {

// The minima's fields as rows, for JSON.
std::vector<FieldRow> minimaRows(std::span<const MinimumRecord> minima) {
    std::vector<FieldRow> rows;
    rows.reserve(minima.size());
    for (const MinimumRecord& m : minima) {
        const auto fields = minimumFieldTexts(m);
        rows.emplace_back(fields.begin(), fields.end());
    }
    return rows;
}

}  // namespace

void writeMinimaCsv(std::ostream& out, std::span<const MinimumRecord> minima) {
    // Row by row from the fields' texts, without a string a field; a long
    // table's rows made in slices side by side, written in their order.
    writeCsvRows(out, kMinimumFields, {});
    const std::size_t slices = sliceCount(minima.size(), kRowsPerSlice, kMostSlices);
    std::vector<std::string> parts(slices);
    inSlices(minima.size(), slices, [&](std::size_t k, std::size_t begin, std::size_t end) {
        std::string& lines = parts[k];
        lines.reserve((end - begin) * 256);  // a little more than a row takes
        std::string fields;
        for (const MinimumRecord& m : minima.subspan(begin, end - begin)) {
            fields.clear();
            const FieldSpans spans = appendMinimumFields(fields, m);
            std::size_t start = 0;
            for (std::size_t f = 0; f < kMinimumFields.size(); ++f) {
                if (f) lines += ',';
                appendCsvField(lines, std::string_view(fields).substr(start, spans.end[f] - start));
                start = spans.end[f];
            }
            lines += "\r\n";
        }
    });
    for (const std::string& lines : parts) out.write(lines.data(), static_cast<std::streamsize>(lines.size()));
}

void writeMinimaJson(std::ostream& out, std::span<const MinimumRecord> minima) {
    writeJsonRows(out, kMinimumFields, minimaRows(minima));
}

}  // namespace nocta::cli
