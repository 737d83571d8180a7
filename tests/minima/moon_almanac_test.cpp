// The Moon columns of the tables (rise, culmination and set in the dark part
// of each night) held against the Moon of ERFA for every night of a year at
// three sites: one of short nights, one whose winter nights outlast the
// 14-hour window, and one near the pole whose December nights last almost a
// day.
#include <gtest/gtest.h>

#include <erfa.h>

#include <cmath>
#include <numbers>
#include <iostream>
#include <optional>
#include <sstream>
#include <vector>

#include "calendar/julian_date.hpp"
#include "ephemeris/year_file.hpp"
#include "minima/table_night.hpp"
#include "support/bundled_year_files.hpp"

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
const double kDeg = kPi / 180;
const double kDeltaT = 69.3 / 86400;  // TT - UT in 2027, days

// The true Moon seen from the Earth's centre (ERFA's lunar theory, the IAU
// 2006/2000A precession-nutation and apparent sidereal time), over one
// night: its geometric altitude in radians, no refraction.
class TrueMoonNight {
public:
    TrueMoonNight(ReducedJD jd0, double latitude, double longitudeEast)
        : jd0_(jd0), latitude_(latitude), longitudeEast_(longitudeEast) {
        eraPnm06a(2400000.0, jd0 + 1.0 + kDeltaT, npb_);
        ee_ = eraEe06a(2400000.0, jd0 + 1.0 + kDeltaT);
    }
    double altitude(double hours) const {
        const double ut = jd0_ + hours / 24;
        double pv[2][3], ofDate[3], ra, dec;
        eraMoon98(2400000.0, ut + kDeltaT, pv);
        eraRxp(npb_, pv[0], ofDate);
        eraC2s(ofDate, &ra, &dec);
        const double ha = eraGmst06(2400000.0, ut, 2400000.0, ut + kDeltaT) + ee_ + longitudeEast_ - ra;
        return std::asin(std::sin(latitude_) * std::sin(dec) + std::cos(latitude_) * std::cos(dec) * std::cos(ha));
    }

private:
    ReducedJD jd0_;
    double latitude_, longitudeEast_;
    mutable double npb_[3][3];  // eraRxp takes no const matrix
    double ee_;
};

struct TrueEvent {
    double at;    // hours of UT after 0h UT of the date
    double rate;  // altitude change at a crossing, arc seconds per minute
};

// The rises, culminations and sets between two times, from samples every
// 10 minutes refined by bisection (crossings) and golden sections (tops).
struct TrueEvents {
    std::vector<TrueEvent> rises, culminations, sets;
};
TrueEvents trueEvents(const TrueMoonNight& moon, double from, double to) {
    TrueEvents out;
    const double step = 1.0 / 6;
    std::vector<double> t, h;
    for (double x = from; x <= to + step; x += step) {
        t.push_back(x);
        h.push_back(moon.altitude(x));
    }
    const double arcsecPerRadian = 180 / kPi * 3600;
    for (std::size_t i = 1; i < t.size(); ++i) {
        if ((h[i - 1] < 0) != (h[i] < 0)) {
            double a = t[i - 1], b = t[i];
            for (int k = 0; k < 30; ++k) {
                double m = (a + b) / 2;
                ((moon.altitude(a) < 0) == (moon.altitude(m) < 0) ? a : b) = m;
            }
            const double at = (a + b) / 2, d = 1.0 / 60;
            const double rate = (moon.altitude(at + d) - moon.altitude(at - d)) / (2 * d) / 60 * arcsecPerRadian;
            (h[i] > 0 ? out.rises : out.sets).push_back({at, std::fabs(rate)});
        }
        if (i + 1 < t.size() && h[i - 1] < h[i] && h[i] >= h[i + 1]) {
            double a = t[i - 1], b = t[i + 1];
            const double g = (std::sqrt(5.0) - 1) / 2;
            for (int k = 0; k < 40; ++k) {
                const double c = b - g * (b - a), e = a + g * (b - a);
                if (moon.altitude(c) > moon.altitude(e))
                    b = e;
                else
                    a = c;
            }
            out.culminations.push_back({(a + b) / 2, 0});
        }
    }
    return out;
}

