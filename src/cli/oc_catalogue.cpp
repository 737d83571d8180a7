/*
 * Rewrites the epoch and period of one star in a catalogue file and keeps what was there before.
 * writeCatalogueElements reads the file whole, copies it line by line and hands the first line of
 * the star to lineWithElements, which fills the two columns and checks the result. Nothing is
 * written until the new text is complete, and the old data is saved before the catalogue is
 * replaced.
 */
#include "cli/oc_catalogue.hpp"

#include <fstream>
#include <sstream>
#include <string_view>

#include "cli/quoted_text.hpp"
#include "cli/usage_error.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/errors.hpp"
#include "platform/format.hpp"
#include "platform/record_file.hpp"

namespace nocta::cli {

namespace {

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw UsageError("--write-catalogue " + quotedText(file.string()) + " cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Without the commit at the end, as when write throws, the new text does not take the place of the
// file at path.
void writeWhole(const std::filesystem::path& path, std::string_view text) {
    AtomicOutput out(path);
    out.write({reinterpret_cast<const unsigned char*>(text.data()), text.size()});
    out.commit();
}

}  // namespace

std::string lineWithElements(const std::string& line, double epoch, double period, const std::filesystem::path& file,
                             int number) {
    CatalogueLineTexts texts = catalogueLineTexts(line);
    for (const auto& [k, value] : {std::pair{kCatalogueEpochField, epoch}, std::pair{kCataloguePeriodField, period}}) {
        const CatalogueField& f = catalogueFields()[k];
        const std::string text = layout::F(f.width, f.decimals, value);
        // A value too large for its columns shows as a longer text or as asterisks. Either would
        // shift or spoil the fixed columns, so it is refused before it enters the line.
        if (static_cast<int>(text.size()) != f.width || text.find('*') != std::string::npos)
            throw dataError(file, number, std::string("the new ") + f.what + " " + layout::fixed(f.decimals, value) +
                                              " does not fit its " + std::to_string(f.width) + " columns");
        texts.fields[k] = text;
    }
    std::string out = catalogueLine(texts);
    if (const auto problems = checkCatalogueLine(out); !problems.empty())
        throw dataError(file, number, problems.front().message());
    return out;
}

ReplacedLine writeCatalogueElements(const std::filesystem::path& file, const std::string& name, double epoch,
                                    double period, KeepOld keep) {
    const std::string text = fileText(file);
    const std::string wanted = lookUpName(name);
    std::string written;
    ReplacedLine r;
    std::size_t at = 0;
    int number = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        // The last line may lack its newline; end and next then both stand at the end of the text,
        // and no newline is added.
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(at, end - at);
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr) line.pop_back();
        ++number;
        // The name is looked for from the second column on; the min keeps substr in range on an
        // empty line. r.number is 0 until the first match, so a later line of the same name stays
        // as it is.
        if (r.number == 0 && catalogueLineHoldsStar(line) && lookUpName(line.substr(std::min<std::size_t>(1, line.size()))) == wanted) {
            r.before = line;
            r.after = lineWithElements(line, epoch, period, file, number);
            r.number = number;
            line = r.after;
        }
        // The line gets back the ending it had, CR LF, LF or none, so the other lines come out
        // byte for byte.
        written += line + (cr ? "\r" : "") + text.substr(end, next - end);
        at = next;
    }
    if (r.number == 0) throw UsageError("the star " + quotedText(name) + " is not in " + file.string());

    // Saved first: if this fails, the exception leaves the catalogue untouched.
    if (keep == KeepOld::backup) {
        writeWhole(file.string() + ".bak", text);
    } else {
        const std::filesystem::path notes = file.string() + ".old";
        std::string old;
        // Earlier notes are read back and written again in front of the new one, so the file
        // gathers one old line per change.
        if (std::filesystem::exists(notes)) old = fileText(notes);
        writeWhole(notes, old + r.before + "\n");
    }
    writeWhole(file, written);
    return r;
}

}  // namespace nocta::cli
