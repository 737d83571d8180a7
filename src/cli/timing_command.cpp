// nocta timing: the time of minimum of the eclipses in light curve files,
// by Kwee and van Woerden's method, a model fit or a polynomial, on the
// input's scale and as JD(UTC), HJD and BJD_TDB, with O - C.
#include <CLI/CLI.hpp>

#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <memory>
#include <sstream>
#include <thread>

#include "calendar/julian_date.hpp"
#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/field_table.hpp"
#include "cli/names.hpp"
#include "cli/typed_text.hpp"
#include "cli/quoted_text.hpp"
#include "planner/side_by_side.hpp"
#include "cli/usage_error.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/errors.hpp"
#include "plot/plot.hpp"
#include "reduction/eclipse_model.hpp"
#include "reduction/eclipse_segments.hpp"
#include "reduction/kwee_van_woerden.hpp"
#include "reduction/light_curve_file.hpp"
#include "reduction/polynomial_minimum.hpp"
#include "star/barycentric_time.hpp"
#include "star/heliocentric_time.hpp"
#include "star/star_observation.hpp"

namespace nocta::cli {

namespace {

using namespace reduction;

// The record names repeat kTimingFields, and the window, gap and exit rules repeat what runTiming
// does, so a change there has to be carried over here.
constexpr const char* kFooter =
    "Each FILE is a light curve: delimited text (commas, tabs, semicolons or blanks; # comment lines; a header "
    "row of names or none), the AAVSO Extended Format (#TYPE=EXTENDED, #DATE=JD|HJD|BJD), or a photometry "
    "program's table, whose column names (BJD_TDB, HJD, JD_UTC, J.D.-2400000, MJD, rel_flux_T1, "
    "rel_flux_err_T1, mag, err, V-C, s1) say the time scale, the quantity and the errors. Without names the "
    "columns are time, value and error. Times are full or reduced (less 2400000) Julian dates.\n\n"
    "Each file's points are split into eclipses, each timed alone: with --star at the catalogue's predicted "
    "minima (a window of 1.5 times the eclipse's duration), else at gaps longer than 10 steps and 0.02 d.\n\n"
    "Values (JSON keys, CSV columns), one record per eclipse and method: file; star; type (primary or "
    "secondary, from the elements); cycle; method; time_scale; t_min, on the input's scale; jd_utc, hjd "
    "(heliocentric, UTC) and bjd_tdb (as nocta star gives them; with --star); sigma_days, sigma_seconds (the "
    "method's error: KvW Deeg's, the model's the larger of covariance and bootstrap); sigma_kvw_1956_days "
    "(Kwee and van Woerden's own error, absent where imaginary); sigma_covariance_days, "
    "sigma_bootstrap_days (the model's two errors); n_points; rms of the residuals; coverage_before, "
    "coverage_after (from the first point to the minimum and on to the last, in half-durations of the "
    "eclipse); o_minus_c_days (the heliocentric minimum less the catalogue's nearest prediction); warnings.\n\n"
    "Exit status: 0 success; 1 a fault in the data (a file that cannot be read, a column that does not exist, a "
    "value that is no number, duplicate times, a mixed file) or an eclipse that cannot be timed (too few "
    "points, a flat curve, no minimum inside the window), the others still written; 2 a usage error.";

// What the command line fills in, with the defaults of the options left out. The Option pointers
// tell an option that was given from one that was not: from and to hold 0 either way, and an
// absent time scale or quantity must leave the choice to the file.
struct TimingArguments {
    CommonOptions common;
    std::vector<std::string> files;
    std::string star, method = "kvw", quantity, timeScale, trial = "lowest", polyShape = "symmetric", plot,
        noiseFrom = "folds";
    std::string timeColumn, valueColumn, errorColumn;
    double from = 0, to = 0, noise = 0;
    int folds = 5, bootstrap = 1000, degree = 4;
    unsigned long long seed = 1;
    bool trend = false;
    CLI::Option *starOption = nullptr, *quantityOption = nullptr, *scaleOption = nullptr, *fromOption = nullptr,
                *toOption = nullptr, *noiseOption = nullptr, *timeOption = nullptr, *valueOption = nullptr,
                *errorOption = nullptr, *plotOption = nullptr;
};

// The 21 names pair with the fields of a row by position, so the row pushed in runTiming has to
// keep this order and this count. A value that does not exist is an empty field and not a missing
// one.
const std::vector<std::string_view> kTimingFields = {
    "file",          "star",           "type",          "cycle",
    "method",        "time_scale",     "t_min",         "jd_utc",
    "hjd",           "bjd_tdb",        "sigma_days",    "sigma_seconds",
    "sigma_kvw_1956_days", "sigma_covariance_days", "sigma_bootstrap_days", "n_points",
    "rms",           "coverage_before", "coverage_after", "o_minus_c_days",
    "warnings",
};
constexpr int kTimeDecimals = 7;

std::string scaleName(TimeScale s) {
    switch (s) {
        case TimeScale::utc: return "utc";
        case TimeScale::hjd: return "hjd";
        case TimeScale::bjdTdb: return "bjd_tdb";
    }
    return "utc";
}

// Takes a date full or reduced and returns it full: 61418.5 becomes 2461418.5, while 2461418.5 is
// returned as it is. Every user's date is passed through here before it is compared with the
// points.
double fullJD(double jd) { return jd < kJulianDateDays ? jd + kJulianDateDays : jd; }

// The star's times of one moment of UTC: HJD and BJD_TDB, full JD.
struct StarTimes {
    // Each is empty when its own computation gives nothing, whatever becomes of the other.
    std::optional<double> hjd, bjd;
};

// Converts between UTC and the star's heliocentric and barycentric times for one star at one site.
// It keeps its own copies of the site and the star but only a reference to the data directory,
// which must therefore outlive it.
class StarClock {
public:
    StarClock(const DataDir& data, Site site, CatalogueEntry star) : data_(data), site_(site), star_(std::move(star)) {
        // Every value at any height, as nocta star gives them.
        site_.minAltitudeRadians = -std::numeric_limits<double>::infinity();
    }
    StarTimes at(double utc) const {
        // The routines in star/ work on reduced dates while this command works on full ones, so
        // the offset is taken off before the calls and added to each result.
        const ReducedJD jd = utc - kJulianDateOffset;
        StarTimes out;
        if (const auto h = heliocentricTime(jd, star_.rightAscension, star_.declinationDegrees))
            out.hjd = h->hjd + kJulianDateOffset;
        if (std::optional<BarycentricTime> b = barycentricJulianDate(jd, star_, site_)) out.bjd = b->bjdTdb + kJulianDateOffset;
        return out;
    }
    // The UTC moment whose time on `scale` is t: two steps of the difference.
    std::optional<double> utcOf(double t, TimeScale scale) const {
        // A time already in UTC is returned untouched, so it carries no rounding from the steps
        // below.
        if (scale == TimeScale::utc) return t;
        double utc = t;
        // Starts from t itself and each time takes off the amount by which the computed time
        // misses t. If the star's time runs 0.005 d ahead of UTC, the first pass moves utc back by
        // 0.005 d. The difference between the scales changes very slowly with time, so what the
        // later passes correct is tiny.
        for (int i = 0; i < 3; ++i) {
            StarTimes s = at(utc);
            std::optional<double> v = scale == TimeScale::hjd ? s.hjd : s.bjd;
            // Without a value on that scale there is nothing to correct by, so the caller gets no
            // UTC and not an uncorrected guess.
            if (!v) return std::nullopt;
            utc -= *v - t;
        }
        return utc;
    }
    const CatalogueEntry& star() const { return star_; }

private:
    const DataDir& data_;
    Site site_;
    CatalogueEntry star_;
};

// One method's result for one eclipse. The method's name goes into the table and into the labels
// of the plot.
struct EclipseTiming {
    std::string method;
    MinimumTiming timing;
};

std::string joined(const std::vector<std::string>& parts) {
    std::string out;
    for (const std::string& p : parts) {
        // The bare wording is dropped when an earlier part already contains it, whether alone or
        // inside a longer warning. The order counts: if the bare wording comes first, a longer one
        // after it is still added.
        if (p == "cadence uneven" && out.find("cadence uneven") != std::string::npos) continue;
        out += (out.empty() ? "" : "; ") + p;
    }
    return out;
}

// The picture of one eclipse: its points, each method's curve and T0 with
// its sigma band, and the residuals of the first fit below.
void plotEclipse(const std::filesystem::path& path, const LightCurve& curve, const std::vector<EclipseTiming>& timings,
                 const std::string& title, TimeScale scale, bool magnitudes) {
    using namespace nocta::plot;
    // The whole day of the first method's T0 is taken off every time in the figure and named in
    // the axis label, so 2461418.51234 is drawn at 0.51234 and the axis numbers stay short.
    // timings must not be empty, since its first entry is read here.
    const double day = std::floor(timings.front().timing.t0);
    auto shifted = [day](const std::vector<double>& t) {
        std::vector<double> out;
        for (double v : t) out.push_back(v - day);
        return out;
    };
    Figure f;
    f.title = title;
    char label[64];
    std::snprintf(label, sizeof label, " - %.0f [d]", day);
    const std::string scaleLabel = scale == TimeScale::utc ? "JD (UTC)" : scale == TimeScale::hjd ? "HJD" : "BJD_TDB";
    f.xLabel = scaleLabel + label;
    f.main.yLabel = magnitudes ? "magnitude" : "flux";
    // Brighter stars have smaller magnitudes, so the axis runs downwards to show an eclipse as a
    // dip. A flux needs no turning.
    f.main.yDownwards = magnitudes;
    f.main.legend = Corner::bottomRight;
    f.main.points.push_back({shifted(curve.t), curve.value, curve.error, Colour::blue, 2.5, "points"});
    const Colour colours[] = {Colour::red, Colour::green, Colour::purple};
    const MinimumTiming* withResiduals = nullptr;
    std::string residualsOf;
    for (std::size_t k = 0; k < timings.size(); ++k) {
        const MinimumTiming& m = timings[k].timing;
        Colour c = colours[k % 3];
        char text[96];
        std::snprintf(text, sizeof text, "%s T0 %.5f +- %.5f", timings[k].method.c_str(), m.t0 - day, m.sigma);
        // The band reaches one sigma to each side of T0, and its label carries the method, so the
        // legend tells the methods apart by colour.
        f.main.bands.push_back({m.t0 - m.sigma - day, m.t0 + m.sigma - day, m.t0 - day, c, text});
        if (!m.curveT.empty()) {
            f.main.lines.push_back({shifted(m.curveT), m.curveValue, c, 1.8, false, timings[k].method + " fit"});
            // Only the first method with a fitted curve fills the lower panel; the residuals of
            // two fits on top of each other could not be told apart.
            if (!withResiduals) {
                withResiduals = &m;
                residualsOf = timings[k].method;
            }
        } else {
            // KvW: the points mirrored about T0, which lie on the curve where it is symmetric.
            std::vector<double> mt;
            // A point at 10.4 with T0 at 10.5 is mirrored to 2 * 10.5 - 10.4 = 10.6; with the day
            // 10 taken off it is drawn at 0.6. The values keep their order, so each mirrored time
            // still belongs to its own value.
            for (double t : curve.t) mt.push_back(2 * m.t0 - t - day);
            f.main.points.push_back({mt, curve.value, {}, Colour::orange, 1.6, "mirrored about KvW T0"});
        }
    }
    if (withResiduals) {
        // The residual panel is optional, so it has to be created before its parts are set.
        // Without a fitted curve the figure has no lower panel.
        f.residuals = Panel{};
        f.residuals->yLabel = "O - C, " + residualsOf;
        f.residuals->yDownwards = magnitudes;
        f.residuals->zeroLine = 0;
        f.residuals->points.push_back({shifted(withResiduals->residualT), withResiduals->residuals, {}, Colour::blue, 2.0, ""});
    }
    savePlot(f, path);
}

// The number goes between the stem and the extension and counts from 2: for curve.png, n = 0 gives
// curve.png and n = 1 gives curve-2.png. Only the file name changes, so all the plots land in the
// same directory.
std::filesystem::path nthPlot(const std::filesystem::path& first, std::size_t n) {
    if (n == 0) return first;
    std::filesystem::path p = first;
    p.replace_filename(first.stem().string() + "-" + std::to_string(n + 1) + first.extension().string());
    return p;
}

// Checks the options, opens the star if one is named, then takes each file through reading,
// windowing, splitting into eclipses and timing. A failed eclipse or method becomes a line in
// problems and the work goes on; a fault in a file is thrown and ends the run. The table is
// written only after the last file, while the plots are written along the way.
int runTiming(const TimingArguments& a, const std::optional<std::string>& dataDirBefore) {
    // Both ends are made full first, so --from 61418.2 and --to 2461418.6 compare rightly. The
    // test needs both options, since one that is absent sets no limit.
    if (a.fromOption->count() && a.toOption->count() && fullJD(a.to) <= fullJD(a.from))
        throw UsageError("--to must come after --from");
    // Tested before any file is read, so a name of the wrong kind does not cost the whole
    // computation first.
    if (a.plotOption->count() && !plot::plotFileKind(a.plot))
        throw UsageError("--plot names a .png or .svg file: " + quotedText(a.plot));
    // An odd number leaves one fold on the trial minimum and as many before it as after it: with
    // 5, two on each side. The range check at parsing does not see to this.
    if (a.folds % 2 == 0) throw UsageError("--folds takes an odd number: the folds lie about the trial minimum");
    // A polynomial symmetric about T0 has only even powers of the distance from it, so its highest
    // power is even.
    if (a.method != "kvw" && a.polyShape == "symmetric" && a.degree % 2)
        throw UsageError("a symmetric polynomial has an even degree (2, 4 or 6); --poly free takes any of 2-6");

    // Both stay empty without --star, so light curves can be timed with no data directory at all.
    // data is declared first and therefore destroyed last, as the clock keeps a reference to it.
    std::optional<DataDir> data;
    std::optional<StarClock> clock;
    if (a.starOption->count()) {
        data.emplace(openDataDir(a.common.dataDirGiven(dataDirBefore)));
        const CommandSite site = chooseSite(a.common.siteChoice(), *data);
        // The Catalogue is a temporary that ends with this statement; the clock has taken its own
        // copy of the entry by then.
        clock.emplace(*data, site.place, starNamed(Catalogue(*data), a.star));
    }
    // True only with a star that has both a period and an epoch. It guards the division by the
    // half-period and the O - C below.
    const bool ephemeris = clock && clock->star().ephemeris.complete();

    std::vector<FieldRow> rows;
    std::vector<std::string> titles;
    std::vector<std::string> problems;
    std::size_t plots = 0;
    for (const std::string& file : a.files) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw dataError(file, 0, "cannot be read");
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) throw dataError(file, 0, "cannot be read");
        // Only columns the user named are set; the rest are left for readLightCurve to find.
        ColumnChoice columns;
        if (a.timeOption->count()) columns.time = a.timeColumn;
        if (a.valueOption->count()) columns.value = a.valueColumn;
        if (a.errorOption->count()) columns.error = a.errorColumn;
        LightCurveFile points = readLightCurve(text.str(), file, columns);
        // Has to come before the windowing and splitting: front() and back() are read as the
        // earliest and latest times, and the segments are runs of neighbouring points. Its
        // warnings belong to the file and are repeated for each eclipse in it.
        std::vector<std::string> fileWarnings = putInTimeOrder(points, file);
        // The option wins over what the file says, and UTC is taken when neither speaks. The
        // allowed words were checked at parsing, so the last branch can only be utc.
        const TimeScale scale = a.scaleOption->count() ? (a.timeScale == "hjd"       ? TimeScale::hjd
                                                          : a.timeScale == "bjd_tdb" ? TimeScale::bjdTdb
                                                                                     : TimeScale::utc)
                                                       : points.scale.value_or(TimeScale::utc);
        // The same order of choice: the option, then the file, then magnitudes.
        const bool magnitudes = a.quantityOption->count() ? a.quantity == "mag" : points.magnitudes.value_or(true);