struct SiteCase {
    const char* name;
    double latitude, longitudeWestDegrees;  // degrees
};

TEST(MoonAlmanac, EveryEventOfTheDarkPartOfEveryNight) {
    test::BundledYearFiles years;
    YearFileChannel& channel = years.channel;

    // Always above the horizon at these sites, so that every dark night has
    // its table line.
    CatalogueEntry star;
    star.name = "polar";
    star.declinationRadians = 89.9 * kDeg;

    const SiteCase sites[] = {
        {"32.0 N 111.0 W", 32.0, 111.0},
        {"64.0 N 21.0 W", 64.0, 21.0},
        {"78.0 N 15.6 E", 78.0, -15.6},
    };
    for (const SiteCase& sc : sites) {
        const Site site{.latitudeRadians = sc.latitude * kDeg, .longitudeWestDegrees = sc.longitudeWestDegrees};
        const RunGeometry geometry =
            runGeometry(site.latitudeRadians, star.rightAscension, star.declinationRadians, site.minAltitudeRadians);
        int compared = 0, none = 0, skipped = 0, grown = 0;
        double largest = 0;
        for (int n = 1; n <= 365; ++n) {
            const ReducedJD jd = julianFromCalendar(1, 1, 2027) + n - 1;
            const DayRecord day = channel.read(2027, n);
            const std::optional<TableNight> night = tableNight(jd, day, site, geometry);
            if (!night) continue;
            // The dark part as the program has it; polar night runs noon to noon.
            const double from = night->night.dusk;
            const double to = night->night.dusk == 12 && night->night.dawn == 36 ? 36 : night->night.dawn + 24;
            if (to - from > 14 && to - from < 24) ++grown;
            const TrueMoonNight moon(jd, site.latitudeRadians, -sc.longitudeWestDegrees * kDeg);
            const TrueEvents truth = trueEvents(moon, from - 0.5, to + 0.5);
            const TableMoon shown = tableMoon(jd, day, site, *night);

            struct Kind {
                const char* name;
                const std::vector<TrueEvent>& truth;
                std::optional<HourMinute> shown;
            };
            for (const Kind& kind : {Kind{"rise", truth.rises, shown.rise},
                                     Kind{"culmination", truth.culminations, shown.culmination},
                                     Kind{"set", truth.sets, shown.set}}) {
                // The program reports the last event of the dark part.  What
                // the Moon's error of a few arc minutes may move across an
                // edge of the night, or a grazing crossing, is not judged.
                std::optional<TrueEvent> last;
                for (const TrueEvent& e : kind.truth) last = e;
                double tolerance = 3.0 / 60;
                if (last && last->rate > 0) tolerance = (1.5 + 400 / last->rate) / 60;
                std::ostringstream where;
                where << sc.name << ", day " << n << " of 2027, " << kind.name;
                if (last && (last->at < from + tolerance + 0.05 || last->at > to - tolerance - 0.05 ||
                             (last->rate > 0 && last->rate < 30))) {
                    ++skipped;
                    continue;
                }
                if (!last) {
                    EXPECT_FALSE(kind.shown) << where.str();
                    ++none;
                    continue;
                }
                ASSERT_TRUE(kind.shown) << where.str() << ": none shown, truth " << last->at << " h";
                const double shown = kind.shown->hour + kind.shown->minute / 60.0;
                const double diff = std::remainder(shown - last->at, 24.0);
                EXPECT_LE(std::fabs(diff), tolerance + 0.5 / 60)
                    << where.str() << ": " << shown << " h against " << last->at << " h";
                largest = std::max(largest, std::fabs(diff));
                ++compared;
            }
        }
        std::cout << sc.name << ": " << compared << " events compared, " << none << " nights without one of a kind, "
                  << skipped << " not judged, " << grown
                  << " nights longer than 14 h, largest difference " << largest * 60 << " min\n";
        // Enough of the year judged for the comparison to mean something.
        EXPECT_GT(compared, 100) << sc.name;
        EXPECT_LT(skipped, (compared + none) / 10) << sc.name;
    }
}

}  // namespace
}  // namespace nocta
