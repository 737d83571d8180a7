// The writers' common course, and the minima as rows of fields in CSV and
// JSON.
#include <string>

#include "cli/field_table.hpp"
#include "cli/minima_writers.hpp"

namespace nocta::cli {

// Only the first call counts, and its argument tells opening whether rows follow; finish passes
// false, which matters only when no minimum came before it.
void MinimaWriter::open(bool rows) {
    if (opened_) return;
    opened_ = true;
    buffer_ += opening(rows);
}

void MinimaWriter::write(std::string_view text) {
    buffer_ += text;
    // Out a megabyte at a time: a call of the stream a minimum would cost
    // more than its formatting.
    if (buffer_.size() >= kBufferBytes) {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }
}

// The separator goes before each record but the first, so none is left over at the end. Two JSON
// records A and B come out as "[", A, ",", B and the closing.
void MinimaWriter::minimum(std::string_view formatted) {
    open();
    if (any_) buffer_ += between();
    any_ = true;
    write(formatted);
}

void MinimaWriter::finish() {
    // With no minima the opening is still due: CSV then gives its header row alone.
    open(false);
    buffer_ += closing();
    // Sends what stayed below the limit in write, then flushes, so a failed write shows in the
    // stream's state when this returns.
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
    out_.flush();
}

namespace {

class CsvWriter final : public MinimaWriter {
public:
    CsvWriter(std::ostream& out, const Zone& zone) : MinimaWriter(out, zone) {}
    void formatRecord(std::string& out, const MinimumRecord& m) const override {
        // The fields' texts one after another, without a string a field.
        std::string fields;
        // spans.end[f] is the offset just past field f, and each field starts where the one before
        // ended: ends of 5, 5 and 9 mean characters 0 to 4, an empty field, then 5 to 8. The views
        // in row point into fields, which must stay unchanged until appendCsvRow is done.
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
        // appendCsvRow takes optional fields, so the names are wrapped; none of them is absent.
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
    std::string_view between() const override { return ","; }
    // With no record the bracket closes on the same line, giving "[]"; otherwise it stands on a
    // line of its own.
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
    // Reached only with a value that none of the cases names.
    return nullptr;
}

namespace {

// Takes records already in hand through the same calls as a streamed run. formatRecord appends, so
// text is cleared for each record while its storage is reused.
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
    // This is the full table of MinimaFormat::wide, not the list that MinimaFormat::text gives.
    writeAll(*minimaTableWriter(out, scope, Zone::fixedHours(0)), minima);
}

void writeMinimaCalendar(std::ostream& out, const MinimaScope& scope, std::span<const MinimumRecord> minima) {
    writeAll(*minimaCalendarWriter(out, scope, Zone::fixedHours(0)), minima);
}

}  // namespace nocta::cli
