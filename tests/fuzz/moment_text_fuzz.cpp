// A command line's moment of any text: a moment within the calendar's exact
// span, shown as ISO 8601 in UTC and in a zone, or a UsageError.
#include <chrono>
#include <string>

#include "cli/moment_text.hpp"
#include "cli/quoted_text.hpp"
#include "cli/usage_error.hpp"
#include "fuzz_support.hpp"

using namespace nocta;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    // The first byte chooses a zone offset of -14 h to +14 h in quarter hours.
    const std::chrono::seconds offset(static_cast<int>(data[0] % 113 - 56) * 900);
    const std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const ReducedJD jd = cli::momentFromText(text);
        fuzz::require(jd >= kCalendarFirst && jd < kCalendarEnd, "a moment lies in the calendar's span");
        const cli::ShownUtc shown = cli::shownUtc(jd);
        fuzz::require(shown.iso.size() == 23 && shown.iso.back() == 'Z', "the moment shows as ISO 8601 UTC");
        fuzz::require(!shown.weekday.empty(), "it has a weekday");
        fuzz::require(cli::shownZoneTime(jd, offset).size() == 28, "and shows in a zone with its offset");
    } catch (const cli::UsageError& e) {
        fuzz::require(std::string(e.what()).rfind(cli::quotedText(text) + " ", 0) == 0, "the message names the text");
    }
    return 0;
}
