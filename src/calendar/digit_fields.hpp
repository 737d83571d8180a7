// Digits typed in fixed positions: the fields of a date, a time or a Julian
// date as the menu's answers and the command line's ISO texts hold them.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace nocta {

// What a blank in a digit position is.
enum class BlankDigit {
    zero,     // the menu's fixed-column answers: a blank counts 0
    refused,  // the command line's texts: only digits make a number
};

// The digits at text[at, at + n) as a number; nothing unless all n are
// there and each is a digit (or a blank counted 0).
std::optional<int> digitsAt(std::string_view text, std::size_t at, std::size_t n,
                            BlankDigit blank = BlankDigit::refused);

}  // namespace nocta
