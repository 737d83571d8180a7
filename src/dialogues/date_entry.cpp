#include "dialogues/date_entry.hpp"

#include <array>
#include <cmath>
#include <vector>

#include "calendar/digit_fields.hpp"
#include "calendar/julian_date.hpp"
#include "dialogues/served_years_text.hpp"
#include "ephemeris/served_years.hpp"
#include "platform/format.hpp"

namespace nocta {

namespace {

// The number written in the answer's positions from..to (1-based); a blank
// counts 0, any other character than a digit makes the answer no date.
std::optional<int> digitsAt(std::string_view text, int from, int to) {
    return nocta::digitsAt(text, static_cast<std::size_t>(from - 1), static_cast<std::size_t>(to - from + 1),
                           BlankDigit::zero);
}
std::optional<int> digitAt(std::string_view text, int k) { return digitsAt(text, k, k); }

// Asks for the time of the observation until it is three numbers in range;
// the moment is 0h UT jd0 plus the time, added term by term.
ReducedJD atTimeOfDay(Console& console, ReducedJD jd0) {
    constexpr Item hms[] = {Item::Integer, Item::Integer, Item::Real};
    while (true) {
        console.prompt(" Time of the observation (h,m,s.s) ===> ");
        ListResult r = console.readList(hms);
        if (!r) continue;
        int hours = static_cast<int>(r.values[0]);
        int minutes = static_cast<int>(r.values[1]);
        float seconds = static_cast<float>(r.values[2]);  // held in 32 bits
        if (!isTimeOfDay(hours, minutes, seconds, ClockRule::menuAnswer)) {
            console.text(" error! ");
            continue;
        }
        return momentOfDay(jd0, hours, minutes, seconds);
    }
}

}  // namespace

std::optional<ReducedJD> dateFromEntry(Console& console, std::string_view answer) {
    std::string text(answer.substr(0, 11));
    text.resize(11, ' ');
    if (text[0] == ' ') return std::nullopt;

    std::vector<int> commas, dots;
    for (int k = 1; k <= 11; ++k) {
        if (text[static_cast<std::size_t>(k - 1)] == ',') commas.push_back(k);
        if (text[static_cast<std::size_t>(k - 1)] == '.') dots.push_back(k);
    }

    if (commas.size() == 2) {
        // d,m,yyyy with day and month of one or two digits.
        int p1 = commas[0], p2 = commas[1];
        if (p1 != 2 && p1 != 3) return std::nullopt;
        if (p2 != p1 + 2 && p2 != p1 + 3) return std::nullopt;
        auto day = digitsAt(text, 1, p1 - 1);
        auto month = digitsAt(text, p1 + 1, p2 - 1);
        auto year = digitsAt(text, p2 + 1, p2 + 4);
        if (!day || !month || !year) return std::nullopt;
        if (!isCalendarDate(*day, *month, *year, DayRule::rollOver)) return std::nullopt;
        ReducedJD jd0 = julianFromCalendar(*day, *month, *year);
        return atTimeOfDay(console, jd0);
    }

    if (dots.size() == 1 && dots[0] == 6) {
        // ddddd.ddddd: five integer digits, up to five decimals.
        std::array<int, 5> whole{}, decimals{};
        for (int k = 1; k <= 5; ++k) {
            auto w = digitAt(text, k);
            auto d = digitAt(text, k + 6);
            if (!w || !d) return std::nullopt;
            whole[static_cast<std::size_t>(k - 1)] = *w;
            decimals[static_cast<std::size_t>(k - 1)] = *d;
        }
        return julianFromDigits(whole, decimals);
    }
    return std::nullopt;
}

void tellNotADate(Console& console) {
    console.text(" Not a date: type e.g. 51234.6538 (Julian) or 12,12,2001 (day,month,year)");
}

ReducedJD askObservationMoment(Console& console) {
    console.text(" JD e.g., 51234.432, Greg. date e.g., 5,2,2001");
    while (true) {
        console.prompt(kMomentQuestion);
        std::string answer = console.readA(11);
        std::optional<ReducedJD> jd = dateFromEntry(console, answer);
        if (!jd)
            tellNotADate(console);
        else if (!isServedMoment(*jd))
            console.text(kServedYearsText);
        else
            return *jd;
    }
}

}  // namespace nocta
