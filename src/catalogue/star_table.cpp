/*
 * Turns the text of a star table into catalogue entries, and entries back into rows of such a
 * table. readStarTable first matches the header cells to columns and ends there if the header has
 * a fault. Each row is then read cell by cell through a Row, which catches the CellProblem a cell
 * reader throws and adds it to one list of problems shared by the table. A row that makes this
 * list grow yields no star, but reading goes on, so one pass tells the faults of the other rows
 * too. The two writers depend on the column order of kWritten.
 */
#include "catalogue/star_table.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <numbers>

#include "calendar/julian_date.hpp"
#include "calendar/angles.hpp"
#include "catalogue/delimited_table.hpp"
#include "catalogue/table_values.hpp"
#include "platform/errors.hpp"

namespace nocta {

namespace {

// One spelling of a column. It has to be in lower case, since starColumnNamed lowers the header
// cell before comparing; a column may have several spellings.
struct ColumnName {
    const char* name;
    StarColumn column;
};
// Ours first (the name a column is told by), then the published table's.
constexpr ColumnName kColumnNames[] = {
    {"name", StarColumn::name},
    {"ra", StarColumn::ra},
    {"dec", StarColumn::dec},
    {"epoch", StarColumn::epoch},
    {"period", StarColumn::period},
    {"half_width", StarColumn::halfWidth},
    {"duration_hours", StarColumn::duration},
    {"half_width_secondary", StarColumn::halfWidthSecondary},
    {"duration_secondary_hours", StarColumn::durationSecondary},
    {"secondary_phase", StarColumn::secondaryPhase},
    {"mag_max", StarColumn::magMax},
    {"mag_min_primary", StarColumn::magMinPrimary},
    {"mag_min_secondary", StarColumn::magMinSecondary},
    {"depth_primary", StarColumn::depthPrimary},
    {"depth_secondary", StarColumn::depthSecondary},
    {"band", StarColumn::band},
    {"type", StarColumn::type},
    {"spectral_type", StarColumn::spectralType},
    {"remark", StarColumn::remark},
    {"ra_j2000_h", StarColumn::ra},
    {"dec_j2000_deg", StarColumn::dec},
    {"epoch_hjd_minus_2400000", StarColumn::epoch},
    {"period_d", StarColumn::period},
    {"halfwidth_frac_p", StarColumn::halfWidth},
    {"gcvs_type", StarColumn::type},
};

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    // A text of blanks alone has to leave here: first is npos for it, and substr would throw.
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1));
}

// Changes ASCII letters alone, so the other bytes of a UTF-8 text stay as they are and the locale
// plays no part.
std::string lowered(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// Why a cell cannot be taken.
struct CellProblem {
    // Follows the quoted cell in a message, as in: holds "abc": which is no number.
    std::string why;
};

// A number written as a decimal (an exponent too, as spreadsheets write
// small values); nothing for an empty cell.
std::optional<double> numberOf(const std::string& text) {
    if (text.empty()) return std::nullopt;
    double value = 0;
    // from_chars takes a minus sign but no plus, so a leading plus is stepped over.
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);
    const auto [end, ec] = std::from_chars(first, text.data() + text.size(), value);
    // The number has to use up the whole text: in "12x" reading ends at the x and the cell is
    // refused. from_chars also reads "inf" and "nan", which isfinite turns away.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        throw CellProblem{"which is no number"};
    return value;
}

// The reading of one row, cell by cell.
class Row {
public:
    // Keeps references, so the table row, the index, the header and the problem list must outlive
    // the Row; readStarTable makes a new Row for each table row.
    Row(const TableRow& row, const std::array<std::optional<std::size_t>, kStarColumns>& index,
        const std::vector<std::string>& header, int line, std::vector<StarTableProblem>& problems)
        : row_(row), index_(index), header_(header), line_(line), problems_(problems) {}

    std::string text(StarColumn c) const {
        const auto& at = index_[static_cast<std::size_t>(c)];
        // Empty for a column the header does not name, just as for an empty cell, so the cell
        // readers treat the two alike.
        if (!at || *at >= row_.fields.size()) return {};
        return trimmed(row_.fields[*at]);
    }

    // The cell's value by `read`, or nothing, with its problem told.
    template <class Read>
    auto take(StarColumn c, Read read) -> decltype(read(std::string())) {
        // A problem gives back an empty value of read's own type, which callers replace with a
        // default. That the cell failed therefore shows in the problem list and not in the value.
        const std::string t = text(c);
        try {
            return read(t);
        } catch (const CellProblem& p) {
            const auto& at = index_[static_cast<std::size_t>(c)];
            // Columns are counted from 1 here; 0 stands for a column the header lacks, and
            // message() then gives the reason alone.
            problems_.push_back({line_, at ? *at + 1 : 0, at ? header_[*at] : starColumnName(c), t, p.why});
            return {};
        }
    }

