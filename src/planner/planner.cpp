#include "planner/planner.hpp"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <cctype>
#include <cstring>
#include <exception>
#include <type_traits>
#include <memory>
#include <span>
#include <thread>
#include <utility>

#include "calendar/julian_date.hpp"
#include "calendar/light_time.hpp"
#include "ephemeris/angular_separation.hpp"
#include "ephemeris/moon_at_moment.hpp"
#include "ephemeris/served_years.hpp"
#include "minima/eclipses_in_runs.hpp"
#include "minima/evening_night.hpp"
#include "minima/minima.hpp"
#include "minima/observing_runs.hpp"
#include "night/night_almanac.hpp"
#include "planner/side_by_side.hpp"
#include "platform/format.hpp"
#include "star/heliocentric_time.hpp"
#include "star/precess_to_date.hpp"

namespace nocta {

namespace {

// ReducedJD to a full Julian date.

// A catalogue name without the blanks that fill its field.
std::string_view writtenName(const std::string& name) {
    const std::size_t end = name.find_last_not_of(' ');
    return std::string_view(name).substr(0, end == std::string::npos ? 0 : end + 1);
}

// The day records the Moon's places are taken from, a few kept: the
// minima of a night mostly share one.
class MoonRecords {
public:
    explicit MoonRecords(YearFileChannel& days) : days_(days) {}
    const DayRecord& at(ReducedJD jd) {
        for (const auto& [date, record] : kept_)
            if (date == jd) return record;
        next_ = (next_ + 1) % kept_.size();
        kept_[next_] = {jd, days_.readDay(jd)};
        return kept_[next_].second;
    }

private:
    YearFileChannel& days_;
    std::array<std::pair<ReducedJD, DayRecord>, 3> kept_{};
    std::size_t next_ = 0;
};

// A minimum a rule took: the star, its cycle, time, the star's altitude
// then, and the share of its eclipse inside the run.
struct Taken {
    std::size_t star;  // in the planned stars
    double epochNumber, time, altitude, fraction;
};

// A star with what its nights take from it and the site alone.
struct PlannedStar {
    std::size_t index;              // in the request's stars
    const CatalogueEntry& entry;    // the request's
    std::string_view name;          // as written, in the request's
    RunGeometry geometry;           // for its runs and altitudes
    std::array<double, 3> toward;   // its direction, for the light time
};

std::optional<double> magnitudeAtMinimum(const CatalogueEntry& star, MinimumKind kind) {
    return star.magnitudeAt(kind);
}
std::optional<double> depthOf(const CatalogueEntry& star, MinimumKind kind) { return star.depthAt(kind); }

// Whether the request lists a minimum of that epoch number of the star:
// its kind, and its magnitude and depth where the request asks for them
// (a minimum whose magnitude or depth the catalogue does not give is left
// out then).
bool minimumWanted(const PlannerRequest& r, const CatalogueEntry& star, double epochNumber) {
    const MinimumKind kind = LinearEphemeris::kindOf(epochNumber);
    if (r.types != MinimumTypes::both && (r.types == MinimumTypes::primary) != (kind == MinimumKind::primary))
        return false;
    if (r.faintestAtMinimum) {
        const std::optional<double> magnitude = magnitudeAtMinimum(star, kind);
        if (!magnitude || *magnitude > *r.faintestAtMinimum) return false;
    }
    if (r.shallowestDepth) {
        const std::optional<double> depth = depthOf(star, kind);
        if (!depth || *depth < *r.shallowestDepth) return false;
    }
    return true;
}

// The samples of the horizon check: every two minutes, days.
constexpr double kHorizonStep = 2.0 / 1440;

// Whether the star stands above the request's horizon at t (always without one).
bool aboveHorizon(const PlannerRequest& r, const PlannedStar& planned, double t, ReducedJD jd0, double longitudeWestDegrees) {
    if (r.horizon.empty()) return true;
    return starAltitudeAt(t, jd0, planned.geometry, longitudeWestDegrees) >=
           horizonAltitude(r.horizon, starAzimuthAt(t, jd0, planned.geometry, longitudeWestDegrees));
}

// The share of the samples of [from, to] that lie inside [runFrom, runTo]
// and above the horizon.
double shareAbove(const PlannerRequest& r, const PlannedStar& planned, double from, double to, double runFrom,
                  double runTo, ReducedJD jd0, double longitudeWestDegrees) {
    const int steps = std::max(1, static_cast<int>(std::ceil((to - from) / kHorizonStep)));
    int above = 0;
    for (int i = 0; i <= steps; ++i) {
        const double t = from + (to - from) * i / steps;
        if (t >= runFrom && t <= runTo && aboveHorizon(r, planned, t, jd0, longitudeWestDegrees)) ++above;
    }
    return static_cast<double>(above) / (steps + 1);
}

// Appends the minima of one star in one night that the rule takes.
void takeMinima(const PlannerRequest& r, const EveningNight& night, const ObservingRuns& runs, std::size_t k,
                const PlannedStar& planned, double longitudeWestDegrees, std::vector<Taken>& taken) {
    const CatalogueEntry& star = planned.entry;
    // A run shorter than the eclipse holds none of it whole, and one
    // shorter than F of it no share F: no need to look (a microsecond's
    // margin leaves the edge to the rule itself).
    double longest = 0;
    for (const std::optional<ObservingRun>& run : runs.run)
        if (run) longest = std::max(longest, run->end - run->start);
    const double eclipseHours = 48 * std::min(star.minimumHalfWidth, star.secondaryHalfWidth) * star.ephemeris.period;
    const double needed = r.rule == EclipseRule::whole     ? eclipseHours + r.baselineMinutes / 30
                          : r.rule == EclipseRule::partial ? r.minFraction * eclipseHours
                                                           : 0;
    if (longest < needed - 1e-6) return;

    // The light time of the date.
    const double lightTime = heliocentricCorrection(planned.toward, night.day.earth);
    // The eclipse and its baseline above the horizon throughout.
    auto wholeAbove = [&](double epochNumber, double t) {
        if (r.horizon.empty()) return true;
        const double reach = star.halfWidthOf(LinearEphemeris::kindOf(epochNumber)) * star.ephemeris.period +
                             r.baselineMinutes / 1440;
        return shareAbove(r, planned, t - reach, t + reach, t - reach, t + reach, night.jd0, longitudeWestDegrees) >= 1;
    };
    if (r.rule == EclipseRule::whole && r.baselineMinutes > 0) {
        // The eclipse with the baseline, whole inside a run.
        CatalogueEntry widened = star;
        widened.minimumHalfWidth += r.baselineMinutes / 1440 / star.ephemeris.period;
        widened.secondaryHalfWidth += r.baselineMinutes / 1440 / star.ephemeris.period;
        for (const EclipseInRun& e : eclipsesInRuns(night.jd0, runs, widened, lightTime))
            if (e.insideFraction >= 1 && minimumWanted(r, star, e.epochNumber) && wholeAbove(e.epochNumber, e.time))
                taken.push_back({k, e.epochNumber, e.time,
                                 starAltitudeAt(e.time, night.jd0, planned.geometry, longitudeWestDegrees), 1.0});
        return;
    }
    if (r.rule == EclipseRule::whole) {
        // The minima table's own rule, by its own routine.
        const MinimaList list = predictMinima(night.jd0, runs, star, lightTime, planned.geometry, longitudeWestDegrees);
        for (const auto& run : list.slots)
            for (const std::optional<PredictedMinimum>& m : run)
                if (m && minimumWanted(r, star, m->epochNumber) && wholeAbove(m->epochNumber, m->time))
                    taken.push_back({k, m->epochNumber, m->time, m->altitude, 1.0});
        return;
    }
    for (const EclipseInRun& e : eclipsesInRuns(night.jd0, runs, star, lightTime)) {
        const bool partial =
            r.rule == EclipseRule::partial && star.halfWidthOf(LinearEphemeris::kindOf(e.epochNumber)) > 0;
        if (partial ? e.insideFraction < r.minFraction : !e.minimumInside) continue;
        if (!minimumWanted(r, star, e.epochNumber)) continue;
        double fraction = e.insideFraction;
        if (partial && !r.horizon.empty()) {
            const double h = star.halfWidthOf(LinearEphemeris::kindOf(e.epochNumber)) * star.ephemeris.period;
            const ObservingRun& run = *runs.run[e.run];
            fraction = shareAbove(r, planned, e.time - h, e.time + h, night.jd0 + run.start / 24,
                                  night.jd0 + run.end / 24, night.jd0, longitudeWestDegrees);
            if (fraction < r.minFraction) continue;
        } else if (!aboveHorizon(r, planned, e.time, night.jd0, longitudeWestDegrees)) {
            continue;
        }
        taken.push_back({k, e.epochNumber, e.time,
                         starAltitudeAt(e.time, night.jd0, planned.geometry, longitudeWestDegrees), fraction});
    }
}

// The star's place of date: precessed once a year, which keeps its angle
// from the Moon within 0.01 degree.
class PlacesOfDate {
public:
    explicit PlacesOfDate(const PrecessionCoefficients& coefficients) : coefficients_(coefficients) {}
    EquatorialDirection at(const CatalogueEntry& star, ReducedJD t) {
        if (!kept_ || t < kept_->from || t >= kept_->to || &star != kept_->star) {
            const int year = calendarFromJulian(t).year;
            const ReducedJD midYear = julianFromCalendar(1, 7, year);
            kept_ = {&star, julianFromCalendar(1, 1, year), julianFromCalendar(1, 1, year + 1),
                     precessToDate(coefficients_, {star.rightAscension, star.declinationDegrees}, midYear)};
        }
        return kept_->place;
    }

private:
    struct Kept {
        const CatalogueEntry* star;
        ReducedJD from, to;  // the year
        EquatorialDirection place;
    };
    const PrecessionCoefficients& coefficients_;
    std::optional<Kept> kept_;
};

// What one piece of work found: the minima of some stars in one night,
// each formatted by the sink into text.
struct Found {
    double time;             // the minimum, geocentric ReducedJD: the order of the night
    std::size_t star;        // in the planned stars
    double cycle;
    std::uint32_t begin, end;  // its form in the piece's text
};
struct Piece {
    std::size_t night = 0;           // the evening's number in the range
    std::size_t firstStar = 0, lastStar = 0;  // [first, last) of the planned stars
    std::optional<ReducedJD> jd0;    // the night's date; none when it has no dark
    std::vector<Found> found;
    std::string text;
};

// A minimum found and the text that holds its form, as the pieces of a
// night are put in order.
struct Out {
    const Found* found;
    const std::string* text;
};

// The minima of a night's pieces, each in time order, merged into one
// list in time order, the earlier piece's (stars) first at the same time.
void mergeNight(std::span<const Piece> pieces, std::vector<Out>& outs) {
    if (pieces.size() == 1) {
        for (const Found& f : pieces[0].found) outs.push_back({&f, &pieces[0].text});
        return;
    }
    std::vector<std::size_t> at(pieces.size(), 0);
    for (;;) {
        std::size_t next = pieces.size();
        for (std::size_t k = 0; k < pieces.size(); ++k)
            if (at[k] < pieces[k].found.size() &&
                (next == pieces.size() || pieces[k].found[at[k]].time < pieces[next].found[at[next]].time))
                next = k;
        if (next == pieces.size()) return;
        outs.push_back({&pieces[next].found[at[next]++], &pieces[next].text});
    }
}

// The plan's shared values and each thread's own.
struct Plan {
    const PlannerRequest& request;
    const std::vector<PlannedStar>& stars;
    const PrecessionCoefficients& precession;
    const MinimaSink& sink;
};
struct Worker {
    explicit Worker(const Plan& plan)
        : days(plan.request.data), moonRecords(days), placesOfDate(plan.precession) {}
    YearFileChannel days;
    MoonRecords moonRecords;
    PlacesOfDate placesOfDate;
    std::vector<Taken> taken;
};

// Works out a piece: the night's runs and minima star by star (the Sun's
// night is the same for all), each minimum then with its Moon, formatted.
void workOut(const Plan& plan, Worker& w, Piece& piece) {
    const PlannerRequest& r = plan.request;
    const Site& site = r.site;
    const double longitudeWestDegrees = site.longitudeWestDegrees;
    piece.found.clear();
    piece.text.clear();
    const std::optional<EveningNight> night =
        eveningNight(r.firstEvening + static_cast<double>(piece.night), w.days, site, r.sunAltitudeDegrees);
    piece.jd0.reset();
    if (!night) return;
    piece.jd0 = night->jd0;
    w.taken.clear();
    for (std::size_t k = piece.firstStar; k < piece.lastStar; ++k) {
        const ObservingRuns runs =
            observingRuns(night->jd0, longitudeWestDegrees, night->night.dusk, night->night.dawn, plan.stars[k].geometry);
        if (runs.any()) takeMinima(r, *night, runs, k, plan.stars[k], longitudeWestDegrees, w.taken);
    }
    // The rule took them on the night's light time: their moments from the
    // light time at each moment itself, from the Earth's state at 0h UT
    // after the night's date (within a day of every minimum of the night).
    if (const std::optional<EarthState> earth = w.taken.empty() ? std::nullopt : earthState(night->jd0 + 1.0))
        for (Taken& m : w.taken) {
            const PlannedStar& planned = plan.stars[m.star];
            m.time = geocentricMinimum(planned.entry, m.epochNumber, *earth).value_or(m.time);
            m.altitude = starAltitudeAt(m.time, night->jd0, planned.geometry, longitudeWestDegrees);
        }
    PlannedMinimum rec;
    for (const Taken& m : w.taken) {
        const PlannedStar& planned = plan.stars[m.star];
        const CatalogueEntry& star = planned.entry;
        rec = {};
        rec.star = planned.index;
        rec.name = planned.name;
        rec.type = LinearEphemeris::kindOf(m.epochNumber) == MinimumKind::primary ? MinimumType::primary : MinimumType::secondary;
        rec.cycle = m.epochNumber;
        rec.jdMin = m.time + kJulianDateOffset;
        // The ephemeris is heliocentric: the minimum on its own scale.
        rec.hjdMin = star.ephemeris.minimumTime(m.epochNumber) + kJulianDateOffset;
        rec.altMin = m.altitude;
        rec.azMin = starAzimuthAt(m.time, night->jd0, planned.geometry, longitudeWestDegrees);
        if (const double w = star.halfWidthOf(LinearEphemeris::kindOf(m.epochNumber)); w > 0) {
            const double h = w * star.ephemeris.period;
            rec.jdStart = m.time - h + kJulianDateOffset;
            rec.jdEnd = m.time + h + kJulianDateOffset;
            rec.altStart = starAltitudeAt(m.time - h, night->jd0, planned.geometry, longitudeWestDegrees);
            rec.altEnd = starAltitudeAt(m.time + h, night->jd0, planned.geometry, longitudeWestDegrees);
            rec.azStart = starAzimuthAt(m.time - h, night->jd0, planned.geometry, longitudeWestDegrees);
            rec.azEnd = starAzimuthAt(m.time + h, night->jd0, planned.geometry, longitudeWestDegrees);
            rec.met = m.fraction >= 1 ? RuleMet::whole : RuleMet::partial;
            rec.insideFraction = std::min(1.0, m.fraction);
        } else {
            rec.met = RuleMet::midOnly;
        }

        // The Moon from the record nearest the minimum (the night's own
        // past the served years).
        ReducedJD recordDate = nearestRecordDate(m.time);
        if (!isServedMoment(recordDate)) recordDate = night->jd0;
        const MoonAtMoment moon =
            moonAtMoment(recordDate, w.moonRecords.at(recordDate), m.time, longitudeWestDegrees, site.latitudeRadians);
        const EquatorialDirection ofDate = w.placesOfDate.at(star, m.time);
        rec.moonAlt = moon.altitude;
        rec.moonIllumination = moon.illuminatedFraction;
        rec.moonSeparation =
            angularSeparation(moon.place.ra, moon.place.dec, ofDate.ra, ofDate.dec);

        const auto begin = static_cast<std::uint32_t>(piece.text.size());
        plan.sink.format(piece.text, rec);
        piece.found.push_back({m.time, m.star, m.epochNumber, begin, static_cast<std::uint32_t>(piece.text.size())});
    }
    // In time order, stars in catalogue order at the same time.
    std::stable_sort(piece.found.begin(), piece.found.end(),
                     [](const Found& x, const Found& y) { return x.time < y.time; });
}

// The heading of a night with minima.
PlannedNight plannedNight(ReducedJD evening, ReducedJD jd0, YearFileChannel& days, const Site& site,
                          double sunAltitude) {
    const std::optional<EveningNight> night = eveningNight(evening, days, site, sunAltitude);
    PlannedNight p;
    p.evening = evening;
    if (!night) return p;
    const NightHours hours = nightInOnePiece(night->night.dusk, night->night.dawn);
    p.duskJd = jd0 + hours.start / 24 + kJulianDateOffset;
    p.dawnJd = jd0 + hours.end / 24 + kJulianDateOffset;
    const NightAlmanac almanac = nightAlmanac(jd0, night->day, site);
    p.moonIllumination = almanac.moonIllumination;
    if (almanac.moonrise) p.moonriseJd = jd0 + *almanac.moonrise / 24 + kJulianDateOffset;
    if (almanac.moonset) p.moonsetJd = jd0 + *almanac.moonset / 24 + kJulianDateOffset;
    return p;
}

// Star-nights a thread takes at the least (about a millisecond's work,
// several times what starting a thread costs); stars a piece of one night
// takes at the most, so that one night of a big catalogue is shared out;
// pieces a thread takes in one round, between which the minima go out (a
// round holds whole nights: a night's minima are put in order at once);
// the formatted minima a round holds at the most, but for one night.
constexpr std::size_t kStarNightsPerThread = 3000, kStarsPerPiece = 2000, kPiecesPerThread = 4;
constexpr std::size_t kRoundBytes = std::size_t{8} << 20;

}  // namespace

double horizonAltitude(const std::vector<HorizonPoint>& horizon, double azimuth) {
    if (horizon.size() == 1) return horizon.front().altitude;
    // The points either side of the azimuth, across north at the ends.
    const auto after = std::upper_bound(horizon.begin(), horizon.end(), azimuth,
                                        [](double a, const HorizonPoint& p) { return a < p.azimuth; });
    const HorizonPoint& next = after == horizon.end() ? horizon.front() : *after;
    const HorizonPoint& before = after == horizon.begin() ? horizon.back() : *(after - 1);
    const double span = std::fmod(next.azimuth - before.azimuth + 360, 360);
    if (span == 0) return before.altitude;
    const double along = std::fmod(azimuth - before.azimuth + 360, 360) / span;
    return before.altitude + (next.altitude - before.altitude) * along;
}

std::optional<std::string> starLeftOut(const PlannerRequest& r, const CatalogueEntry& star) {
    if (!star.ephemeris.complete()) return "no ephemeris in the catalogue (its period or epoch is 0)";
    if (culminatesBelowMinimum(r.site, star.declinationRadians))
        return "it never rises to the minimum altitude at this site";
    if (r.withDuration && star.minimumHalfWidth <= 0) return "no eclipse duration in the catalogue";
    auto sameText = [](std::string_view a, std::string_view b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](char x, char y) { return std::tolower(static_cast<unsigned char>(x)) ==
                                                      std::tolower(static_cast<unsigned char>(y)); });
    };
    if (!r.variableTypes.empty() &&
        std::none_of(r.variableTypes.begin(), r.variableTypes.end(),
                     [&](const std::string& t) { return sameText(t, star.type); }))
        return star.type.empty() ? "no type of variable in the catalogue"
                                 : "its type, " + star.type + ", is not one of those asked for";
    if (r.band && !sameText(*r.band, star.band))
        return star.band.empty() ? "no band in the catalogue" : "its magnitudes are in " + star.band + ", not " + *r.band;
    if (r.faintestAtMinimum && !magnitudeAtMinimum(star, MinimumKind::primary) &&
        !magnitudeAtMinimum(star, MinimumKind::secondary))
        return "no magnitude at minimum in the catalogue";
    if (r.faintestAtMinimum && !(magnitudeAtMinimum(star, MinimumKind::primary) <= r.faintestAtMinimum) &&
        !(magnitudeAtMinimum(star, MinimumKind::secondary) <= r.faintestAtMinimum))
        return "fainter at minimum than magnitude " + layout::fixed(1, *r.faintestAtMinimum);
    if (r.shallowestDepth && !depthOf(star, MinimumKind::primary) && !depthOf(star, MinimumKind::secondary))
        return "no depth of minimum in the catalogue";
    if (r.shallowestDepth && !(depthOf(star, MinimumKind::primary) >= r.shallowestDepth) &&
        !(depthOf(star, MinimumKind::secondary) >= r.shallowestDepth))
        return "its minima are shallower than " + layout::fixed(2, *r.shallowestDepth) + " mag";
    if (r.rule != EclipseRule::whole && star.ephemeris.period < kShortestPeriodDays)
        return "its period, " + layout::fixed(8, star.ephemeris.period) + " d, is shorter than any eclipsing binary's (" +
               layout::fixed(3, kShortestPeriodDays) + " d)";
    return std::nullopt;
}

