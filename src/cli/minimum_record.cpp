#include "cli/minimum_record.hpp"

#include "platform/format.hpp"

namespace nocta::cli {

std::string_view typeName(MinimumType type) { return type == MinimumType::primary ? "primary" : "secondary"; }

std::string_view ruleName(EclipseRule rule) {
    switch (rule) {
        case EclipseRule::whole: return "whole";
        case EclipseRule::mid: return "mid";
        case EclipseRule::partial: return "partial";
    }
    return "whole";
}

std::array<FieldText, kMinimumFields.size()> minimumFieldTexts(const MinimumRecord& m) {
    auto number = [](int decimals, double value) { return FieldText{fmt::fixed(decimals, value), true}; };
    auto optionalNumber = [&](int decimals, const std::optional<double>& value) {
        return value ? number(decimals, *value) : FieldText{std::nullopt, true};
    };
    auto time = [](const std::optional<UtcSeconds>& t) {
        return t ? FieldText{utcText(*t), false} : FieldText{};
    };
    return {FieldText{m.star, false},
            FieldText{std::string(typeName(m.type)), false},
            number(kCycleDecimals, m.cycle),
            number(kJulianDecimals, m.jdMin),
            number(kJulianDecimals, m.hjdMin),
            time(m.utcMin),
            time(m.utcStart),
            time(m.utcEnd),
            FieldText{localText(m.zoneMin), false},
            optionalNumber(kDegreeDecimals, m.altStart),
            number(kDegreeDecimals, m.altMin),
            optionalNumber(kDegreeDecimals, m.altEnd),
            number(kDegreeDecimals, m.moonAlt),
            number(kFractionDecimals, m.moonIllumination),
            number(kDegreeDecimals, m.moonSeparation)};
}

}  // namespace nocta::cli
