// The date answer and the time question on arbitrary typed lines: a moment
// that is a finite number, or no date, or the end of the input.
#include <cmath>
#include <sstream>
#include <string>

#include "fuzz_support.hpp"
#include "platform/console.hpp"
#include "platform/errors.hpp"
#include "dialogues/date_entry.hpp"

using namespace nocta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    fuzz::NullStream out;
    Console console(in, out);
    try {
        std::string answer = console.readA(11);
        auto jd = dateFromEntry(console, answer);
        if (!jd) return 0;
        fuzz::require(std::isfinite(*jd), "a moment is a finite number");
        // No comma: the Julian form, five digits and five decimals at most.
        if (answer.find(',') == std::string::npos) fuzz::require(*jd >= 0 && *jd < 100000, "a Julian answer is within 0..99999.99999");
    } catch (const EndOfInput&) {
    }
    return 0;
}