    void problem(std::string why) { problems_.push_back({line_, 0, "", "", std::move(why)}); }

private:
    const TableRow& row_;
    // By StarColumn, the position of its header cell counted from 0; nothing where the header does
    // not name it.
    const std::array<std::optional<std::size_t>, kStarColumns>& index_;
    const std::vector<std::string>& header_;
    int line_;
    // The table's own list, not one of this row: readStarTable compares its size before and after
    // the row.
    std::vector<StarTableProblem>& problems_;
};

// Hours select the right ascension's messages and range, otherwise the declination's. An empty
// cell is a problem here, whereas numberOf takes it as nothing. "2:48:55.5" gives 2 + 48/60 +
// 55.5/3600 = 2.815417 hours.
std::optional<double> angle(const std::string& text, bool hours) {
    if (text.empty()) throw CellProblem{hours ? "a star needs its right ascension" : "a star needs its declination"};
    std::optional<double> value;
    if (isSexagesimal(text)) {
        value = sexagesimalValue(text);
        if (!value)
            throw CellProblem{std::string("which is no ") + (hours ? "hours:minutes:seconds" : "degrees:minutes:seconds") +
                              " (minutes and seconds 0 to 59)"};
    } else {
        value = numberOf(text);
    }
    // The fields are picked by position: 0 right ascension, 1 declination, and further down 2
    // epoch, 3 period, 4 half-width. A change in that order would check values against the wrong
    // range.
    const CatalogueField& f = catalogueFields()[hours ? 0 : 1];
    // The value is there by now: an empty text was refused above, and numberOf gives nothing for
    // an empty text only.
    if (!f.valid(*value)) throw CellProblem{f.must};
    return value;
}

// A fraction of the period from a half-width, or from a duration in hours.
std::optional<double> halfWidth(const std::optional<double>& given, const std::optional<double>& hours, double period) {
    const CatalogueField& f = catalogueFields()[4];
    if (given) {
        if (!f.valid(*given)) throw CellProblem{f.must};
        return given;
    }
    if (!hours) return std::nullopt;
    if (!(*hours >= 0)) throw CellProblem{"a duration must be a positive number of hours"};
    // Tested before the division below. A period that was itself refused arrives as 0, so such a
    // row gets this problem as well.
    if (period <= 0) throw CellProblem{"a duration needs a period"};
    // Hours to days, halved, then as a fraction of the period: 4.8 hours with a period of 2 days
    // is 0.2 / 4 = 0.05.
    const double w = *hours / 24.0 / (2.0 * period);
    if (!f.valid(w)) throw CellProblem{"gives a half-width over 0.5 of the period: longer than the period"};
    return w;
}

}  // namespace

std::optional<StarColumn> starColumnNamed(std::string_view header) {
    const std::string name = lowered(trimmed(header));
    for (const ColumnName& c : kColumnNames)
        if (name == c.name) return c.column;
    return std::nullopt;
}

const char* starColumnName(StarColumn column) {
    // The first entry of a column wins, so the order of kColumnNames decides which spelling is
    // written and told.
    for (const ColumnName& c : kColumnNames)
        if (c.column == column) return c.name;
    return "";
}

std::string StarTableProblem::message() const {
    // Column 0 marks a problem without a cell of its own. The line number is not part of the text;
    // callers add it.
    if (column == 0) return why;
    return "column " + std::to_string(column) + " (" + columnName + ") holds \"" + text + "\": " + why;
}

// Looks for the bare letters anywhere in the line, so longer names such as ra_j2000_h count too;
// readStarTable does the exact matching.
bool startsStarTable(std::string_view firstLine) {
    const std::string line = lowered(std::string(firstLine));
    // A header names name and ra, whatever the delimiter.
    return line.find("name") != std::string::npos && line.find("ra") != std::string::npos &&
           line.find_first_of("\t,;") != std::string::npos;
}

