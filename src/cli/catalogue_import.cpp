/*
 * Each data row of a delimited star table becomes either one fixed-width catalogue line or one
 * refusal with its reason. The header is read first, giving for each wanted column its place in
 * the row and its name as typed; a fault there is thrown as a data error and ends the import. Each
 * row then goes through a RowReader, whose texts are assembled into a line, and that finished line
 * is checked against the catalogue's ranges. A fault in a row travels as a thrown Refusal to the
 * row loop, which records it and goes on with the next row.
 */
#include "cli/catalogue_import.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <optional>

#include "calendar/julian_date.hpp"
#include "catalogue/delimited_table.hpp"
#include "catalogue/star_table.hpp"
#include "catalogue/table_values.hpp"
#include "cli/typed_text.hpp"
#include "cli/quoted_text.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/errors.hpp"
#include "platform/format.hpp"

namespace nocta::cli {

namespace {

// The order carries meaning. kRa to kHalfWidth stand in the order of catalogueFields(), so that
// subtracting kRa gives the field's position, and the first five match the wanted[] list in
// importCatalogue. kDuration and kSecondary are inputs without a field of their own; kColumns
// sizes the arrays and must stay last.
enum Column { kName, kRa, kDec, kEpoch, kPeriod, kHalfWidth, kDuration, kSecondary, kColumns };

// The columns of a table of stars that KATALOG.DAT's columns take, by the
// table's names (starColumnNamed); the secondary's phase and eclipse only
// to tell a row that needs them.
std::optional<Column> columnOf(std::string_view header) {
    const std::optional<StarColumn> c = starColumnNamed(header);
    if (!c) return std::nullopt;
    switch (*c) {
        case StarColumn::name: return kName;
        case StarColumn::ra: return kRa;
        case StarColumn::dec: return kDec;
        case StarColumn::epoch: return kEpoch;
        case StarColumn::period: return kPeriod;
        case StarColumn::halfWidth: return kHalfWidth;
        case StarColumn::duration: return kDuration;
        case StarColumn::secondaryPhase: return kSecondary;
        // Other known star columns are treated like unknown headers, so a table that has them is
        // still imported, without their values.
        default: return std::nullopt;
    }
}

// What a row needs that KATALOG.DAT's columns cannot hold.
constexpr const char* kTableKeepsIt = ": nocta catalogue import --to tsv writes a table of stars, which keeps it";

// Why a row is refused.
struct Refusal {
    // Thrown by value from any depth of reading a row and caught in importCatalogue, so it ends
    // that row and not the import.
    std::string why;
};

// The decimal in at most `width` columns, with its point (a field without
// one would take its last digits as the fraction): trailing zeros and a
// leading zero are dropped only when it does not fit otherwise; a leading
// zero always with dropZero.
std::optional<std::string> fitted(const Decimal& d, std::size_t width, bool dropZero) {
    // Works on the digits as text, so nothing is rounded. For example 0.0650 in five columns
    // without dropZero is six characters long, loses one trailing zero and comes out as 0.065.
    const std::string sign = d.negative ? "-" : "";
    std::string fraction = d.fraction.empty() ? "0" : d.fraction;
    std::string whole = dropZero && d.whole == "0" ? "" : d.whole;
    // Captures by reference, so each call measures the text as it stands after the digits dropped
    // so far.
    auto text = [&] { return sign + whole + "." + fraction; };
    while (text().size() > width && fraction.size() > 1 && fraction.back() == '0') fraction.pop_back();
    // A lone zero fraction may go, but the point stays: 12 becomes 12.0, and in three columns
    // "12.".
    if (text().size() > width && fraction == "0") fraction.clear();
    if (text().size() > width && whole == "0") whole.clear();
    // What is left are digits that matter, so the caller gets nullopt to refuse the row instead of
    // a shortened number.
    if (text().size() > width) return std::nullopt;
    return text();
}

// Takes kRa to kHalfWidth. kName would give -1, which the cast turns into a huge index.
const CatalogueField& field(Column c) { return catalogueFields()[static_cast<std::size_t>(c - kRa)]; }

// The last column is inclusive: a field at column 51 with width 5 reads "columns 51-55".
std::string columnsText(const CatalogueField& f) {
    return "columns " + std::to_string(f.column) + "-" + std::to_string(f.column + f.width - 1);
}

// What a cell of a column holds, as the columns of the catalogue line take it.
class RowReader {
public:
    // Keeps references and copies nothing, so the header names, the row and the index must outlive
    // the reader; importCatalogue makes a new one for each row.
    RowReader(const std::array<std::string, kColumns>& headerNames, const TableRow& row,
              const std::array<std::optional<std::size_t>, kColumns>& index)
        : names_(headerNames), row_(row), index_(index) {}

