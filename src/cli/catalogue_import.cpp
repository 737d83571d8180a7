#include "cli/catalogue_import.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "calendar/julian_date.hpp"
#include "calendar/short_texts.hpp"
#include "cli/delimited_table.hpp"
#include "cli/typed_text.hpp"
#include "cli/quoted_text.hpp"
#include "minima/catalogue.hpp"
#include "platform/errors.hpp"
#include "platform/format.hpp"

namespace nocta::cli {

namespace {

enum Column { kName, kRa, kDec, kEpoch, kPeriod, kHalfWidth, kDuration, kColumns };

// The header's names of each column: ours, then the published table's.
const std::map<std::string, Column, std::less<>> kColumnNames = {
    {"name", kName},       {"ra", kRa},           {"ra_j2000_h", kRa},
    {"dec", kDec},         {"dec_j2000_deg", kDec}, {"epoch", kEpoch},
    {"epoch_hjd_minus_2400000", kEpoch},          {"period", kPeriod},
    {"period_d", kPeriod}, {"half_width", kHalfWidth}, {"halfwidth_frac_p", kHalfWidth},
    {"duration_hours", kDuration},
};

// Why a row is refused.
struct Refusal {
    std::string why;
};

// A decimal number as written: [+-]digits[.digits], its digits kept.
struct Decimal {
    bool negative = false;
    std::string whole;     // no leading zeros; "0" for none
    std::string fraction;  // as written

    double value() const {
        const std::string text = (negative ? "-" : "") + whole + "." + fraction + "0";
        double v = 0;
        std::from_chars(text.data(), text.data() + text.size(), v);
        return v;
    }
};

std::optional<Decimal> decimalOf(std::string_view text) {
    Decimal d;
    std::size_t at = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) d.negative = text[at++] == '-';
    const std::size_t point = text.find('.', at);
    const std::string_view whole = text.substr(at, point == std::string_view::npos ? point : point - at);
    const std::string_view fraction = point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    auto digits = [](std::string_view s) { return std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }); };
    if ((whole.empty() && fraction.empty()) || !digits(whole) || !digits(fraction)) return std::nullopt;
    d.whole = std::string(whole.substr(std::min(whole.find_first_not_of('0'), whole.size())));
    if (d.whole.empty()) d.whole = "0";
    d.fraction = std::string(fraction);
    return d;
}

