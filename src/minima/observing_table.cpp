#include "minima/observing_table.hpp"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "calendar/julian_date.hpp"
#include "calendar/time_texts.hpp"
#include "calendar/typed_date.hpp"
#include "ephemeris/year_file.hpp"
#include "minima/catalogue.hpp"
#include "minima/minima.hpp"
#include "minima/minimum_clock.hpp"
#include "ephemeris/served_years.hpp"
#include "minima/table_night.hpp"
#include "platform/format.hpp"
#include "platform/system_date.hpp"
#include "platform/output_file_prompt.hpp"
#include "platform/text_file.hpp"

namespace nocta {

namespace {

using fmt::A;
using fmt::F;
using fmt::I;
using fmt::X;

struct DateRange {
    ReducedJD first, last;
};

// The "Beginning" and "End" prompts with [Y/n/w(whole year)].
DateRange askDateRange(Console& console) {
    CivilDate shown = systemDate();
    DateRange range{};
    for (int which = 0; which < 2; ++which) {
        const char* label = which == 0 ? "Beginning" : "End";
        while (true) {
            console.prompt(fmt::record(X(2), A(10, label), " Date => ", I(2, shown.day), ",", I(2, shown.month),
                                       ",", I(5, shown.year), " [Y/n/w(whole year)]", " ===>"));
            const char answer = oneLetterAnswer(console, "NnWw");
            const bool wholeYear = answer == 'W';
            if (answer == 'N') {
                // A read error, or a day or month that is no calendar field:
                // the same question again.
                auto typed = readTypedDate(console);
                if (!typed) continue;
                if (!isServedYear(typed->year)) {
                    console.text(kServedYearsText);
                    continue;
                }
                shown = *typed;
            }
            // An offered date too (today's, or the end a month on) must lie in
            // the years the ephemeris and the calendar serve.
            if (!isServedYear(shown.year)) {
                console.text(kServedYearsText);
                continue;
            }
            // The whole year of the date shown, from either prompt.
            if (wholeYear) return {julianFromCalendar(1, 1, shown.year), julianFromCalendar(31, 12, shown.year)};
            break;
        }
        ReducedJD accepted = julianFromCalendar(shown.day, shown.month, shown.year);
        if (which == 0) {
            range.first = accepted;
            // The end proposed a month later.
            CalendarMoment later = calendarFromJulian(accepted + 30.0);
            shown = {static_cast<int>(later.day), later.month, later.year};
        } else {
            range.last = accepted;
        }
    }
    return range;
}

// A time of the night for printing: into 0..24, then hour and whole minutes.
struct Clock {
    int hour, minute;
};
Clock clockOf(double hours) {
    const HoursAndMinutes<double> t = splitHoursMinutes(hours);
    return {t.hours, static_cast<int>(t.minutes)};
}
Clock nightClock(double hours) {
    if (hours > 24) hours -= 24;
    if (hours < 0) hours += 24;
    return clockOf(hours);
}
Clock runClock(double hours) { return clockOf(hours > 24 ? hours - 24 : hours); }

// "hh:mm-hh:mm" of a night or a run.
std::string span(Clock from, Clock to) {
    return fmt::record(I(2, from.hour), ":", I(2, from.minute), "-", I(2, to.hour), ":", I(2, to.minute));
}

// A run's span, asterisks for none.
std::string runSpan(const std::optional<ObservingRun>& run) {
    if (!run) return fmt::record(fmt::none(2), ":", fmt::none(2), "-", fmt::none(2), ":", fmt::none(2));
    return span(runClock(run->start), runClock(run->end));
}

// "hh:mm" of a Moon event, asterisks for none.
std::string moonClock(const std::optional<HourMinute>& t) {
    if (!t) return fmt::record(fmt::none(2), ":", fmt::none(2));
    return fmt::record(I(2, t->hour), ":", I(2, t->minute));
}

std::string dateAndDay(ReducedJD jd) {
    CalendarMoment date = calendarFromJulian(jd);
    return fmt::record(I(2, static_cast<int>(date.day)), ".", I(2, date.month), ".", I(4, date.year),
                       X(1), A(2, slovakWeekdayAbbrev(weekdayIndex(jd))));
}

void writeObservingLine(TextOutput& out, ReducedJD jd, const DayRecord& day, const TableNight& n) {
    const auto& r = n.runs.run;
    out.write(fmt::record(dateAndDay(jd), F(8, 1, jd), F(5, 1, day.moonAge), "|",
                          span(nightClock(n.night.dusk), nightClock(n.night.dawn)), "|", moonClock(n.moonRise), X(1),
                          moonClock(n.moonCulmination), X(1), moonClock(n.moonSet), "|", runSpan(r[0]), X(1),
                          F(6, 4, n.phases[0].start), "-", F(6, 4, n.phases[0].end), "|", runSpan(r[1]), " ",
                          F(6, 4, n.phases[1].start), "-", F(6, 4, n.phases[1].end), "|"));
}

void writeMinimaNight(TextOutput& out, ReducedJD jd, const DayRecord& day, const TableNight& n,
                      const MinimaList& minima) {
    auto run = [&](std::size_t k) {
        return fmt::record(runSpan(n.runs.run[k]), F(7, 4, n.phases[k].start), "-", F(6, 4, n.phases[k].end), "|");
    };
    // A separator, then the date with one or two runs.
    out.write("");
    std::string line = fmt::record(dateAndDay(jd), F(5, 1, day.moonAge), "|",
                                   span(nightClock(n.night.dusk), nightClock(n.night.dawn)), "|", run(0));
    if (n.runs.run[1]) line += run(1);
    out.write(line);

    for (const auto& slots : minima.slots) {
        for (std::size_t m = 0; m < slots.size(); ++m) {
            if (!slots[m]) continue;
            const PredictedMinimum& p = *slots[m];
            MinimumClock ut = minimumClock(p.time, jd);
            // Slot m + 1: odd steps are secondary minima.
            const char* type = (m + 1) % 2 == 1 ? " Sek. " : " Pri. ";
            out.write(fmt::record(" ->", A(6, type), F(8, 1, p.epochNumber), F(12, 5, p.time), I(3, ut.hour), ":",
                                  F(4, 1, ut.minutes), F(6, 1, p.altitude)));
        }
    }
}

}  // namespace

void writeObservingTable(Platform& platform, double latitude, double longitudeWest,
                         double minAltitude, int mode) {
    Console& console = platform.console;
    Catalogue catalogue(platform.data);
    // No file without an answer; a file that stays only once the table has
    // its star.
    std::optional<OutputFile> file = askOutputFile(console, " Given file already exists...");
    if (!file) return;
    TextOutput& out = file->out();

    // The header goes in at once.
    if (mode == 1)
        out.write(fmt::record("   Date    Day  JD   Phase|    Night  |     Moon  ",
                              "      |    run1          phases |     run2        phases  |"));
    else
        out.write(fmt::record("   Date   Day     |    Night  |    Runs     |", "   Phases |", fmt::slash,
                              "   Type Epoch   T_min(JD)   T_min(UT) height"));

    DateRange range = askDateRange(console);
    ensureYearFile(platform, calendarFromJulian(range.first).year);

    std::optional<CatalogueEntry> star = catalogue.askCatalogueStar(console);
    if (!star) return;
    using std::numbers::pi;
    if (pi / 2 - latitude + star->declination < minAltitude) return;

    const Site site{latitude, longitudeWest, minAltitude};
    YearFileChannel channel(platform);
    // The first date always, then on to the last one.
    for (ReducedJD jd = range.first;; jd += 1.0) {
        DayRecord day = channel.readDay(jd);
        if (auto night = tableNight(jd, day, site, *star)) {
            if (mode == 1) {
                writeObservingLine(out, jd, day, *night);
            } else {
                MinimaList minima = predictMinima(jd, night->runs, *star, day.earth, latitude, longitudeWest);
                if (minima.count > 0) writeMinimaNight(out, jd, day, *night, minima);
            }
        }
        if (jd + 1.0 > range.last) break;
    }
    file->keep();
}

}  // namespace nocta
