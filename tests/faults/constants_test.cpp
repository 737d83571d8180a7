// Constants and day records that read as numbers but are no Sun, Moon or
// precession: ini.con far from the physical values, preces.dat with a
// decimal comma, a value too many or one out of all range, and a year file
// damaged within the ranges of its fields.  Each is a data error naming the
// file and, for a text file, the line; no year file made from bad constants
// is ever put in place.
#include <gtest/gtest.h>

#include <fstream>

#include "fault_support.hpp"

namespace nocta::test {
namespace {

namespace fs = std::filesystem;

const std::string kStarReport = "5\nrep.txt\n51234.6538\nbet Per\n9\n";

std::string bundled(const std::string& name) { return slurp(fs::path(NOCTA_SOURCE_DATA) / name); }

// The bundled ini.con with line n (1-based) replaced.
std::string iniWith(int n, const std::string& value) {
    std::vector<std::string> lines = linesOf(bundled("ini.con"));
    lines.at(static_cast<std::size_t>(n - 1)) = value;
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

TEST(Constants, IniConFarFromThePhysicalValuesMakesNoYearFile) {
    const double g = 3.1415333207437501;
    struct Case {
        int line;
        std::string value;
        const char* what;
    };
    const Case cases[] = {
        {5, "0.0", "the step H"},
        {5, "-0.00027378507871321013", "the step H"},
        {5, "0.00054757015742642026", "the step H"},  // a fifth of a day
        {1, std::to_string(g * 1.08), "G, the constant of gravitation"},
        {1, "0", "G, the constant of gravitation"},
        {3, "0.000030034896161241036", "the Earth's mass"},
        {4, "0", "the Moon's mass"},
    };
    for (const Case& c : cases) {
        DataFixture data({{"ini.con", iniWith(c.line, c.value)}});
        const std::string context = "ini.con line " + std::to_string(c.line) + " " + c.value;
        RunResult r = runNocta({.dataDir = data.path(), .extraArgs = {"night", "2027-06-01"}});
        expectNoCrash(r, context);
        EXPECT_EQ(r.status, 1) << context;
        const std::string ini = "nocta: " + (data.path() / "ini.con").string() + " line " + std::to_string(c.line);
        EXPECT_NE(r.err.find("\n" + ini + ": " + c.what), std::string::npos)
            << context << "\n" << r.err;
        EXPECT_FALSE(fs::exists(data.path() / "2027")) << context;
        // The menu reads the same file.
        RunResult menu = runNocta({.input = "3\ntab.txt\nn\n1,6,2027\n\nTW And\n9\n", .dataDir = data.path()});
        EXPECT_EQ(menu.status, 1) << context;
        EXPECT_NE(menu.err.find(ini), std::string::npos) << menu.err;
        EXPECT_FALSE(fs::exists(data.path() / "2027")) << context;
    }
}

TEST(Constants, PrecesDatSlipsAreRefusedWithTheirLine) {
    const std::vector<std::string> lines = linesOf(bundled("preces.dat"));
    struct Case {
        int line;
        std::string text;
    };
    const Case cases[] = {
        {1, "0,64061613888888891  0.000083855555555555555  0.0000049994444444444448"},
        {2, lines[1] + "  0.1"},
        {3, "1e300  -0.00011851388888888888  -0.000011620277777777778"},
        {2, "0.64061613888888891  1e300  0.0000050563888888888890"},
        {3, lines[2].substr(0, lines[2].rfind(' ')) + " 1"},
    };
    for (const Case& c : cases) {
        std::string text;
        for (std::size_t i = 0; i < lines.size(); ++i)
            text += (static_cast<int>(i) + 1 == c.line ? c.text : lines[i]) + "\n";
        DataFixture data({{"preces.dat", text}});
        const std::string where = "preces.dat line " + std::to_string(c.line) + ": ";
        RunResult cli = runNocta({.dataDir = data.path(), .extraArgs = {"star", "bet Per", "--at", "2027-01-12T20:00"}});
        expectNoCrash(cli, c.text);
        expectFatal(cli, where, c.text);
        RunResult menu = runNocta({.input = kStarReport, .dataDir = data.path()});
        expectFatal(menu, where, c.text + " (menu)");
    }
}

// A state of out.dat damaged (the Moon's velocity half as large again): the
// year file integrated from it is checked before it is put in place, and
// none is made (one was, and every later run refused it).
TEST(Constants, AStateTableThatGivesNoRealDayMakesNoYearFile) {
    std::string table = bundled("out.dat");
    // Record 144 starts the integration of 2027; its 16th double is the Moon's x velocity.
    table[252 * 143 + 8 * 15 + 6] ^= 8;
    DataFixture data({{"out.dat", table}});
    RunResult r = runNocta({.dataDir = data.path(), .extraArgs = {"night", "2027-01-12"}});
    expectNoCrash(r, "out.dat");
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("nocta: " + (data.path() / "out.dat").string() +
                         ": its states with the constants of ini.con give no real day for 2027 (day "),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(data.path() / "2027"));
    for (const std::string& name : filesIn(data.path())) EXPECT_EQ(name.find(".part"), std::string::npos) << name;
}

// Bit `bit` of byte `byte` of field `field` (1-based, file order) of a record.
void flipBit(const fs::path& path, int record, int field, int byte, int bit) {
    std::fstream f(path, std::ios::in | std::ios::out | std::ios::binary);
    const std::streamoff at = 150 * (record - 1) + 8 * (field - 1) + byte;
    f.seekg(at);
    char c = 0;
    f.get(c);
    c = static_cast<char>(c ^ (1 << bit));
    f.seekp(at);
    f.put(c);
}

TEST(Constants, AYearFileDamagedWithinItsRangesIsRefused) {
    DataFixture made;
    ASSERT_EQ(runNocta({.dataDir = made.path(), .extraArgs = {"night", "2027-01-12"}}).status, 0);
    const std::string whole = made.read("2027");
    struct Case {
        const char* what;
        int field, byte, bit;
    };
    // The Moon's age of 12 January turned from 4.47 into 6.47 days; the
    // Moon's declination moved by a few hundredths of a degree; the Sun's
    // right ascension by a second of time.
    const Case cases[] = {{"the Moon's age", 14, 6, 3}, {"the Moon's declination", 6, 6, 0}, {"the Sun's right ascension", 10, 4, 4}};
    for (const Case& c : cases) {
        DataFixture data;
        data.write("2027", whole);
        flipBit(data.path() / "2027", 12, c.field, c.byte, c.bit);
        RunResult r = runNocta({.dataDir = data.path(), .extraArgs = {"night", "2027-01-12"}});
        expectNoCrash(r, c.what);
        expectFatal(r, "2027: record 1", c.what);
        EXPECT_NE(r.err.find(c.what), std::string::npos) << r.err;
        EXPECT_NE(r.err.find("delet"), std::string::npos) << r.err;
        EXPECT_EQ(data.read("2027"), [&] {
            std::string d = whole;
            d[150 * 11 + 8 * (c.field - 1) + c.byte] ^= static_cast<char>(1 << c.bit);
            return d;
        }()) << "the damaged file is the user's to delete";
    }
}

}  // namespace
}  // namespace nocta::test
