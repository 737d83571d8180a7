#include "cli/planner.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "calendar/julian_date.hpp"
#include "calendar/light_time.hpp"
#include "cli/names.hpp"
#include "cli/side_by_side.hpp"
#include "cli/usage_error.hpp"
#include "ephemeris/angular_separation.hpp"
#include "ephemeris/moon_at_moment.hpp"
#include "ephemeris/served_years.hpp"
#include "minima/catalogue.hpp"
#include "minima/eclipses_in_runs.hpp"
#include "minima/evening_night.hpp"
#include "minima/minima.hpp"
#include "minima/observing_runs.hpp"
#include "star/precess_to_date.hpp"

namespace nocta::cli {

namespace {

// ReducedJD to a full Julian date.

ReducedJD eveningDate(const CivilDate& d) { return julianFromCalendar(d.day, d.month, d.year); }

// A catalogue name without the blanks that fill its field.
std::string writtenName(const std::string& name) {
    const std::size_t end = name.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : name.substr(0, end + 1);
}

// The stars of the request in catalogue order: the first line of each name
// asked for, or of every name.
std::vector<CatalogueEntry> requestedStars(const PlannerRequest& r) {
    std::vector<CatalogueEntry> lines =
        r.catalogue ? Catalogue(*r.catalogue).readAllStars() : Catalogue(r.data).readAllStars();
    std::vector<CatalogueEntry> stars;
    std::vector<std::string> seen;
    for (CatalogueEntry& star : lines) {
        std::string name = comparableName(star.name);
        if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
        seen.push_back(std::move(name));
        stars.push_back(std::move(star));
    }
    if (r.names.empty()) return stars;

    std::vector<bool> asked(stars.size(), false);
    const std::filesystem::path file = r.catalogue ? *r.catalogue : r.data.file("KATALOG.DAT");
    for (const std::string& wanted : r.names) asked[starNamed(stars, wanted, file)] = true;
    std::vector<CatalogueEntry> chosen;
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (asked[i]) chosen.push_back(std::move(stars[i]));
    return chosen;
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

// A minimum a rule took: the star, its cycle, time and the star's altitude
// then.
struct Taken {
    std::size_t star;
    double epochNumber, time, altitude;
};

// A star with what its nights take from it and the site alone.
struct PlannedStar {
    CatalogueEntry entry;
    std::string name;               // as written
    RunGeometry geometry;           // for its runs and altitudes
    std::array<double, 3> toward;   // its direction, for the light time
};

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
    const double eclipseHours = 48 * star.minimumHalfWidth * star.period;
    const double needed = r.rule == EclipseRule::whole     ? eclipseHours
                          : r.rule == EclipseRule::partial ? r.minFraction * eclipseHours
                                                           : 0;
    if (longest < needed - 1e-6) return;

    // The light time of the date.
    const double lightTime = heliocentricCorrection(planned.toward, night.day.earth);
    if (r.rule == EclipseRule::whole) {
        // The minima table's own rule, by its own routine.
        const MinimaList list = predictMinima(night.jd0, runs, star, lightTime, planned.geometry, longitudeWestDegrees);
        for (const auto& run : list.slots)
            for (const std::optional<PredictedMinimum>& m : run)
                if (m) taken.push_back({k, m->epochNumber, m->time, m->altitude});
        return;
    }
    const bool partial = r.rule == EclipseRule::partial && star.minimumHalfWidth > 0;
    for (const EclipseInRun& e : eclipsesInRuns(night.jd0, runs, star, lightTime)) {
        if (partial ? e.insideFraction < r.minFraction : !e.minimumInside) continue;
        taken.push_back({k, e.epochNumber, e.time, starAltitudeAt(e.time, night.jd0, planned.geometry, longitudeWestDegrees)});
    }
}

// The star's place of date: precessed once a year, which keeps its angle
// from the Moon within 0.01 degree.
class PlacesOfDate {
public:
    PlacesOfDate(const PrecessionCoefficients& coefficients, std::size_t stars)
        : coefficients_(coefficients), kept_(stars) {}
    EquatorialDirection at(std::size_t k, const CatalogueEntry& star, ReducedJD t) {
        auto& kept = kept_[k];
        if (!kept || t < kept->from || t >= kept->to) {
            const int year = calendarFromJulian(t).year;
            const ReducedJD midYear = julianFromCalendar(1, 7, year);
            kept = {julianFromCalendar(1, 1, year), julianFromCalendar(1, 1, year + 1),
                    precessToDate(coefficients_, {star.rightAscension, star.declinationDegrees}, midYear)};
        }
        return kept->place;
    }

private:
    struct Kept {
        ReducedJD from, to;  // the year
        EquatorialDirection place;
    };
    const PrecessionCoefficients& coefficients_;
    std::vector<std::optional<Kept>> kept_;
};

// A minimum found, with the star it belongs to.
struct Found {
    std::size_t star;
    MinimumRecord record;
};

// The minima of the evenings from `first` to `last`, in time order (a
// minimum found in two runs or two nights is there twice).  The year files
// must be there.
std::vector<Found> minimaOfEvenings(const PlannerRequest& r, const std::vector<PlannedStar>& stars,
                                    const PrecessionCoefficients& precession, ReducedJD first, ReducedJD last) {
    const Site& site = r.site.place;
    const double longitudeWestDegrees = site.longitudeWestDegrees;
    PlacesOfDate placesOfDate(precession, stars.size());
    YearFileChannel days(r.data);
    MoonRecords moonRecords(days);
    std::vector<Found> out;
    // Room for a minimum a star and night, more than the bundled catalogue
    // finds (a third of that), up to a year or two of it: the list is not
    // moved as it grows, and what is not used is never touched.
    out.reserve(std::min<std::size_t>(stars.size() * static_cast<std::size_t>(last - first + 1), 1 << 15));
    std::vector<Taken> taken;
    for (ReducedJD evening = first; evening <= last; evening += 1.0) {
        const std::optional<EveningNight> night = eveningNight(evening, days, site);
        if (!night) continue;
        // Runs and minima star by star; the Sun's night is the same for all.
        taken.clear();
        for (std::size_t k = 0; k < stars.size(); ++k) {
            const ObservingRuns runs =
                observingRuns(night->jd0, longitudeWestDegrees, night->night.dusk, night->night.dawn, stars[k].geometry);
            if (runs.any()) takeMinima(r, *night, runs, k, stars[k], longitudeWestDegrees, taken);
        }
        // The night's minima in time order; the nights follow each other.
        std::stable_sort(taken.begin(), taken.end(), [](const Taken& x, const Taken& y) { return x.time < y.time; });

        for (const Taken& m : taken) {
            const CatalogueEntry& star = stars[m.star].entry;
            MinimumRecord& rec = out.emplace_back(Found{m.star, {}}).record;
            rec.star = stars[m.star].name;
            rec.type = m.epochNumber == std::floor(m.epochNumber) ? MinimumType::primary : MinimumType::secondary;
            rec.cycle = m.epochNumber;
            rec.jdMin = m.time + kJulianDateOffset;
            // The ephemeris is heliocentric: the minimum on its own scale.
            rec.hjdMin = star.minimumEpoch + star.period * m.epochNumber + kJulianDateOffset;
            rec.utcMin = utcFromJulian(rec.jdMin);
            rec.zoneMin = r.site.zone.at(rec.utcMin);
            rec.altMin = m.altitude;
            if (star.minimumHalfWidth > 0) {
                const double h = star.minimumHalfWidth * star.period;
                rec.utcStart = utcFromJulian(m.time - h + kJulianDateOffset);
                rec.utcEnd = utcFromJulian(m.time + h + kJulianDateOffset);
                rec.altStart = starAltitudeAt(m.time - h, night->jd0, stars[m.star].geometry, longitudeWestDegrees);
                rec.altEnd = starAltitudeAt(m.time + h, night->jd0, stars[m.star].geometry, longitudeWestDegrees);
            }

            // The Moon from the record nearest the minimum (the night's own
            // past the served years).
            ReducedJD recordDate = nearestRecordDate(m.time);
            if (!isServedMoment(recordDate)) recordDate = night->jd0;
            const MoonAtMoment moon =
                moonAtMoment(recordDate, moonRecords.at(recordDate), m.time, longitudeWestDegrees, site.latitudeRadians);
            const EquatorialDirection ofDate = placesOfDate.at(m.star, star, m.time);
            rec.moonAlt = moon.altitude;
            rec.moonIllumination = moon.illuminatedFraction;
            rec.moonSeparation =
                angularSeparation(moon.place.ra, moon.place.dec, ofDate.ra, ofDate.dec);
        }
    }
    return out;
}

// Nights of a star a thread takes at the least (about a millisecond's
// work, several times what starting a thread costs), and the most threads:
// a year of the catalogue on four cores, a star or a few nights on one.
constexpr std::size_t kStarNightsPerThread = 3000, kMostThreads = 4;

}  // namespace

std::vector<MinimumRecord> observableMinima(const PlannerRequest& r) {
    const Site& site = r.site.place;
    std::vector<PlannedStar> stars;
    for (CatalogueEntry& star : requestedStars(r)) {
        // No ephemeris (no period, or no epoch), or never high enough.
        if (star.period == 0 || star.minimumEpoch == 0 || culminatesBelowMinimum(site, star.declination)) continue;
        stars.push_back({star, writtenName(star.name),
                         runGeometry(site.latitudeRadians, star.rightAscension, star.declination,
                                     site.minAltitudeRadians),
                         lightTimeDirection(star.declination, star.rightAscension)});
    }
    if (stars.empty()) return {};
    const PrecessionCoefficients precession = readPrecessionCoefficients(r.data);

    // The year files the nights take, made here first and told in order: a
    // night's morning, and its Moon, may lie in the next year.
    const ReducedJD first = eveningDate(r.nights.first), last = eveningDate(r.nights.last);
    for (int year = calendarFromJulian(first).year; year <= calendarFromJulian(last + 2.0).year; ++year)
        if (isServedYear(year)) ensureYearFile(r.data, year, r.creating);

    // Runs of nights on threads of their own, each with its own year-file
    // channel; the same minima as one thread finds, in the same order.
    const auto nights = static_cast<std::size_t>(last - first) + 1;
    const std::size_t threads = sliceCount(nights * stars.size(), kStarNightsPerThread, kMostThreads);
    std::vector<std::vector<Found>> parts(threads);
    inSlices(nights, threads, [&](std::size_t k, std::size_t begin, std::size_t end) {
        if (begin < end)
            parts[k] = minimaOfEvenings(r, stars, precession, first + static_cast<double>(begin),
                                        first + static_cast<double>(end - 1));
    });

    // One list; a minimum a partial rule finds in two runs or two nights
    // (also of two runs of nights) listed once.
    std::vector<MinimumRecord> out;
    std::size_t total = 0;
    for (const auto& part : parts) total += part.size();
    out.reserve(total);
    std::vector<std::optional<double>> lastCycle(stars.size());
    for (auto& part : parts)
        for (Found& f : part) {
            if (lastCycle[f.star] && f.record.cycle <= *lastCycle[f.star]) continue;
            lastCycle[f.star] = f.record.cycle;
            out.push_back(std::move(f.record));
        }
    return out;
}

std::optional<UtcSeconds> nightDawn(const DataDir& data, const CommandSite& site, const CivilDate& evening,
                                    const YearFileNotice& creating) {
    if (!isServedYear(evening.year)) return std::nullopt;
    YearFileChannel days(data, creating);
    const ReducedJD jd = eveningDate(evening);
    const std::optional<EveningNight> night = eveningNight(jd, days, site.place);
    if (!night) return std::nullopt;
    const NightHours hours = nightInOnePiece(night->night.dusk, night->night.dawn);
    return utcFromJulian(night->jd0 + hours.end / 24 + kJulianDateOffset);
}

}  // namespace nocta::cli