    // An absent column, a row too short to reach it and a blank cell all give an empty text.
    // importCatalogue relies on this when it reads the name before it has checked the row's
    // length.
    std::string cell(Column c) const {
        if (!index_[c] || *index_[c] >= row_.fields.size()) return {};
        return trimmedText(row_.fields[*index_[c]]);
    }

    // The cell's text in its columns; empty when the cell is empty.
    std::string number(Column c) const {
        const std::string text = cell(c);
        // Only an ephemeris or a half-width may be none; a place may not.
        if (text.empty() && (c == kRa || c == kDec))
            throw Refusal{names_[c] + " is empty: a star needs its " +
                          (c == kRa ? "right ascension" : "declination")};
        if (text.empty()) return {};
        // Only places may be sexagesimal; colons in another column go on to decimalOf like any
        // other text.
        if ((c == kRa || c == kDec) && isSexagesimal(text)) return sexagesimal(c, text);
        std::optional<Decimal> d = decimalOf(text);
        if (!d) throw Refusal{told(c, text) + " is no number"};
        // Seven digits is the shortest whole part a full Julian date can have here, and the limit
        // of 18 keeps std::stoll within 64 bits. Only the whole part changes, so the fraction
        // keeps its digits: 2451545.25 becomes 51545.25.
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
        // Six hours with a period of 2.5 days give 6 / 24 / (2 x 2.5) = 0.050, written as .050. An
        // empty duration returns before the period is looked at, so such a row may leave both
        // blank.
        const std::string text = cell(kDuration);
        if (text.empty()) return {};
        std::optional<Decimal> d = decimalOf(text);
        if (!d || d->negative) throw Refusal{told(kDuration, text) + " is no number of hours"};
        // The period divides below, so one that is missing, unreadable, zero or negative refuses
        // the row.
        const std::optional<Decimal> period = decimalOf(cell(kPeriod));
        if (!period || period->value() <= 0) throw Refusal{told(kDuration, text) + " needs a period"};
        const double halfWidth = d->value() / 24.0 / (2.0 * period->value());
        const CatalogueField& f = field(kHalfWidth);
        const std::string shown = layout::fixed(3, halfWidth);
        // The range is tested on the value rounded to three decimals, because that is what the
        // line will hold.
        if (!f.valid(layout::shownValue(3, halfWidth)))
            throw Refusal{told(kDuration, text) + " gives a half-width of " + shown + ": " + f.must};
        // Both optionals are used unchecked. This rests on shown being a plain decimal with three
        // places: without its leading zero a value below 1 takes four characters.
        return *fitted(*decimalOf(shown), static_cast<std::size_t>(f.width), true);
    }

    // Names the column as the user's header spells it, so that the message can be matched with the
    // table.
    std::string told(Column c, const std::string& text) const { return names_[c] + " " + quotedText(text); }

private:
    // h:m:s or d:m:s (or with blanks), to the five decimals of the columns.
    std::string sexagesimal(Column c, const std::string& text) const {
        const std::optional<double> read = sexagesimalValue(text);
        if (!read)
            throw Refusal{told(c, text) + " is no " + (c == kRa ? "hours:minutes:seconds" : "degrees:minutes:seconds") +
                          " (minutes and seconds 0 to 59)"};
        double value = *read;
        const CatalogueField& f = field(c);
        // 23:59:59.99 is 0h, as the circle goes on.
        if (c == kRa && value < 24 && layout::shownValue(f.decimals, value) >= 24) value = 0;
        return trimmedText(layout::F(f.width, f.decimals, value));
    }

