// The " Output file ==> " question of the reports that write a file.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/console.hpp"
#include "platform/text_file.hpp"

namespace nocta {

// A report's output file, made new by askOutputFile.  It stays only when
// the report keeps it: a report that ends before it has its star to write
// about (or that an error or the end of the input ends) leaves no file of
// a header alone behind, to be refused as existing at the next try.
class OutputFile {
public:
    OutputFile(std::unique_ptr<TextOutput> file, std::filesystem::path path);
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    // Removes the file unless it was kept.
    ~OutputFile();

    TextOutput& out() { return *file_; }
    // The report has written what it is for: the file is closed and stays.
    void keep();

private:
    std::unique_ptr<TextOutput> file_;
    std::filesystem::path path_;
    bool kept_ = false;
};

// Asks until a new file of the typed name (the whole answer less its
// trailing blanks, relative to the working directory) is created; an
// existing file is never opened.  A name that exists gets existsText, any
// other failure one line with the reason, and the question again.  An empty
// answer gives nothing: the report ends without a file.
std::optional<OutputFile> askOutputFile(Console& console, std::string_view existsText);

}  // namespace nocta
