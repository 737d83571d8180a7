/*
 * Integrates the Sun, the Earth and the Moon as a three-body system and turns the states around
 * one central instant into the day's Sun and Moon quantities. dayEphemeris gets the constants,
 * takes its start from the state table or from the saved state, lets integrateDay step and sample,
 * and saves the state of the day before for the next call. The core functions work on values
 * alone, while EphemerisFiles holds the paths, the open table, the cached constants and the saved
 * state. A continuation therefore needs a state already saved in the same EphemerisFiles object.
 */
#include "ephemeris/day_ephemeris.hpp"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <optional>
#include <limits>
#include <stdexcept>
#include <string>

#include "calendar/angles.hpp"
#include "platform/errors.hpp"
#include "platform/format.hpp"
#include "platform/list_read.hpp"
#include "platform/record_file.hpp"
#include "platform/text_file.hpp"

namespace nocta {

namespace {

// The Moon's age from the difference of the right ascensions: 29.5 days
// per 24 hours, and the synodic month, both held in 32 bits.
constexpr double kAgeDaysPerHour = static_cast<double>(1.2291667f);
constexpr double kSynodicMonth = static_cast<double>(29.53f);

// Right ascension of −D in hours before the +12 (0 to 12, or 24 − that).
double hoursOf(const Vec3& d) {
    // The arc cosine covers only half a circle, so the sign of y picks the half: d = (0, -1, 0)
    // gives 6 h, then 24 - 6 = 18 h. A vector along the z axis has rho = 0 and no right ascension.
    double rho = std::sqrt(d[0] * d[0] + d[1] * d[1]);
    double a = std::acos(d[0] / rho) * kHoursPerRadianRounded32;
    if (d[1] < 0) a = 24.0 - a;
    return a;
}

Vec3 difference(const Bodies& X, int i1, int i2) {
    return {X[i1][0] - X[i2][0], X[i1][1] - X[i2][1], X[i1][2] - X[i2][2]};
}

std::string jdText(ReducedJD jd) {
    // The field is wider than the number, so its leading blanks are cut before the text goes into
    // a message.
    std::string s = layout::F(20, 2, jd);
    return s.substr(s.find_first_not_of(' '));
}

int truncated(double v) {
    // Converting a double outside the range of int is undefined, so such values are replaced
    // first. The negated test catches NaN too, which ends at the negative limit. Halving the
    // limits leaves room for the 1 that startingRecord adds to or takes from the record number.
    if (!(v > -2.0e9 && v < 2.0e9)) return v > 0 ? std::numeric_limits<int>::max() / 2 : std::numeric_limits<int>::min() / 2;
    return static_cast<int>(v);
}

}  // namespace

std::array<double, 18> EphemerisState::flat() const {
    std::array<double, 18> v{};
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 3; ++c) {
            // Each body takes six places, position before velocity: the Earth's z velocity (b = 1,
            // c = 2) lands at 6 + 3 + 2 = 11. fromFlat has to mirror this order, since table
            // records and saved lines both pass through it.
            v[6 * b + c] = position[b][c];
            v[6 * b + 3 + c] = velocity[b][c];
        }
    return v;
}

EphemerisState EphemerisState::fromFlat(const std::array<double, 18>& v) {
    EphemerisState s;
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 3; ++c) {
            s.position[b][c] = v[6 * b + c];
            s.velocity[b][c] = v[6 * b + 3 + c];
        }
    return s;
}