// The decimal in at most `width` columns, with its point (a field without
// one would take its last digits as the fraction): trailing zeros and a
// leading zero are dropped only when it does not fit otherwise; a leading
// zero always with dropZero.
std::optional<std::string> fitted(const Decimal& d, std::size_t width, bool dropZero) {
    const std::string sign = d.negative ? "-" : "";
    std::string fraction = d.fraction.empty() ? "0" : d.fraction;
    std::string whole = dropZero && d.whole == "0" ? "" : d.whole;
    auto text = [&] { return sign + whole + "." + fraction; };
    while (text().size() > width && fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    if (text().size() > width && fraction == "0") fraction.clear();
    if (text().size() > width && whole == "0") whole.clear();
    if (text().size() > width) return std::nullopt;
    return text();
}

const CatalogueField& field(Column c) { return catalogueFields()[static_cast<std::size_t>(c - kRa)]; }

std::string columnsText(const CatalogueField& f) {
    return "columns " + std::to_string(f.column) + "-" + std::to_string(f.column + f.width - 1);
}

// What a cell of a column holds, as the columns of the catalogue line take it.
class RowReader {
public:
    RowReader(const std::array<std::string, kColumns>& headerNames, const TableRow& row,
              const std::array<std::optional<std::size_t>, kColumns>& index)
        : names_(headerNames), row_(row), index_(index) {}

    std::string cell(Column c) const {
        if (!index_[c] || *index_[c] >= row_.fields.size()) return {};
        return trimmedText(row_.fields[*index_[c]]);
    }

    // The cell's text in its columns; empty when the cell is empty.
    std::string number(Column c) const {
        const std::string text = cell(c);
        if (text.empty()) return {};
        if ((c == kRa || c == kDec) && text.find_first_of(": ") != std::string::npos) return sexagesimal(c, text);
        std::optional<Decimal> d = decimalOf(text);
        if (!d) throw Refusal{told(c, text) + " is no number"};
        if (c == kEpoch && !d->negative && d->whole.size() >= 7 && d->whole.size() <= 18 && std::stoll(d->whole) >= kJulianDateDays)
            d->whole = std::to_string(std::stoll(d->whole) - kJulianDateDays);  // a full Julian date
        const CatalogueField& f = field(c);
        std::optional<std::string> fit = fitted(*d, static_cast<std::size_t>(f.width), c == kHalfWidth);
        if (!fit)
            throw Refusal{told(c, text) + " has more digits than the " + std::to_string(f.width) + " " +
                          columnsText(f) + " of the catalogue hold"};
        return *fit;
    }

    // duration / (2 x 24 x period), to three decimals: with its leading
    // zero dropped it leaves a blank before it, as a half-width written.
    std::string halfWidthOfDuration() const {
        const std::string text = cell(kDuration);
        if (text.empty()) return {};
        std::optional<Decimal> d = decimalOf(text);
        if (!d || d->negative) throw Refusal{told(kDuration, text) + " is no number of hours"};
        const std::optional<Decimal> period = decimalOf(cell(kPeriod));
        if (!period || period->value() <= 0) throw Refusal{told(kDuration, text) + " needs a period"};
        const double halfWidth = d->value() / 24.0 / (2.0 * period->value());
        const CatalogueField& f = field(kHalfWidth);
        const std::string shown = layout::fixed(3, halfWidth);
        if (!f.valid(layout::shownValue(3, halfWidth)))
            throw Refusal{told(kDuration, text) + " gives a half-width of " + shown + ": " + f.must};
        return *fitted(*decimalOf(shown), static_cast<std::size_t>(f.width), true);
    }

    std::string told(Column c, const std::string& text) const { return names_[c] + " " + quotedText(text); }

private:
    // h:m:s or d:m:s (or with blanks), to the five decimals of the columns.
    std::string sexagesimal(Column c, const std::string& text) const {
        std::string rest = text;
        const bool negative = !rest.empty() && rest[0] == '-';
        if (!rest.empty() && (rest[0] == '-' || rest[0] == '+')) rest.erase(0, 1);
        // Parts between colons, or else between runs of blanks.
        std::vector<std::string> parts;
        const char separator = rest.find(':') != std::string::npos ? ':' : ' ';
        for (std::size_t at = 0; at <= rest.size();) {
            const std::size_t end = std::min(rest.find(separator, at), rest.size());
            std::string part = trimmedText(rest.substr(at, end - at));
            if (!part.empty() || separator == ':') parts.push_back(std::move(part));
            at = end + 1;
        }
        const std::string form = c == kRa ? "hours:minutes:seconds" : "degrees:minutes:seconds";
        if (parts.size() < 2 || parts.size() > 3) throw Refusal{told(c, text) + " is no " + form};
        double value = 0, scale = 1;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            std::optional<Decimal> d = decimalOf(parts[i]);
            const bool last = i + 1 == parts.size();
            if (!d || parts[i][0] == '-' || parts[i][0] == '+' || (!last && !d->fraction.empty()) ||
                (i > 0 && d->value() >= 60))
                throw Refusal{told(c, text) + " is no " + form + " (minutes and seconds 0 to 59)"};
            value += d->value() / scale;
            scale *= 60;
        }
        if (negative) value = -value;
        const CatalogueField& f = field(c);
        // 23:59:59.99 is 0h, as the circle goes on.
        if (c == kRa && value < 24 && layout::shownValue(f.decimals, value) >= 24) value = 0;
        return trimmedText(layout::F(f.width, f.decimals, value));
    }

    const std::array<std::string, kColumns>& names_;
    const TableRow& row_;
    const std::array<std::optional<std::size_t>, kColumns>& index_;
};

