// The writers' common course, and the minima as rows of fields in CSV and
// JSON.
#include <string>

#include "cli/field_table.hpp"
#include "cli/minima_writers.hpp"

namespace nocta::cli {

void MinimaWriter::open(bool rows) {
    if (opened_) return;
    opened_ = true;
    const std::string text = opening(rows);
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

void MinimaWriter::minimum(std::string_view formatted) {
    open();
    if (any_) {
        const std::string text = between();
        out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    any_ = true;
    out_.write(formatted.data(), static_cast<std::streamsize>(formatted.size()));
}

void MinimaWriter::finish() {
    open(false);
    const std::string text = closing();
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
}

namespace {

class CsvWriter final : public MinimaWriter {
public:
    CsvWriter(std::ostream& out, const Zone& zone) : MinimaWriter(out, zone) {}
    void formatRecord(std::string& out, const MinimumRecord& m) const override {
        // The fields' texts one after another, without a string a field.
        std::string fields;
        const FieldSpans spans = appendMinimumFields(fields, m);
        std::array<std::optional<std::string_view>, kMinimumFields.size()> row;
        std::size_t start = 0;
        for (std::size_t f = 0; f < row.size(); ++f) {
            if (!spans.absent[f]) row[f] = std::string_view(fields).substr(start, spans.end[f] - start);
            start = spans.end[f];
        }
        appendCsvRow(out, row);
    }

private:
    std::string opening(bool) const override {
        std::string header;
        const std::vector<std::optional<std::string_view>> names(kMinimumFields.begin(), kMinimumFields.end());
        appendCsvRow(header, names);
        return header;
    }
};

class JsonWriter final : public MinimaWriter {
public:
    JsonWriter(std::ostream& out, const Zone& zone) : MinimaWriter(out, zone) {}
    void formatRecord(std::string& out, const MinimumRecord& m) const override {
        // Its line break with it: the array is "[", ",", "]" between.
        const auto fields = minimumFieldTexts(m);
        out += '\n';
        appendJsonElement(out, kMinimumFields, fields);
    }

private:
    std::string opening(bool) const override { return "["; }
    std::string between() const override { return ","; }
    std::string closing() const override { return anyWritten() ? "\n]\n" : "]\n"; }
};

}  // namespace

std::unique_ptr<MinimaWriter> minimaWriter(MinimaFormat format, std::ostream& out, const MinimaScope& scope,
                                           const Zone& zone) {
    switch (format) {
        case MinimaFormat::text: return minimaTextWriter(out, scope, zone);
        case MinimaFormat::wide: return minimaTableWriter(out, scope, zone);
        case MinimaFormat::csv: return std::make_unique<CsvWriter>(out, zone);
        case MinimaFormat::json: return std::make_unique<JsonWriter>(out, zone);
        case MinimaFormat::ics: return minimaCalendarWriter(out, scope, zone);
    }
    return nullptr;
}

namespace {

void writeAll(MinimaWriter& writer, std::span<const MinimumRecord> minima) {
    std::string text;
    for (const MinimumRecord& m : minima) {
        text.clear();
        writer.formatRecord(text, m);
        writer.minimum(text);
    }
    writer.finish();
}

}  // namespace

void writeMinimaCsv(std::ostream& out, std::span<const MinimumRecord> minima) {
    CsvWriter writer(out, Zone::fixedHours(0));
    writeAll(writer, minima);
}

void writeMinimaJson(std::ostream& out, std::span<const MinimumRecord> minima) {
    JsonWriter writer(out, Zone::fixedHours(0));
    writeAll(writer, minima);
}

void writeMinimaText(std::ostream& out, const MinimaScope& scope, std::span<const MinimumRecord> minima) {
    writeAll(*minimaTableWriter(out, scope, Zone::fixedHours(0)), minima);
}

void writeMinimaCalendar(std::ostream& out, const MinimaScope& scope, std::span<const MinimumRecord> minima) {
    writeAll(*minimaCalendarWriter(out, scope, Zone::fixedHours(0)), minima);
}

}  // namespace nocta::cli
