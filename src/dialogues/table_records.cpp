/*
 * Formats already computed night data into the fixed-width lines of the two tables. Small helpers
 * turn hours into clock times and clock times into spans, and write asterisks in fields of the
 * same width where a run or a Moon event is missing, so the columns keep their places. Both line
 * builders share the date and night helpers; the minima records append a second run only when
 * there is one, then a row for each minimum found.
 */
#include "dialogues/table_records.hpp"

#include "calendar/julian_date.hpp"
#include "calendar/sexagesimal.hpp"
#include "minima/minimum_clock.hpp"
#include "platform/format.hpp"

namespace nocta {

namespace {

using layout::A;
using layout::F;
using layout::I;
using layout::X;

// A time of the night for printing: into 0..24, then hour and whole minutes.
struct Clock {
    int hour, minute;
};
Clock clockOf(double hours) {
    const HoursAndMinutes<double> t = splitHoursMinutes(hours);
    // The cast cuts the fraction instead of rounding, so 59.9 minutes stays 59 and cannot turn
    // into 60.
    return {t.hours, static_cast<int>(t.minutes)};
}
Clock nightClock(double hours) { return clockOf(reducedOnce(hours)); }
// Takes off one day only above 24: 25.5 becomes 1.5 and prints as 1:30, while exactly 24 is left
// as it is.
Clock runClock(double hours) { return clockOf(hours > 24 ? hours - 24 : hours); }

// "hh:mm-hh:mm" of a night or a run.
std::string span(Clock from, Clock to) {
    return layout::record(I(2, from.hour), ":", I(2, from.minute), "-", I(2, to.hour), ":", I(2, to.minute));
}

// A run's span, asterisks for none.
std::string runSpan(const std::optional<ObservingRun>& run) {
    if (!run) return layout::record(layout::none(2), ":", layout::none(2), "-", layout::none(2), ":", layout::none(2));
    return span(runClock(run->start), runClock(run->end));
}

// "hh:mm" of a Moon event, asterisks for none.
std::string moonClock(const std::optional<HourMinute>& t) {
    if (!t) return layout::record(layout::none(2), ":", layout::none(2));
    return layout::record(I(2, t->hour), ":", I(2, t->minute));
}

std::string dateAndDay(ReducedJD jd) {
    // Date and weekday must come from the same jd, or the two columns could disagree; the day's
    // fraction is dropped when it is printed.
    CalendarMoment date = calendarFromJulian(jd);
    return layout::record(I(2, static_cast<int>(date.day)), ".", I(2, date.month), ".", I(4, date.year),
                       X(1), A(2, slovakWeekdayAbbrev(weekdayIndex(jd))));
}

}  // namespace

std::string tableHeader(TableKind kind) {
    if (kind == TableKind::observing)
        return layout::record("   Date    Day  JD   Phase|    Night  |     Moon  ",
                           "      |    run1          phases |     run2        phases  |");
    return layout::record("   Date   Day     |    Night  |    Runs     |", "   Phases |", layout::slash,
                       "   Type Epoch   T_min(JD)   T_min(UT) height");
}

std::string observingLine(ReducedJD jd, double moonAge, const TableNight& n, const TablePhases& phases,
                          const TableMoon& moon) {
    const auto& r = n.runs.run;
    // Both runs are written whether or not they exist, so every line has the same fields as the
    // heading.
    return layout::record(dateAndDay(jd), F(8, 1, jd), F(5, 1, moonAge), "|",
                       span(nightClock(n.night.dusk), nightClock(n.night.dawn)), "|", moonClock(moon.rise), X(1),
                       moonClock(moon.culmination), X(1), moonClock(moon.set), "|", runSpan(r[0]), X(1),
                       F(6, 4, phases[0].start), "-", F(6, 4, phases[0].end), "|", runSpan(r[1]), " ",
                       F(6, 4, phases[1].start), "-", F(6, 4, phases[1].end), "|");
}

std::vector<std::string> minimaNightRecords(ReducedJD jd, double moonAge, const TableNight& n,
                                            const TablePhases& phases, const MinimaList& minima) {
    std::vector<std::string> out;
    // One index picks the run and its phases, which keeps each phase pair beside its own span.
    auto run = [&](std::size_t k) {
        return layout::record(runSpan(n.runs.run[k]), F(7, 4, phases[k].start), "-", F(6, 4, phases[k].end), "|");
    };
    // A separator, then the date with one or two runs.
    out.emplace_back();
    std::string line = layout::record(dateAndDay(jd), F(5, 1, moonAge), "|",
                                   span(nightClock(n.night.dusk), nightClock(n.night.dawn)), "|", run(0));
    if (n.runs.run[1]) line += run(1);
    out.push_back(line);

    for (const auto& slots : minima.slots) {
        // An empty slot still counts in m, because the type below is taken from the position: m =
        // 0 gives " Sek. ", m = 1 gives " Pri. ".
        for (std::size_t m = 0; m < slots.size(); ++m) {
            if (!slots[m]) continue;
            const PredictedMinimum& p = *slots[m];
            MinimumClock ut = minimumClock(p.time, jd);
            // Slot m + 1: odd steps are secondary minima.
            const char* type = (m + 1) % 2 == 1 ? " Sek. " : " Pri. ";
            out.push_back(layout::record(" ->", A(6, type), F(8, 1, p.epochNumber), F(12, 5, p.time), I(3, ut.hour),
                                      ":", F(4, 1, ut.minutes), F(6, 1, p.altitude)));
        }
    }
    return out;
}

}  // namespace nocta
