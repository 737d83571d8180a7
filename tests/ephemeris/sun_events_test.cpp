#include "ephemeris/sun_events.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace nocta {
namespace {

const double kPi = std::numbers::pi;
const double kDeg = kPi / 180;
const double kAltitudes[4] = {-0.8333333, -6, -12, -18};

SunDaily sunAt(double decDegrees) { return {6.0, decDegrees, 0.07, 0.0}; }

// The Sun's altitude (radians) at an hour angle of `hours` from the meridian.
double altitudeAt(double latitude, double decDegrees, double hours) {
    double d = decDegrees * kDeg;
    return std::asin(std::sin(latitude) * std::sin(d) +
                     std::cos(latitude) * std::cos(d) * std::cos(hours * kPi / 12));
}

enum Pair { Times, Above, Below };

struct Case {
    double latitude;  // degrees
    double dec;       // degrees
    Pair pairs[4];
};

// Solstices at 49 N and 70 N; 49 S with the declination reversed.
const Case kCases[] = {
    {49, 23.44, {Times, Times, Times, Above}},    // lowest altitude -17.56 stays above -18
    {49, -23.44, {Times, Times, Times, Times}},
    {70, 23.44, {Above, Above, Above, Above}},    // midnight Sun
    {70, -23.44, {Below, Times, Times, Times}},   // highest altitude -3.44
    {-49, -23.44, {Times, Times, Times, Above}},
    {-70, 23.44, {Below, Times, Times, Times}},
};

TEST(SunEvents, PairsAtSolsticesAndHighLatitudes) {
    const double transit = 11.8;
    for (const Case& c : kCases) {
        SCOPED_TRACE(testing::Message() << "latitude " << c.latitude << " dec " << c.dec);
        SunEvents e = sunEvents(c.latitude * kDeg, sunAt(c.dec), transit, 0);
        for (int k = 0; k < 4; ++k) {
            const AltitudeEvents& level = e.times.altitudes[static_cast<std::size_t>(k)];
            switch (c.pairs[k]) {
            case Above:
                EXPECT_TRUE(level.alwaysAbove()) << k;
                EXPECT_FALSE(level.passages) << k;
                break;
            case Below:
                EXPECT_TRUE(level.alwaysBelow()) << k;
                EXPECT_FALSE(level.passages) << k;
                break;
            case Times: {
                ASSERT_TRUE(level.passages) << k;
                const double evening = level.passages->evening, morning = level.passages->morning;
                // Symmetric about the transit, and the Sun is at the pair's
                // altitude there.
                EXPECT_NEAR(evening - transit, transit - morning, 1e-12);
                EXPECT_GT(evening, transit);
                EXPECT_NEAR(altitudeAt(c.latitude * kDeg, c.dec, evening - transit), kAltitudes[k] * kDeg, 1e-6);
                break;
            }
            }
        }
    }
}

TEST(SunEvents, SouthernSiteMirrorsTheNorthernOne) {
    for (double dec : {-20.0, -5.0, 0.0, 12.0, 23.44}) {
        SunEvents north = sunEvents(49 * kDeg, sunAt(dec), 12.1, 0);
        SunEvents south = sunEvents(-49 * kDeg, sunAt(-dec), 12.1, 0);
        for (std::size_t i = 0; i < kSunAltitudes; ++i) {
            const auto &n = north.times.altitudes[i].passages, &s = south.times.altitudes[i].passages;
            ASSERT_EQ(n.has_value(), s.has_value()) << dec;
            if (!n) continue;
            EXPECT_NEAR(n->evening, s->evening, 1e-9) << dec;
            EXPECT_NEAR(n->morning, s->morning, 1e-9) << dec;
        }
    }
}

TEST(SunEvents, MorningTimesStayNegativeAndEveningTimesAbove24) {
    // A semi-diurnal arc longer than the transit: the sunrise belongs to the
    // previous day and keeps its sign.
    SunEvents e = sunEvents(70 * kDeg, sunAt(19.0), 11.3, 0);
    ASSERT_TRUE(e.times.horizon().passages);
    const SunPassages sun = *e.times.horizon().passages;
    double H = sun.evening - 11.3;
    ASSERT_GT(H, 11.3);
    EXPECT_LT(sun.morning, 0);
    EXPECT_NEAR(sun.morning, 11.3 - H, 1e-12);
    SunEvents late = sunEvents(70 * kDeg, sunAt(19.0), 13.0, 0);
    ASSERT_TRUE(late.times.horizon().passages);
    EXPECT_GT(late.times.horizon().passages->evening, 24);
}

// Hours the Sun spends above -12 degrees on a day of that declination.
double arcAboveNautical(double latitude, double dec) {
    double d = dec * kDeg, h0 = -12 * kDeg;
    double c = (std::sin(h0) - std::sin(latitude * kDeg) * std::sin(d)) / (std::cos(latitude * kDeg) * std::cos(d));
    return 2 * std::acos(c) * 12 / kPi;
}

TEST(SunEvents, WindowHalfWidth) {
    struct W {
        double latitude, dec, nightSpan, expected;
    };
    const W cases[] = {
        {49.5, -10, 0, 7.0},     // tables and year chart: the Sun crosses -12
        {49.5, 23.44, 0, 7.0},
        {70, 23.44, 0, 12.0},    // never down to -12
        {80, -23.44, 0, 12.0},   // never up to -12
        {49.5, -3, 10, 7.0},     // above -12 longer than the span
        {60, -23.44, 10, 12.0},  // above -12 for under 10 hours
    };
    for (const W& w : cases) {
        SCOPED_TRACE(testing::Message() << w.latitude << " " << w.dec << " span " << w.nightSpan);
        if (w.nightSpan > 0) {
            double arc = arcAboveNautical(w.latitude, w.dec);
            EXPECT_EQ(arc > w.nightSpan, w.expected == 7.0) << "arc " << arc;
        }
        EXPECT_EQ(sunEvents(w.latitude * kDeg, sunAt(w.dec), 12.0, w.nightSpan).windowHalfWidth, w.expected);
    }
}

}  // namespace
}  // namespace nocta
