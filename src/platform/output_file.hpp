// An output file named by the user: made new, and kept only when the report
// that writes it is done.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/removal_on_signal.hpp"
#include "platform/text_file.hpp"

namespace nocta {

// A report's output file, made new (TextOutput::createNew).  It stays only
// when the report keeps it: a report that ends before it has its star to
// write about (or that an error or the end of the input ends) leaves no file
// of a header alone behind, to be refused as existing at the next try.
class OutputFile {
public:
    OutputFile(std::unique_ptr<TextOutput> file, std::filesystem::path path);
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&&) = delete;
    // Removes the file unless it was kept: the one place a file the report
    // cannot finish (an error, a failed write) is removed.
    ~OutputFile();

    TextOutput& out() { return *file_; }
    // The report has written what it is for: the file is closed and stays.
    void keep();

private:
    std::unique_ptr<TextOutput> file_;
    std::filesystem::path path_;
    bool kept_ = false;
    // Removed, too, when SIGINT, SIGTERM or SIGHUP end the run before it is kept.
    std::unique_ptr<RemovalOnSignal> removeOnSignal_;
};

}  // namespace nocta
