/*
 * Repeats one prompt until a new file is created or the answer is blank, telling the user of each
 * failed creation in between.
 */
#include "dialogues/output_file_question.hpp"

#include <string>
#include <utility>

#include "platform/text_file.hpp"

namespace nocta {

std::optional<OutputFile> askOutputFile(Console& console, OutputFileFor report) {
    const char* const exists =
        report == OutputFileFor::table ? " Given file already exists..." : " The file already exists...";
    while (true) {
        console.prompt(" Output file ==> ");
        std::string name = *console.nextLine();
        // For an all-blank answer the search gives npos, and npos + 1 wraps to 0, so the whole
        // name is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        if (name.empty()) return std::nullopt;
        auto created = TextOutput::createNew(name);
        if (created.file) return OutputFile(std::move(created.file), name);
        if (created.exists)
            console.text(exists);
        else
            console.text(" Cannot create the file: " + created.reason);
    }
}

}  // namespace nocta