    const std::array<std::string, kColumns>& names_;
    const TableRow& row_;
    const std::array<std::optional<std::size_t>, kColumns>& index_;
};

// Returns an empty text for a usable name. The order of the tests matters, as the later ones count
// on plain ASCII.
std::string nameProblem(const std::string& name) {
    if (name.empty()) return "the name is empty";
    if (std::any_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return "the name " + quotedText(name) +
               " holds a letter outside ASCII, which takes more than one of the catalogue's columns: write it "
               "in ASCII (bet Per, not \xCE\xB2 Per)" +
               kTableKeepsIt;
    // Where char is signed, a byte from 0x80 up is negative and would pass for a control character
    // here; the test above has already returned for those.
    if (std::any_of(name.begin(), name.end(), [](char c) { return c < 0x20 || c == 0x7f; }))
        return "the name " + quotedText(name) + " holds a control character";
    // size() counts bytes, which equals characters now that the name is known to be ASCII.
    if (name.size() > 9)
        return "the name " + quotedText(name) + " takes " + std::to_string(name.size()) +
               " characters; a catalogue name holds 9 (columns 2-10)" + kTableKeepsIt;
    return {};
}

}  // namespace

CatalogueImport importCatalogue(std::string_view text, const std::filesystem::path& file) {
    const DelimitedTable table = readDelimitedTable(text, file);
    std::array<std::optional<std::size_t>, kColumns> index;
    std::array<std::string, kColumns> names;
    for (std::size_t i = 0; i < table.header.fields.size(); ++i) {
        const std::string name = trimmedText(table.header.fields[i]);
        const std::optional<Column> known = columnOf(name);
        if (!known) continue;
        // Two different spellings can mean one column, such as period and period_d, so the message
        // gives both as typed.
        if (index[*known])
            throw dataError(file, table.header.line,
                            "the header names the column \"" + names[*known] + "\" twice (\"" + name + "\")");
        index[*known] = i;
        names[*known] = name;
    }
    constexpr const char* kNeeded =
        "a table of stars names the columns name, ra, dec, epoch, period and half_width or duration_hours";
    for (Column c : {kName, kRa, kDec, kEpoch, kPeriod})
        if (!index[c]) {
            // Indexed by the Column itself, so the names must follow the order kName to kPeriod.
            const char* wanted[] = {"name", "ra", "dec", "epoch", "period"};
            throw dataError(file, table.header.line,
                            std::string("the header names no column \"") + wanted[c] + "\" (" + kNeeded + ")");
        }
    // Having neither is accepted: number(kHalfWidth) then finds no cell and the half-width stays
    // blank.
    if (index[kHalfWidth] && index[kDuration])
        throw dataError(file, table.header.line,
                        "the header names both \"" + names[kHalfWidth] + "\" and \"" + names[kDuration] +
                            "\": give the half-width or the duration, not both");

    CatalogueImport out;
    NameRegister seen;  // names, and their lines
    for (const TableRow& row : table.rows) {
        // Counted before any check, so rows equals the lines and the refusals together.
        ++out.rows;
        RowReader reader(names, row, index);
        // Read outside the try block because the handler reports the name too.
        const std::string name = reader.cell(kName);
        try {
            // Comes before the other checks, since a missing or extra delimiter shifts the cells
            // after it into the wrong columns.
            if (row.fields.size() != table.header.fields.size())
                throw Refusal{"the row holds " + std::to_string(row.fields.size()) + " fields, the header " +
                              std::to_string(table.header.fields.size())};
            if (std::string problem = nameProblem(name); !problem.empty()) throw Refusal{problem};
            // Compared as a number, so 0.50 passes as well as 0.5; both are exact in binary.
            if (const std::string phase = reader.cell(kSecondary);
                !phase.empty() && !(decimalOf(phase) && decimalOf(phase)->value() == 0.5))
                throw Refusal{"secondary_phase " + quotedText(phase) +
                              ": KATALOG.DAT's columns hold no secondary phase (their secondaries fall at 0.5)" +
                              kTableKeepsIt};
            if (const std::optional<std::size_t> earlier = seen.find(name))
                throw Refusal{"the name " + quotedText(name) + " is already that of line " + std::to_string(*earlier) +
                              " (names are compared without letter case and extra blanks); a look-up by name "
                              "finds only the first"};
            // The cells in column order, so that a row's first fault is told.
            const std::string ra = reader.number(kRa), dec = reader.number(kDec);
            const std::string epoch = reader.number(kEpoch), period = reader.number(kPeriod);
            // The header decides, not the cell: with a duration column, an empty duration leaves
            // the half-width blank.
            const std::string halfWidth = index[kDuration] ? reader.halfWidthOfDuration() : reader.number(kHalfWidth);
            std::string line = catalogueLine({name, {ra, dec, epoch, period, halfWidth}, {}});
            // The ranges every reading checks.
            std::string why;
            for (const CatalogueProblem& p : checkCatalogueLine(line)) {
                // The reverse of field(): the position of the failed field plus kRa, so position 4
                // is kHalfWidth.
                const Column c = static_cast<Column>(kRa + (&*p.field - catalogueFields().data()));
                // A half-width worked out from a duration is reported by the duration cell, which
                // is what the user wrote.
                const Column given = c == kHalfWidth && index[kDuration] ? kDuration : c;
                why += (why.empty() ? "" : "; ") + reader.told(given, reader.cell(given)) + ": " + p.expected;
            }
            if (!why.empty()) throw Refusal{why};
            // Registered once the row is accepted, so a refused row does not block a later,
            // correct row with the same name.
            seen.seen(name, static_cast<std::size_t>(row.line));
            out.lines.push_back(std::move(line));
        } catch (const Refusal& r) {
            out.refused.push_back({row.line, name, r.why});
        }
    }
    return out;
}

}  // namespace nocta::cli
