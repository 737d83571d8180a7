/*
 * Turns the text of a minima file into timed minima for one star. The text is first brought to a
 * common form, rows of named string values, by jsonRows or tableRows according to its first
 * meaningful character. readMinimaFile then goes through the rows once, looking each quantity up
 * by a list of accepted column names and checking it before it is stored. From there on the two
 * formats share their code, so a rule for a value needs to be written only once. Nothing is
 * returned from a file with a bad value in a row of the wanted star: the first one throws.
 */
#include "cli/oc_input.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <memory>

#include "calendar/julian_date.hpp"
#include "catalogue/delimited_table.hpp"
#include "cli/names.hpp"
#include "cli/typed_text.hpp"
#include "cli/quoted_text.hpp"
#include "platform/errors.hpp"

namespace nocta::cli {

namespace {

using oc::MinimumType;
using oc::TimeScale;

// Full and reduced Julian dates; a time below this is a reduced one.
constexpr double kReducedOffset = kJulianDateOffset;
constexpr double kSecondsPerDay = 86400.0;

// A row of named fields, names in lower case (a table's shared by its
// rows), and where it stands.
struct NamedRow {
    int line = 0;    // the file's line; 0 for a JSON record
    int record = 0;  // the record's number, from 1
    std::shared_ptr<const std::vector<std::string>> names;
    // Runs parallel to names: values[i] belongs to (*names)[i], so both must be filled in step.
    std::vector<std::string> values;

