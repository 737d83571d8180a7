// The minima planner: which minima of which catalogue stars can be observed
// in a range of nights at a site, streamed night by night to a sink.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calendar/julian_date.hpp"
#include "ephemeris/year_file.hpp"
#include "catalogue/catalogue.hpp"
#include "minima/evening_night.hpp"
#include "platform/data_dir.hpp"
#include "site/site.hpp"

namespace nocta {

// The rule of which minima count as observable.
enum class EclipseRule {
    whole,    // the whole eclipse inside one observing run
    mid,      // the minimum itself inside a run
    partial,  // at least a fraction of the eclipse inside a run
};

enum class MinimumType { primary, secondary };

// Which minima a plan lists.
enum class MinimumTypes { both, primary, secondary };

// How a listed minimum met the rule.
enum class RuleMet {
    whole,    // the whole eclipse inside a run
    midOnly,  // the minimum inside a run; the star has no eclipse duration
    partial,  // a share of the eclipse inside a run (insideFraction)
};

// The shortest period the mid and partial rules look at: every half-period
// of a run is taken, and below this no star is an eclipsing binary (the
// shortest known periods are some five minutes), only a period mistyped.
inline constexpr double kShortestPeriodDays = 0.001;

struct HorizonPoint {
    double azimuth = 0, altitude = 0;  // degrees
};

// horizonAltitude: the horizon's altitude at an azimuth, linear between
// its points (sorted by azimuth, 0 <= azimuth < 360) and across north from
// the last to the first; one point is a flat horizon.
double horizonAltitude(const std::vector<HorizonPoint>& horizon, double azimuth);

struct PlannerRequest {
    DataDir data;                       // year files, the ephemeris files
    Site site;                          // latitude, longitude, minimum altitude
    ReducedJD firstEvening = 0;         // 0h UT of the first evening's date
    ReducedJD lastEvening = 0;          // and of the last, inclusive; within 1988-2099
    EclipseRule rule = EclipseRule::whole;
    double minFraction = 0.5;           // the partial rule's share of the eclipse, 0 < F <= 1
    std::vector<CatalogueEntry> stars{};  // in catalogue order, one line a star
    MinimumTypes types = MinimumTypes::both;
    bool withDuration = false;               // only stars with a half-width
    std::optional<int> mostPerStarPerNight{};  // the first that many of a star in a night
    double baselineMinutes = 0;              // the whole rule's window widened by this on both sides
    double sunAltitudeDegrees = kNauticalSunAltitude;  // the night: the Sun below this
    // The site's horizon: points of azimuth (degrees from north through
    // east) and altitude, linear between them around the circle, above the
    // minimum altitude where they are higher; none: the minimum altitude.
    std::vector<HorizonPoint> horizon{};
    // From the catalogue's own fields (its tables of stars): the faintest
    // magnitude at minimum, of that minimum's kind (the catalogue's, or its
    // maximum plus that minimum's depth), the shallowest depth, magnitudes;
    // the types of variable (EA, EB, EW, ...) and the band of the
    // magnitudes, compared without regard to case.  A minimum or star the
    // catalogue gives no such value for is left out when it is asked for.
    std::optional<double> faintestAtMinimum{}, shallowestDepth{};
    std::vector<std::string> variableTypes{};
    std::optional<std::string> band{};
    YearFileNotice creating{};               // told the year of a year file being made
    std::size_t mostThreads = 0;             // 0: the machine's cores but one
};

// One observable minimum.  Julian dates are full, altitudes and angles
// degrees.
struct PlannedMinimum {
    std::size_t star = 0;       // its index in the request's stars
    std::string_view name;      // its name as written, in the request's stars
    MinimumType type = MinimumType::primary;
    double cycle = 0;           // epoch number: n.0 primary, n.5 secondary
    double jdMin = 0;           // geocentric
    double hjdMin = 0;          // heliocentric: the ephemeris's own scale
    std::optional<double> jdStart, jdEnd;  // the eclipse; none without a half-width
    std::optional<double> altStart;
    double altMin = 0;
    std::optional<double> altEnd;
    std::optional<double> azStart;  // the star's azimuth, from north through east,
    double azMin = 0;               // at the start, the minimum and the end
    std::optional<double> azEnd;
    double moonAlt = 0;          // at the minimum
    double moonIllumination = 0; // 0..1
    double moonSeparation = 0;   // from the star
    RuleMet met = RuleMet::whole;
    double insideFraction = 1;   // the share of the eclipse inside the run
};

// A night of the plan that has minima, as its heading shows it.
struct PlannedNight {
    ReducedJD evening = 0;       // 0h UT of the evening's date
    double duskJd = 0, dawnJd = 0;  // dusk and dawn (the request's Sun altitude), full Julian dates
    double moonIllumination = 0;    // at the middle of the night
    std::optional<double> moonriseJd, moonsetJd;  // the last in the dark hours
};

// Where a plan goes.  format is called on the planner's threads, several
// at once, and reads only what the sink was made with; night and minimum
// are called on the caller's thread in the order of the plan.
class MinimaSink {
public:
    virtual ~MinimaSink() = default;
    // The form of one minimum, appended to out.
    virtual void format(std::string& out, const PlannedMinimum& minimum) const = 0;
    // Whether it heads its nights; if so, night is called before the first
    // minimum of a night that has any.
    virtual bool headsNights() const { return false; }
    virtual void night(const PlannedNight&) {}
    // One minimum in order, as format wrote it.
    virtual void minimum(std::string_view formatted) = 0;
};

// planMinima: every minimum of the request's stars that the rule counts as
// observable in its nights.
//
// Given:
//   request  as above
//   sink     where the minima go
// Returned:
//   the number of minima given to the sink, in all and star by star; the
//   sink has them sorted by time (stars in catalogue order at the same
//   time), night by night.
// Notes:
//   1. A night is the one that begins on its evening (eveningNight):
//      wherever its dusk comes before 0h UT, the minima table's night of
//      that date.  The Sun's night is computed once for all stars; per star
//      only its observing runs and minima, and the Moon only at a minimum
//      found.
//   2. The whole rule is the minima table's own: predictMinima on the same
//      runs, the minimum with its half-width on both sides (heliocentric
//      scale) inside one run, the first ten half-periods of a run.  mid
//      takes the minimum alone strictly inside a run, partial at least
//      minFraction of the eclipse inside one run; both look at every
//      half-period of the run.  A star without a half-width is taken as
//      mid by every rule.  With a baseline the whole rule asks the eclipse
//      and that many minutes before and after it inside one run (looking
//      at every half-period, as mid and partial do); a star without a
//      half-width then its minimum with the baseline on both sides.  A
//      minimum is listed once, in the first night
//      that takes it.  A star without a period or without an epoch (0 in
//      the catalogue: LinearEphemeris::complete), or with a period below
//      kShortestPeriodDays under mid or partial, has no minima; the minima
//      table counts a period without an epoch from ReducedJD 0, a count no
//      observer's ephemeris has.  Secondaries fall at the ephemeris's
//      secondary phase, each eclipse with its own half-width.
//   3. The altitudes are the table's ("height"), from the catalogue's
//      position; the Moon's altitude, illuminated fraction and its angle
//      from the star (precessed to the date) come from the record of the
//      day nearest the minimum.
//   4. With a horizon every rule asks the star above it too: the whole
//      rule over the eclipse (and its baseline) sampled every two minutes
//      and at its ends, mid at the minimum, partial the share of the
//      eclipse's samples inside the run and above it.
//   5. Memory is flat in the number of minima: a few thousand star-nights
//      are worked out at a time, split by nights and by stars over the
//      machine's cores when there is enough of them to pay for threads,
//      and handed on before the next.  The minima are those one thread
//      finds, in the same order.
//   6. The faults of the data files are their FatalErrors.
struct PlanCounts {
    std::size_t minima = 0;
    std::vector<std::size_t> perStar;  // by the request's stars
};
PlanCounts planMinima(const PlannerRequest& request, MinimaSink& sink);

// The same minima as a list, for what takes few of them (a night's page, a
// star's list).
std::vector<PlannedMinimum> plannedMinima(const PlannerRequest& request);

// Why a star has no minima in any night of a request, whatever the nights:
// no ephemeris, never high enough, too short a period for the rule, or
// left out by the request's filters (duration, type, band, magnitude,
// depth).  Nothing when it may have some.
std::optional<std::string> starLeftOut(const PlannerRequest& request, const CatalogueEntry& star);

// nightDawn: the end of the dark of the night that begins on an evening,
// for `tonight`.
//
// Given:
//   data      the data directory (its year files)
//   site      the site
//   evening   ReducedJD of 0h UT of the evening's date
//   creating  told the year of a year file being made
// Returned:
//   the dawn of its morning (the Sun's passage of sunAltitude, nautical by
//   default), a full Julian date of UTC; in polar
//   night 12h UT of the next day, where the tables' noon-to-noon night
//   ends; nothing when the night never gets dark or lies outside the
//   served years.
std::optional<double> nightDawn(const DataDir& data, const Site& site, ReducedJD evening,
                                const YearFileNotice& creating = {}, double sunAltitude = kNauticalSunAltitude);

}  // namespace nocta