Vec3 bodyAcceleration(int i, const Bodies& Y, const std::array<double, 3>& m, double G) {
    Vec3 sum{0.0, 0.0, 0.0};
    for (int j = 0; j < 3; ++j) {
        // A body does not attract itself, and its zero distance would put a division by zero into
        // the sum.
        if (j == i) continue;
        double dx = Y[i][0] - Y[j][0], dy = Y[i][1] - Y[j][1], dz = Y[i][2] - Y[j][2];
        double R = std::sqrt(dx * dx + dy * dy + dz * dz);
        double R3 = std::pow(R, 3.0);
        for (int c = 0; c < 3; ++c) sum[c] += m[j] * (Y[j][c] - Y[i][c]) / R3;
    }
    // With G = pi the factor is 4·pi², the gravitational constant in AU, years and solar masses,
    // so the result is in AU per year squared.
    double f = 4.0 * G * G;
    return {f * sum[0], f * sum[1], f * sum[2]};
}

void rungeKuttaStep(EphemerisState& s, const EphemerisConstants& k) {
    // Stages are numbered from 1. Stage 1 has offset 0 and zero slopes before it, so the same
    // formula evaluates it at the unchanged state.
    const double T[5] = {0.0, 0.0, k.H / 2.0, k.H / 2.0, k.H};  // T[1..4]
    Bodies KX[5]{}, KV[5]{};                                     // KX[0] = KV[0] = 0
    for (int st = 1; st <= 4; ++st) {
        Bodies Y;
        // The trial positions of all three bodies must be complete before any acceleration is
        // taken, because each body's pull depends on where the other two are at the same stage.
        for (int b = 0; b < 3; ++b)
            for (int c = 0; c < 3; ++c) Y[b][c] = s.position[b][c] + T[st] * KX[st - 1][b][c];
        for (int b = 0; b < 3; ++b) {
            Vec3 a = bodyAcceleration(b, Y, k.m, k.G);
            for (int c = 0; c < 3; ++c) {
                KV[st][b][c] = a[c];
                // The slope of the position is the velocity at this stage, advanced with the
                // acceleration of the stage before.
                KX[st][b][c] = s.velocity[b][c] + T[st] * KV[st - 1][b][c];
            }
        }
    }
    const double sixth = 1.0 / 6.0;
    // The state changes only here, after all four stages, since each of them starts from the old
    // s. The weights 1, 2, 2, 1 add up to 6.
    for (int b = 0; b < 3; ++b)
        for (int c = 0; c < 3; ++c) {
            s.position[b][c] +=
                k.H * (1.0 * KX[1][b][c] + 2.0 * KX[2][b][c] + 2.0 * KX[3][b][c] + 1.0 * KX[4][b][c]) * sixth;
            s.velocity[b][c] +=
                k.H * (1.0 * KV[1][b][c] + 2.0 * KV[2][b][c] + 2.0 * KV[3][b][c] + 1.0 * KV[4][b][c]) * sixth;
        }
}

EquatorialDirection raDecFrom(int observer, int target, const Bodies& X) {
    // The difference points from the target to the observer, so 12 hours are added and the
    // declination changes sign to look the other way. A target along +y gives d = (0, -1, 0): 18 +
    // 12 = 30, less 24 is 6 h.
    Vec3 d = difference(X, observer, target);
    double r = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    double alpha = hoursOf(d) + 12.0;
    if (alpha > 24.0) alpha = alpha - 24.0;
    double delta = -std::asin(d[2] / r) * kDegreesPerRadian32;
    return {alpha, delta};
}

double moonAgeDays(const Bodies& X) {
    // Neither value is brought back below 24 h, but the 12 hours cancel in the difference.
    double LM = hoursOf(difference(X, kEarth, kMoon)) + 12.0;
    double LS = hoursOf(difference(X, kEarth, kSun)) + 12.0;
    double age = (LM - LS) * kAgeDaysPerHour;
    // A negative difference means the Moon's hour value has passed the 24 h jump and the Sun's has
    // not. With the Moon at 14 h and the Sun at 10 h, LM = 14 and LS = 34: -20 h gives -24.58
    // days, and adding 29.53 leaves 4.95.
    if (age < 0) age = age + kSynodicMonth;
    return age;
}

