/*
 * Reads a text table of times, values and optional errors into a LightCurveFile. A first pass
 * splits the text into lines, takes settings from the # lines and keeps the rest as rows; the
 * delimiter, the header and the columns are then settled in that order, since each depends on the
 * one before. A last pass turns the rows into numbers and brings the times to full Julian dates.
 * Faults throw with the file and, where one line is to blame, its number.
 */
#include "light_curve_file.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <set>

#include "calendar/julian_date.hpp"
#include "platform/errors.hpp"

namespace nocta::reduction {

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    // std::tolower is undefined for negative values, which a plain char above 127 may have; hence
    // the cast.
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// The whole field must be a number: "12.3x" and an empty field give nothing. std::from_chars
// refuses a leading plus, so it is removed first. It does accept "nan" and "inf", which is why
// readLightCurve checks for finite values itself.
std::optional<double> numberIn(std::string_view s) {
    s = trimmed(s);
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

// With a space as delimiter, any run of whitespace separates and no field is empty. With another
// delimiter empty fields are kept, so "a,,b" has three and the later columns keep their positions.
// The fields are views into the line and own no text.
std::vector<std::string_view> fields(std::string_view line, char delimiter) {
    std::vector<std::string_view> out;
    if (delimiter == ' ') {
        std::size_t i = 0;
        while (i < line.size()) {
            while (i < line.size() && std::isspace(static_cast<unsigned char>(line[i]))) ++i;
            std::size_t j = i;
            while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j]))) ++j;
            if (j > i) out.push_back(line.substr(i, j - i));
            i = j;
        }
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        std::size_t at = line.find(delimiter, start);
        out.push_back(trimmed(line.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start)));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return out;
}

// What a column's name says of the times, values or errors.
struct Known {
    const char* name;
    int role;  // 0 time, 1 value, 2 error
    // Empty when the name does not tell the scale, as for "time"; magnitudes below works the same
    // way.
    std::optional<TimeScale> scale;
    std::optional<bool> magnitudes;
    double offset;  // added to the time
};
constexpr double kNone = 0;
// The order is a preference: when a file has several known columns of one role, the entry nearest
// the top wins, so BJD_TDB is chosen over JD_UTC wherever they stand in the file. Names must be in
// lower case, as they are compared with lowered headers.
const Known kKnownColumns[] = {
    {"bjd_tdb", 0, TimeScale::bjdTdb, {}, kNone},
    {"bjd", 0, TimeScale::bjdTdb, {}, kNone},
    {"hjd_utc", 0, TimeScale::hjd, {}, kNone},
    {"hjd", 0, TimeScale::hjd, {}, kNone},
    {"jd_utc", 0, TimeScale::utc, {}, kNone},
    {"j.d.-2400000", 0, TimeScale::utc, {}, kJulianDateDays},
    {"jd", 0, TimeScale::utc, {}, kNone},
    {"mjd", 0, TimeScale::utc, {}, (kJulianDateOffset + 0.5)},
    {"time", 0, {}, {}, kNone},
    {"rel_flux_t1", 1, {}, false, kNone},
    {"flux", 1, {}, false, kNone},
    {"rel_flux", 1, {}, false, kNone},
    {"mag", 1, {}, true, kNone},
    {"magnitude", 1, {}, true, kNone},
    {"v-c", 1, {}, true, kNone},
    {"rel_flux_err_t1", 2, {}, {}, kNone},
    {"flux_err", 2, {}, {}, kNone},
    {"mag_err", 2, {}, {}, kNone},
    {"err", 2, {}, {}, kNone},
    {"error", 2, {}, {}, kNone},
    {"merr", 2, {}, {}, kNone},
    {"s1", 2, {}, {}, kNone},
    {"sigma", 2, {}, {}, kNone},
};

const Known* knownColumn(std::string_view name) {
    std::string n = lower(name);
    for (const Known& k : kKnownColumns)
        if (n == k.name) return &k;
    return nullptr;
}

// The text is a view into the caller's buffer. The number counts from 1 and includes blank and #
// lines, so that messages match what an editor shows.
struct Line {
    std::string_view text;
    int number;
};

}  // namespace

