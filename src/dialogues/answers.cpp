/*
 * Matches one read letter against pairs and returns the pair's first: with "Nn", 'n' gives 'N';
 * unmatched letters give 'Y'.
 */
#include "dialogues/answers.hpp"

namespace nocta {

char oneLetterAnswer(Console& console, std::string_view letters) {
    char c = console.readLetter();
    for (std::size_t i = 0; i + 1 < letters.size(); i += 2)
        if (c == letters[i] || c == letters[i + 1]) return letters[i];
    return 'Y';
}

}  // namespace nocta
