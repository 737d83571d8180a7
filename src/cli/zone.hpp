// The zone in which a command gives local times: a fixed offset of whole
// hours (conf.dat's zone) or a zone of the system's time-zone database
// (Europe/Bratislava), whose offset follows daylight saving.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

namespace date {
class time_zone;
}

namespace nocta::cli {

// A moment of UTC, to the second.
using UtcSeconds = std::chrono::time_point<std::chrono::system_clock, std::chrono::seconds>;

// The moment of a full Julian date of UTC, rounded to the nearest second.
UtcSeconds utcFromJulian(double julianDate);

// "2027-03-28T01:15:00Z".
std::string utcText(UtcSeconds moment);

// "+02:00", "-05:00", "+00:00"; "+05:45" for an offset of 5 h 45 min.
std::string offsetText(std::chrono::seconds offset);

// A moment with the offset of a zone in force then.
struct ZonedMoment {
    UtcSeconds utc{};
    std::chrono::seconds offset{0};
};

// "2027-03-28T03:15:00+02:00": the local time of the moment and its offset.
std::string localText(const ZonedMoment& moment);

// utcText and localText appended to out, for writers of many.
void appendUtcText(std::string& out, UtcSeconds moment);
void appendLocalText(std::string& out, const ZonedMoment& moment);

class Zone;

// The zone's offset at a moment in whole hours, as the menu's layouts and
// the night chart's labels hold a zone: rounded to the nearest hour (a zone
// of 5 h 30 min counts as 6 hours ahead).
int wholeZoneHours(const Zone& zone, UtcSeconds moment);

class Zone {
public:
    // Zone time = UTC + hours; named "UTC+01:00".
    static Zone fixedHours(int hours);
    // A zone of the system's time-zone database by its IANA name; a name the
    // database does not hold is a UsageError naming it.
    static Zone named(std::string_view name);

    // This computer's own zone, for a site given by its coordinates alone:
    // the zone TZ names (a leading ':' aside), else the system's
    // (/etc/localtime); UTC when that names no zone of the database, as the
    // C library then counts UTC too.  Named "America/Denver, this
    // computer's zone" or "UTC, as TZ ... names no zone", for the headings.
    static Zone computers();

    // The offset from UTC in force at the moment.
    std::chrono::seconds offsetAt(UtcSeconds moment) const;
    ZonedMoment at(UtcSeconds moment) const { return {moment, offsetAt(moment)}; }
    // How headings name it: the IANA name, "UTC+01:00" for a fixed offset,
    // and for the computer's zone the name with how it was chosen.
    const std::string& name() const { return name_; }

private:
    const date::time_zone* zone_ = nullptr;
    std::chrono::seconds fixed_{0};
    std::string name_;
};

}  // namespace nocta::cli