SunDaily sunDailyFrom(double ra0, double dec0, double ra1, double dec1) {
    // Keeps the daily change small and positive across 0h: 23.97 followed by 0.03 becomes 24.03, a
    // change of 0.06 h and not -23.94.
    if (ra0 > 23.0 && ra1 < 1.0) ra1 = ra1 + 24.0;
    return {ra0, dec0, ra1 - ra0, dec1 - dec0};
}

MoonCoefficients moonCoefficientsFrom(std::array<double, 3> a, const std::array<double, 3>& d) {
    // The three samples must rise without a jump before a parabola is fitted. If 0h falls between
    // the first two, both later ones are lifted: 23.5, 0.3, 1.2 becomes 23.5, 24.3, 25.2. If it
    // falls between the last two, only the last one is.
    if (a[1] < 2.0 && a[0] > 22.0) {
        a[1] = a[1] + 24.0;
        a[2] = a[2] + 24.0;
    } else if (a[2] < 2.0 && a[1] > 22.0) {
        a[2] = a[2] + 24.0;
    }
    // For each coordinate these are the factors of t², t and 1, with t in days from the middle
    // sample. Samples 23.5, 24.3, 25.2 give 0.05, 0.85 and 24.3, and t = 1 returns 25.2.
    return {a[0] * 0.5 + a[2] * 0.5 - a[1], (a[2] - a[0]) / 2.0, a[1],
            d[0] * 0.5 + d[2] * 0.5 - d[1], (d[2] - d[0]) / 2.0, d[1]};
}

// A window end of 47250.0 gives q = 1.515, so record 2 with epoch 47198.5; trunc(50.5) = 50 days
// make 500 steps, which end at 0h UT, 47248.5.
StartingRecord startingRecord(ReducedJD windowEnd) {
    double q = (windowEnd - kStateTableEpoch) / kStateTableSpacing;
    double whole = std::trunc(q);
    int rec = truncated(whole) + 1;
    // Days since the record's epoch; too few for the day before the central
    // instant and its Moon sample: the record before.
    double f = (q - whole) * kStateTableSpacing;
    // For 47200.0, f is 1.5 and record 2 would leave 0 steps. Record 1 gives trunc(100.5) = 100
    // days, 1000 steps, with room for the day before.
    if (f < kLeastDaysFromRecord) rec = rec - 1;
    int nstep = kStepsPerDay * truncated(windowEnd - stateTableEpoch(rec) - 1.0);
    return {rec, nstep};
}

namespace {

// Column col of the Earth–Moon vectors.
void earthMoonColumn(DayEphemeris& r, const EphemerisState& s, const EphemerisConstants& k, int col) {
    double m2 = k.m[1], m3 = k.m[2], m23 = m2 + m3;
    const Vec3 &xe = s.position[kEarth], &xm = s.position[kMoon];
    const Vec3 &ve = s.velocity[kEarth], &vm = s.velocity[kMoon];
    for (int c = 0; c < 3; ++c) {
        // The barycentre is the mean of the two bodies weighted by mass, for positions and
        // velocities alike.
        r.embPosition[col][c] = (m2 * xe[c] + m3 * xm[c]) / m23;
        r.embVelocity[col][c] = (m2 * ve[c] + m3 * vm[c]) / m23;
        r.earthFromMoon[col][c] = xe[c] - xm[c];
    }
    // The separation crossed with the relative velocity, divided by the squared distance, is the
    // angular velocity vector. The separation stored just above must therefore be filled in first.
    Vec3 u{ve[0] - vm[0], ve[1] - vm[1], ve[2] - vm[2]};
    const Vec3& e = r.earthFromMoon[col];
    double r2 = e[0] * e[0] + e[1] * e[1] + e[2] * e[2];
    r.earthMoonRotation[col] = {(e[1] * u[2] - e[2] * u[1]) / r2, (e[2] * u[0] - e[0] * u[2]) / r2,
                                (e[0] * u[1] - e[1] * u[0]) / r2};
}

}  // namespace

