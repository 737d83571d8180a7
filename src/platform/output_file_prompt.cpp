/*
 * Asks for a file name until TextOutput::createNew makes the file; an empty answer returns null
 * instead when emptyAnswerEnds is set.
 */
#include "platform/output_file_prompt.hpp"

#include <string>

namespace nocta {

std::unique_ptr<TextOutput> askOutputFile(Console& console, std::string_view existsText, bool emptyAnswerEnds) {
    while (true) {
        console.prompt(" Output file ==> ");
        std::string name = console.readA(12);
        // For an all-blank answer npos + 1 wraps to 0, which erases the whole name.
        name.erase(name.find_last_not_of(' ') + 1);
        if (name.empty() && emptyAnswerEnds) return nullptr;
        auto created = TextOutput::createNew(name);
        if (created.file) return std::move(created.file);
        if (created.exists)
            console.text(existsText);
        else
            console.text(" Cannot create the file: " + created.reason);
    }
}

}  // namespace nocta