        // The window.
        const double lo = a.fromOption->count() ? fullJD(a.from) : -std::numeric_limits<double>::infinity();
        // An absent limit is infinite, so a single comparison serves whether neither, one or both
        // of the options were given.
        const double hi = a.toOption->count() ? fullJD(a.to) : std::numeric_limits<double>::infinity();
        LightCurve all;
        all.magnitudes = magnitudes;
        for (std::size_t i = 0; i < points.t.size(); ++i)
            if (points.t[i] >= lo && points.t[i] <= hi) {
                all.t.push_back(points.t[i]);
                all.value.push_back(points.value[i]);
                // The errors are either absent altogether or one per point. Copying them under the
                // same condition keeps the arrays in step, which the cuts by index below rely on.
                if (!points.error.empty()) all.error.push_back(points.error[i]);
            }
        if (all.t.empty()) {
            problems.push_back(file + ": no points inside --from/--to");
            continue;
        }

        // The eclipses: at the predicted minima, or between gaps.
        std::vector<Segment> segments;
        std::optional<double> halfDuration;
        // A star without a half-width gives no duration to cut a window from, so its points are
        // split at gaps, as they are without a star.
        if (ephemeris && clock->star().minimumHalfWidth > 0) {
            const CatalogueEntry& s = clock->star();
            // The half-width is a fraction of the period, so the product is in days: 0.05 of a
            // 2-day period is 0.1 d.
            halfDuration = s.minimumHalfWidth * s.ephemeris.period;
            const double epoch = s.ephemeris.epoch + kJulianDateOffset, half = s.ephemeris.period / 2;
            // Tries the middles half a period apart, reaching half a duration beyond the points at
            // both ends so that an eclipse with its middle just outside is still tried. With epoch
            // 100, period 2, half-duration 0.1 and points from 102.95 to 103.2, n starts at
            // ceil(2.85) = 3; the middle 103 is within 103.3, and 104 ends the loop.
            for (double n = std::ceil((all.t.front() - *halfDuration - epoch) / half);
                 epoch + n * half <= all.t.back() + *halfDuration; ++n) {
                Segment g = segmentAround(all.t, epoch + n * half, 1.5 * *halfDuration);
                // A predicted minimum that fell where nothing was observed gives an empty segment
                // and is dropped without a message.
                if (g.last > g.first) segments.push_back(g);
            }
        } else {
            segments = segmentsAtGaps(all.t);
        }
        if (segments.empty()) {
            problems.push_back(file + ": no predicted minimum of " + trimmedText(clock->star().name) +
                               " falls within the points");
            continue;
        }

