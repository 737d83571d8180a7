// The record vocabulary shared by console and file records.
//
// A layout such as (' Julian date     ===> ',F16.5) is written in code as
//     record(" Julian date     ===> ", F(16, 5, jd + 2400000.0))
// Literal text stands as itself; I, F, A and X render one field each; `slash`
// ends one line of a record and starts the next.  Every field that cannot hold
// its value is filled with asterisks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nocta::layout {

// Iw: integer right-aligned in w columns.
std::string I(int w, long long value);

// Fw.d: fixed point, d decimals, right-aligned in w columns.  Rounds as C's
// printf does on the exact binary value; a negative value that rounds to zero
// keeps its sign; the leading zero of |value| < 1 is dropped only when the
// field is too narrow for it.  Fw.0 ends with the decimal point.
std::string F(int w, int d, double value);

// The text of Fw.d without its field: value rounded to d decimals as F rounds
// it, as wide as it needs ("-0.5", "2461418.34913"); "nan" or "inf" for a
// value that is no number.
std::string fixed(int d, double value);

// fixed(d, value) appended to out, for writers of many numbers.
void appendFixed(std::string& out, int d, double value);

// A field with no value to show (no such event, no phase): w asterisks, as
// a value that does not fit.
std::string none(int w);

// Fw.d of a value that may be absent: none(w) when it is.
std::string F(int w, int d, const std::optional<double>& value);

// The number an Fw.d field shows of value: its rounding to d decimals.
double shownValue(int d, double value);

// Aw: text in w columns, cut or blank-padded on the right.  Columns count
// characters, so a UTF-8 sequence is one column.
std::string A(int w, std::string_view text);

// nX: n blanks.
std::string X(int n);

// '/': ends a line inside a record.
inline constexpr std::string_view slash = "\n";

// Number of columns a text takes (UTF-8 sequences count as one).
int columns(std::string_view text);

// A record made of its items in order.
template <class... Items>
std::string record(const Items&... items) {
    std::string out;
    (out.append(std::string_view(items)), ...);
    return out;
}

}  // namespace nocta::layout