StarTable readStarTable(std::string_view text, const std::filesystem::path& file) {
    const DelimitedTable table = readDelimitedTable(text, file);
    StarTable out;
    std::array<std::optional<std::size_t>, kStarColumns> index;
    std::vector<std::string> header;
    for (std::size_t i = 0; i < table.header.fields.size(); ++i) {
        // Stored even for a column that is passed over, so that positions in header stay those of
        // the cells in a row.
        header.push_back(trimmed(table.header.fields[i]));
        const std::optional<StarColumn> c = starColumnNamed(header.back());
        if (!c) continue;
        auto& at = index[static_cast<std::size_t>(*c)];
        // Two spellings of one column clash as well: after "ra", a cell "ra_j2000_h" is refused
        // and the message names "ra".
        if (at) {
            out.problems.push_back({table.header.line, i + 1, header.back(), header.back(),
                                    "the header names the column \"" + header[*at] + "\" twice"});
            continue;
        }
        at = i;
    }
    for (StarColumn needed : {StarColumn::name, StarColumn::ra, StarColumn::dec})
        if (!index[static_cast<std::size_t>(needed)])
            out.problems.push_back({table.header.line, 0, "", "",
                                    std::string("the header names no column \"") + starColumnName(needed) +
                                        "\" (a table of stars names at least name, ra and dec)"});
    // Without a sound header the rows cannot be read, and each would repeat the same fault. The
    // row count stays 0.
    if (!out.problems.empty()) return out;

    for (const TableRow& tableRow : table.rows) {
        ++out.rows;
        // The mark by which the end of the loop tells whether this row added a problem.
        const std::size_t before = out.problems.size();
        Row row(tableRow, index, header, tableRow.line, out.problems);
        // With a different count the cells cannot be matched to their columns, so none of them is
        // read. The row has been counted already.
        if (tableRow.fields.size() != header.size()) {
            row.problem("the row holds " + std::to_string(tableRow.fields.size()) + " cells, the header " +
                        std::to_string(header.size()));
            continue;
        }
        CatalogueEntry e;
        e.name = row.take(StarColumn::name, [](const std::string& t) -> std::string {
            if (t.empty()) throw CellProblem{"a star needs its name"};
            for (char c : t)
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) throw CellProblem{"a name holds no control character"};
            return t;
        });
        // A blank and the name, cut or filled to ten bytes: "Algol" becomes a blank, the five
        // letters and four blanks.
        e.listName = (" " + e.name).substr(0, 10);
        e.listName.resize(10, ' ');
        // The 0 after a refused cell merely lets the rest of the row be read; the row is dropped
        // at the end of the loop.
        e.rightAscension = row.take(StarColumn::ra, [](const std::string& t) { return angle(t, true); }).value_or(0);
        e.declinationDegrees = row.take(StarColumn::dec, [](const std::string& t) { return angle(t, false); }).value_or(0);
        e.declinationRadians = e.declinationDegrees * std::numbers::pi / 180.0;
        e.declinationRadians32 = e.declinationDegrees / kDegreesPerRadian32;
        // An empty cell gives 0, the mark for no epoch, without the range check. The offset comes
        // off before that check, so 2452500.581 and 52500.581 end as the same epoch.
        e.ephemeris.epoch = row.take(StarColumn::epoch, [](const std::string& t) {
                                 std::optional<double> v = numberOf(t);
                                 if (!v) return std::optional<double>(0.0);
                                 if (*v >= kJulianDateOffset) *v -= kJulianDateOffset;  // a full Julian date
                                 if (!catalogueFields()[2].valid(*v)) throw CellProblem{catalogueFields()[2].must};
                                 return v;
                             }).value_or(0);
        // Read before the widths, since a duration is turned into a fraction of this period. A
        // written 0 passes and means none, like an empty cell.
        e.ephemeris.period = row.take(StarColumn::period, [](const std::string& t) {
                                  const std::optional<double> v = numberOf(t);
                                  if (v && !(*v >= 0)) throw CellProblem{catalogueFields()[3].must};
                                  return v;
                              }).value_or(0);
        const double P = e.ephemeris.period;
        const auto number = [](const std::string& t) { return numberOf(t); };
        const std::optional<double> halfWidthGiven = row.take(StarColumn::halfWidth, number);
        const std::optional<double> durationGiven = row.take(StarColumn::duration, number);
        if (halfWidthGiven && durationGiven) row.problem("the row gives both half_width and duration_hours");
        // The numbers are parsed already; this second take ignores the cell's text and serves to
        // tell a range problem under the column the value came from.
        e.minimumHalfWidth = row.take(halfWidthGiven ? StarColumn::halfWidth : StarColumn::duration,
                                      [&](const std::string&) { return halfWidth(halfWidthGiven, durationGiven, P); })
                                 .value_or(0);
        const std::optional<double> secondaryGiven = row.take(StarColumn::halfWidthSecondary, number);
        const std::optional<double> secondaryDuration = row.take(StarColumn::durationSecondary, number);
        // With neither column given, the secondary takes the primary's half-width, which may
        // itself be 0 for none.
        e.secondaryHalfWidth =
            row.take(secondaryGiven ? StarColumn::halfWidthSecondary : StarColumn::durationSecondary,
                     [&](const std::string&) { return halfWidth(secondaryGiven, secondaryDuration, P); })
                .value_or(e.minimumHalfWidth);
        e.ephemeris.secondaryPhase = row.take(StarColumn::secondaryPhase, [](const std::string& t) {
                                          const std::optional<double> v = numberOf(t);
                                          // Both ends are excluded, as a secondary at 0 or 1 would
                                          // fall on a primary.
                                          if (v && !(*v > 0 && *v < 1))
                                              throw CellProblem{"a secondary phase must lie between 0 and 1"};
                                          return v;
                                      }).value_or(0.5);
        // An empty magnitude stays nothing rather than 0, because 0 is a real magnitude; negative
        // ones are taken too.
        e.magnitudeMax = row.take(StarColumn::magMax, number);
        e.magnitudeMinPrimary = row.take(StarColumn::magMinPrimary, number);
        e.magnitudeMinSecondary = row.take(StarColumn::magMinSecondary, number);
        const auto depth = [](const std::string& t) {
            const std::optional<double> v = numberOf(t);
            if (v && *v < 0) throw CellProblem{"a depth must be 0 or more magnitudes"};
            return v;
        };
        e.depthPrimary = row.take(StarColumn::depthPrimary, depth);
        e.depthSecondary = row.take(StarColumn::depthSecondary, depth);
        // A depth from the magnitudes: at minimum the star is fainter, its
        // magnitude the larger one.
        const auto depthFrom = [&](const std::optional<double>& atMinimum, const char* column) {
            // Both values must be present, which the two calls below test first. A maximum of 2.1
            // and a minimum of 3.4 give a depth of 1.3.
            const double d = *atMinimum - *e.magnitudeMax;
            if (d < 0)
                row.problem(std::string(column) +
                            " is brighter than mag_max: a magnitude at minimum must be at least the maximum's");
            return d;
        };
        // A depth the row gives has precedence, and the magnitudes are then not compared.
        if (!e.depthPrimary && e.magnitudeMax && e.magnitudeMinPrimary)
            e.depthPrimary = depthFrom(e.magnitudeMinPrimary, "mag_min_primary");
        if (!e.depthSecondary && e.magnitudeMax && e.magnitudeMinSecondary)
            e.depthSecondary = depthFrom(e.magnitudeMinSecondary, "mag_min_secondary");
        e.band = row.text(StarColumn::band);
        e.type = row.text(StarColumn::type);
        e.spectralType = row.text(StarColumn::spectralType);
        e.remark = row.text(StarColumn::remark);
        // Tested last, after every cell was tried, so a row with three bad cells tells all three.
        if (out.problems.size() != before) continue;
        out.stars.push_back(std::move(e));
        // Kept in step with stars: lines[k] is the line of stars[k].
        out.lines.push_back(tableRow.line);
    }
    return out;
}

