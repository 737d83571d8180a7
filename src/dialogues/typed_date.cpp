/*
 * Turns one console answer into a checked date, with one empty result for both kinds of failure.
 */
#include "dialogues/typed_date.hpp"

#include "calendar/julian_date.hpp"

namespace nocta {

std::optional<CivilDate> readTypedDate(Console& console) {
    console.prompt(" Gregorian date d,m,rok ===> ");
    static constexpr Item kDate[] = {Item::Integer, Item::Integer, Item::Integer};
    ListResult typed = console.readList(kDate);
    if (!typed) return std::nullopt;
    CivilDate date{static_cast<int>(typed.values[0]), static_cast<int>(typed.values[1]),
                   static_cast<int>(typed.values[2])};
    // With rollOver, 31 February passes and 32 January does not.
    if (!isCalendarDate(date.day, date.month, date.year, DayRule::rollOver)) return std::nullopt;
    return date;
}

}  // namespace nocta