    // The value of a column, or nothing when the row has no such column.
    const std::string* field(std::string_view name) const {
        // The shorter of the two lists ends the search, so a row cut short simply lacks its last
        // columns and surplus values are never reached. Of two columns with the same name the
        // first is taken.
        for (std::size_t i = 0; i < names->size() && i < values.size(); ++i)
            if ((*names)[i] == name) return &values[i];
        // A found value is returned as a pointer into this row, good only while the row lives and
        // its values are not changed.
        return nullptr;
    }
};

std::string lowerCase(std::string_view text) {
    std::string out = trimmedText(text);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values,
    // which bytes above 127 can be as plain char.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// The whole trimmed text must be one finite number: "0.0002" is taken, while "0.0002d", an empty
// text, "nan" and "inf" all give nothing.
std::optional<double> numberOf(std::string_view text) {
    const std::string t = trimmedText(text);
    if (t.empty()) return std::nullopt;
    double v = 0;
    // std::from_chars accepts a leading minus but no plus, so a plus is stepped over here.
    const char* first = t.data() + (t[0] == '+' ? 1 : 0);
    const auto [end, error] = std::from_chars(first, t.data() + t.size(), v);
    if (error != std::errc() || end != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
    return v;
}

// The names each column may go by, in the order they are looked for.
const std::vector<std::string_view> kTimeOnScale[] = {
    {"jd_utc", "jd"}, {"hjd", "hjd_utc"}, {"bjd_tdb", "bjd"}};  // by TimeScale
const std::vector<std::string_view> kTime = {"t_min", "time", "minimum"};
const std::vector<std::string_view> kRowScale = {"time_scale", "scale"};
const std::vector<std::string_view> kSigmaDays = {"sigma_days", "sigma", "error", "err"};
const std::vector<std::string_view> kSigmaSeconds = {"sigma_seconds"};
const std::vector<std::string_view> kType = {"type"};
const std::vector<std::string_view> kSource = {"source", "observer", "reference"};
const std::vector<std::string_view> kMethod = {"method"};
const std::vector<std::string_view> kStar = {"star", "name"};

// The first of the names that the row holds with a value.
const std::string* fieldOf(const NamedRow& row, const std::vector<std::string_view>& names) {
    // The order of the names decides, not that of the columns. A blank value counts as absent:
    // with sigma_days blank and error holding 0.0003, the error column is used.
    for (std::string_view n : names)
        if (const std::string* v = row.field(n); v && !trimmedText(*v).empty()) return v;
    return nullptr;
}

// Whether any row's header holds one of the names (a column, empty or not).
bool hasColumn(const std::vector<NamedRow>& rows, const std::vector<std::string_view>& names) {
    // Every row is looked at because JSON records each carry their own names; for a table the
    // first row already settles it.
    for (const NamedRow& r : rows)
        for (std::string_view n : names)
            if (std::find(r.names->begin(), r.names->end(), n) != r.names->end()) return true;
    return false;
}

// An empty result has two meanings, which known tells apart: true for a blank text, where either
// type will do, and false for a word that is not recognised.
std::optional<MinimumType> typeNamed(std::string_view text, bool& known) {
    const std::string t = lowerCase(text);
    known = true;
    if (t.empty()) return std::nullopt;
    if (t == "p" || t == "pri" || t == "primary" || t == "1" || t == "i" || t == "min i") return MinimumType::primary;
    if (t == "s" || t == "sec" || t == "secondary" || t == "2" || t == "ii" || t == "min ii")
        return MinimumType::secondary;
    known = false;
    return std::nullopt;
}

std::vector<NamedRow> jsonRows(std::string_view text, const std::filesystem::path& file) {
    nlohmann::json all;
    try {
        all = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {  // a syntax error, a number out of range
        throw dataError(file, 0, std::string("is not JSON: ") + e.what());
    }
    // A single object at the top level is valid JSON but is refused here as well.
    if (!all.is_array()) throw dataError(file, 0, "holds no array of minima (a JSON array of objects)");
    std::vector<NamedRow> rows;
    int record = 0;
    for (const nlohmann::json& object : all) {
        NamedRow row;
        row.record = ++record;
        if (!object.is_object())
            throw dataError(file, 0, "record " + std::to_string(record) + " is no object");
        // Each record gets its own list of names, since objects in one array may have different
        // keys.
        auto names = std::make_shared<std::vector<std::string>>();
        for (const auto& [key, value] : object.items()) {
            std::string v;
            // Numbers are turned back into text so that they pass through the same numberOf check
            // as a table's fields. A null leaves v empty: the key still counts as a column, but
            // one without a value.
            if (value.is_string()) v = value.get<std::string>();
            else if (value.is_number()) v = value.dump();
            else if (!value.is_null()) continue;  // lists (warnings) and the like
            // Name and value are added together, after the skip above, which keeps the two lists
            // in step.
            names->push_back(lowerCase(key));
            row.values.push_back(std::move(v));
        }
        row.names = std::move(names);
        rows.push_back(std::move(row));
    }
    return rows;
}

std::vector<NamedRow> tableRows(std::string_view text, const std::filesystem::path& file) {
    DelimitedTable table = readDelimitedTable(text, file);
    auto names = std::make_shared<std::vector<std::string>>();
    std::vector<TableRow>& data = table.rows;
    // A header of numbers is the first row of a table without one.
    const bool numbers = !table.header.fields.empty() &&
                         std::all_of(table.header.fields.begin(), table.header.fields.end(), [](const std::string& f) {
                             return trimmedText(f).empty() || numberOf(f);
                         });
    if (numbers) {
        *names = {"time", "sigma_days", "type", "source"};
        // The supposed header goes back in front as data, so it becomes record 1 and keeps its own
        // line for messages.
        data.insert(data.begin(), table.header);
    } else {
        for (const std::string& n : table.header.fields) names->push_back(lowerCase(n));
    }
    std::vector<NamedRow> rows;
    rows.reserve(data.size());
    int record = 0;
    for (TableRow& r : data) {
        NamedRow row;
        row.line = r.line;
        row.record = ++record;
        row.names = names;
        // The fields are moved out of the local table, which is not read again afterwards.
        row.values = std::move(r.fields);
        rows.push_back(std::move(row));
    }
    return rows;
}

}  // namespace

MinimaFile readMinimaFile(std::string_view text, const std::filesystem::path& file, const std::string& star,
                          TimeScale preferred, std::optional<TimeScale> scale) {
    // Blanks, line ends and the bytes of a UTF-8 byte order mark are passed over to find the
    // character that tells the format. An opening brace also selects JSON, so that a lone object
    // gets the JSON reader's message. A text with nothing else in it goes to the table reader.
    const std::size_t first = text.find_first_not_of(" \t\r\n\xEF\xBB\xBF");
    const bool json = first != std::string_view::npos && (text[first] == '[' || text[first] == '{');
    const std::vector<NamedRow> rows = json ? jsonRows(text, file) : tableRows(text, file);

    bool anyTime = hasColumn(rows, kTime);
    for (const auto& names : kTimeOnScale) anyTime = anyTime || hasColumn(rows, names);
    // A missing column is reported once for the whole file, before any row is read; a single row
    // without a time is caught in the loop. The test for no rows also guards front().
    if (!rows.empty() && !anyTime)
        throw dataError(file, rows.front().line,
                        "has no column of times (hjd, bjd_tdb, jd_utc, or t_min with its time_scale)");

    MinimaFile out;
    for (const NamedRow& row : rows) {
        auto fail = [&](const std::string& what) {
            return dataError(file, row.line, (row.line ? "" : "record " + std::to_string(row.record) + ": ") + what);
        };
        // A row with no star name, or a blank one, is taken to belong to the star asked for. Rows
        // of other stars leave before their values are checked, so a bad time there does not stop
        // the reading.
        if (const std::string* name = fieldOf(row, kStar); name && comparableName(*name) != star) {
            ++out.otherStars;
            continue;
        }
        TimedMinimum m;
        m.file = file;
        m.line = row.line ? row.line : row.record;
        // The time: on the O - C's scale where the row has one, else the first
        // scale it has, else t_min on its stated scale.
        const std::string* time = nullptr;
        // The enum's value serves as the index into kTimeOnScale, and the loop below casts the
        // index back, so the order of that table must follow TimeScale.
        const auto preferredIndex = static_cast<std::size_t>(preferred);
        if ((time = fieldOf(row, kTimeOnScale[preferredIndex]))) m.scale = preferred;
        // The scale found is recorded with the time and no conversion is made: a row with only hjd
        // stays on that scale even when bjd_tdb is preferred.
        for (std::size_t s = 0; !time && s < 3; ++s)
            if ((time = fieldOf(row, kTimeOnScale[s]))) m.scale = static_cast<TimeScale>(s);
        if (!time) {
            time = fieldOf(row, kTime);
            if (!time) throw fail("no time of minimum");
            const std::string* named = fieldOf(row, kRowScale);
            // The caller's scale is only the default. A scale named in the row replaces it, and an
            // unknown name is an error, not a reason to fall back.
            std::optional<TimeScale> s = scale;
            if (named) {
                const std::string n = lowerCase(*named);
                s = n == "utc" ? std::optional(TimeScale::jdUtc) : oc::scaleNamed(n);
                if (!s) throw fail("time scale " + quotedText(*named) + " is none of jd, hjd, bjd_tdb");
            }
            if (!s) throw fail("the time " + quotedText(*time) + " is on no scale: give --input-scale or a time_scale column");
            m.scale = *s;
        }
        const std::optional<double> t = numberOf(*time);
        if (!t) throw fail("the time " + quotedText(*time) + " is no number");
        // For example, 55123.75 becomes 2455123.75, while 2455123.75 is kept as it is.
        m.time = *t < kReducedOffset ? *t + kReducedOffset : *t;

        // Days come before seconds when a row has both, and an unreadable value in days throws
        // without trying the seconds. With neither, sigma stays empty.
        if (const std::string* sigma = fieldOf(row, kSigmaDays)) {
            m.sigma = numberOf(*sigma);
            if (!m.sigma) throw fail("the error " + quotedText(*sigma) + " is no number");
        } else if (const std::string* seconds = fieldOf(row, kSigmaSeconds)) {
            // Seconds are stored as days like the rest: 43.2 s becomes 0.0005 d.
            m.sigma = numberOf(*seconds);
            if (!m.sigma) throw fail("the error " + quotedText(*seconds) + " is no number");
            *m.sigma /= kSecondsPerDay;
        }
        // Tested after the conversion, so the message gives days whichever column the error came
        // from.
        if (m.sigma && !(*m.sigma > 0)) throw fail("the error " + std::to_string(*m.sigma) + " d is not above 0");

        if (const std::string* type = fieldOf(row, kType)) {
            bool known = false;
            m.type = typeNamed(*type, known);
            if (!known) throw fail("the type " + quotedText(*type) + " is neither primary (p, 1) nor secondary (s, 2)");
        }
        // The method stands in only when no source column has a value; with neither, the source
        // stays empty.
        if (const std::string* source = fieldOf(row, kSource)) m.source = trimmedText(*source);
        else if (const std::string* method = fieldOf(row, kMethod)) m.source = trimmedText(*method);
        out.minima.push_back(std::move(m));
    }
    return out;
}

}  // namespace nocta::cli