std::string nameProblem(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return "the name " + quotedText(name) +
               " holds a letter outside ASCII, which takes more than one of the catalogue's columns: write it "
               "in ASCII (bet Per, not \xCE\xB2 Per)";
    if (std::any_of(name.begin(), name.end(), [](char c) { return c < 0x20 || c == 0x7f; }))
        return "the name " + quotedText(name) + " holds a control character";
    if (name.size() > 9)
        return "the name " + quotedText(name) + " takes " + std::to_string(name.size()) +
               " characters; a catalogue name holds 9 (columns 2-10)";
    return {};
}

std::string rightAligned(const std::string& text, int width) {
    return layout::X(width - static_cast<int>(text.size())) + text;
}

}  // namespace

CatalogueImport importCatalogue(std::string_view text, const std::filesystem::path& file) {
    const DelimitedTable table = readDelimitedTable(text, file);
    std::array<std::optional<std::size_t>, kColumns> index;
    std::array<std::string, kColumns> names;
    for (std::size_t i = 0; i < table.header.fields.size(); ++i) {
        const std::string name = trimmedText(table.header.fields[i]);
        std::string lowered = name;
        lowerCaseName(lowered);
        auto known = kColumnNames.find(lowered);
        if (known == kColumnNames.end()) continue;
        if (index[known->second])
            throw dataError(file, table.header.line,
                            "the header names the column \"" + names[known->second] + "\" twice (\"" + name + "\")");
        index[known->second] = i;
        names[known->second] = name;
    }
    constexpr const char* kNeeded =
        "a table of stars names the columns name, ra, dec, epoch, period and half_width or duration_hours";
    for (Column c : {kName, kRa, kDec, kEpoch, kPeriod})
        if (!index[c]) {
            const char* wanted[] = {"name", "ra", "dec", "epoch", "period"};
            throw dataError(file, table.header.line,
                            std::string("the header names no column \"") + wanted[c] + "\" (" + kNeeded + ")");
        }
    if (index[kHalfWidth] && index[kDuration])
        throw dataError(file, table.header.line,
                        "the header names both \"" + names[kHalfWidth] + "\" and \"" + names[kDuration] +
                            "\": give the half-width or the duration, not both");

    CatalogueImport out;
    std::map<std::string, int> seen;  // names as looked up, and their lines
    for (const TableRow& row : table.rows) {
        ++out.rows;
        RowReader reader(names, row, index);
        const std::string name = reader.cell(kName);
        try {
            if (row.fields.size() > table.header.fields.size())
                throw Refusal{"the row holds " + std::to_string(row.fields.size()) + " fields, the header " +
                              std::to_string(table.header.fields.size())};
            if (std::string problem = nameProblem(name); !problem.empty()) throw Refusal{problem};
            if (auto earlier = seen.find(lookUpName(name)); earlier != seen.end())
                throw Refusal{"the name " + quotedText(name) + " is already that of line " + std::to_string(earlier->second) +
                              "; a look-up by name finds only the first"};
            const std::string halfWidth = index[kDuration] ? reader.halfWidthOfDuration() : reader.number(kHalfWidth);
            std::string line = " " + layout::A(9, name) + rightAligned(reader.number(kRa), 9) +
                               rightAligned(reader.number(kDec), 9) + rightAligned(reader.number(kEpoch), 11) +
                               rightAligned(reader.number(kPeriod), 11) + rightAligned(halfWidth, 5);
            line.erase(line.find_last_not_of(' ') + 1);
            // The ranges every reading checks.
            std::string why;
            for (const CatalogueProblem& p : checkCatalogueLine(line)) {
                const Column c = static_cast<Column>(kRa + (&*p.field - catalogueFields().data()));
                const Column given = c == kHalfWidth && index[kDuration] ? kDuration : c;
                why += (why.empty() ? "" : "; ") + reader.told(given, reader.cell(given)) + ": " + p.expected;
            }
            if (!why.empty()) throw Refusal{why};
            seen.emplace(lookUpName(name), row.line);
            out.lines.push_back(std::move(line));
        } catch (const Refusal& r) {
            out.refused.push_back({row.line, name, r.why});
        }
    }
    return out;
}

}  // namespace nocta::cli
