/*
 * Builds the whole list of minima in memory as one JSON array and then writes it in a single
 * piece. Each record becomes an object, and ordered_json keeps its keys in the order they are
 * inserted, so the output follows kMinimumFields.
 */
#include <nlohmann/json.hpp>

#include <charconv>
#include <string>

#include "cli/minima_writers.hpp"

namespace nocta::cli {

namespace {

double numberOf(const std::string& text) {
    double value = 0;
    // from_chars reads a decimal point whatever the locale; text that is no number leaves value at
    // 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

}  // namespace

void writeMinimaJson(std::ostream& out, std::span<const MinimumRecord> minima) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MinimumRecord& m : minima) {
        const auto fields = minimumFieldTexts(m);
        nlohmann::ordered_json object = nlohmann::ordered_json::object();
        for (std::size_t f = 0; f < fields.size(); ++f) {
            const std::string key(kMinimumFields[f]);
            if (!fields[f].text)
                object[key] = nullptr;
            else if (fields[f].number)
                // The rounded text read back: the shortest form of that double
                // is the text again.
                object[key] = numberOf(*fields[f].text);
            else
                object[key] = *fields[f].text;
        }
        list.push_back(std::move(object));
    }
    out << list.dump(2) << "\n";
}

}  // namespace nocta::cli
