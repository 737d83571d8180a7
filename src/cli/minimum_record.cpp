/*
 * Turns a planned minimum into the record that is reported, and that record into text. The fields
 * are written back to back into one string with the offset where each ends, so a writer of many
 * rows can reuse a buffer; minimumFieldTexts cuts that string into separate texts. Fields are
 * matched to their names by position alone.
 */
#include "cli/minimum_record.hpp"

#include "platform/format.hpp"

namespace nocta::cli {

std::string_view typeName(MinimumType type) { return type == MinimumType::primary ? "primary" : "secondary"; }

std::string_view ruleMetName(RuleMet met) {
    switch (met) {
        case RuleMet::whole: return "whole";
        case RuleMet::midOnly: return "mid";
        case RuleMet::partial: return "partial";
    }
    return {};
}

MinimumRecord minimumRecord(const PlannedMinimum& m, const Zone& zone) {
    MinimumRecord r;
    r.star = std::string(m.name);
    r.type = m.type;
    r.cycle = m.cycle;
    r.jdMin = m.jdMin;
    r.hjdMin = m.hjdMin;
    r.utcMin = utcFromJulian(m.jdMin);
    if (m.jdStart) r.utcStart = utcFromJulian(*m.jdStart);
    if (m.jdEnd) r.utcEnd = utcFromJulian(*m.jdEnd);
    // Reads r.utcMin, so it has to come after the conversion from jdMin.
    r.zoneMin = zone.at(r.utcMin);
    r.altStart = m.altStart;
    r.altMin = m.altMin;
    r.altEnd = m.altEnd;
    r.moonAlt = m.moonAlt;
    r.moonIllumination = m.moonIllumination;
    r.moonSeparation = m.moonSeparation;
    r.azStart = m.azStart;
    r.azMin = m.azMin;
    r.azEnd = m.azEnd;
    r.met = m.met;
    r.insideFraction = m.insideFraction;
    return r;
}

FieldSpans appendMinimumFields(std::string& out, const MinimumRecord& m) {
    FieldSpans spans;
    std::size_t f = 0;
    // Closes the field just appended. Ends are offsets in the whole of out: from an empty string,
    // "bet Per" and "primary" end at 7 and 14, while text already in out shifts both.
    auto done = [&](bool absent = false) {
        spans.absent[f] = absent;
        spans.end[f++] = out.size();
    };
    auto number = [&](int decimals, double value) {
        layout::appendFixed(out, decimals, value);
        done();
    };
    // An absent value appends nothing, so its end equals the one before; the flag marks it as
    // absent.
    auto optionalNumber = [&](int decimals, const std::optional<double>& value) {
        if (value) layout::appendFixed(out, decimals, *value);
        done(!value);
    };
    auto time = [&](const std::optional<UtcSeconds>& t) {
        if (t) appendUtcText(out, *t);
        done(!t);
    };
    // From here the order must be that of kMinimumFields and kNumberFields, with one done per
    // name: a further one would index past the arrays.
    out += m.star;
    done();
    out += typeName(m.type);
    done();
    number(kCycleDecimals, m.cycle);
    number(kJulianDecimals, m.jdMin);
    number(kJulianDecimals, m.hjdMin);
    time(m.utcMin);
    time(m.utcStart);
    time(m.utcEnd);
    appendLocalText(out, m.zoneMin);
    done();
    optionalNumber(kDegreeDecimals, m.altStart);
    number(kDegreeDecimals, m.altMin);
    optionalNumber(kDegreeDecimals, m.altEnd);
    number(kDegreeDecimals, m.moonAlt);
    number(kFractionDecimals, m.moonIllumination);
    number(kDegreeDecimals, m.moonSeparation);
    out += ruleMetName(m.met);
    done();
    number(kFractionDecimals, m.insideFraction);
    optionalNumber(kDegreeDecimals, m.azStart);
    number(kDegreeDecimals, m.azMin);
    optionalNumber(kDegreeDecimals, m.azEnd);
    return spans;
}

std::array<FieldText, kMinimumFields.size()> minimumFieldTexts(const MinimumRecord& m) {
    std::string text;
    const FieldSpans spans = appendMinimumFields(text, m);
    std::array<FieldText, kMinimumFields.size()> fields;
    std::size_t start = 0;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        if (!spans.absent[f]) fields[f].text = text.substr(start, spans.end[f] - start);
        fields[f].number = kNumberFields[f];
        // Moves on for absent fields too, which have zero length.
        start = spans.end[f];
    }
    return fields;
}

}  // namespace nocta::cli
