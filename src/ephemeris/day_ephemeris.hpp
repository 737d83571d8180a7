// The ephemeris engine: the Sun–Earth–Moon integrator and the daily Sun and
// Moon quantities derived from it.
//
// Two layers: a core that works on values only (constants, states, step
// counts) and can be tested without files, and a thin file layer
// (EphemerisFiles: out.dat, ini.con and tmp of the data directory) on which
// dayEphemeris runs.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>

#include "calendar/equatorial_direction.hpp"
#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "platform/data_dir.hpp"

namespace nocta {

class TextInput;
class RecordFile;

using Vec3 = std::array<double, 3>;

// Bodies 1 Sun, 2 Earth, 3 Moon, as 0-based indices.
inline constexpr int kSun = 0;
inline constexpr int kEarth = 1;
inline constexpr int kMoon = 2;

// Positions (AU) or velocities (AU per Julian year) of the three bodies,
// indexed [body][coordinate], relative to their common barycentre, in the
// equatorial frame of the state table.
using Bodies = std::array<Vec3, 3>;

// EphemerisState: 18 doubles in the order of out.dat and tmp (Sun position, Sun
// velocity, Earth position, Earth velocity, Moon position, Moon velocity).
struct EphemerisState {
    Bodies position{};
    Bodies velocity{};

    std::array<double, 18> flat() const;
    static EphemerisState fromFlat(const std::array<double, 18>& values);
};

// ini.con: G (accelerations are multiplied by 4·G²), the masses m1..m3 and
// the step H (one tenth of a day, in years).
struct EphemerisConstants {
    double G = 0;
    std::array<double, 3> m{};  // Sun, Earth, Moon
    double H = 0;
};

// Columns of the 3 × 2 vectors: [0] at the central instant, [1] one day later.
using TwoColumns = std::array<Vec3, 2>;

// The result of one dayEphemeris call.
struct DayEphemeris {
    MoonCoefficients moon;
    SunDaily sun;
    double moonAge = 0;  // days since new Moon, one day after the central instant
    Vec3 earthPosition{};         // AU, at the central instant
    TwoColumns embPosition{};     // Earth–Moon barycentre, AU
    TwoColumns embVelocity{};     // Earth–Moon barycentre, AU per year
    TwoColumns earthFromMoon{};   // Earth minus Moon, AU
    TwoColumns earthMoonRotation{};  // angular velocity of the Earth–Moon line, rad per year

