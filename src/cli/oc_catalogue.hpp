// New elements of a star written into a catalogue file of KATALOG.DAT's
// columns.
#pragma once

#include <filesystem>
#include <string>

namespace nocta::cli {

enum class KeepOld {
    backup,  // the old file as FILE.bak
    notes,   // the old line added to FILE.old
};

// lineWithElements: a catalogue line with its epoch (heliocentric JD less
// 2400000) and period replaced in their fixed columns (catalogueFields:
// F11.4 and F11.8), everything else as it stands.  A FatalError naming the
// file and the line when a value does not fit its columns or the line
// would not read back (checkCatalogueLine).
std::string lineWithElements(const std::string& line, double epoch, double period, const std::filesystem::path& file,
                             int number);

// writeCatalogueElements: the first line of `file` whose name is `name`
// (lookUpName) given the new epoch and period; the file replaced whole
// (written beside it and renamed), the old one kept as `keep` says.
// Returned: the old line and the new one.
struct ReplacedLine {
    std::string before, after;
    int number = 0;
};
ReplacedLine writeCatalogueElements(const std::filesystem::path& file, const std::string& name, double epoch,
                                    double period, KeepOld keep);

}  // namespace nocta::cli
