// Files that must not outlive a run ended by SIGINT, SIGTERM or SIGHUP: an
// unfinished output file, the temporary file of one being made.
#pragma once

#include <filesystem>

namespace nocta {

// Installs the handler of SIGINT, SIGTERM and SIGHUP (a signal the program
// was started ignoring stays ignored): it removes every file registered at
// that moment and ends the program by the signal (a shell's status 128 +
// the signal).  Called
// once, first thing in main.
void removeRegisteredFilesOnEndingSignals();

// The file stays registered for removal while the object lives (or until
// release()).  The handler does only what is safe in a signal handler
// (unlink, _exit), on slots that threads fill and empty without locks; a
// name too long or more files at once than there are slots are not
// registered, and only such a file could then be left.
class RemovalOnSignal {
public:
    explicit RemovalOnSignal(const std::filesystem::path& path);
    ~RemovalOnSignal() { release(); }
    RemovalOnSignal(const RemovalOnSignal&) = delete;
    RemovalOnSignal& operator=(const RemovalOnSignal&) = delete;
    void release();

private:
    int slot_ = -1;
};

}  // namespace nocta
