/*
 * Turns Julian dates into whole UTC seconds and writes moments as ISO text, in UTC or shifted by a
 * zone's offset. A Zone holds either a pointer into the time-zone database or, while that is null,
 * a fixed offset, and offsetAt chooses between them. The functions that return text wrap the
 * appending ones, which share one digit writer, so both forms give the same characters.
 */
#include "cli/zone.hpp"

#include <date/date.h>
#include <date/tz.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

#include "cli/usage_error.hpp"

namespace nocta::cli {

namespace {

// The Julian date of 1970-01-01T00:00:00Z.
constexpr double kUnixEpochJulian = 2440587.5;

// "2027-03-28T01:15:00" of a moment counted like UTC, appended; the digits
// put in by hand, as a stream or printf format costs more than the planner
// itself.
void appendIsoSeconds(std::string& out, UtcSeconds moment) {
    // Floor goes to the earlier midnight even before 1970, so the time of day below is never
    // negative and its digits stay valid.
    const auto day = date::floor<date::days>(moment);
    const date::year_month_day ymd(day);
    const date::hh_mm_ss<std::chrono::seconds> time(moment - day);
    char text[] = "0000-00-00T00:00:00";
    // Fills a field from its last digit, at index end, leftwards: put(6, 3, 2) writes '3' at 6,
    // then '0' at 5.
    auto put = [&](std::size_t end, long long value, int digits) {
        for (int i = 0; i < digits; ++i, value /= 10) text[end - static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    };
    put(3, static_cast<int>(ymd.year()), 4);
    put(6, static_cast<unsigned>(ymd.month()), 2);
    put(9, static_cast<unsigned>(ymd.day()), 2);
    put(12, time.hours().count(), 2);
    put(15, time.minutes().count(), 2);
    put(18, time.seconds().count(), 2);
    out.append(text, sizeof text - 1);
}

}  // namespace

UtcSeconds utcFromJulian(double julianDate) {
    // 2440588.0 is half a day past the epoch, so it gives 43200 s, noon on 1970-01-01.
    return UtcSeconds(std::chrono::seconds(std::llround((julianDate - kUnixEpochJulian) * 86400.0)));
}

std::string utcText(UtcSeconds moment) {
    std::string text;
    appendUtcText(text, moment);
    return text;
}

void appendUtcText(std::string& out, UtcSeconds moment) {
    appendIsoSeconds(out, moment);
    out += 'Z';
}

std::string offsetText(std::chrono::seconds offset) {
    const long long s = offset.count();
    // The sign is taken off before dividing: -19800 s gives 5 hours and 30 minutes, written
    // "-05:30".
    const long long a = s < 0 ? -s : s;
    const long long hours = a / 3600, minutes = a / 60 % 60;
    std::string text = s < 0 ? "-" : "+";
    if (hours >= 100) text += std::to_string(hours / 100);
    text += {static_cast<char>('0' + hours / 10 % 10), static_cast<char>('0' + hours % 10), ':',
             static_cast<char>('0' + minutes / 10), static_cast<char>('0' + minutes % 10)};
    return text;
}

std::string localText(const ZonedMoment& moment) {
    std::string text;
    appendLocalText(text, moment);
    return text;
}

void appendLocalText(std::string& out, const ZonedMoment& moment) {
    // Adding the offset first makes the UTC calendar arithmetic yield the local date and clock.
    appendIsoSeconds(out, moment.utc + moment.offset);
    out += offsetText(moment.offset);
}

Zone Zone::fixedHours(int hours) {
    Zone z;
    z.fixed_ = std::chrono::hours(hours);
    z.name_ = "UTC" + offsetText(z.fixed_);
    return z;
}

Zone Zone::named(std::string_view name) {
    Zone z;
    try {
        z.zone_ = date::locate_zone(name);
    } catch (const std::runtime_error&) {
        throw UsageError("unknown time zone \"" + std::string(name) +
                         "\": not in the system's time-zone database (an IANA name such as Europe/Bratislava)");
    }
    z.name_ = std::string(name);
    return z;
}

Zone Zone::computers() {
    Zone z;
    const char* tz = std::getenv("TZ");
    std::string_view wanted = tz ? tz : "";
    if (!wanted.empty() && wanted.front() == ':') wanted.remove_prefix(1);
    try {
        z.zone_ = tz ? date::locate_zone(wanted) : date::current_zone();
    } catch (const std::runtime_error&) {
        // A null zone_ with fixed_ still zero makes offsetAt answer as UTC.
        z.zone_ = nullptr;
    }
    if (!z.zone_) {
        z.name_ = tz ? "UTC, as TZ=\"" + std::string(tz) + "\" names no zone of the time-zone database"
                     : "UTC, as this computer names no zone of the time-zone database";
        return z;
    }
    z.name_ = std::string(z.zone_->name()) + ", this computer's zone";
    return z;
}

std::chrono::seconds Zone::offsetAt(UtcSeconds moment) const {
    if (!zone_) return fixed_;
    return zone_->get_info(moment).offset;
}

int wholeZoneHours(const Zone& zone, UtcSeconds moment) {
    // Halves round away from zero: -12600 s is -3.5 hours and gives -4.
    return static_cast<int>(std::lround(static_cast<double>(zone.offsetAt(moment).count()) / 3600.0));
}

}  // namespace nocta::cli
