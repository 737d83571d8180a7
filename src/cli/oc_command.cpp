// nocta oc: a star's minima against its elements, the O - C table, the
// linear and quadratic ephemerides fitted to them, new elements into a
// catalogue file, and the O - C diagram.
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <tuple>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>

#include "calendar/julian_date.hpp"
#include "cli/command_line.hpp"
#include "cli/command_options.hpp"
#include "cli/commands.hpp"
#include "cli/field_table.hpp"
#include "cli/names.hpp"
#include "cli/typed_text.hpp"
#include "cli/oc_catalogue.hpp"
#include "cli/oc_input.hpp"
#include "cli/quoted_text.hpp"
#include "cli/usage_error.hpp"
#include "catalogue/catalogue.hpp"
#include "platform/errors.hpp"
#include "oc/date_axis.hpp"
#include "oc/oc_analysis.hpp"
#include "platform/format.hpp"
#include "plot/plot.hpp"
#include "cli/moment_text.hpp"

namespace nocta::cli {

namespace {

using oc::MinimumType;
using oc::TimeScale;

// Shown by --help below the options. It repeats the column names, limits and exit statuses that
// the code sets elsewhere, so kMinimumFields, fitFields and the checks in runOc cannot change
// without it.
constexpr const char* kFooter =
    "Each FILE holds timings of minima: nocta timing's CSV or JSON as it writes them, or a CSV or TSV table "
    "whose header names the columns (letter case aside): the time as hjd (hjd_utc), bjd_tdb (bjd) or jd_utc "
    "(jd), or as t_min (time, minimum) with its scale in a time_scale column (jd, utc, hjd, bjd_tdb) or "
    "--input-scale; the error as sigma_days (sigma, error, err) or sigma_seconds; type (p, pri, primary, 1, "
    "I; s, sec, secondary, 2, II; empty: the nearer of both); source (observer, reference; else nocta timing's "
    "method); star (name), rows of other stars passed over. A header of numbers is no header: the columns "
    "are then time, error, type, source. A time under 2400000 is a Julian date less 2400000.\n\n"
    "Every time goes on one scale, --scale (default hjd, the catalogue's epochs): from JD (UTC) with ERFA's "
    "Earth at the moment (HJD) or at the site (BJD_TDB; --lat/--lon, else conf.dat's), between HJD and "
    "BJD_TDB through the geocentric moment. A time already on the scale is taken as it stands, at any date; "
    "a conversion needs 1900-2099 (BJD_TDB: 1960 on). With --scale bjd_tdb the catalogue's epoch is "
    "converted too.\n\n"
    "Cycles: the nearest primary (whole E) or secondary (E + 0.5) of the catalogue's elements; a minimum "
    "more than a quarter period from it is ambiguous and left out of the fits, as are duplicates (the same "
    "cycle within a second of a minimum before it).\n\n"
    "Fits: weighted (1/sigma^2) least squares of T = T0 + P (E - E0), E0 the whole cycle nearest the weighted "
    "centre of the data (T0 and P nearly uncorrelated), also given at the catalogue's cycle 0; with "
    "--quadratic + Q (E - E0)^2, dP/dE = 2Q and dP/dt = 2Q/P in s/yr. Errors from the covariance scaled by "
    "the reduced chi-square. --clip rejects, round by round, the minima whose residual exceeds 3 sigma "
    "scaled by the square root of the reduced chi-square; they stay in the table, marked clipped.\n\n"
    "Values (CSV columns, JSON keys of \"minima\"), one row per minimum: cycle; type; input_time, input_scale "
    "(as the file gives it); time (on the scale); o_minus_c_days and o_minus_c_minutes (against the "
    "catalogue's elements); sigma_days; weight (relative to the best minimum's, (sigma_min/sigma)^2); "
    "residual_days (after the linear fit) and with --quadratic residual_quadratic_days; status (fit, "
    "clipped, ambiguous, duplicate); source; file; line. The text form adds the elements and the fits; JSON "
    "is an object of star, scale, elements, minima, linear and quadratic (null where not fitted).\n\n"
    "The elements are the star's in the data directory's KATALOG.DAT, or in --catalogue FILE.\n\n"
    "--write-catalogue FILE replaces the star's line of FILE (a catalogue in KATALOG.DAT's columns) with the "
    "fit's T0 and P in the catalogue's columns (the epoch to 1e-4 d, the period to 1e-8 d), the file "
    "replaced whole; the old file is kept as FILE.bak (--keep-old backup, the default) or the old line is "
    "added to FILE.old (--keep-old notes). Only on the hjd scale, and only when the fit is better: its "
    "reduced chi-square below that of the old elements on the same minima (their chi-square over the number "
    "of minima); --force writes it anyway.\n\n"
    "Exit status: 0 success (one minimum: its O - C and no fit); 1 a fault in the files (a value that is no "
    "number, an error of 0 or less, a time that cannot be put on the scale, no minima of the star); 2 a usage "
    "error (an unknown star, a star without elements, a file that cannot be read).";

// What CLI11 fills in for runOc. The pointers are to options owned by the command; addOcCommand
// sets them before any parsing, and runOc follows them without a test.
struct OcArguments {
    CommonOptions common;
    std::string name, scale = "hjd", inputScale, writeCatalogue, keepOld = "backup", plot, catalogue;
    std::vector<std::string> files;
    // The 0 only holds the place: runOc uses the value when sigmaOption was counted, and then
    // demands that it be above 0.
    double sigma = 0;
    bool quadratic = false, clip = false, force = false;
    CLI::Option *sigmaOption = nullptr, *inputScaleOption = nullptr, *writeOption = nullptr, *plotOption = nullptr,
                *catalogueOption = nullptr;
};

// Decimals: times and days to 0.01 s, minutes to 0.001, cycles to 0.0001 (a
// secondary's own phase), weights 4.
constexpr int kDayDecimals = 7, kMinuteDecimals = 3, kCycleDecimals = 4, kWeightDecimals = 4;
constexpr double kMinutesPerDay = 1440.0;

// The columns of the table and the JSON keys of each minimum. runOc builds its rows as plain lists
// in this order, so a column added, dropped or moved here must be changed there too.
const std::vector<std::string_view> kMinimumFields = {
    "cycle", "type", "input_time", "input_scale", "time", "o_minus_c_days", "o_minus_c_minutes", "sigma_days",
    "weight", "residual_days", "residual_quadratic_days", "status", "source", "file", "line"};

// The switch has no default, so a compiler that warns of unhandled enumerators points here when a
// status is added. The empty text after it serves only a value outside the enumeration.
std::string_view statusName(oc::OcStatus s) {
    switch (s) {
    case oc::OcStatus::fit: return "fit";
    case oc::OcStatus::clipped: return "clipped";
    case oc::OcStatus::ambiguous: return "ambiguous";
    case oc::OcStatus::duplicate: return "duplicate";
    }
    return "";
}

const std::vector<std::string_view> kElementFields = {"epoch", "period_days", "secondary_phase"};

std::string_view typeName(MinimumType t) { return t == MinimumType::primary ? "primary" : "secondary"; }

// The bytes are taken as they stand, line endings included; an empty file gives an empty text, and
// one that cannot be opened is a usage error.
std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw UsageError(quotedText(path) + " cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw UsageError(quotedText(path) + " cannot be read");
    return text.str();
}

FieldText textField(std::string_view text) { return FieldText{std::string(text), false}; }

// A number of any size to that many significant digits, in exponent form.
FieldText scientificField(int digits, double value) {
    // The digits count the one before the point, hence digits - 1 as the precision: 3 digits of
    // 0.0000123456 give 1.23e-05. The callers ask for at most 5, which the buffer holds with room
    // to spare.
    char text[32];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, value);
    return FieldText{text, true};
}

// A fit's values: their names (JSON keys, the text's lines) and values.
struct FitFields {
    // names[i] belongs to values[i]; fitFields adds to both in one step. The names are views that
    // own no text, so they must come from literals, as they do there.
    std::vector<std::string_view> names;
    FieldRow values;
};
// Lists a fit once for both the JSON object and the text lines, so the two forms show the same
// values in the same order. A linear fit has no quadratic term and so gives a shorter list, not
// one with nulls.
FitFields fitFields(const oc::EphemerisFit& f) {
    FitFields out;
    auto add = [&](std::string_view name, FieldText value) {
        out.names.push_back(name);
        out.values.push_back(std::move(value));
    };
    add("reference_cycle", numberField(1, f.referenceCycle));
    add("t0", numberField(kDayDecimals, f.t0));
    add("t0_sigma_days", scientificField(3, f.t0Sigma));
    add("period_days", numberField(10, f.period));
    add("period_sigma_days", scientificField(3, f.periodSigma));
    add("covariance_t0_period", scientificField(4, f.covariance));
    add("correlation", numberField(4, f.correlation));
    add("epoch_at_cycle_0", numberField(kDayDecimals, f.epochAtZero));
    add("epoch_at_cycle_0_sigma_days", scientificField(3, f.epochAtZeroSigma));
    // The error of the quadratic term is read without a test of its own: it must be set whenever
    // the term is. The rates of period change are a further step that can yield nothing, and their
    // four values are then left out.
    if (f.quadratic) {
        add("quadratic_days", scientificField(5, *f.quadratic));
        add("quadratic_sigma_days", scientificField(3, *f.quadraticSigma));
        if (const std::optional<oc::PeriodChange> c = oc::periodChange(f)) {
            add("dp_de_days", scientificField(5, c->perCycle));
            add("dp_de_sigma_days", scientificField(3, c->perCycleSigma));
            add("dp_dt_seconds_per_year", scientificField(5, c->secondsPerYear));
            add("dp_dt_sigma_seconds_per_year", scientificField(3, c->secondsPerYearSigma));
        }
    }
    add("chi_square", scientificField(5, f.chiSquare));
    add("reduced_chi_square", scientificField(5, f.reducedChiSquare()));
    add("minima", numberField(0, f.points));
    return out;
}

// The most minima drawn with their error bars.
constexpr std::size_t kMostErrorBars = 2000;

// The O - C diagram: O - C against cycle in minutes, primaries and
// secondaries apart with their error bars, the old elements at 0, the
// fitted ephemerides as curves, and the residuals of the highest fit below.
void drawOcDiagram(const std::string& path, const std::string& name, const std::string& scale,
                   const oc::Elements& elements, const std::vector<oc::OcInput>& minima, const oc::OcAnalysis& analysis) {
    using namespace nocta::plot;
    // Needs at least one minimum, since the earliest and latest are read without a test; runOc
    // stops before this when there are none. analysis.rows must run parallel to minima.
    Figure figure;
    const auto first = std::min_element(minima.begin(), minima.end(), [](auto& x, auto& y) { return x.time < y.time; });
    const auto last = std::max_element(minima.begin(), minima.end(), [](auto& x, auto& y) { return x.time < y.time; });
    // The title takes the first ten characters of the ISO text, the date alone. The earliest and
    // latest are searched for because the files may list their minima in any order.
    figure.title = "O-C of " + name + " (" + scale + "), " + shownUtc(first->time - kJulianDateOffset).iso.substr(0, 10) +
                   " to " + shownUtc(last->time - kJulianDateOffset).iso.substr(0, 10);
    figure.xLabel = "cycle";
    figure.main.yLabel = "O-C (minutes)";
    figure.main.zeroLine = 0.0;
    figure.main.legend = Corner::topLeft;
    // The quadratic fit when there is one, else the linear, else null. Null means no residuals are
    // gathered and no lower panel is drawn.
    const oc::EphemerisFit* highest = analysis.quadratic ? &*analysis.quadratic : analysis.linear ? &*analysis.linear : nullptr;
    auto points = [](Colour colour, std::string legend) {
        Points p;
        p.colour = colour;
        p.legend = std::move(legend);
        return p;
    };
    Points primaries = points(Colour::blue, "primary"), secondaries = points(Colour::green, "secondary"),
           left = points(Colour::grey, "not fitted"), residuals = points(Colour::blue, "");
    double lo = 0, hi = 0;
    for (std::size_t i = 0; i < minima.size(); ++i) {
        const oc::OcRow& r = analysis.rows[i];
        // The status decides before the type: a clipped, ambiguous or duplicate primary goes to
        // the grey points, not to the blue ones.
        Points& p = r.status != oc::OcStatus::fit ? left : r.cycle.type == MinimumType::primary ? primaries : secondaries;
        p.x.push_back(r.cycle.phaseCycle);
        p.y.push_back(r.cycle.oMinusC * kMinutesPerDay);
        p.yError.push_back(minima[i].sigma * kMinutesPerDay);
        // Minima left out of the fit get no residual point, so an outlier cannot stretch the scale
        // of the lower panel.
        if (highest && r.status == oc::OcStatus::fit) {
            residuals.x.push_back(r.cycle.phaseCycle);
            // The observed time less the fit's time at the same cycle, in minutes: 0.002 d late is
            // 2.88 minutes.
            residuals.y.push_back((minima[i].time - highest->at(r.cycle.phaseCycle)) * kMinutesPerDay);
            residuals.yError.push_back(minima[i].sigma * kMinutesPerDay);
        }
        // The first minimum sets both ends. Starting from the zeros instead would stretch cycles
        // 5000 to 5200 into 0 to 5200, and the fitted curves with them.
        lo = i ? std::min(lo, r.cycle.phaseCycle) : r.cycle.phaseCycle;
        hi = i ? std::max(hi, r.cycle.phaseCycle) : r.cycle.phaseCycle;
    }
    // Beyond a few thousand minima the bars only blacken the diagram, and
    // smaller dots keep them apart.
    if (minima.size() > kMostErrorBars)
        for (Points* p : {&primaries, &secondaries, &left, &residuals}) {
            // Done before the series are moved into the figure below. At exactly 2000 minima the
            // bars are still drawn, at 2001 no longer.
            p->yError.clear();
            p->radius = 1.2;
        }
    // An empty series is skipped. The residuals are not in this list because they belong to the
    // lower panel, and a series must not be used here again once it has been moved.
    for (Points* p : {&primaries, &secondaries, &left})
        if (!p->x.empty()) figure.main.points.push_back(std::move(*p));
    // A fit as O - C against the old elements, on 200 steps across the data.
    for (const auto& [fit, colour, legend] : {std::tuple{&analysis.linear, Colour::red, "linear fit"},
                                              std::tuple{&analysis.quadratic, Colour::orange, "quadratic fit"}}) {
        if (!*fit) continue;
        Line line;
        line.colour = colour;
        line.legend = legend;
        // The step count is inclusive, so 201 points reach from the lowest cycle to the highest,
        // both ends drawn.
        for (int k = 0; k <= 200; ++k) {
            const double e = lo + (hi - lo) * k / 200.0;
            line.x.push_back(e);
            // The old elements are taken off so that the curve lies on the same axis as the
            // points. A fitted period 0.00001 d longer than the catalogue's climbs 0.01 d, or 14.4
            // minutes, in 1000 cycles.
            line.y.push_back(((**fit).at(e) - (elements.epoch + e * elements.period)) * kMinutesPerDay);
        }
        figure.main.lines.push_back(std::move(line));
    }
    // Dates on a second axis, where the old elements put them.
    if (hi > lo) {
        // Dates need a span of cycles: when all minima fall on one cycle, lo equals hi and the
        // axis is left out, as it is when no tick comes back.
        TopAxis dates;
        dates.label = "date (epoch + period x cycle)";
        for (const oc::DateTick& t : oc::dateTicks(elements, lo, hi, 8)) {
            dates.at.push_back(t.cycle);
            dates.text.push_back(t.text);
        }
        if (!dates.at.empty()) figure.topAxis = std::move(dates);
    }
    if (highest) {
        Panel panel;
        panel.yLabel = "residual (min)";
        panel.zeroLine = 0.0;
        panel.points.push_back(std::move(residuals));
        figure.residuals = std::move(panel);
    }
    savePlot(figure, path);
}

std::string where(const TimedMinimum& t) { return t.file.filename().string() + " line " + std::to_string(t.line); }

// Checks the options, reads all the files, then opens the data directory, so a mistyped command
// line is told before any calculation. What is left out of the fits goes to stderr and the table
// to stdout; the diagram and the catalogue file come last, once the table has been written.
int runOc(const OcArguments& a, const std::optional<std::string>& dataDirBefore) {
    const std::optional<TimeScale> scale = oc::scaleNamed(a.scale);
    // scaleNamed knows jd as well, but that is a scale for input only: O - C are formed on hjd or
    // bjd_tdb.
    if (!scale || *scale == TimeScale::jdUtc)
        throw UsageError("--scale " + quotedText(a.scale) + " is neither hjd nor bjd_tdb");
    std::optional<TimeScale> inputScale;
    if (a.inputScaleOption->count()) {
        // "utc" is taken as another word for jd. Without the option inputScale stays empty, and
        // the reader of the files is told of no scale.
        inputScale = oc::scaleNamed(a.inputScale == "utc" ? "jd" : a.inputScale);
        if (!inputScale) throw UsageError("--input-scale " + quotedText(a.inputScale) + " is none of jd, hjd, bjd_tdb");
    }
    // Written as a negated comparison so that a NaN is refused too; a test for sigma <= 0 would
    // let it through.
    if (a.sigmaOption->count() && !(a.sigma > 0)) throw UsageError("--sigma must be above 0 days");
    // The catalogue's epochs are HJD. A BJD_TDB epoch put in its columns would be read as HJD
    // later, minutes off with nothing to show it.
    if (a.writeOption->count() && *scale != TimeScale::hjdUtc)
        throw UsageError("--write-catalogue writes the catalogue's HJD elements: use it with --scale hjd");
    if (a.keepOld != "backup" && a.keepOld != "notes")
        throw UsageError("--keep-old " + quotedText(a.keepOld) + " is neither backup nor notes");
    // Tested here although the diagram is drawn at the end, so that a wrong file ending is not
    // found out after all the work.
    if (a.plotOption->count() && !plot::plotFileKind(a.plot))
        throw UsageError("--plot names a .png or .svg file: " + quotedText(a.plot));
    // FILE is not marked as required in addOcCommand, so an empty list reaches this point and gets
    // a message that shows the usage.
    if (a.files.empty()) throw UsageError("give the files of minima: nocta oc NAME FILE...");
    // texts[i] is the content of a.files[i]; the loop over the files below relies on that.
    std::vector<std::string> texts;
    for (const std::string& f : a.files) texts.push_back(fileText(f));

    const DataDir data = openDataDir(a.common.dataDirGiven(dataDirBefore));
    const CommandSite site = chooseSite(a.common.siteChoice(), data);
    // A copy, not a reference: starNamed returns a reference into the temporary Catalogue, which
    // is gone at the end of this statement.
    const CatalogueEntry star = a.catalogueOption->count()
                                    ? starNamed(Catalogue(std::filesystem::path(a.catalogue)), a.name)
                                    : starNamed(Catalogue(data), a.name);
    const std::string name = trimmedText(star.name);
    const oc::TimingPlace place{star.rightAscension, star.declinationDegrees, site.latitude, site.longitudeEast};
    const std::optional<oc::Elements> elements = oc::elementsOn(star, *scale, place);
    // Two causes are told apart: a star whose epoch or period is missing cannot be used with this
    // command, a usage error, while an epoch that will not convert is a fault in the data.
    if (!elements) {
        if (!star.ephemeris.complete())
            throw UsageError(name + " has no elements in the catalogue (its epoch or period is 0)");
        throw FatalError("the epoch of " + name + " cannot be put on " + std::string(oc::scaleName(*scale)));
    }

    // Every minimum of the files, on the scale.
    std::vector<TimedMinimum> timed;
    // minima[i], timed[i] and later analysis.rows[i] are the same minimum: the converted time for
    // the fits, the line as the file gave it, and the result. Both lists grow together below, and
    // sorting or filtering one alone would put messages and rows on the wrong minimum.
    std::vector<oc::OcInput> minima;
    int otherStars = 0;
    for (std::size_t i = 0; i < a.files.size(); ++i) {
        // The star's catalogue name is compared, not the text typed, and rows of other stars are
        // only counted, for the message when nothing is left.
        MinimaFile file = readMinimaFile(texts[i], a.files[i], comparableName(name), *scale, inputScale);
        otherStars += file.otherStars;
        for (TimedMinimum& t : file.minima) {
            // One time that cannot be converted ends the command instead of being dropped, so a
            // fit is not made on fewer minima than the files hold without a word.
            const std::optional<double> on = oc::onScale(t.time, t.scale, *scale, place);
            if (!on)
                throw dataError(t.file, t.line,
                                "the time " + layout::fixed(kDayDecimals, t.time) + " (" +
                                    std::string(oc::scaleName(t.scale)) + ") cannot be put on " +
                                    std::string(oc::scaleName(*scale)) +
                                    ": a conversion needs 1900-2099, to or from BJD_TDB 1960-2099");
            // An error is needed for the weight 1/sigma^2. --sigma fills in only where the file
            // gives none; an error in the file takes precedence over it.
            if (!t.sigma && !a.sigmaOption->count())
                throw dataError(t.file, t.line, "the minimum has no error: give --sigma DAYS for minima without one");
            minima.push_back({*on, t.type, t.sigma ? *t.sigma : a.sigma});
            timed.push_back(std::move(t));
        }
    }
    // The code below counts on at least one minimum, drawOcDiagram above all.
    if (minima.empty())
        throw FatalError("no minima of " + name + " in the files" +
                         (otherStars ? " (" + std::to_string(otherStars) + " rows of other stars passed over)" : ""));

    const oc::OcAnalysis analysis = oc::analyseMinima(minima, *elements, a.quadratic, a.clip);

    // What was left out, and why, on stderr.
    int clipped = 0, primaries = 0;
    for (std::size_t i = 0; i < minima.size(); ++i) {
        const oc::OcRow& r = analysis.rows[i];
        if (r.cycle.type == MinimumType::primary) ++primaries;
        if (r.status == oc::OcStatus::ambiguous)
            std::cerr << "nocta oc: " << where(timed[i]) << ": O-C of " << layout::fixed(5, r.cycle.oMinusC)
                      << " d, more than a quarter period: the cycle " << layout::fixed(1, r.cycle.cycle)
                      << " is ambiguous, left out of the fits\n";
        // duplicateOf is the index of the earlier minimum of the same cycle, so timed gives its
        // file and line. It is read without a test and must be set whenever the status is
        // duplicate.
        if (r.status == oc::OcStatus::duplicate)
            std::cerr << "nocta oc: " << where(timed[i]) << ": the minimum of cycle " << layout::fixed(1, r.cycle.cycle)
                      << " again (" << where(timed[*r.duplicateOf]) << "), left out of the fits\n";
        if (r.status == oc::OcStatus::clipped) ++clipped;
    }
    // The message opens with the number rejected, so the minima are counted in the loop above and
    // listed in a second pass here.
    if (clipped) {
        std::cerr << "nocta oc: --clip rejected " << clipped << (clipped == 1 ? " minimum" : " minima") << " in "
                  << analysis.clipRounds << (analysis.clipRounds == 1 ? " round" : " rounds") << ":";
        for (std::size_t i = 0; i < minima.size(); ++i)
            if (analysis.rows[i].status == oc::OcStatus::clipped)
                std::cerr << " " << where(timed[i]) << " (cycle " << layout::fixed(1, analysis.rows[i].cycle.cycle) << ")";
        std::cerr << "\n";
    }
    // Without a linear fit only this message is given; the one on the quadratic fit is tied to it
    // by the else and would add nothing.
    if (!analysis.linear)
        std::cerr << "nocta oc: " << analysis.taken << (analysis.taken == 1 ? " minimum" : " minima")
                  << " of fewer than two cycles to fit: no new elements\n";
    else if (a.quadratic && !analysis.quadratic)
        std::cerr << "nocta oc: fewer than three cycles to fit: no quadratic ephemeris\n";
    // No primary fixes the epoch here: it follows from the secondaries through the assumed phase,
    // so an error in that phase shifts the new epoch by as much.
    if (primaries == 0)
        std::cerr << "nocta oc: only secondary minima: the epoch is that of a primary "
                  << layout::fixed(2, elements->secondaryPhase) << " of a period before them\n";

    // The table.
    std::vector<FieldRow> rows;
    for (std::size_t i = 0; i < minima.size(); ++i) {
        const oc::OcRow& r = analysis.rows[i];
        const TimedMinimum& t = timed[i];
        // One value for each name of kMinimumFields, in its order. A cycle that is a multiple of a
        // half gets one decimal: 12.5 doubled, rounded and halved is 12.5 again. 12.4873 comes
        // back as 12.5, differs, and is shown with four. The weight is given only for a minimum in
        // the fit.
        rows.push_back({
            numberField(r.cycle.cycle == std::round(2 * r.cycle.cycle) / 2 ? 1 : kCycleDecimals, r.cycle.cycle),
            textField(typeName(r.cycle.type)),
            numberField(kDayDecimals, t.time),
            textField(oc::scaleName(t.scale)),
            numberField(kDayDecimals, minima[i].time),
            numberField(kDayDecimals, r.cycle.oMinusC),
            numberField(kMinuteDecimals, r.cycle.oMinusC * kMinutesPerDay),
            numberField(kDayDecimals, minima[i].sigma),
            numberField(kWeightDecimals, r.status == oc::OcStatus::fit ? std::optional<double>(r.weight) : std::nullopt),
            numberField(kDayDecimals, r.residual),
            numberField(kDayDecimals, r.residualQuadratic),
            textField(statusName(r.status)),
            textField(t.source),
            textField(t.file.filename().string()),
            numberField(0, t.line),
        });
    }

    // All three forms are gathered here and sent to stdout in one piece, so an exception on the
    // way leaves no half written document there.
    std::ostringstream out;
    const std::string scaleText(oc::scaleName(*scale));
    if (a.common.format == "csv") {
        writeCsvRows(out, kMinimumFields, rows);
    } else if (a.common.format == "json") {
        // The star's name comes from the catalogue and goes through the JSON library for its
        // quotes and escapes; the scale is one of a few fixed names and needs none.
        out << "{\n  \"star\": " << nlohmann::json(name).dump() << ",\n  \"scale\": \"" << scaleText
            << "\",\n  \"elements\": ";
        writeJsonObject(out, kElementFields,
                        FieldRow{numberField(kDayDecimals, elements->epoch), numberField(10, elements->period),
                                 numberField(4, elements->secondaryPhase)});
        out << ",\n  \"minima\": ";
        writeJsonRows(out, kMinimumFields, rows);
        // Both keys are written in any case, null where there is no fit, so a reader of the JSON
        // can rely on finding them. The text form below skips a missing fit instead.
        for (const auto& [key, fit] : {std::pair{"linear", &analysis.linear}, std::pair{"quadratic", &analysis.quadratic}}) {
            out << ",\n  \"" << key << "\": ";
            if (*fit) {
                const FitFields f = fitFields(**fit);
                writeJsonObject(out, f.names, f.values);
            } else {
                out << "null";
            }
        }
        out << "\n}\n";
    } else {
        // States the old elements as the formula behind the O - C column, so a row can be checked
        // by hand: the epoch plus the period times the cycle, for a primary.
        out << "O-C of " << name << " on " << scaleText << " against the catalogue's elements: minimum "
            << layout::fixed(kDayDecimals, elements->epoch) << " + " << layout::fixed(8, elements->period) << " E\n\n";
        writeAlignedRows(out, kMinimumFields, rows);
        for (const auto& [title, fit] : {std::pair{"Linear", &analysis.linear}, std::pair{"Quadratic", &analysis.quadratic}}) {
            if (!*fit) continue;
            out << "\n" << title << " ephemeris, " << (**fit).points << " minima:\n";
            const FitFields f = fitFields(**fit);
            writeFieldLines(out, f.names, f.values);
        }
    }
    // Before the diagram and the catalogue file: if either fails, the table has still been given.
    std::cout << out.str();
    if (a.plotOption->count()) drawOcDiagram(a.plot, name, scaleText, *elements, minima, analysis);


    if (a.writeOption->count()) {
        // Checked before anything is opened for writing, so the catalogue file is left as it was;
        // --force does not help, since there are no elements to write.
        if (!analysis.linear) throw FatalError("no fit: " + a.writeCatalogue + " left as it was");
        const bool better = analysis.linearIsBetter();
        // The old elements were not fitted to these minima, so their chi-square is divided by the
        // full number taken: 30 on 10 minima sets the bar at 3.000. --force passes over this test
        // alone.
        if (!better && !a.force)
            throw FatalError("the fit's reduced chi-square " + layout::fixed(3, analysis.linear->reducedChiSquare()) +
                             " is not below the old elements' " +
                             layout::fixed(3, analysis.oldChiSquare / analysis.taken) + ": " + a.writeCatalogue +
                             " left as it was (--force writes it)");
        // The linear fit is what is written, also with --quadratic. Its t0 belongs to the
        // reference cycle, so the catalogue's cycle 0 moves there. The epoch's columns hold the
        // Julian date less 2400000: 2460000.1234 is stored as 60000.1234. keepOld was checked
        // above, so all but "notes" is "backup".
        const ReplacedLine r =
            writeCatalogueElements(a.writeCatalogue, star.name, analysis.linear->t0 - kJulianDateOffset,
                                   analysis.linear->period, a.keepOld == "notes" ? KeepOld::notes : KeepOld::backup);
        std::cerr << "nocta oc: " << a.writeCatalogue << " line " << r.number << " now\n" << r.after << "\n";
    }
    return finishOutput(0);
}

}  // namespace

