// The data directory: the site configuration, the banner, the catalogue, the
// ephemeris files and the year files the program creates.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace nocta {

class DataDir {
public:
    explicit DataDir(std::filesystem::path root) : root_(std::move(root)) {}

    // --data-dir when given, else $NOCTA_DATA, else ~/.local/share/nocta.
    static std::filesystem::path chooseRoot(const std::optional<std::string>& option);
    // The bundled installation data: the installed share/nocta, or the source
    // tree's data/ when the program runs from its build tree.
    static std::filesystem::path bundled();
    // Creates the directory and copies the bundled data into it when the
    // directory does not exist yet.  true when this call created it (false
    // when it was there, or another run filled it at the same moment).
    // Throws FatalError when that fails.
    static bool install(const std::filesystem::path& root, const std::filesystem::path& from);

    const std::filesystem::path& root() const { return root_; }
    // The file of a DOS name: an entry of any case that matches it, else
    // root/name as written (which then does not exist yet).
    std::filesystem::path file(std::string_view dosName) const;

private:
    std::filesystem::path root_;
};

}  // namespace nocta
