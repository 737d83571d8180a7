#include "platform/output_file.hpp"

#include <system_error>
#include <utility>

namespace nocta {

OutputFile::OutputFile(std::unique_ptr<TextOutput> file, std::filesystem::path path)
    : file_(std::move(file)), path_(std::move(path)), removeOnSignal_(std::make_unique<RemovalOnSignal>(path_)) {}

OutputFile::OutputFile(OutputFile&& other) noexcept
    : file_(std::move(other.file_)),
      path_(std::move(other.path_)),
      kept_(other.kept_),
      removeOnSignal_(std::move(other.removeOnSignal_)) {}

OutputFile::~OutputFile() {
    if (!file_ || kept_) return;
    // The file was made by this run (a new name, never an existing file).
    file_.reset();
    std::error_code ec;
    std::filesystem::remove(path_, ec);
}

void OutputFile::keep() {
    // Kept only once closed whole: a write that fails here leaves it to the
    // destructor to remove.
    if (file_) file_->close();
    kept_ = true;
    removeOnSignal_.reset();
}

}  // namespace nocta