LightCurveFile readLightCurve(std::string_view text, const std::string& file, const ColumnChoice& choice) {
    LightCurveFile out;
    std::vector<Line> rows;
    std::optional<char> delimiter;
    int number = 0;
    bool excel = false;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        start = end == std::string_view::npos ? text.size() : end + 1;
        ++number;
        // Lines ending in CR LF would otherwise keep the CR.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        std::string_view t = trimmed(line);
        if (t.empty()) continue;
        if (t.front() == '#') {
            std::string h = lower(trimmed(t.substr(1)));
            if (h == "type=extended") out.aavso = true;
            else if (h.rfind("delim=", 0) == 0) {
                // Taken from t, not from the lowered h, so that a letter used as delimiter keeps
                // its case. An empty setting means a comma.
                std::string d = std::string(trimmed(t.substr(t.find('=') + 1)));
                std::string ld = lower(d);
                delimiter = ld == "tab" ? '\t' : ld == "comma" || d.empty() ? ',' : d[0];
            } else if (h.rfind("date=", 0) == 0) {
                std::string d = h.substr(5);
                if (d == "hjd") out.scale = TimeScale::hjd;
                else if (d == "bjd" || d == "bjd_tdb") out.scale = TimeScale::bjdTdb;
                else if (d == "jd") out.scale = TimeScale::utc;
                else if (d == "excel") excel = true;
                else throw dataError(file, number, "#DATE=" + d + " is no time scale nocta reads (JD, HJD or BJD)");
            }
            continue;
        }
        // The line is stored untrimmed, because a leading or trailing tab marks an empty field and
        // trimming would shift the columns.
        rows.push_back({line, number});
    }
    // Checked after the loop because the DATE line may come before the TYPE line.
    if (out.aavso && excel) throw dataError(file, 0, "#DATE=EXCEL times are not read; export them as JD");
    if (rows.empty()) throw dataError(file, 0, "holds no points");
    if (out.aavso && !delimiter) delimiter = ',';
    if (!delimiter) {
        std::string_view first = rows.front().text;
        // Tried in this order, so a row with both semicolons and commas is split at the
        // semicolons. Only the first row is examined, and its choice holds for all.
        delimiter = first.find('\t') != std::string_view::npos   ? '\t'
                    : first.find(';') != std::string_view::npos  ? ';'
                    : first.find(',') != std::string_view::npos ? ','
                                                                 : ' ';
    }

    // The header, when the first row has a field that is no number.
    std::vector<std::string> names;
    std::vector<std::string_view> firstFields = fields(rows.front().text, *delimiter);
    std::size_t dataFrom = 0;
    // One field that is no number, an empty one included, is enough to make the row a header.
    bool header = std::any_of(firstFields.begin(), firstFields.end(), [](std::string_view f) { return !numberIn(f); });
    if (out.aavso) {
        // A header row is optional there; the fields are fixed.
        names = {"starid", "date", "mag", "merr", "filt"};
        // A star's name is usually no number, so a data row looks like a header here too; only a
        // first field of "starid" marks a real one.
        if (header && lower(firstFields.front()) == "starid") dataFrom = 1;
    } else if (header) {
        for (std::string_view f : firstFields) names.push_back(std::string(f));
        dataFrom = 1;
    }

    // Finds a column's index from 0: the caller's choice first, then the fixed AAVSO places, then
    // a known name, then the position. Only the error column can come back empty, so the time and
    // value results may be dereferenced.
    auto find = [&](const std::optional<std::string>& asked, int role, const char* what) -> std::optional<std::size_t> {
        if (asked) {
            // A number asked for counts from 1, so "3" gives index 2. Anything else, such as "0"
            // or "2.5", is looked up as a name.
            if (std::optional<double> k = numberIn(*asked); k && *k >= 1 && *k == std::floor(*k)) {
                return static_cast<std::size_t>(*k) - 1;
            }
            for (std::size_t i = 0; i < names.size(); ++i)
                if (lower(names[i]) == lower(*asked)) return i;
            std::string known;
            for (const std::string& n : names) known += (known.empty() ? "" : ", ") + n;
            throw dataError(file, rows.front().number,
                            "has no " + std::string(what) + " column \"" + *asked + "\"" +
                                (names.empty() ? " (no header row)" : " (its columns: " + known + ")"));
        }
        if (out.aavso) return role == 0 ? 1 : role == 1 ? 2 : 3;
        // The first column of a known name, in the order of the known names.
        for (const Known& k : kKnownColumns) {
            if (k.role != role) continue;
            for (std::size_t i = 0; i < names.size(); ++i)
                if (lower(names[i]) == k.name) return i;
        }
        // Without a header the columns are time, value, error by position. With one, an error
        // column of no known name counts as absent, whereas time and value still fall back to the
        // first two columns.
        if (names.empty() || role == 2) return role < 2 || names.empty() ? std::optional<std::size_t>(role) : std::nullopt;
        if (role == 0) return 0;
        return 1;
    };
    std::size_t tc = *find(choice.time, 0, "time");
    std::size_t vc = *find(choice.value, 1, "value");
    std::optional<std::size_t> ec = find(choice.error, 2, "error");
    auto columnName = [&](std::size_t c) { return c < names.size() ? names[c] : "column " + std::to_string(c + 1); };
    out.timeColumn = columnName(tc);
    out.valueColumn = columnName(vc);
    double offset = 0;
    if (const Known* k = tc < names.size() ? knownColumn(names[tc]) : nullptr) {
        // A scale given by a #DATE line takes precedence over the one the column's name implies.
        if (k->role == 0 && k->scale && !out.scale) out.scale = k->scale;
        offset = k->offset;
    }
    if (const Known* k = vc < names.size() ? knownColumn(names[vc]) : nullptr; k && k->magnitudes)
        out.magnitudes = k->magnitudes;
    if (out.aavso) out.magnitudes = true;

    std::set<std::string> stars, filters;
    bool errorsMissing = false;
    std::vector<double> errors;
    for (std::size_t r = dataFrom; r < rows.size(); ++r) {
        std::vector<std::string_view> f = fields(rows[r].text, *delimiter);
        const int ln = rows[r].number;
        // The error column is left out of the count: a row too short for it still gives a valid
        // point, and only the errors are lost.
        std::size_t need = std::max(tc, vc) + 1;
        if (f.size() < need)
            throw dataError(file, ln, "has " + std::to_string(f.size()) + " fields, fewer than the " +
                                          std::to_string(need) + " the columns asked for need");
        std::optional<double> t = numberIn(f[tc]), v = numberIn(f[vc]);
        if (!t || !std::isfinite(*t))
            throw dataError(file, ln, out.timeColumn + " \"" + std::string(f[tc]) + "\" is no finite number");
        if (!v || !std::isfinite(*v))
            throw dataError(file, ln, out.valueColumn + " \"" + std::string(f[vc]) + "\" is no finite number");
        double time = *t + offset;
        // A time still below kJulianDateDays after the column's offset is taken as counted from
        // it. Times that the offset already raised past it are not shifted twice.
        if (time < kJulianDateDays) time += kJulianDateDays;
        out.t.push_back(time);
        out.value.push_back(*v);
        out.lines.push_back(ln);
        if (ec) {
            std::optional<double> e = *ec < f.size() ? numberIn(f[*ec]) : std::nullopt;
            // An error of zero or less counts as missing, as do unreadable ones.
            if (!e || !std::isfinite(*e) || *e <= 0) errorsMissing = true;
            else errors.push_back(*e);
        }
        if (out.aavso) {
            // Lowered, so that spellings differing only in case count as one star or filter.
            stars.insert(lower(f[0]));
            if (f.size() > 4) filters.insert(lower(f[4]));
        }
    }
    if (out.t.empty()) throw dataError(file, 0, "holds no points");
    if (stars.size() > 1) throw dataError(file, 0, "mixes " + std::to_string(stars.size()) + " stars; give one star's points a file");
    if (filters.size() > 1)
        throw dataError(file, 0, "mixes " + std::to_string(filters.size()) + " filters; give one filter's points a file");
    // Errors are used only when every point has one.
    if (ec && !errorsMissing) {
        // errors skips the points without one, so it lines up with out.t only when none was
        // missing.
        out.error = std::move(errors);
        out.errorColumn = columnName(*ec);
    }
    return out;
}

}  // namespace nocta::reduction
