// The catalogue's fixed-column numbers: one field on its own, and whole
// KATALOG.DAT files through every reading of the catalogue.  A line that
// cannot be read must end in a FatalError that names the file.
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>

#include "fuzz_support.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/errors.hpp"
#include "platform/text_file.hpp"

using namespace nocta;
namespace fs = std::filesystem;

namespace {

// What a plain decimal text [+-]digits.digits reads as, by the C library.
bool isPlainDecimal(const std::string& t) {
    std::size_t i = (!t.empty() && (t[0] == '+' || t[0] == '-')) ? 1 : 0;
    int points = 0, digits = 0;
    for (; i < t.size(); ++i) {
        if (t[i] == '.') ++points;
        else if (t[i] >= '0' && t[i] <= '9') ++digits;
        else return false;
    }
    return points == 1 && digits > 0;
}

void oneField(std::string_view field, int decimals) {
    auto v = readFixedField(field, decimals);
    std::string packed;
    for (char c : field)
        if (c != ' ' && c != '\t') packed += c;
    if (packed.empty()) fuzz::require(v && *v == 0.0, "a blank field reads 0");
    if (!v) return;
    fuzz::require(std::isfinite(*v), "a field reads as a finite number");
    if (isPlainDecimal(packed)) fuzz::require(*v == std::strtod(packed.c_str(), nullptr), "a decimal text reads as its nearest double");
}

void wholeCatalogue(std::string_view text) {
    static const fs::path dir = fuzz::scratch() / "catalogue";
    fs::create_directories(dir);
    std::ofstream(dir / "KATALOG.DAT", std::ios::binary | std::ios::trunc) << text;
    // One home for the rules: the readings stop exactly when a line has a
    // problem that the line check tells.
    bool problems = false;
    if (auto file = TextInput::open(dir / "KATALOG.DAT"))
        while (auto line = file->nextLine()) problems = problems || !checkCatalogueLine(*line).empty();
    try {
        Catalogue{DataDir(dir)}.readAllStars();
        fuzz::require(!problems, "the readings take no line with a problem");
    } catch (const FatalError&) {
        fuzz::require(problems, "the readings refuse only a line with a problem");
    }
    try {
        Catalogue catalogue{DataDir(dir)};
        auto list = catalogue.readCatalogueList(kCatalogueListCapacity);
        fuzz::require(list.size() <= kCatalogueListCapacity, "the list reading keeps to its capacity");
        for (int groups = 0; catalogue.nextGroup(); ++groups)
            fuzz::require(groups < 100000, "the group reading ends");
        std::string first(text.substr(0, std::min<std::size_t>(text.find('\n'), 10)));
        first.resize(10, ' ');
        catalogue.findCatalogueStar(first.substr(1, 9));
        catalogue.findCatalogueStar("         ");
    } catch (const FatalError& e) {
        fuzz::require(std::string(e.what()).find("KATALOG.DAT") != std::string::npos, "the message names KATALOG.DAT");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    std::string_view rest(reinterpret_cast<const char*>(data + 1), size - 1);
    if (data[0] & 1)
        oneField(rest.substr(0, 16), (data[0] >> 1) % 9);
    else
        wholeCatalogue(rest);
    return 0;
}
