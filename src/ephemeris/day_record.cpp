#include "ephemeris/day_record.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/record_file.hpp"

namespace nocta {

void encodeDayRecord(const DayRecord& r, unsigned char* out) {
    std::memset(out, 0, kDayRecordBytes);
    // File order: fields 1..14.
    const double fields[14] = {
        r.moon.raQuadratic, r.moon.decQuadratic, r.moon.raLinear, r.moon.decLinear, r.moon.ra, r.moon.dec,
        r.earth[0],         r.earth[1],          r.earth[2],      r.sun.ra,         r.sun.raPerDay,
        r.sun.dec,          r.sun.decPerDay,     r.moonAge,
    };
    for (int i = 0; i < 14; ++i) putDoubleLE(out + 8 * i, fields[i]);
}

DayRecord decodeDayRecord(const unsigned char* in) {
    double f[14];
    for (int i = 0; i < 14; ++i) f[i] = getDoubleLE(in + 8 * i);
    DayRecord r;
    r.moon = {f[0], f[2], f[4], f[1], f[3], f[5]};
    r.earth = {f[6], f[7], f[8]};
    r.sun = {f[9], f[11], f[10], f[12]};
    r.moonAge = f[13];
    return r;
}

namespace {

// A field's bounds: what it is, its unit, lowest and highest.  Over
// 1988-2099 the bundled data give (nocta-day-record-ranges): Moon quadratic
// -0.046..0.045 h/d² and -1.08..1.06 deg/d², Moon linear 0.69..1.15 h/d and
// -7.25..7.22 deg/d, Moon -28.7..28.7 deg and 0.72..24.95 h, Earth
// 0.983..1.017 AU, Sun -23.44..23.44 deg, 0.0597..0.0740 h/d and
// -0.390..0.396 deg/d, Moon's age 0.0014..29.53 d.
struct Bound {
    const char* what;
    const char* unit;
    double low, high;
};
constexpr Bound kMoonRaQuadratic{"the Moon's right-ascension quadratic", "hours per day squared", -0.5, 0.5};
constexpr Bound kMoonDecQuadratic{"the Moon's declination quadratic", "degrees per day squared", -10.0, 10.0};
constexpr Bound kMoonRaLinear{"the Moon's right-ascension change", "hours per day", 0.0, 3.0};
constexpr Bound kMoonDecLinear{"the Moon's declination change", "degrees per day", -20.0, 20.0};
constexpr Bound kMoonRa{"the Moon's right ascension", "hours", 0.0, 26.0};
constexpr Bound kMoonDec{"the Moon's declination", "degrees", -30.0, 30.0};
constexpr Bound kEarthDistance{"the Earth's distance from the barycentre", "AU", 0.97, 1.03};
constexpr Bound kSunRa{"the Sun's right ascension", "hours", 0.0, 24.0};
constexpr Bound kSunRaPerDay{"the Sun's right-ascension change", "hours per day", 0.0, 0.2};
constexpr Bound kSunDec{"the Sun's declination", "degrees", -24.0, 24.0};
constexpr Bound kSunDecPerDay{"the Sun's declination change", "degrees per day", -1.0, 1.0};
constexpr Bound kMoonAge{"the Moon's age", "days", 0.0, 30.0};

std::optional<std::string> outside(const Bound& b, double v) {
    if (v >= b.low && v <= b.high) return std::nullopt;  // NaN is outside too
    char text[200];
    std::snprintf(text, sizeof text, "%s is %.6g %s, outside %g to %g", b.what, v, b.unit, b.low, b.high);
    return std::string(text);
}

}  // namespace

std::optional<std::string> implausibleDayRecord(const DayRecord& r) {
    const std::pair<const Bound&, double> fields[] = {
        {kMoonRaQuadratic, r.moon.raQuadratic},
        {kMoonDecQuadratic, r.moon.decQuadratic},
        {kMoonRaLinear, r.moon.raLinear},
        {kMoonDecLinear, r.moon.decLinear},
        {kMoonRa, r.moon.ra},
        {kMoonDec, r.moon.dec},
        {kEarthDistance, std::sqrt(r.earth[0] * r.earth[0] + r.earth[1] * r.earth[1] + r.earth[2] * r.earth[2])},
        {kSunRa, r.sun.ra},
        {kSunRaPerDay, r.sun.raPerDay},
        {kSunDec, r.sun.dec},
        {kSunDecPerDay, r.sun.decPerDay},
        {kMoonAge, r.moonAge},
    };
    for (const auto& [bound, value] : fields)
        if (auto wrong = outside(bound, value)) return wrong;
    return std::nullopt;
}

namespace {

// A synodic month, days: the Moon's age falls by about this at new Moon.
constexpr double kSynodicMonth = 29.530589;

// The bounds of a day step.  Over 1988-2099 the bundled data give
// (nocta-day-record-ranges): the Moon's right ascension and declination
// within 1.93e-5 h and 2.45e-4 deg of the day before's polynomial, the
// Sun's within 5.4e-8 h and 7.1e-7 deg of its daily change, the Moon's age
// 0.758..1.333 d a day, the Earth 0.01691..0.01750 AU a day.  The bounds
// are four to six times the residuals and a little wider than the ranges.
constexpr Bound kStepMoonRa{"the Moon's right ascension less what the day before predicts", "hours", -1e-4, 1e-4};
constexpr Bound kStepMoonDec{"the Moon's declination less what the day before predicts", "degrees", -1e-3, 1e-3};
constexpr Bound kStepSunRa{"the Sun's right ascension less what the day before predicts", "hours", -3e-7, 3e-7};
constexpr Bound kStepSunDec{"the Sun's declination less what the day before predicts", "degrees", -3e-6, 3e-6};
constexpr Bound kStepMoonAge{"the Moon's age a day after the day before", "days", 0.6, 1.5};
constexpr Bound kStepEarth{"the Earth's move from the day before", "AU", 0.0165, 0.018};

}  // namespace

DayStep dayStep(const DayRecord& day, const DayRecord& next) {
    DayStep s;
    const MoonCoefficients& m = day.moon;
    s.moonRa = std::remainder(next.moon.ra - (m.ra + m.raLinear + m.raQuadratic), 24.0);
    s.moonDec = next.moon.dec - (m.dec + m.decLinear + m.decQuadratic);
    s.sunRa = std::remainder(next.sun.ra - (day.sun.ra + day.sun.raPerDay), 24.0);
    s.sunDec = next.sun.dec - (day.sun.dec + day.sun.decPerDay);
    s.moonAge = next.moonAge - day.moonAge;
    if (s.moonAge < -kSynodicMonth / 2) s.moonAge += kSynodicMonth;
    s.earthStep = std::hypot(next.earth[0] - day.earth[0], next.earth[1] - day.earth[1], next.earth[2] - day.earth[2]);
    return s;
}

std::optional<std::string> disagreeingDays(const DayRecord& day, const DayRecord& next) {
    const DayStep s = dayStep(day, next);
    const std::pair<const Bound&, double> steps[] = {
        {kStepMoonRa, s.moonRa}, {kStepMoonDec, s.moonDec}, {kStepSunRa, s.sunRa},
        {kStepSunDec, s.sunDec}, {kStepMoonAge, s.moonAge}, {kStepEarth, s.earthStep},
    };
    for (const auto& [bound, value] : steps)
        if (auto wrong = outside(bound, value)) return wrong;
    return std::nullopt;
}

std::optional<DamagedRecord> damagedYearRecord(const unsigned char* bytes, std::size_t size) {
    const std::size_t records = size / kDayRecordBytes;
    DayRecord before;
    for (std::size_t n = 0; n < records; ++n) {
        const DayRecord day = decodeDayRecord(bytes + kDayRecordBytes * n);
        const int number = static_cast<int>(n) + 1;
        if (auto wrong = implausibleDayRecord(day)) return DamagedRecord{number, *wrong};
        if (n > 0)
            if (auto wrong = disagreeingDays(before, day))
                return DamagedRecord{number, *wrong + " (record " + std::to_string(number - 1) + " and " +
                                                 std::to_string(number) + " disagree)"};
        before = day;
    }
    return std::nullopt;
}

}  // namespace nocta
