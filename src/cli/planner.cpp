#include "cli/planner.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "calendar/julian_date.hpp"
#include "cli/names.hpp"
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
constexpr double kReducedJulianOffset = 2400000.0;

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
    for (const std::string& wanted : r.names) {
        auto at = std::find(seen.begin(), seen.end(), comparableName(wanted));
        if (at == seen.end()) {
            const std::filesystem::path file = r.catalogue ? *r.catalogue : r.data.file("KATALOG.DAT");
            throw UsageError("unknown star \"" + wanted + "\": no star of " + file.string() + " bears that name");
        }
        asked[static_cast<std::size_t>(at - seen.begin())] = true;
    }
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

// Appends the minima of one star in one night that the rule takes.
void takeMinima(const PlannerRequest& r, const EveningNight& night, const ObservingRuns& runs, std::size_t k,
                const CatalogueEntry& star, const Site& site, std::vector<Taken>& taken) {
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

    if (r.rule == EclipseRule::whole) {
        // The minima table's own rule, by its own routine.
        const MinimaList list = predictMinima(night.jd0, runs, star, night.day.earth, site);
        for (const auto& run : list.slots)
            for (const std::optional<PredictedMinimum>& m : run)
                if (m) taken.push_back({k, m->epochNumber, m->time, m->altitude});
        return;
    }
    const bool partial = r.rule == EclipseRule::partial && star.minimumHalfWidth > 0;
    for (const EclipseInRun& e : eclipsesInRuns(night.jd0, runs, star, night.day.earth)) {
        if (partial ? e.insideFraction < r.minFraction : !e.minimumInside) continue;
        taken.push_back({k, e.epochNumber, e.time, starAltitudeAt(e.time, night.jd0, star, site)});
    }
}

// The star's place of date: precessed once a year, which keeps its angle
// from the Moon within 0.01 degree.
class PlacesOfDate {
public:
    PlacesOfDate(const DataDir& data, std::size_t stars) : data_(data), kept_(stars) {}
    EquatorialPosition at(std::size_t k, const CatalogueEntry& star, ReducedJD t) {
        const int year = calendarFromJulian(t).year;
        auto& kept = kept_[k];
        if (!kept || kept->first != year) {
            if (!coefficients_) coefficients_ = readPrecessionCoefficients(data_);
            const ReducedJD midYear = julianFromCalendar(1, 7, year);
            kept = {year, precessToDate(*coefficients_, {star.rightAscension, star.declinationDegrees}, midYear)};
        }
        return kept->second;
    }

private:
    const DataDir& data_;
    std::optional<PrecessionCoefficients> coefficients_;
    std::vector<std::optional<std::pair<int, EquatorialPosition>>> kept_;
};

}  // namespace

std::vector<MinimumRecord> observableMinima(const PlannerRequest& r) {
    const Site& site = r.site.place;
    const std::vector<CatalogueEntry> stars = requestedStars(r);
    std::vector<std::string> names;
    for (const CatalogueEntry& star : stars) names.push_back(writtenName(star.name));
    // The last cycle listed of each star: a minimum a partial rule finds in
    // two runs or two nights is listed once.
    std::vector<std::optional<double>> lastCycle(stars.size());
    PlacesOfDate placesOfDate(r.data, stars.size());

    YearFileChannel days(r.data, r.creating);
    MoonRecords moonRecords(days);
    std::vector<MinimumRecord> out;
    // Room for a minimum a star and night, more than the bundled catalogue
    // finds (a third of that), up to a year or two of it: the list is not
    // moved as it grows, and what is not used is never touched.
    out.reserve(std::min<std::size_t>(stars.size() * static_cast<std::size_t>(nightCount(r.nights)), 1 << 15));
    std::vector<Taken> taken;
    const ReducedJD last = eveningDate(r.nights.last);
    for (ReducedJD evening = eveningDate(r.nights.first); evening <= last; evening += 1.0) {
        const std::optional<EveningNight> night = eveningNight(evening, days, site);
        if (!night) continue;
        // Runs and minima star by star; the Sun's night is the same for all.
        taken.clear();
        for (std::size_t k = 0; k < stars.size(); ++k) {
            const CatalogueEntry& star = stars[k];
            // No ephemeris (no period, or no epoch), or never high enough.
            if (star.period == 0 || star.minimumEpoch == 0 || culminatesBelowMinimum(site, star.declination))
                continue;
            const ObservingRuns runs =
                observingRuns(night->jd0, site.longitudeWestDegrees, site.latitudeRadians, night->night.dusk,
                              night->night.dawn, star.rightAscension, star.declination, site.minAltitudeRadians);
            if (runs.any()) takeMinima(r, *night, runs, k, star, site, taken);
        }
        // The night's minima in time order; the nights follow each other.
        std::stable_sort(taken.begin(), taken.end(), [](const Taken& x, const Taken& y) { return x.time < y.time; });

        for (const Taken& m : taken) {
            const CatalogueEntry& star = stars[m.star];
            if (lastCycle[m.star] && m.epochNumber <= *lastCycle[m.star]) continue;
            lastCycle[m.star] = m.epochNumber;

            MinimumRecord& rec = out.emplace_back();
            rec.star = names[m.star];
            rec.type = m.epochNumber == std::floor(m.epochNumber) ? MinimumType::primary : MinimumType::secondary;
            rec.cycle = m.epochNumber;
            rec.jdMin = m.time + kReducedJulianOffset;
            // The ephemeris is heliocentric: the minimum on its own scale.
            rec.hjdMin = star.minimumEpoch + star.period * m.epochNumber + kReducedJulianOffset;
            rec.utcMin = utcFromJulian(rec.jdMin);
            rec.zoneMin = r.site.zone.at(rec.utcMin);
            rec.altMin = m.altitude;
            if (star.minimumHalfWidth > 0) {
                const double h = star.minimumHalfWidth * star.period;
                rec.utcStart = utcFromJulian(m.time - h + kReducedJulianOffset);
                rec.utcEnd = utcFromJulian(m.time + h + kReducedJulianOffset);
                rec.altStart = starAltitudeAt(m.time - h, night->jd0, star, site);
                rec.altEnd = starAltitudeAt(m.time + h, night->jd0, star, site);
            }

            // The Moon from the record nearest the minimum (the night's own
            // past the served years).
            ReducedJD recordDate = nearestRecordDate(m.time);
            if (!isServedMoment(recordDate)) recordDate = night->jd0;
            const MoonAtMoment moon = moonAtMoment(recordDate, moonRecords.at(recordDate), m.time,
                                                   site.longitudeWestDegrees, site.latitudeRadians);
            const EquatorialPosition ofDate = placesOfDate.at(m.star, star, m.time);
            rec.moonAlt = moon.altitude;
            rec.moonIllumination = moon.illuminatedFraction;
            rec.moonSeparation =
                angularSeparation(moon.place.rightAscension, moon.place.declination, ofDate.ra, ofDate.dec);
        }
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
    return utcFromJulian(night->jd0 + hours.end / 24 + kReducedJulianOffset);
}

}  // namespace nocta::cli
