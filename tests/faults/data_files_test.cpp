// Every data file damaged in the ways an observer's hand edits damage it:
// missing, empty, cut in the middle of a line, a word where a number
// belongs, a slip that shifts values (decimal commas, a blank too many in
// fixed columns), too few lines.  Each ends the program with a message naming the
// file; none crashes, reports success or leaves a file behind.  The same
// files with DOS or old Macintosh (CR) line ends read as the same values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "fault_support.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

// The menu path that makes the program read each file.
struct Reader {
    const char* file;
    std::string input;
};
const std::string kStarReport = "5\nrep.txt\n51234.6538\nTW And\n9\n";
const std::string kTable = "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n";
const Reader kReaders[] = {
    {"conf.dat", "7\n"},
    {"logo.txt", "7\n"},
    {"KATALOG.DAT", "5\nrep.txt\n51234.6538\nnobody\n9\n"},  // the look-up reads every line
    {"KATALOG.DAT", "2\n\n\n\n\n\n\n7\n"},  // the year chart reads the list
    {"preces.dat", kStarReport},
    {"ini.con", kStarReport},
    {"ini.con", kTable},  // while a year file is being made
};

std::string bundled(const std::string& name) { return slurp(fs::path(NOCTA_SOURCE_DATA) / name); }

// The text cut short inside a line: about half of it, never at a line end.
std::string cutMidLine(const std::string& text) {
    std::size_t at = text.size() / 2;
    while (at > 1 && (text[at - 1] == '\n' || text[at] == '\n')) --at;
    return text.substr(0, at);
}

std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n') + 1); }

// A word in place of the first number of line 2 (KATALOG.DAT: its declination).
std::string wordForNumber(const std::string& name, const std::string& text) {
    std::size_t line2 = text.find('\n') + 1;
    std::string out = text;
    if (name == "KATALOG.DAT") {
        out.replace(line2 + 19, 9, "  north  ");
    } else {
        std::size_t start = out.find_first_not_of(" \t", line2);
        std::size_t end = out.find_first_of(" ,\t\n", start);
        out.replace(start, end - start, "x" + out.substr(start, end - start));
    }
    return out;
}

struct Damage {
    const char* what;
    std::function<std::optional<std::string>(const std::string& name, const std::string& text)> apply;
};

const Damage kDamages[] = {
    {"empty",
     [](const std::string& name, const std::string&) -> std::optional<std::string> {
         // An empty catalogue holds no star; that is told, not fatal (below).
         if (name == "KATALOG.DAT") return std::nullopt;
         return std::string();
     }},
    {"cut mid-line",
     [](const std::string& name, const std::string& text) -> std::optional<std::string> {
         // A catalogue line is read by columns: a short line is blank-filled, not damaged.
         if (name == "KATALOG.DAT") return std::nullopt;
         return cutMidLine(text);
     }},
    {"a word for a number",
     [](const std::string& name, const std::string& text) -> std::optional<std::string> {
         if (name == "logo.txt") return std::nullopt;  // text only
         return wordForNumber(name, text);
     }},
    {"a slip that shifts values",
     [](const std::string& name, const std::string& text) -> std::optional<std::string> {
         std::string out = text;
         if (name == "conf.dat") {  // decimal commas
             std::replace(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(out.find('\n')), '.', ',');
             return out;
         }
         if (name == "KATALOG.DAT") return out.insert(out.find('\n') + 1 + 10, " ");  // a blank at column 11
         if (name == "ini.con") return out.replace(out.find('.'), 1, ",");  // G written 3,14153332...
         return std::nullopt;
     }},
    {"only one line",
     [](const std::string& name, const std::string& text) -> std::optional<std::string> {
         if (name == "KATALOG.DAT") return std::nullopt;  // a catalogue of one star is whole
         return firstLine(text);
     }},
};

