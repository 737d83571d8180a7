// The byte layout of a year-file record, pinned field by field in both
// directions: the writer puts each of the 14 fields at its own offset and the
// reader takes it from there, so the two cannot agree on a wrong order
// between themselves.  The record is made by hand; its values and bytes are
// printed by tools/reference/day_record_fixture.py.
#include "ephemeris/day_record.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>

#include "ephemeris/year_file.hpp"
#include "platform/record_file.hpp"
#include "support/transcript.hpp"

namespace nocta {
namespace {

struct Field {
    int number;          // 1..14, the order of the file
    std::size_t offset;  // its first byte in the record
    const char* bytes;   // the little-endian double as it stands in the file
    double value;
    double& (*member)(DayRecord&);
};

// Values plausible for 20 December and exact in binary, no two alike.
const Field kFields[] = {
    {1, 0, "00 00 00 00 00 00 80 3f", 0.0078125, [](DayRecord& r) -> double& { return r.moon.raQuadratic; }},
    {2, 8, "00 00 00 00 00 00 d8 bf", -0.375, [](DayRecord& r) -> double& { return r.moon.decQuadratic; }},
    {3, 16, "00 00 00 00 00 00 ec 3f", 0.875, [](DayRecord& r) -> double& { return r.moon.raLinear; }},
    {4, 24, "00 00 00 00 00 00 11 c0", -4.25, [](DayRecord& r) -> double& { return r.moon.decLinear; }},
    {5, 32, "00 00 00 00 00 00 2b 40", 13.5, [](DayRecord& r) -> double& { return r.moon.ra; }},
    {6, 40, "00 00 00 00 00 00 29 c0", -12.5, [](DayRecord& r) -> double& { return r.moon.dec; }},
    {7, 48, "00 00 00 00 00 00 b0 3f", 0.0625, [](DayRecord& r) -> double& { return r.earth[0]; }},
    {8, 56, "00 00 00 00 00 00 ed 3f", 0.90625, [](DayRecord& r) -> double& { return r.earth[1]; }},
    {9, 64, "00 00 00 00 00 00 d9 3f", 0.390625, [](DayRecord& r) -> double& { return r.earth[2]; }},
    {10, 72, "00 00 00 00 00 c0 31 40", 17.75, [](DayRecord& r) -> double& { return r.sun.ra; }},
    {11, 80, "00 00 00 00 00 00 b2 3f", 0.0703125, [](DayRecord& r) -> double& { return r.sun.raPerDay; }},
    {12, 88, "00 00 00 00 00 40 37 c0", -23.25, [](DayRecord& r) -> double& { return r.sun.dec; }},
    {13, 96, "00 00 00 00 00 00 a0 3f", 0.03125, [](DayRecord& r) -> double& { return r.sun.decPerDay; }},
    {14, 104, "00 00 00 00 00 00 27 40", 11.5, [](DayRecord& r) -> double& { return r.moonAge; }},
};

std::array<unsigned char, 8> bytesOf(const char* hex) {
    std::array<unsigned char, 8> b{};
    std::istringstream in(hex);
    for (auto& c : b) {
        unsigned v = 0;
        in >> std::hex >> v;
        c = static_cast<unsigned char>(v);
    }
    return b;
}

DayRecord fixtureRecord() {
    DayRecord r;
    for (const Field& f : kFields) f.member(r) = f.value;
    return r;
}

// The record's 150 bytes as the table spells them; the 38 bytes after the
// fields hold `filler`.
std::array<unsigned char, kDayRecordBytes> fixtureBytes(unsigned char filler) {
    std::array<unsigned char, kDayRecordBytes> out;
    out.fill(filler);
    for (const Field& f : kFields) {
        auto b = bytesOf(f.bytes);
        std::copy(b.begin(), b.end(), out.begin() + static_cast<std::ptrdiff_t>(f.offset));
    }
    return out;
}

TEST(DayRecordLayout, TheWriterPutsEveryFieldAtItsOffset) {
    std::array<unsigned char, kDayRecordBytes> out;
    out.fill(0xaa);
    encodeDayRecord(fixtureRecord(), out.data());
    for (const Field& f : kFields) {
        auto b = bytesOf(f.bytes);
        for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(out[f.offset + i], b[i]) << "field " << f.number << " byte " << i;
    }
    for (std::size_t i = kDayRecordDataBytes; i < kDayRecordBytes; ++i) EXPECT_EQ(out[i], 0) << "byte " << i;
}

TEST(DayRecordLayout, TheReaderTakesEveryFieldFromItsOffset) {
    // Nothing after the 14 fields is looked at.
    auto in = fixtureBytes(0xff);
    DayRecord r = decodeDayRecord(in.data());
    for (const Field& f : kFields) EXPECT_EQ(f.member(r), f.value) << "field " << f.number;
}

TEST(DayRecordLayout, RecordNOfAYearFileStartsAtByte150TimesNMinusOne) {
    // A year file made whole (its records must agree with each other): the
    // Moon's age of record n is the double at byte 150 (n - 1) + 104.
    test::TempDir dir;
    for (const char* f : {"ini.con", "out.dat"})
        std::filesystem::copy_file(std::filesystem::path(NOCTA_SOURCE_DATA) / f, dir / f);
    ensureYearFile(DataDir(dir.path()), 2001);
    const std::string bytes = test::slurp(dir / "2001");
    ASSERT_EQ(bytes.size(), kDayRecordBytes * kYearFileRecords);
    bool made = false;
    YearFileChannel channel(DataDir(dir.path()), [&made](int) { made = true; });
    for (int n : {1, 2, 60, 365, 366}) {
        const auto* at = reinterpret_cast<const unsigned char*>(bytes.data()) + kDayRecordBytes * (n - 1);
        EXPECT_EQ(channel.read(2001, n).moonAge, getDoubleLE(at + kFields[13].offset)) << "record " << n;
    }
    EXPECT_FALSE(made);  // the file was used as it stands
}

}  // namespace
}  // namespace nocta