        for (const Segment& g : segments) {
            LightCurve curve;
            curve.magnitudes = magnitudes;
            // A segment runs from first up to but not including last, so last - first is the
            // number of its points.
            curve.t.assign(all.t.begin() + static_cast<long>(g.first), all.t.begin() + static_cast<long>(g.last));
            curve.value.assign(all.value.begin() + static_cast<long>(g.first), all.value.begin() + static_cast<long>(g.last));
            if (!all.error.empty())
                curve.error.assign(all.error.begin() + static_cast<long>(g.first), all.error.begin() + static_cast<long>(g.last));
            char where[64];
            // The middle point's time names the eclipse in messages, as there is no T0 yet.
            std::snprintf(where, sizeof where, "%.4f", curve.t[curve.t.size() / 2]);
            if (std::optional<std::string> why = eclipseProblem(curve)) {
                // A short run between gaps is no eclipse; an eclipse window is.
                if (segments.size() == 1 || curve.t.size() >= kFewestPoints || halfDuration)
                    problems.push_back(file + ", the eclipse near JD " + where + ": " + *why);
                continue;
            }

            std::vector<EclipseTiming> timings;
            KvwOptions kvw;
            kvw.folds = a.folds;
            kvw.trialAtMiddle = a.trial == "middle";
            if (a.noiseOption->count()) kvw.noise = a.noise;
            kvw.noiseFromPoints = a.noiseFrom == "points";
            // Run whatever the method, because the model below starts from its T0. Its failure is
            // reported only when this method was asked for.
            TimingOutcome k = kweeVanWoerden(curve, kvw);
            if ((a.method == "kvw" || a.method == "all")) {
                if (k.timing) timings.push_back({"kvw", *k.timing});
                else problems.push_back(file + ", the eclipse near JD " + where + ", kvw: " + k.problem);
            }
            if (a.method == "model" || a.method == "all") {
                ModelOptions m;
                m.trend = a.trend;
                m.bootstrap = a.bootstrap;
                m.seed = a.seed;
                // When the first method found no minimum, t0 is left as ModelOptions sets it.
                if (k.timing) m.t0 = k.timing->t0;
                // Lets the fit share its n refits among threads. Each call of work gets its own
                // range from begin to end, so the ranges can be worked on at the same time.
                m.sideBySide = [](std::size_t n, const std::function<void(std::size_t, std::size_t)>& work) {
                    // A refit takes some tens of microseconds or more.
                    inSlices(n, sliceCount(n, 50, std::thread::hardware_concurrency()),
                             [&](std::size_t, std::size_t begin, std::size_t end) { work(begin, end); });
                };
                TimingOutcome r = fitEclipseModel(curve, m);
                if (r.timing) timings.push_back({"model", *r.timing});
                else problems.push_back(file + ", the eclipse near JD " + where + ", model: " + r.problem);
            }
            if (a.method == "poly" || a.method == "all") {
                TimingOutcome r = polynomialMinimum(curve, {a.degree, a.polyShape == "symmetric"});
                if (r.timing) timings.push_back({"poly", *r.timing});
                else problems.push_back(file + ", the eclipse near JD " + where + ", poly: " + r.problem);
            }
            // Each method that failed has already left its line in problems, so the eclipse is
            // passed over without a row or a plot.
            if (timings.empty()) continue;

            // Declared outside the loop over the methods because the plot's title uses both
            // afterwards.
            std::string type, starName = clock ? trimmedText(clock->star().name) : "";
            for (EclipseTiming& e : timings) {
                MinimumTiming& m = e.timing;
                // Copied afresh for each method, so that one method's warnings do not show up in
                // the row of the next.
                std::vector<std::string> warnings = fileWarnings;
                warnings.insert(warnings.end(), m.warnings.begin(), m.warnings.end());
                const Coverage cov = coverage(curve, m.t0, halfDuration, warnings);
                // Only the input's own scale is known at first. The other two stay empty without a
                // star, since the light time depends on its direction.
                std::optional<double> utc = scale == TimeScale::utc ? std::optional<double>(m.t0) : std::nullopt;
                std::optional<double> hjd = scale == TimeScale::hjd ? std::optional<double>(m.t0) : std::nullopt;
                std::optional<double> bjd = scale == TimeScale::bjdTdb ? std::optional<double>(m.t0) : std::nullopt;
                std::optional<double> cycle, oc;
                if (clock) {
                    utc = clock->utcOf(m.t0, scale);
                    if (utc) {
                        StarTimes s = clock->at(*utc);
                        // A time given on the input's scale is kept as measured and not replaced
                        // by the one computed back from UTC, which could differ in the last
                        // digits.
                        if (scale != TimeScale::hjd) hjd = s.hjd;
                        if (scale != TimeScale::bjdTdb) bjd = s.bjd;
                    }
                }
                if (ephemeris && hjd) {
                    const CatalogueEntry& s = clock->star();
                    if (const std::optional<EphemerisMinimum> n = s.ephemeris.nearestMinimum(*hjd - kJulianDateOffset)) {
                        cycle = n->epochNumber + 0.0;  // never -0
                        type = n->kind == MinimumKind::primary ? "primary" : "secondary";
                        // Positive when the eclipse came late: a minimum at 61418.5012 against a
                        // prediction of 61418.5000 gives 0.0012 d. Both are reduced heliocentric
                        // dates, so the offset is taken off first.
                        oc = *hjd - kJulianDateOffset - n->time;
                    }
                }
                rows.push_back({
                    FieldText{file, false},
                    FieldText{clock ? std::optional<std::string>(starName) : std::nullopt, false},
                    FieldText{type.empty() ? std::nullopt : std::optional<std::string>(type), false},
                    numberField(1, cycle),
                    FieldText{e.method, false},
                    FieldText{scaleName(scale), false},
                    numberField(kTimeDecimals, m.t0),
                    numberField(kTimeDecimals, utc),
                    numberField(kTimeDecimals, hjd),
                    numberField(kTimeDecimals, bjd),
                    numberField(7, m.sigma),
                    numberField(2, m.sigma * 86400),
                    numberField(7, m.sigma1956),
                    numberField(7, m.sigmaCovariance),
                    numberField(7, m.sigmaBootstrap),
                    numberField(0, static_cast<double>(m.nPoints)),
                    numberField(5, m.rms),
                    numberField(2, cov.before),
                    numberField(2, cov.after),
                    numberField(kTimeDecimals, oc),
                    FieldText{warnings.empty() ? std::nullopt : std::optional<std::string>(joined(warnings)), false},
                });
            }
            if (a.plotOption->count()) {
                // Reuses the buffer for the title, now with the first method's T0 in place of the
                // middle point. The messages above have taken their copies.
                std::snprintf(where, sizeof where, "%.5f", timings.front().timing.t0);
                std::string title = (starName.empty() ? std::filesystem::path(file).filename().string() : starName) +
                                    (type.empty() ? "" : "  " + type) + "  minimum near " + where;
                // plots counts over all files and eclipses, not per file, so no picture of this
                // run overwrites another. It goes up only when a plot is drawn, so the numbers
                // have no holes.
                plotEclipse(nthPlot(a.plot, plots++), curve, timings, title, scale, magnitudes);
            }
        }
    }
    // Problems go to standard error, which keeps the table on standard output readable by another
    // program.
    for (const std::string& p : problems) std::cerr << "nocta timing: " << p << "\n";
    if (rows.empty()) {
        // Reached when every run between gaps was too short and was passed over silently; without
        // this line the run would fail with no reason given.
        if (problems.empty()) std::cerr << "nocta timing: no eclipse found in the points\n";
        return 1;
    }