void expectCleanFailure(const DataFixture& data, const RunResult& r, const std::string& file,
                        const std::string& context) {
    expectNoCrash(r, context);
    expectFatal(r, file, context);
    // No part of a year file, temporary or other new file in the data
    // directory; a year file made before the fault is whole.
    std::set<std::string> before = filesIn(fs::path(NOCTA_SOURCE_DATA)), after = filesIn(data.path());
    after.erase("tmp");  // the saved state and the creations' lock file are the program's own
    after.erase("lock");
    for (auto it = after.begin(); it != after.end();) {
        bool yearFile = it->size() == 4 && it->find_first_not_of("0123456789") == std::string::npos;
        if (yearFile) {
            EXPECT_EQ(fs::file_size(data.path() / *it), 54900u) << context << ": " << *it;
        }
        it = yearFile ? after.erase(it) : std::next(it);
    }
    EXPECT_EQ(after, before) << context;
}

TEST(DataFiles, EachMissingFileIsNamed) {
    for (const Reader& reader : kReaders) {
        DataFixture data({}, {reader.file});
        TempDir work;
        RunResult r = runNocta({.input = reader.input, .dataDir = data.path(), .workDir = work.path()});
        std::set<std::string> before = filesIn(fs::path(NOCTA_SOURCE_DATA)), after = filesIn(data.path());
        before.erase(reader.file);
        after.erase("tmp");  // the saved state and the creations' lock file are the program's own
        after.erase("lock");
        expectNoCrash(r, reader.file);
        expectFatal(r, reader.file, std::string(reader.file) + " missing");
        EXPECT_EQ(after, before) << reader.file;
    }
    // out.dat is read by the ephemeris of the star report and of a year file.
    for (const std::string& input : {kStarReport, kTable}) {
        DataFixture data({}, {"out.dat"});
        TempDir work;
        RunResult r = runNocta({.input = input, .dataDir = data.path(), .workDir = work.path()});
        expectNoCrash(r, "out.dat missing");
        expectFatal(r, "out.dat", "out.dat missing");
        std::set<std::string> after = filesIn(data.path());
        EXPECT_EQ(after.count("2025"), 0u) << "a year file made without its state table";
    }
}

TEST(DataFiles, EachDamagedTextFileIsNamed) {
    for (const Reader& reader : kReaders) {
        std::string text = bundled(reader.file);
        for (const Damage& damage : kDamages) {
            auto damaged = damage.apply(reader.file, text);
            if (!damaged) continue;
            std::string context = std::string(reader.file) + ", " + damage.what;
            DataFixture data({{reader.file, *damaged}});
            TempDir work;
            RunResult r = runNocta({.input = reader.input, .dataDir = data.path(), .workDir = work.path()});
            expectCleanFailure(data, r, reader.file, context);
        }
    }
}

TEST(DataFiles, ADecimalCommaInIniConIsToldWithItsLine) {
    // Each constant written with a comma would be read as its whole part
    // alone (G as 3, a mass as 0), so that every year file made from it is
    // wrong; the star report and a year-file creation both refuse it.
    const std::string ini = bundled("ini.con");
    for (int line = 1; line <= 5; ++line) {
        std::size_t start = 0;
        for (int l = 1; l < line; ++l) start = ini.find('\n', start) + 1;
        std::string damaged = ini;
        damaged[ini.find('.', start)] = ',';
        for (const std::string& input : {kStarReport, kTable}) {
            const std::string context = "ini.con line " + std::to_string(line) + ", choice " + input.substr(0, 1);
            DataFixture data({{"ini.con", damaged}});
            TempDir work;
            RunResult r = runNocta({.input = input, .dataDir = data.path(), .workDir = work.path()});
            expectCleanFailure(data, r, "ini.con", context);
            EXPECT_NE(r.err.find("ini.con line " + std::to_string(line) + ": "), std::string::npos) << context << "\n" << r.err;
            EXPECT_NE(r.err.find("decimals are written with a point"), std::string::npos) << context << "\n" << r.err;
        }
    }
}

TEST(DataFiles, AnEmptyCatalogueHoldsNoStar) {
    DataFixture data(std::map<std::string, std::string>{{"KATALOG.DAT", ""}});
    RunResult r = runNocta({.input = kStarReport, .dataDir = data.path()});
    expectNoCrash(r, "empty KATALOG.DAT");
    EXPECT_EQ(r.status, 0);
    EXPECT_NE(r.out.find(" -> The star is not given in the catalog <-"), std::string::npos);
}