DayEphemeris integrateDay(const EphemerisState& start, const EphemerisConstants& k, int nstep,
                          EphemerisState* dayBefore) {
    DayEphemeris r;
    std::array<double, 3> moonRa{}, moonDec{};
    double sunRa0 = 0, sunDec0 = 0, sunRa1 = 0, sunDec1 = 0;
    EphemerisState s = start;
    // The loop starts at step 1 and would never meet step 0, so the first Moon sample and
    // dayBefore would stay unset.
    if (nstep == kStepsPerDay) {  // step NSTEP − 10 is step 0: sample the starting state
        if (dayBefore) *dayBefore = s;
        EquatorialDirection m = raDecFrom(kEarth, kMoon, s.position);
        moonRa[0] = m.ra;
        moonDec[0] = m.dec;
    }
    // Samples fall one day before the central instant, at it and one day after, ten steps apart.
    // The run has to go on past nstep because the daily changes and the parabola need the last
    // sample.
    for (int step = 1; step <= nstep + kStepsPerDay; ++step) {
        rungeKuttaStep(s, k);
        if (step == nstep - kStepsPerDay) {
            if (dayBefore) *dayBefore = s;
            EquatorialDirection m = raDecFrom(kEarth, kMoon, s.position);
            moonRa[0] = m.ra;
            moonDec[0] = m.dec;
        } else if (step == nstep) {
            EquatorialDirection m = raDecFrom(kEarth, kMoon, s.position);
            moonRa[1] = m.ra;
            moonDec[1] = m.dec;
            earthMoonColumn(r, s, k, 0);
            EquatorialDirection sun = raDecFrom(kEarth, kSun, s.position);
            sunRa0 = sun.ra;
            sunDec0 = sun.dec;
            r.earthPosition = s.position[kEarth];
        } else if (step == nstep + kStepsPerDay) {
            earthMoonColumn(r, s, k, 1);
            EquatorialDirection m = raDecFrom(kEarth, kMoon, s.position);
            moonRa[2] = m.ra;
            moonDec[2] = m.dec;
            EquatorialDirection sun = raDecFrom(kEarth, kSun, s.position);
            sunRa1 = sun.ra;
            sunDec1 = sun.dec;
        }
    }
    r.sun = sunDailyFrom(sunRa0, sunDec0, sunRa1, sunDec1);
    r.moon = moonCoefficientsFrom(moonRa, moonDec);
    // Uses s as the loop left it, so the age belongs to the last sample and not to the central
    // instant.
    r.moonAge = moonAgeDays(s.position);
    return r;
}

// --- Files ---------------------------------------------------------------------

EphemerisFiles::EphemerisFiles(const DataDir& dir, ConstantsCheck check)
    : outPath_(dir.file("out.dat")), iniPath_(dir.file("ini.con")), tmpPath_(dir.file("tmp")), check_(check) {}

// Defined here because the header only declares RecordFile, and the unique_ptr member needs the
// complete type to delete it.
EphemerisFiles::~EphemerisFiles() = default;

