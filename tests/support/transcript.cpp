/*
 * Prepares directories and expected texts for end-to-end tests and runs the program in them. A
 * DataFixture fills a TempDir with the bundled data and its path goes into Run::dataDir; runNocta
 * hands the run to spawnNocta and returns what was captured. The bundled helpers read the source
 * data itself, so expectations follow it when it changes.
 */
#include "support/transcript.hpp"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "support/spawn.hpp"

#ifndef NOCTA_SOURCE_DATA
#define NOCTA_SOURCE_DATA "data"
#endif

namespace fs = std::filesystem;

namespace nocta::test {

TempDir::TempDir() {
    // mkdtemp overwrites the six X's in place, so it needs a writable string, which then holds the
    // real path.
    std::string templ = (fs::temp_directory_path() / "nocta-test-XXXXXX").string();
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    path_ = templ;
}

TempDir::~TempDir() {
    std::error_code ec;
    // A test may have taken write permission from the directory, and its entries could not be
    // deleted then. The error_code overloads keep the destructor from throwing.
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
}

std::string slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// Copies first, then replaces, then drops: a name in both lists ends up absent, and dropping a
// name that isn't there is no error.
DataFixture::DataFixture(const std::map<std::string, std::string>& replace, const std::vector<std::string>& drop) {
    for (const auto& e : fs::directory_iterator(NOCTA_SOURCE_DATA))
        if (e.is_regular_file()) fs::copy_file(e.path(), dir_.path() / e.path().filename());
    for (const auto& [name, content] : replace) write(name, content);
    for (const auto& name : drop) fs::remove(dir_.path() / name);
}

void DataFixture::write(const std::string& name, const std::string& content) const {
    std::ofstream(dir_.path() / name, std::ios::binary | std::ios::trunc) << content;
}

std::string DataFixture::read(const std::string& name) const { return slurp(dir_.path() / name); }

std::string confDat(const std::string& site, const std::string& reportSwitch) {
    return site + "\n10\n" + reportSwitch + "\n20\n";
}

std::string bundledStars(int n) {
    std::istringstream in(slurp(fs::path(NOCTA_SOURCE_DATA) / "KATALOG.DAT"));
    std::string line, stars;
    for (int i = 0; i < n && std::getline(in, line); ++i) stars += line + "\n";
    return stars;
}

std::string bundledBanner() {
    std::ifstream in(fs::path(NOCTA_SOURCE_DATA) / "logo.txt", std::ios::binary);
    std::string line, out;
    for (int i = 0; i < 19 && std::getline(in, line); ++i) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.size() > 65) line.resize(65);
        // Padding also keeps substr(1) valid for an empty line; each line comes out as 64
        // characters and a newline.
        line.append(65 - line.size(), ' ');
        out += line.substr(1) + "\n";
    }
    return out;
}

std::string loaderTrace(const TempDir& traceDir) {
    std::string all;
    // Directory order is unspecified, so the order of the processes' traces means nothing.
    for (const auto& e : fs::directory_iterator(traceDir.path())) all += slurp(e.path());
    return all;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final newline adds no empty line: "a\n\nb\n" gives "a", "" and "b".
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

std::set<std::string> filesIn(const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
}

RunResult runNocta(const Run& run) {
    // Lives until the return, so a directory made here is gone afterwards; a test that inspects
    // files the run wrote must pass its own workDir.
    std::unique_ptr<TempDir> ownWork;
    fs::path work = run.workDir;
    if (work.empty()) {
        ownWork = std::make_unique<TempDir>();
        work = ownWork->path();
    }
    Spawned s = spawnNocta({.input = run.input,
                            .dataDir = run.dataDir,
                            .workDir = work,
                            .env = run.env,
                            .extraArgs = run.extraArgs,
                            .timeoutSeconds = run.timeoutSeconds});
    return {s.out, s.err, s.status};
}

}  // namespace nocta::test