    std::ostringstream out;
    if (a.common.format == "json") {
        writeJsonRows(out, kTimingFields, rows);
    } else if (a.common.format == "csv") {
        writeCsvRows(out, kTimingFields, rows);
    } else {
        for (std::size_t r = 0; r < rows.size(); ++r) {
            if (r) out << "\n";
            writeFieldLines(out, kTimingFields, rows[r]);
        }
    }
    std::cout << out.str();
    // One failed eclipse or method makes the status 1 even though the rows of the others have been
    // written.
    return finishOutput(problems.empty() ? 0 : 1);
}

}  // namespace

void addTimingCommand(CLI::App& program, std::vector<Command>& commands) {
    // CLI11 writes into these members when it parses, after this function has ended; the
    // callback's copy of the pointer keeps them alive. The values set in TimingArguments stay in
    // force for options not given.
    auto args = std::make_shared<TimingArguments>();
    CLI::App* c = program.add_subcommand(
        "timing",
        "The time of minimum of each eclipse in light curve files, with its error: Kwee and van Woerden's method "
        "(Deeg's error), a phenomenological model fit or a polynomial; as JD(UTC), HJD and BJD_TDB with O-C "
        "against a catalogue star's elements.");
    c->set_help_flag("--help", "show this text");
    c->add_option("FILE", args->files, "a light curve file")->required()->option_text(" ")->group("Positionals");
    args->starOption = c->add_option("--star", args->star,
                                     "the catalogue star: its times, elements, and the eclipses at its predicted minima")
                           ->option_text("NAME");
    // The word is checked against the list here, so runTiming can compare it without a branch for
    // unknown methods. A new method needs its word here and its own block there.
    c->add_option("--method", args->method, "kvw (the default), model, poly, or all side by side")
        ->check(CLI::IsMember({"kvw", "model", "poly", "all"}))
        ->option_text("M");
    args->timeOption = c->add_option("--time-column", args->timeColumn, "the times' column, by name or number from 1")
                           ->option_text("COL")->group("Input");
    args->valueOption = c->add_option("--value-column", args->valueColumn, "the values' column")
                            ->option_text("COL")->group("Input");
    args->errorOption = c->add_option("--error-column", args->errorColumn, "the errors' column")
                            ->option_text("COL")->group("Input");
    args->quantityOption = c->add_option("--quantity", args->quantity, "mag or flux (default: from the column's name, else mag)")
                               ->check(CLI::IsMember({"mag", "flux"}))
                               ->option_text("Q")->group("Input");
    args->scaleOption = c->add_option("--time-scale", args->timeScale,
                                      "utc, hjd or bjd_tdb (default: from the file, else utc)")
                            ->check(CLI::IsMember({"utc", "hjd", "bjd_tdb"}))
                            ->option_text("S")->group("Input");
    args->fromOption = c->add_option("--from", args->from, "only points from this JD (full or reduced)")
                           ->option_text("JD")->group("Input");
    args->toOption = c->add_option("--to", args->to, "only points up to this JD")->option_text("JD")->group("Input");
    // The range alone is checked here; an even number passes and is refused at the start of
    // runTiming.
    c->add_option("--folds", args->folds, "KvW: fold positions, odd, 3 or more (default 5)")
        ->check(CLI::Range(3, 101))
        ->option_text("N")->group("Methods");
    c->add_option("--trial", args->trial, "KvW: the trial minimum at the lowest point (default) or the middle")
        ->check(CLI::IsMember({"lowest", "middle"}))
        ->option_text("T")->group("Methods");
    args->noiseOption = c->add_option("--noise", args->noise,
                                      "KvW: the values' point-to-point noise (default: estimated from the folds)")
                            ->check(CLI::PositiveNumber)
                            ->option_text("X")->group("Methods");
    c->add_option("--noise-from", args->noiseFrom,
                  "KvW: estimate the noise from the lowest fold (folds, the default) or from the points' second "
                  "differences (points)")
        ->check(CLI::IsMember({"folds", "points"}))
        ->option_text("F")->group("Methods");
    c->add_option("--bootstrap", args->bootstrap, "model: bootstrap resamples (default 1000; 0 none)")
        ->check(CLI::Range(0, 1000000))
        ->option_text("N")->group("Methods");
    c->add_option("--seed", args->seed, "model: the bootstrap's seed (default 1)")->option_text("N")->group("Methods");
    c->add_flag("--trend", args->trend, "model: fit a linear trend too")->group("Methods");
    // The odd degrees within the range are useful only with --poly free. As that depends on two
    // options together, it is left to runTiming.
    c->add_option("--degree", args->degree, "poly: the degree, 2 to 6 (default 4)")
        ->check(CLI::Range(2, 6))
        ->option_text("N")->group("Methods");
    c->add_option("--poly", args->polyShape, "poly: symmetric about T0 (default) or free")
        ->check(CLI::IsMember({"symmetric", "free"}))
        ->option_text("P")->group("Methods");
    args->plotOption = c->add_option("--plot", args->plot,
                                     "draw each eclipse to FILE.png or FILE.svg (FILE-2.png ... for more)")
                           ->option_text("FILE");
    addCommonOptions(*c, args->common, {"text", "csv", "json"});
    c->footer(kFooter);
    // Only recorded here; the files are read when the caller runs the entry, and the number
    // returned is the exit status.
    commands.push_back({c, [args](const std::optional<std::string>& dataDirBefore) {
                            return runTiming(*args, dataDirBefore);
                        }});
}

}  // namespace nocta::cli