namespace {

// What an ini.con value must be near, in file order: G = pi for masses in
// solar masses, the masses of the Sun, the Earth and the Moon in solar
// masses (IAU 2015: GM_E/GM_S = 3.003489e-6, GM_M/GM_E = 0.0123000371),
// and the step, a tenth of a day in Julian years, which the layout of a
// day (kStepsPerDay steps) takes as exact.  Past these a year file of
// numbers that are no Sun and no Moon would be made without a word (a step
// of 0 gave the same Moon every day).
struct ConstantRange {
    const char* what;
    double expected, relativeTolerance;
};
// The order must match the list of values in readConstants, which pairs the two by index. The step
// must stay last, because implausibleConstant adds its explanation to the last entry.
constexpr ConstantRange kConstantRanges[] = {
    {"G, the constant of gravitation", std::numbers::pi, 0.01},
    {"the Sun's mass", 1.0, 0.01},
    {"the Earth's mass", 3.003489e-6, 0.01},
    {"the Moon's mass", 3.003489e-6 * 0.0123000371, 0.01},
    {"the step H", 1.0 / (kStepsPerDay * 365.25), 1e-9},
};

std::optional<std::string> implausibleConstant(const ConstantRange& r, double value) {
    // For the Earth's mass, 1 percent allows 2.9735e-6 to 3.0335e-6.
    const double low = r.expected * (1 - r.relativeTolerance), high = r.expected * (1 + r.relativeTolerance);
    if (value >= low && value <= high) return std::nullopt;  // NaN fails too
    char text[300];
    std::snprintf(text, sizeof text, "%s is %.17g, outside %.10g to %.10g", r.what, value, low, high);
    std::string out = text;
    // Compares addresses, so r has to refer to the table's own element; a copy would never match.
    if (&r == &kConstantRanges[std::size(kConstantRanges) - 1])
        out += " (a tenth of a day in years: a day is " + std::to_string(kStepsPerDay) + " steps)";
    return out;
}

}  // namespace

EphemerisConstants EphemerisFiles::readConstants() {
    if (constants_) return *constants_;
    std::unique_ptr<TextInput> ini = TextInput::openExisting(iniPath_);
    // One value a line: a number more (a decimal comma) is refused, as in
    // conf.dat, rather than read as the whole part alone.
    static constexpr Item one[] = {Item::Real};
    EphemerisConstants k;
    double* const values[] = {&k.G, &k.m[0], &k.m[1], &k.m[2], &k.H};
    for (std::size_t i = 0; i < std::size(values); ++i) {
        *values[i] = ini->readListOrFail(one, true)[0];
        if (check_ == ConstantsCheck::none) continue;
        if (auto wrong = implausibleConstant(kConstantRanges[i], *values[i]))
            throw dataError(iniPath_, ini->lineNumber(), *wrong);
    }
    // Kept only after all five values have been read and accepted, so a call that throws leaves no
    // partial set and the next call reads the file again.
    constants_ = k;
    return k;
}

void EphemerisFiles::openStateTable() {
    if (out_) return;
    out_ = RecordFile::openRead(outPath_, kStateRecordBytes);
    if (!out_) {
        std::error_code ec;
        // The error_code form of exists does not throw, so the message below is reached even when
        // the lookup itself fails.
        bool there = std::filesystem::exists(outPath_, ec);
        throw dataError(outPath_, 0, there ? "cannot be read" : "is missing");
    }
}

EphemerisState EphemerisFiles::readStateRecord(int record, ReducedJD windowEnd) {
    openStateTable();
    long long count = out_->recordCount();
    if (record < 1 || record > count) {
        // The last record serves past its own 100 days because early window ends fall back to the
        // record before: 102.4 days after an epoch gives trunc(101.4) = 101.
        std::string covers =
            count < 1 ? std::string("holds no state at all")
                      : "holds states from " + gregorianDateText(stateTableEpoch(1)) + " to " +
                            gregorianDateText(stateTableEpoch(static_cast<int>(count))) + " (ReducedJD " +
                            jdText(stateTableEpoch(1)) + " to " + jdText(stateTableEpoch(static_cast<int>(count))) +
                            ") and serves central instants from " + gregorianDateText(stateTableEpoch(1) + 2.0) + " to " +
                            gregorianDateText(stateTableEpoch(static_cast<int>(count)) + 101.0);
        throw dataError(outPath_, 0,
                        "no state for the Sun and the Moon of " + gregorianDateText(windowEnd - 1.0) + " (ReducedJD " +
                            jdText(windowEnd - 1.0) + "): the state table " + covers);
    }
    std::array<unsigned char, kStateRecordBytes> buf{};
    if (!out_->read(record, buf)) throw dataError(outPath_, 0, "record " + std::to_string(record) + " cannot be read");
    std::array<double, 18> v{};
    for (int i = 0; i < 18; ++i) {
        // The values take up the first 18 · 8 = 144 bytes of the record; the rest of its 252 bytes
        // is not used.
        v[i] = getDoubleLE(buf.data() + 8 * i);
        // A damaged copy must not be integrated into a silent wrong answer.
        if (!std::isfinite(v[i]))
            throw dataError(outPath_, 0, "record " + std::to_string(record) + " holds a value that is not a number");
    }
    return EphemerisState::fromFlat(v);
}