PlanCounts planMinima(const PlannerRequest& r, MinimaSink& sink) {
    const Site& site = r.site;
    std::vector<PlannedStar> stars;
    for (std::size_t i = 0; i < r.stars.size(); ++i) {
        const CatalogueEntry& star = r.stars[i];
        if (starLeftOut(r, star)) continue;
        stars.push_back({i, star, writtenName(star.name),
                         runGeometry(site.latitudeRadians, star.rightAscension, star.declinationRadians,
                                     site.minAltitudeRadians),
                         lightTimeDirection(star.declinationRadians, star.rightAscension)});
    }
    PlanCounts counts{0, std::vector<std::size_t>(r.stars.size(), 0)};
    if (stars.empty() || r.lastEvening < r.firstEvening) return counts;
    const PrecessionCoefficients precession = readPrecessionCoefficients(r.data);

    // The year files the nights take, made here first and told in order: a
    // night's morning, and its Moon, may lie in the next year.
    const ReducedJD first = r.firstEvening, last = r.lastEvening;
    for (int year = calendarFromJulian(first).year; year <= calendarFromJulian(last + 2.0).year; ++year)
        if (isServedYear(year)) ensureYearFile(r.data, year, r.creating);

    // The pieces: night by night, a night's stars in slices.
    const auto nights = static_cast<std::size_t>(last - first) + 1;
    // One core is left to the thread that hands the minima on.
    const std::size_t threads =
        sliceCount(nights * stars.size(), kStarNightsPerThread,
                   r.mostThreads ? r.mostThreads : std::max(1u, std::thread::hardware_concurrency() - 1));
    const std::size_t slices = (stars.size() + kStarsPerPiece - 1) / kStarsPerPiece;
    const std::size_t pieces = nights * slices;
    const Plan plan{r, stars, precession, sink};
    std::vector<std::unique_ptr<Worker>> workers;  // each keeps its year files open
    for (std::size_t t = 0; t < threads; ++t) workers.push_back(std::make_unique<Worker>(plan));

    // What goes out: a minimum once, in the first night that takes it (a
    // partial rule finds one in two runs or two nights), and a star's first
    // few of a night when asked.
    std::vector<std::optional<double>> lastCycle(stars.size());
    std::vector<std::pair<std::size_t, int>> ofNight(stars.size(), {nights, 0});
    YearFileChannel headings(r.data);

    // A round of whole nights worked out on the threads into one of two
    // lists, while the round before goes out from the other.
    struct Round {
        std::vector<Piece> pieces;
        std::size_t begin = 0, end = 0;  // of all the pieces
        std::size_t bytes() const {
            std::size_t n = 0;
            for (const Piece& p : pieces) n += p.text.size();
            return n;
        }
    };
    auto workOutRound = [&](Round& round, std::size_t begin, std::size_t count) {
        round.begin = begin;
        round.end = std::min(pieces, begin + count);
        if (round.pieces.size() < round.end - begin) round.pieces.resize(round.end - begin);
        for (std::size_t p = begin; p < round.end; ++p) {
            Piece& piece = round.pieces[p - begin];
            piece.night = p / slices;
            piece.firstStar = (p % slices) * kStarsPerPiece;
            piece.lastStar = std::min(stars.size(), piece.firstStar + kStarsPerPiece);
        }
        std::atomic<std::size_t> next{begin};
        inSlices(threads, threads, [&](std::size_t t, std::size_t, std::size_t) {
            for (std::size_t p; (p = next.fetch_add(1)) < round.end;)
                workOut(plan, *workers[t], round.pieces[p - begin]);
        });
    };
    // A round's minima out, night by night in the order of its stars.
    std::vector<Out> outs;
    auto handOn = [&](const Round& round) {
        const std::span<const Piece> work(round.pieces.data(), round.end - round.begin);
        for (std::size_t p = 0; p < work.size();) {
            const std::size_t night = work[p].night;
            std::size_t q = p;
            outs.clear();
            while (q < work.size() && work[q].night == night) ++q;
            mergeNight(work.subspan(p, q - p), outs);
            bool headed = false;
            for (const Out& o : outs) {
                const Found& f = *o.found;
                if (lastCycle[f.star] && f.cycle <= *lastCycle[f.star]) continue;
                auto& [counted, count] = ofNight[f.star];
                if (counted != night) counted = night, count = 0;
                if (r.mostPerStarPerNight && count >= *r.mostPerStarPerNight) continue;
                ++count;
                lastCycle[f.star] = f.cycle;
                if (!headed && sink.headsNights()) {
                    sink.night(plannedNight(first + static_cast<double>(night), *work[p].jd0, headings, site, r.sunAltitudeDegrees));
                    headed = true;
                }
                sink.minimum(std::string_view(*o.text).substr(f.begin, f.end - f.begin));
                ++counts.minima;
                ++counts.perStar[stars[f.star].index];
            }
            p = q;
        }
    };
    // The nights of the next round: as many as keep the threads busy, fewer
    // when the round before wrote more than kRoundBytes (a format of long
    // records), so that memory is the same whatever the format.
    // A round gives each thread a few pieces and at least its share of
    // kStarNightsPerThread: a small catalogue's year is one round or a few.
    const std::size_t mostNights = std::max<std::size_t>(
        {1, threads * kPiecesPerThread / slices, threads * kStarNightsPerThread / stars.size()});
    std::size_t roundNights = mostNights;
    auto resize = [&](const Round& done) {
        const std::size_t nightsDone = (done.end - done.begin) / slices;
        const std::size_t perNight = std::max<std::size_t>(1, done.bytes() / std::max<std::size_t>(nightsDone, 1));
        roundNights = std::clamp<std::size_t>(kRoundBytes / perNight, 1, mostNights);
    };

    std::array<Round, 2> rounds;
    workOutRound(rounds[0], 0, roundNights * slices);
    for (std::size_t k = 0; rounds[k].begin < pieces; k ^= 1) {
        const std::size_t following = rounds[k].end;
        resize(rounds[k]);
        if (threads == 1 || following >= pieces) {
            handOn(rounds[k]);
            if (following < pieces) workOutRound(rounds[k ^ 1], following, roundNights * slices);
            else rounds[k ^ 1].begin = pieces;
            continue;
        }
        // The next round on the threads while this one goes out.
        std::exception_ptr failed;
        {
            std::jthread ahead([&] {
                try {
                    workOutRound(rounds[k ^ 1], following, roundNights * slices);
                } catch (...) {
                    failed = std::current_exception();
                }
            });
            handOn(rounds[k]);
        }
        if (failed) std::rethrow_exception(failed);
    }
    return counts;
}

