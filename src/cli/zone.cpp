#include "cli/zone.hpp"

#include <date/date.h>
#include <date/tz.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "cli/usage_error.hpp"

namespace nocta::cli {

namespace {

// The Julian date of 1970-01-01T00:00:00Z.
constexpr double kUnixEpochJulian = 2440587.5;

}  // namespace

UtcSeconds utcFromJulian(double julianDate) {
    return UtcSeconds(std::chrono::seconds(std::llround((julianDate - kUnixEpochJulian) * 86400.0)));
}

std::string utcText(UtcSeconds moment) { return date::format("%Y-%m-%dT%H:%M:%SZ", moment); }

std::string offsetText(std::chrono::seconds offset) {
    const long long s = offset.count();
    const long long a = std::llabs(s);
    char text[32];
    std::snprintf(text, sizeof text, "%c%02lld:%02lld", s < 0 ? '-' : '+', a / 3600, a / 60 % 60);
    return text;
}

std::string localText(const ZonedMoment& moment) {
    return date::format("%Y-%m-%dT%H:%M:%S", moment.utc + moment.offset) + offsetText(moment.offset);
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

std::chrono::seconds Zone::offsetAt(UtcSeconds moment) const {
    if (!zone_) return fixed_;
    return zone_->get_info(moment).offset;
}

}  // namespace nocta::cli
