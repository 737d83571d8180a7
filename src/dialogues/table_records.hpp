// The records of the observing table and the minima table (menu choices 3
// and 4).  Every time is UT; absent events, runs and phases are asterisks.
#pragma once

#include <string>
#include <vector>

#include "calendar/julian_date.hpp"
#include "minima/minima.hpp"
#include "minima/table_night.hpp"

namespace nocta {

enum class TableKind {
    observing,  // one line per night in which the star is up in the dark
    minima,     // the nights with whole minima inside a run, and the minima
};

// The table's heading: one record (two lines for the minima table).
std::string tableHeader(TableKind kind);

// The observing table's line of one night: the date and weekday, the JD of
// 0h UT, the Moon's age, the night, the Moon's rise, culmination and set,
// both runs with the star's phase at their ends.  Night and run times are
// cut to the minute, the Moon's rounded.
std::string observingLine(ReducedJD jd, double moonAge, const TableNight& night, const TablePhases& phases,
                          const TableMoon& moon);

// The minima table's records of one night: an empty record, the night with
// its runs and phases, then one record per minimum (type, cycle number, JD,
// UT, the star's altitude).
std::vector<std::string> minimaNightRecords(ReducedJD jd, double moonAge, const TableNight& night,
                                            const TablePhases& phases, const MinimaList& minima);

}  // namespace nocta