std::string savedStateLine(const EphemerisState& state) {
    std::string line;
    // The line is read back in free form, where blanks separate the numbers. Twelve columns with
    // eight decimals leave a leading blank only for values above -10 and below 100.
    for (double v : state.flat()) line += layout::F(12, 8, v);
    return line;
}

namespace {

// One line as a LineSource, for the free-form reader.
class OneLine : public LineSource {
public:
    explicit OneLine(std::string line) : line_(std::move(line)) {}
    std::optional<std::string> nextLine() override {
        // The second request reports the end of input, so a line with too few numbers cannot be
        // filled up from elsewhere.
        if (done_) return std::nullopt;
        done_ = true;
        return line_;
    }
    int lineNumber() const override { return done_ ? 1 : 0; }

private:
    std::string line_;
    bool done_ = false;
};

}  // namespace

std::optional<EphemerisState> roundedAsSaved(const EphemerisState& state) {
    static const std::array<Item, 18> items = [] {
        std::array<Item, 18> a{};
        a.fill(Item::Real);
        return a;
    }();
    // Going through the text itself gives the same rounding as the saved line. Eight decimals of
    // an AU are steps of about 1.5 km, so a continued day can differ slightly from one started at
    // the table.
    OneLine line(savedStateLine(state));
    ListResult r = readList(line, items);
    if (!r) return std::nullopt;
    std::array<double, 18> v{};
    for (int i = 0; i < 18; ++i) v[i] = r.values[i];
    return EphemerisState::fromFlat(v);
}

bool EphemerisFiles::recordSaved() const {
    if (!saved_) return false;
    return writeRecordFile(tmpPath_, savedStateLine(*saved_) + "\n");
}

DayEphemeris dayEphemeris(EphemerisFiles& files, ReducedJD windowEnd, DayStart from) {
    EphemerisConstants k = files.readConstants();
    EphemerisState start;
    int nstep;
    if (from == DayStart::previousDay) {
        if (!files.saved()) throw std::logic_error("dayEphemeris: a continuation with no call before it");
        std::optional<EphemerisState> rounded = roundedAsSaved(*files.saved());
        if (!rounded)
            throw dataError(files.stateTablePath(), 0,
                            "holds no usable state: the state integrated from it does not fit the (18F12.8) "
                            "layout in which it is carried from one day to the next");
        // The saved state lies one day before the previous central instant D, and the new one is D
        // + 1, so 20 steps lead there. Step 10 is D, which becomes the next saved state, and the
        // run ends at D + 2.
        nstep = 2 * kStepsPerDay;
        start = *rounded;
    } else {
        StartingRecord sr = startingRecord(windowEnd);
        start = files.readStateRecord(sr.record, windowEnd);
        nstep = sr.nstep;
    }
    EphemerisState before;
    DayEphemeris r = integrateDay(start, k, nstep, &before);
    // States that are numbers but no bodies (a damaged file) end in NaN here.
    for (double v : before.flat()) {
        if (!std::isfinite(v))
            throw dataError(files.stateTablePath(), 0,
                            "holds no usable state: the integration from it gives no finite positions");
    }
    // Saved only after the check above, so a failed integration cannot become the start of the
    // next day.
    files.keepSaved(before);
    return r;
}

}  // namespace nocta
