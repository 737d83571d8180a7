#include "ephemeris/day_record.hpp"

#include <cstring>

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

}  // namespace nocta