namespace {

// The minima themselves, as the bytes of their records.
class Collected final : public MinimaSink {
public:
    static_assert(std::is_trivially_copyable_v<PlannedMinimum>);
    void format(std::string& out, const PlannedMinimum& m) const override {
        out.append(reinterpret_cast<const char*>(&m), sizeof m);
    }
    void minimum(std::string_view formatted) override {
        PlannedMinimum& m = minima.emplace_back();
        std::memcpy(&m, formatted.data(), sizeof m);
    }
    std::vector<PlannedMinimum> minima;
};

}  // namespace

std::vector<PlannedMinimum> plannedMinima(const PlannerRequest& request) {
    Collected list;
    planMinima(request, list);
    return std::move(list.minima);
}

std::optional<double> nightDawn(const DataDir& data, const Site& site, ReducedJD evening,
                                const YearFileNotice& creating, double sunAltitude) {
    if (!isServedYear(calendarFromJulian(evening).year)) return std::nullopt;
    YearFileChannel days(data, creating);
    const std::optional<EveningNight> night = eveningNight(evening, days, site, sunAltitude);
    if (!night) return std::nullopt;
    const NightHours hours = nightInOnePiece(night->night.dusk, night->night.dawn);
    return night->jd0 + hours.end / 24 + kJulianDateOffset;
}

}  // namespace nocta