    DayRecord dayRecord() const { return {moon, earthPosition, sun, moonAge}; }
};

// --- The core: values only -------------------------------------------------

// The acceleration of body i (0-based) from the other two:
// 4·G·G · Σ m_j (Y_j − Y_i) / R³ with R³ = pow(R, 3.0).
Vec3 bodyAcceleration(int i, const Bodies& Y, const std::array<double, 3>& m, double G);

// One classical Runge–Kutta step of length k.H, all three bodies together.
void rungeKuttaStep(EphemerisState& state, const EphemerisConstants& k);

// The direction from body observer to body target (0-based body indices).
EquatorialDirection raDecFrom(int observer, int target, const Bodies& X);

// Days since new Moon from the geocentric right ascensions of Moon and Sun.
double moonAgeDays(const Bodies& X);

// The Sun's daily values, its right ascension carried across 0h.
SunDaily sunDailyFrom(double ra0, double dec0, double ra1, double dec1);
// The Moon's parabola through the samples at −1, 0, +1 day, with the wraps
// across 0h.
MoonCoefficients moonCoefficientsFrom(std::array<double, 3> ra, const std::array<double, 3>& dec);

// Where a call from the state table starts: the 1-based
// record of out.dat (0 or less when windowEnd is before the table) and NSTEP.
struct StartingRecord {
    int record;
    int nstep;
};
StartingRecord startingRecord(ReducedJD windowEnd);

// The state table: record 1 holds 0h UT of 30 October 1987, the records
// follow every 100 days (to 3 March 2101 in the bundled out.dat).
inline constexpr ReducedJD kStateTableEpoch = 47098.5;
inline constexpr double kStateTableSpacing = 100.0;
inline ReducedJD stateTableEpoch(int record) { return kStateTableEpoch + kStateTableSpacing * (record - 1); }
// A window end less than 2.5 days after a record's epoch starts from the
// record before: the integration needs the day before the central instant.
inline constexpr double kLeastDaysFromRecord = 2.5;
// Integration steps of one day: the step H of ini.con is a tenth of a day.
inline constexpr int kStepsPerDay = 10;

// Integrates NSTEP + 10 steps from start and derives the day's quantities.
// dayBefore, when given, receives the state after step NSTEP − 10 (the state
// that dayEphemeris saves in tmp); with NSTEP = 10 that is the starting state,
// and so is the first Moon sample.  nstep must be at least 10.
DayEphemeris integrateDay(const EphemerisState& start, const EphemerisConstants& k, int nstep,
                          EphemerisState* dayBefore = nullptr);

// --- The file layer ----------------------------------------------------------

inline constexpr std::size_t kStateRecordBytes = 252;

// out.dat and ini.con of a data directory, each opened on first use and kept
// open for the life of the object, and the state saved by the last call.
//
// The saved state passes from one call to the next in memory, so that runs
// sharing a data directory never meet in it.  tmp keeps a copy, the record of
// the last state, written whole or not at all and never read.
// Whether ini.con's constants are held near those of the Sun, the Earth and
// the Moon (physical, as every report and year file needs), or taken as
// they are (none: a test of the integrator on a system of its own).
enum class ConstantsCheck { physical, none };

class EphemerisFiles {
public:
    explicit EphemerisFiles(const DataDir& dir, ConstantsCheck check = ConstantsCheck::physical);
    ~EphemerisFiles();
    EphemerisFiles(const EphemerisFiles&) = delete;
    EphemerisFiles& operator=(const EphemerisFiles&) = delete;

    // The five constants of ini.con, read on the first call and kept: a
    // year-file creation reads no file from one day to the next.  A line
    // holding more than its number, and (with ConstantsCheck::physical) a
    // value far from its physical one, is a FatalError naming ini.con and
    // the line.
    EphemerisConstants readConstants();
    // Record n of out.dat; a record outside the table is a FatalError naming
    // out.dat and the dates the table covers.
    EphemerisState readStateRecord(int record, ReducedJD windowEnd);

    // The state of 0h UT one day before the last call's central instant, as
    // integrated (not yet rounded); nothing before the first call.
    const std::optional<EphemerisState>& saved() const { return saved_; }
    void keepSaved(const EphemerisState& state) { saved_ = state; }
    // Writes the saved state to tmp as one (18F12.8) line.  A tmp that is no
    // regular file is left alone; false when tmp was not written, which is
    // no error.
    bool recordSaved() const;

    const std::filesystem::path& stateTablePath() const { return outPath_; }
    const std::filesystem::path& constantsPath() const { return iniPath_; }

private:
    void openStateTable();
    std::filesystem::path outPath_, iniPath_, tmpPath_;
    ConstantsCheck check_;
    std::unique_ptr<RecordFile> out_;
    std::optional<EphemerisConstants> constants_;
    std::optional<EphemerisState> saved_;
};

// The text of a state in the (18F12.8) layout: 216 characters, no line end.
std::string savedStateLine(const EphemerisState& state);
// The state as its (18F12.8) line holds it: the line formatted and read back
// in free form, to the bit what a continuation starts from.  Nothing when the
// line cannot be read back (a value too wide for its field).
std::optional<EphemerisState> roundedAsSaved(const EphemerisState& state);

// Where dayEphemeris starts.
enum class DayStart {
    // From the state table: the central instant is 0h UT of the day that
    // contains windowEnd − 1.
    stateTable,
    // One day after the previous call on the same files, from the state it
    // saved, rounded as the (18F12.8) line rounds it; windowEnd is not used.
    // A continuation with no call before it is a std::logic_error.
    previousDay,
};

// dayEphemeris: the day's quantities from the state table or from the day
// before.  Keeps the new saved state (files.saved()), from which the next
// day continues; a call that fails keeps nothing new.
DayEphemeris dayEphemeris(EphemerisFiles& files, ReducedJD windowEnd, DayStart start);

}  // namespace nocta
