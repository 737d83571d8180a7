// Free-form (list-directed) reading of numbers, from the console or a file.
//
// Values are separated by commas and/or blanks and may continue over as many
// lines as needed; what stands on the line after the last value is ignored.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nocta {

// Anything that yields text lines one at a time (the console, a text file).
class LineSource {
public:
    virtual ~LineSource() = default;
    // The next line without its line end, or nothing at the end of the data.
    virtual std::optional<std::string> nextLine() = 0;
    // Number of the line last returned (1-based), 0 before the first.
    virtual int lineNumber() const = 0;
};

enum class Item { Integer, Real };

struct ListFailure {
    enum class Kind { BadValue, EndOfData } kind;
    std::string text;    // the item that could not be read
    int line = 0;        // where it stood
    std::size_t item = 0;  // which item of the list it was meant for
};

struct ListResult {
    std::vector<double> values;  // integers are held exactly
    std::optional<ListFailure> failure;
    // The items left on the line of the last value (the read ignores them).
    std::vector<std::string> rest;
    explicit operator bool() const { return !failure; }
};

// Reads one value per item.  An integer item takes an optional sign and
// digits only ("5.0" is refused); a real item also takes a decimal point and
// an exponent (1e3, 1d3).
ListResult readList(LineSource& source, std::span<const Item> items);

// One token in the list grammar, parsed as an item (nothing when refused).
std::optional<double> parseItem(std::string_view token, Item item);

// Whether a line ends with its line end: strips "\r" left by DOS files.
void stripLineEnd(std::string& line);

}  // namespace nocta
