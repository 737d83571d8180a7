// The values of a table of stars' cells: decimals as written and angles as
// decimals or sexagesimal, one reading for the import and the catalogue.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace nocta {

// A decimal number as written: [+-]digits[.digits], its digits kept.
struct Decimal {
    bool negative = false;
    std::string whole;     // no leading zeros; "0" for none
    std::string fraction;  // as written

    double value() const;
};

// The decimal of a text; nothing when it is not one (no exponent, no blanks).
std::optional<Decimal> decimalOf(std::string_view text);

// Whether a cell is written h:m:s or d:m:s (with colons, or blanks between
// the parts) rather than as one decimal.
bool isSexagesimal(std::string_view text);

// sexagesimalValue: the hours or degrees of h:m:s or ±d:m:s.
//
// Given:
//   text  two or three parts between colons (or runs of blanks), a sign
//         before the first only, whole numbers but the last, minutes and
//         seconds below 60
// Returned:
//   the value, negative after a minus sign; nothing when the text is not
//   of that form.
std::optional<double> sexagesimalValue(std::string_view text);

}  // namespace nocta