// Binds each option to a field of one shared OcArguments and registers runOc as the action. CLI11
// writes to those fields after this function has returned, and the pointer held by the callback
// keeps them alive until then.
void addOcCommand(CLI::App& program, std::vector<Command>& commands) {
    auto args = std::make_shared<OcArguments>();
    CLI::App* c = program.add_subcommand(
        "oc",
        "A star's minima against its catalogue elements: the O-C table, weighted linear and quadratic "
        "ephemerides fitted to them, new elements into a catalogue file, the O-C diagram.");
    // Replaces CLI11's own flag, which also answers to -h.
    c->set_help_flag("--help", "show this text");
    c->add_option("NAME", args->name, "the star, a catalogue name matched without regard to case or repeated blanks")
        ->required()
        ->option_text(" ")
        ->group("Positionals");
    c->add_option("FILE", args->files, "files of minima (nocta timing's CSV or JSON, or tables of minima)")
        ->option_text(" ")
        ->group("Positionals");
    c->add_option("--scale", args->scale, "the scale of the O-C: hjd (the catalogue's, the default) or bjd_tdb")
        ->option_text("hjd|bjd_tdb")
        ->group("Minima");
    // The option is kept as well as its value: the count of the option tells runOc whether it was
    // given, which an empty text alone would not. The same holds for --sigma, --catalogue,
    // --write-catalogue and --plot.
    args->inputScaleOption =
        c->add_option("--input-scale", args->inputScale, "the scale of a time column that names none: jd, hjd, bjd_tdb")
            ->option_text("SCALE")
            ->group("Minima");
    args->sigmaOption = c->add_option("--sigma", args->sigma, "the error of a minimum the file gives none, days")
                            ->option_text("DAYS")
                            ->group("Minima");
    c->add_flag("--quadratic", args->quadratic, "fit a quadratic ephemeris too (dP/dE, dP/dt)")->group("Fits");
    c->add_flag("--clip", args->clip, "reject the minima beyond 3 sigma, round by round, and list them")->group("Fits");
    args->catalogueOption =
        c->add_option("--catalogue", args->catalogue, "take the star's elements from this file of KATALOG.DAT's columns")
            ->option_text("FILE")
            ->group("Minima");
    args->writeOption =
        c->add_option("--write-catalogue", args->writeCatalogue, "write the new epoch and period into this catalogue file")
            ->option_text("FILE")
            ->group("New elements");
    // Any word is accepted here and goes unchecked until runOc, which tests it even when
    // --write-catalogue is absent.
    c->add_option("--keep-old", args->keepOld, "keep the old file as FILE.bak (backup) or the old line in FILE.old (notes)")
        ->option_text("backup|notes")
        ->group("New elements");
    c->add_flag("--force", args->force, "write the new elements even when the fit is not better")->group("New elements");
    args->plotOption = c->add_option("--plot", args->plot, "the O-C diagram, PNG or SVG as the name ends")
                           ->option_text("FILE.png|FILE.svg")
                           ->group("Plot");
    // The list names the formats this command offers. runOc tests for csv and json and treats
    // anything else as text, so a format added here needs a branch there.
    addCommonOptions(*c, args->common, {"text", "csv", "json"});
    c->footer(kFooter);
    commands.push_back({c, [args](const std::optional<std::string>& dataDirBefore) {
                            return runOc(*args, dataDirBefore);
                        }});
}

}  // namespace nocta::cli
