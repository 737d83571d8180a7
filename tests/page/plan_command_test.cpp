// nocta plan as a program: the file it writes where, what it refuses, and
// which libraries it loads.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "support/transcript.hpp"

namespace nocta::test {
namespace {

// Runs that name no date start from this day, so their nights and refusals do not change with the
// real date: "--to 2027-01-19" alone counts the 12th to the 19th, both included, which makes the 8
// nights of the refusal below.
const std::map<std::string, std::string> kToday{{"NOCTA_TODAY", "2027-01-12"}};

// Runs in the directory work, so relative names after --out and --catalogue land there. A caller
// that passes its own env replaces kToday whole and has to start from a copy of it to keep the
// date.
RunResult plan(const DataFixture& data, const TempDir& work, std::vector<std::string> args,
               std::map<std::string, std::string> env = kToday) {
    args.insert(args.begin(), "plan");
    return runNocta({.dataDir = data.path(), .workDir = work.path(), .env = std::move(env), .extraArgs = args});
}

// Binary, so the line ends in the PNG signature are compared byte for byte. A file that cannot be
// opened gives an empty string, which then fails the caller's check of its contents.
std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(PlanCommand, WritesTheFileNamedRelativeToTheWorkingDirectoryInEachFormat) {
    DataFixture data;
    TempDir work;
    struct Case {
        std::string format, file, starts;
    };
    // The PNG start is the format's full eight-byte signature; it holds no zero byte, so the
    // literal becomes a std::string uncut.
    const Case cases[] = {
        {"html", "tonight.html", "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\""},
        {"svg", "tonight.svg", "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg "},
        {"png", "tonight.png", "\x89PNG\r\n\x1a\n"},
    };
    for (const Case& c : cases) {
        // A file already there is replaced: the command line asks nothing.
        std::ofstream(work.path() / c.file) << "old";
        // The temporary stream above closes at the end of its statement, so "old" is on the disk
        // before the program starts.
        const RunResult r = plan(data, work, {"RZ Cas", "--format", c.format, "--out", c.file});
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        // rfind from position 0 can match only at the very start: it gives 0 for the right prefix
        // and npos otherwise, also when "old" is still there.
        EXPECT_EQ(fileText(work.path() / c.file).rfind(c.starts, 0), 0u) << c.format;
    }
    EXPECT_NE(fileText(work.path() / "tonight.html").find("RZ Cas"), std::string::npos);
}

TEST(PlanCommand, ACommandLineThatAsksTheImpossibleOrAFileThatCannotBeWrittenLeavesNoFile) {
    DataFixture data;
    TempDir work;
    // Status 2 goes with a command line that is refused, 1 with a good one whose file cannot be
    // created; told is a part of the message on standard error.
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string told;
    };
    const Case cases[] = {
        {{"2027-01-12", "--from", "2027-01-13", "--out", "p.html"}, 2, "give one of them"},
        {{"2027-02-30", "--out", "p.html"}, 2, "2027-02-30"},
        {{"No Such", "--out", "p.html"}, 2, "No Such"},
        {{"--format", "pdf", "--out", "p.html"}, 2, "pdf"},
        {{"--min-fraction", "0.3", "--out", "p.html"}, 2, "--rule partial"},
        {{"--baseline", "10", "--rule", "mid", "--out", "p.html"}, 2, "--rule whole"},
        {{"2027-01-12"}, 2, "--out"},
        {{"--to", "2027-01-19", "--format", "png", "--out", "p.png"}, 2, "at most 7 nights, not 8"},
        {{"--out", "no/such/dir/p.html"}, 1, "p.html: cannot be created"},
        {{"--format", "png", "--out", "no/such/dir/p.html"}, 1, "p.html: cannot be created"},
    };
    for (const Case& c : cases) {
        const RunResult r = plan(data, work, c.args);
        EXPECT_EQ(r.status, c.status) << ::testing::PrintToString(c.args) << r.err;
        EXPECT_NE(r.err.find(c.told), std::string::npos) << r.err;
        EXPECT_EQ(r.out, "");
        // The cases share one directory, so a file left by one of them fails the later ones too;
        // the first failure names the culprit.
        EXPECT_TRUE(std::filesystem::is_empty(work.path())) << ::testing::PrintToString(c.args);
    }
}

// The cells of the table's rows, and what each row's chart group tells.
struct PageRow {
    // Texts of the td elements in page order, with entities left as written.
    std::vector<std::string> cells;
    // Keyed by attribute name without its "data-", read from the tr element itself.
    std::map<std::string, std::string> data;
};
// Reads the markup by pattern, not as a tree: a row needs an id, then a class in small letters,
// and must stand on one line, since the dot does not match a line break. A td with attributes or
// inner markup is passed over, which would shift the cell indices used below.
std::vector<PageRow> tableRows(const std::string& html) {
    std::vector<PageRow> rows;
    const std::regex row("<tr id=\"[^\"]*\" class=\"[a-z]*\"([^>]*)>(.*?)</tr>"), cell("<td>([^<]*)</td>"),
        attribute(" data-([a-z_]+)=\"([^\"]*)\"");
    for (auto r = std::sregex_iterator(html.begin(), html.end(), row); r != std::sregex_iterator(); ++r) {
        PageRow& out = rows.emplace_back();
        // Named copies, because the regex iterators below keep pointing into the string they
        // search; a temporary would be gone after the loop's first clause.
        const std::string attributes = (*r)[1], cells = (*r)[2];
        for (auto c = std::sregex_iterator(cells.begin(), cells.end(), cell); c != std::sregex_iterator(); ++c)
            out.cells.push_back((*c)[1]);
        for (auto a = std::sregex_iterator(attributes.begin(), attributes.end(), attribute);
             a != std::sregex_iterator(); ++a)
            out.data[(*a)[1]] = (*a)[2];
    }
    return rows;
}

TEST(PlanCommand, ATableOfStarsGivesEachRowItsTypeMagnitudesDepthAndTheStarsAzimuths) {
    DataFixture data;
    TempDir work;
    // Four stars at one place, so each minimum comes with all of them:
    // magnitudes at both minima, a maximum and depths, a type alone, a
    // depth alone.
    std::ofstream(work.path() / "mags.tsv")
        << "name\tra\tdec\tepoch\tperiod\thalf_width\tmag_max\tmag_min_primary\tmag_min_secondary\tdepth_primary\t"
           "depth_secondary\tband\ttype\n"
        << "Star A\t2.0\t80.0\t60378.2162\t0.52\t0.10\t7.0\t8.5\t7.2\t\t\tV\tEA\n"
        << "Star B\t2.0\t80.0\t60378.2162\t0.52\t0.10\t10.0\t\t\t0.6\t0.1\tB\tEB\n"
        << "Star C\t2.0\t80.0\t60378.2162\t0.52\t0.10\t\t\t\t\t\t\tEW\n"
        << "Star D\t2.0\t80.0\t60378.2162\t0.52\t0.10\t\t\t\t0.4\t\t\t\n";
    const RunResult r =
        plan(data, work, {"--catalogue", "mags.tsv", "2027-01-12", "--rule", "mid", "--out", "p.html"});
    ASSERT_EQ(r.status, 0) << r.err;
    const std::string html = fileText(work.path() / "p.html");
    const std::vector<PageRow> rows = tableRows(html);
    // Star, variable, magnitude, depth, type: the primaries, then the secondaries.
    const std::vector<std::vector<std::string>> want = {
        {"Star A", "EA", "7.00-8.50 V", "1.50", "primary"},     {"Star B", "EB", "10.00-10.60 B", "0.60", "primary"},
        {"Star C", "EW", "-", "-", "primary"},                  {"Star D", "-", "-", "0.40", "primary"},
        {"Star A", "EA", "7.00-7.20 V", "0.20", "secondary"},   {"Star B", "EB", "10.00-10.10 B", "0.10", "secondary"},
        {"Star C", "EW", "-", "-", "secondary"},                {"Star D", "-", "-", "-", "secondary"},
    };
    // Four stars with a primary and a secondary each make eight rows. It has to stop here on a
    // mismatch, as the loop indexes want by row.
    ASSERT_EQ(rows.size(), want.size());
    // In the order of cells 11, 12 and 13 of a row.
    const std::vector<std::string> columns = {"az_start", "az_min", "az_end"};
    for (std::size_t k = 0; k < rows.size(); ++k) {
        ASSERT_EQ(rows[k].cells.size(), 18u);
        // Star A's depth comes from its magnitudes, 8.5 - 7.0 = 1.50; Star B's faint end comes
        // from its depth, 10.0 + 0.6 = 10.60. What the catalogue leaves blank and cannot be
        // derived shows as "-", as Star D's secondary depth.
        EXPECT_EQ(std::vector<std::string>(rows[k].cells.begin(), rows[k].cells.begin() + 5), want[k]) << k;
        // The azimuths of the table are the list's fields.
        for (std::size_t c = 0; c < columns.size(); ++c)
            EXPECT_EQ(rows[k].cells[11 + c], rows[k].data.at(columns[c])) << k << " " << columns[c];
    }
    // The chart's label and details say the same.
    for (const std::string& shown : std::vector<std::string>
         {">Star A EA</text>", ">P " + rows[0].cells[5] + " 7.00-8.50 V</text>", ">Star D</text>",
          ">P " + rows[3].cells[5] + " depth 0.40</text>", ">S secondary " + rows[7].cells[5] + "</text>",
          "\nEA, 7.00-8.50 V, depth 1.50\n", "\nEB, 10.00-10.10 B, depth 0.10\n", "\nEW\n", "\ndepth 0.40\n",
          "; azimuth " + rows[0].data.at("az_start") + "\u00b0, " + rows[0].data.at("az_min") + "\u00b0, " +
              rows[0].data.at("az_end") + "\u00b0 at start, minimum, end\n"})
        EXPECT_NE(html.find(shown), std::string::npos) << shown;
}

// A site's horizon of sites.toml and a darker night than the tables' hold
// for the page as for the list: its rows are the list's.
TEST(PlanCommand, TheSitesHorizonAndTheSunAltitudeTakeTheListsMinima) {
    // Shared by both sites, so that they differ in nothing but name and horizon: Wall's stands at
    // 89 degrees from azimuth 300 through 0 to 60.
    const std::string site = "latitude = 49.5\nlongitude = 20\ntime_zone = \"UTC\"\nmin_altitude = 20\n";
    DataFixture data(std::map<std::string, std::string>{
        {"sites.toml", "[[site]]\nname = \"Open\"\n" + site + "\n[[site]]\nname = \"Wall\"\n" + site +
                           "horizon = [[0, 89], [60, 89], [61, 0], [299, 0], [300, 89]]\n"}});
    TempDir work;
    // The minima command's answer to the same arguments, one "star cycle" key a line. The
    // arguments come by value, so the caller's list can be used again for the page.
    auto listed = [&](std::vector<std::string> args) {
        args.insert(args.begin(), "minima");
        args.insert(args.end(), {"--format", "csv"});
        const RunResult r = runNocta({.dataDir = data.path(), .workDir = work.path(), .env = kToday, .extraArgs = args});
        std::vector<std::string> keys;
        std::istringstream lines(r.out);
        std::string line;
        std::getline(lines, line);  // the header
        while (std::getline(lines, line)) {
            const std::size_t type = line.find(','), cycle = line.find(',', type + 1);
            // The first field and the third: in "RZ Cas,x,812,..." the commas are at 6, 8 and 12,
            // so the key takes 3 characters from 9 and reads "RZ Cas 812".
            keys.push_back(line.substr(0, type) + " " + line.substr(cycle + 1, line.find(',', cycle + 1) - cycle - 1));
        }
        return keys;
    };
    auto shown = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--out", "p.html"});
        const RunResult r = plan(data, work, args);
        // EXPECT rather than ASSERT, which cannot be used in a lambda that returns a value. Each
        // call writes the same p.html, so a failed run could leave the previous page to be read;
        // the status tells of it.
        EXPECT_EQ(r.status, 0) << r.err;
        std::vector<std::string> keys;
        for (const PageRow& row : tableRows(fileText(work.path() / "p.html")))
            keys.push_back(row.data.at("star") + " " + row.data.at("cycle"));
        return keys;
    };
    // Ends with a bare --site: each copy must add the site's name first, before any other option.
    const std::vector<std::string> days = {"--from", "2027-01-12", "--to", "2027-01-14", "--site"};
    std::vector<std::string> open = days, wall = days, dark = days;
    open.push_back("Open");
    wall.push_back("Wall");
    dark.insert(dark.end(), {"Open", "--sun-altitude", "-18"});
    const std::vector<std::string> openRows = shown(open);
    // With no open rows the comparisons below would have nothing to show.
    ASSERT_FALSE(openRows.empty());
    EXPECT_EQ(openRows, listed(open));
    for (const auto& args : {wall, dark}) {
        const std::vector<std::string> rows = shown(args);
        // Equal vectors mean the same minima in the same order, not just the same number.
        EXPECT_EQ(rows, listed(args)) << args.back();
        // Agreement alone would also hold if both commands ignored the limit; fewer rows than at
        // the open site show that it took effect.
        EXPECT_LT(rows.size(), openRows.size()) << args.back();
    }
}

TEST(PlanCommand, LibrsvgIsLoadedOnlyForAPngPicture) {
    DataFixture data;
    TempDir work;
    for (const std::string format : {"html", "svg", "png"}) {
        // A fresh directory for each format, so one run's trace is not read as another's.
        TempDir trace;
        std::map<std::string, std::string> env = kToday;
        env["LD_DEBUG"] = "libs";
        // The dynamic loader takes this as a prefix and adds the process id to it, so the trace is
        // looked for by directory.
        env["LD_DEBUG_OUTPUT"] = (trace / "ld").string();
        const RunResult r = plan(data, work, {"bet Per", "--format", format, "--out", "p." + format}, env);
        EXPECT_EQ(r.status, 0) << r.err;
        const std::string loaded = loaderTrace(trace);
        // An empty trace would pass for html and svg without proving anything; libstdc++ in it
        // shows that the loader did report.
        ASSERT_NE(loaded.find("libstdc++"), std::string::npos) << "no loader trace";
        // One comparison checks both ways: the library must appear for png and must be absent for
        // the other two.
        EXPECT_EQ(loaded.find("librsvg") != std::string::npos, format == "png") << format;
    }
}

}  // namespace
}  // namespace nocta::test