namespace {

std::string shortest(double value) {
    char text[32];
    // Without a precision to_chars writes the shortest text that reads back as the same double;
    // that is at most 24 characters, so the buffer holds it.
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string shortest(const std::optional<double>& value) { return value ? shortest(*value) : std::string(); }

// starTableRow fills its cells in this same order, so a column added here needs its cell at the
// same place there. Durations are not among them, as an entry holds half-widths.
constexpr StarColumn kWritten[] = {
    StarColumn::name,          StarColumn::ra,           StarColumn::dec,
    StarColumn::epoch,         StarColumn::period,       StarColumn::halfWidth,
    StarColumn::halfWidthSecondary, StarColumn::secondaryPhase, StarColumn::magMax,
    StarColumn::magMinPrimary, StarColumn::magMinSecondary, StarColumn::depthPrimary,
    StarColumn::depthSecondary, StarColumn::band,        StarColumn::type,
    StarColumn::spectralType,  StarColumn::remark,
};

// A text cell without the tabs and line ends that would split it.
std::string cell(std::string text) {
    // One blank for each such character, so the length stays the same.
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r') c = ' ';
    return text;
}

}  // namespace

std::string starTableHeader() {
    std::string line;
    for (StarColumn c : kWritten) line += (line.empty() ? "" : "\t") + std::string(starColumnName(c));
    return line + "\n";
}

std::string starTableRow(const CatalogueEntry& star) {
    // For values where 0 means none: an empty cell is read back as 0. Right ascension and
    // declination do not go through it, since 0 is a real position.
    const auto none = [](double v) { return v != 0.0 ? shortest(v) : std::string(); };
    const std::string cells[] = {
        cell(star.name),
        shortest(star.rightAscension),
        shortest(star.declinationDegrees),
        none(star.ephemeris.epoch),
        none(star.ephemeris.period),
        none(star.minimumHalfWidth),
        none(star.secondaryHalfWidth),
        shortest(star.ephemeris.secondaryPhase),
        shortest(star.magnitudeMax),
        shortest(star.magnitudeMinPrimary),
        shortest(star.magnitudeMinSecondary),
        shortest(star.depthPrimary),
        shortest(star.depthSecondary),
        cell(star.band),
        cell(star.type),
        cell(star.spectralType),
        cell(star.remark),
    };
    std::string line;
    for (std::size_t k = 0; k < std::size(cells); ++k) line += (k ? "\t" : "") + cells[k];
    return line + "\n";
}

}  // namespace nocta