TEST(DataFiles, DamagedOutDatIsNamed) {
    std::string table = bundled("out.dat");
    const std::size_t record = 252;
    // The star report's moment, 25 February 1999, lies 4136 days after the
    // first epoch; the table's year 2025 some 13,600.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"cut inside a record", table.substr(0, 5 * record + 100)},
        {"ending before the date asked for (1987-1990 only)", table.substr(0, 12 * record)},
    };
    for (const auto& [what, content] : cases) {
        for (const std::string& input : {kStarReport, kTable}) {
            DataFixture data({{"out.dat", content}});
            TempDir work;
            RunResult r = runNocta({.input = input, .dataDir = data.path(), .workDir = work.path()});
            expectCleanFailure(data, r, "out.dat", std::string("out.dat ") + what + ", " + input.substr(0, 1));
        }
    }
}

// The text with each LF replaced by `end`.
std::string withLineEnds(const std::string& text, const std::string& end) {
    std::string out;
    for (char c : text) {
        if (c == '\n')
            out += end;
        else
            out += c;
    }
    return out;
}

TEST(DataFiles, DosAndOldMacLineEndsReadAsTheSameValues) {
    // Every report that exists reads its files; the output must not change.
    // CR alone once read as one line (conf.dat was blamed on decimal commas,
    // a catalogue of many stars read as one).
    const std::string input = "6\n51234.6538\n\n" + kStarReport.substr(0, kStarReport.size() - 2) +
                              "3\ntab.txt\nn\n1,3,2025\n\nTW And\n9\n";
    auto run = [&](const std::string& end) {
        std::map<std::string, std::string> replace;
        for (const char* f : {"conf.dat", "logo.txt", "KATALOG.DAT", "ini.con", "preces.dat"})
            replace[f] = withLineEnds(bundled(f), end);
        DataFixture data(replace);
        TempDir work;
        RunResult r = runNocta({.input = input, .dataDir = data.path(), .workDir = work.path(),
                                .env = {{"NOCTA_TODAY", "2025-03-01"}}});
        return std::make_tuple(r, slurp(work / "rep.txt"), slurp(work / "tab.txt"));
    };
    auto [unix, unixReport, unixTable] = run("\n");
    EXPECT_EQ(unix.status, 0) << unix.err;
    EXPECT_FALSE(unixReport.empty());
    EXPECT_FALSE(unixTable.empty());
    for (const char* end : {"\r\n", "\r"}) {
        auto [other, otherReport, otherTable] = run(end);
        const std::string context = end[1] ? "DOS line ends" : "CR line ends";
        expectNoCrash(other, context);
        EXPECT_EQ(other.status, 0) << context << "\n" << other.err;
        EXPECT_EQ(other.out, unix.out) << context;
        EXPECT_EQ(otherReport, unixReport) << context;
        EXPECT_EQ(otherTable, unixTable) << context;
    }
    // The catalogue's check and list, on the command line, alike (the check
    // names the file with its directory, each fixture's own).
    DataFixture cr({{"KATALOG.DAT", withLineEnds(bundled("KATALOG.DAT"), "\r")}}), lf;
    auto withoutDir = [](std::string text, const DataFixture& data) {
        const std::string dir = (data.path() / "").string();
        for (std::size_t at; (at = text.find(dir)) != std::string::npos;) text.erase(at, dir.size());
        return text;
    };
    for (const char* command : {"check", "list"}) {
        RunResult a = runNocta({.dataDir = cr.path(), .extraArgs = {"catalogue", command}});
        RunResult b = runNocta({.dataDir = lf.path(), .extraArgs = {"catalogue", command}});
        EXPECT_EQ(a.status, b.status) << command << a.err;
        EXPECT_EQ(withoutDir(a.out, cr), withoutDir(b.out, lf)) << command;
    }
}

}  // namespace
}  // namespace nocta::test
