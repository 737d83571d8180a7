/*
 * Settles where the program's data lives, fills that directory on a first run and finds files in
 * it whatever the case of their names. chooseRoot only names a path and bundled only finds a
 * source to copy; install takes one of each and does the work on disk. Lookups through file create
 * nothing.
 */
#include "data_dir.hpp"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "errors.hpp"
#include "processes.hpp"

#ifndef NOCTA_INSTALLED_DATA
#define NOCTA_INSTALLED_DATA "/usr/local/share/nocta"
#endif
#ifndef NOCTA_SOURCE_DATA
#define NOCTA_SOURCE_DATA ""
#endif
#ifndef NOCTA_BUILD_TREE
#define NOCTA_BUILD_TREE ""
#endif

namespace fs = std::filesystem;

namespace nocta {

namespace {

// The sizes are compared first because std::equal reads as many characters of b as a has.
bool sameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

fs::path executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

// An option or variable that is set but empty counts as not given, and the next choice is tried.
fs::path DataDir::chooseRoot(const std::optional<std::string>& option) {
    if (option && !option->empty()) return fs::path(*option);
    if (const char* env = std::getenv("NOCTA_DATA"); env && *env) return fs::path(env);
    const char* home = std::getenv("HOME");
    if (!home || !*home) throw FatalError("no data directory: HOME is not set (use --data-dir DIR or NOCTA_DATA)");
    return fs::path(home) / ".local" / "share" / "nocta";
}

fs::path DataDir::bundled() {
    std::error_code ec;
    // A program run from its build tree takes the source tree's data.
    std::string exe = executableDir().string() + "/", buildTree = std::string(NOCTA_BUILD_TREE) + "/";
    // The slash added to both paths makes this a match on whole directory names: /src/build does
    // not match a program in /src/build-old.
    if (buildTree != "/" && exe.rfind(buildTree, 0) == 0 && fs::is_directory(NOCTA_SOURCE_DATA, ec))
        return NOCTA_SOURCE_DATA;
    // Installed beside the program: <prefix>/bin/nocta and <prefix>/share/nocta.
    fs::path beside = executableDir().parent_path() / "share" / "nocta";
    if (fs::is_directory(beside, ec)) return beside;
    if (fs::is_directory(NOCTA_INSTALLED_DATA, ec)) return NOCTA_INSTALLED_DATA;
    return NOCTA_SOURCE_DATA;
}

namespace {

// Removes the half-filled "<root>.new<pid>" directories of first runs that
// ended before they could (their process has ended, zombies included).
void removeStaleNewDirectories(const fs::path& root) {
    // A root without a proper last name, such as "data/" or "..", gives no prefix to search for.
    if (root.filename().empty() || root.filename() == "." || root.filename() == "..") return;
    const std::string prefix = root.filename().string() + ".new";
    std::error_code ec;
    fs::path parent = root.parent_path();
    // A bare relative root such as "nocta" has an empty parent; its siblings are in the current
    // directory.
    if (parent.empty()) parent = ".";
    for (const auto& entry : fs::directory_iterator(parent, ec)) {
        const std::string name = entry.path().filename().string();
        // For the root "nocta", the entry "nocta.new1234" passes and leaves "1234" as the process
        // number.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string pid = name.substr(prefix.size());
        // At most nine digits, so that std::stol cannot overflow even where long has 32 bits.
        if (pid.find_first_not_of("0123456789") != std::string::npos || pid.size() > 9) continue;
        std::error_code removed;
        // is_directory follows symlinks, hence the second test; the process test spares the
        // directory another run is still filling.
        if (entry.is_directory(removed) && !entry.is_symlink(removed) && processEnded(std::stol(pid)))
            fs::remove_all(entry.path(), removed);
    }
}

}  // namespace

bool DataDir::install(const fs::path& root, const fs::path& from) {
    std::error_code ec;
    removeStaleNewDirectories(root);
    // An existing directory is left as it is, even when it is empty or lacks some of the bundled
    // files.
    if (fs::exists(root, ec)) {
        if (!fs::is_directory(root, ec)) throw FatalError("data directory " + root.string() + " is not a directory");
        return false;
    }
    if (from.empty() || !fs::is_directory(from, ec))
        throw FatalError("data directory " + root.string() + " does not exist and no bundled data was found to fill it");
    // Filled under a temporary name, so that a half-copied directory is never taken for a full one.
    fs::path temp = root;
    // A sibling of root, so that the rename normally stays within one file system; the process
    // number keeps two runs apart and is what removeStaleNewDirectories looks for.
    temp += ".new" + std::to_string(::getpid());
    fs::create_directories(temp, ec);
    if (!ec) {
        for (const auto& entry : fs::directory_iterator(from, ec)) {
            // Subdirectories of the bundled data are not copied.
            if (!entry.is_regular_file()) continue;
            fs::copy_file(entry.path(), temp / entry.path().filename(), ec);
            if (ec) break;
        }
    }
    // The rename makes the full directory appear in one step, and fails when root meanwhile exists
    // with files in it.
    if (!ec) fs::rename(temp, root, ec);
    // Another run may have filled it at the same moment: then it is there.
    if (ec && fs::is_directory(root)) {
        fs::remove_all(temp);
        return false;
    }
    if (ec) {
        fs::remove_all(temp);
        throw FatalError("cannot create the data directory " + root.string() + ": " + ec.message());
    }
    return true;
}

fs::path DataDir::file(std::string_view dosName) const {
    std::error_code ec;
    // The exact spelling wins over other cases; among several other spellings the first one the
    // directory listing gives is taken, in no set order.
    fs::path exact = root_ / std::string(dosName);
    if (fs::exists(exact, ec)) return exact;
    for (const auto& entry : fs::directory_iterator(root_, ec)) {
        if (sameIgnoringCase(entry.path().filename().string(), dosName)) return entry.path();
    }
    return exact;
}

}  // namespace nocta
