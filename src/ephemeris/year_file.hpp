// Year files of day records: one file per year, 366 records of one day each.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "calendar/julian_date.hpp"
#include "ephemeris/day_record.hpp"
#include "platform/data_dir.hpp"

namespace nocta {

// The year's yearText (digitsText(year, 2)): 2001 → "2001", 987 → "0987",
// 12345 → "2345".
std::string yearText(int year);

// The path of the year's file in the data directory.
std::filesystem::path yearFilePath(const DataDir& data, int year);

// Told the year of a year file that is about to be made (the menu shows
// " Creating auxiliary file for  2001"); may be empty.
using YearFileNotice = std::function<void(int year)>;

// Makes sure the year file exists, creating it when it does not (after
// telling `creating`); returns yearText.  A file is written under a
// temporary name and renamed only when all 366 records are there, so an
// interrupted creation leaves no year file.  A creation holds an exclusive
// lock on the year's slot of the data directory's lock file: a run that
// needs a year another run is making waits for it (saying on stderr after a
// second whom it waits for) and uses the file made.
std::string ensureYearFile(const DataDir& data, int year, const YearFileNotice& creating = {});

// The lock file of year-file creations in the data directory, and the slot
// of a year in it (ExclusiveLock).
inline constexpr const char* kYearFileLock = "lock";
int yearLockSlot(int year);

// The one year-file channel of the reader protocol: read() ensures the year's
// file and reads the record.  The year's file is read whole the first time
// (54,900 bytes, one read) and its records taken from memory until another
// year is asked for.  A record that cannot be read is a FatalError naming the
// file and saying that deleting it makes the program build it again.
class YearFileChannel {
public:
    // The year files of the data directory, made when missing (see
    // ensureYearFile) after telling `creating`.
    explicit YearFileChannel(DataDir data, YearFileNotice creating = {});
    ~YearFileChannel();
    YearFileChannel(const YearFileChannel&) = delete;
    YearFileChannel& operator=(const YearFileChannel&) = delete;

    DayRecord read(int year, int recordNumber);
    // The record of the date containing jd: its year's file, record dayOfYear.
    DayRecord readDay(ReducedJD jd);
    // Forgets the year read (the next read ensures again).
    void close();

private:
    DataDir data_;
    YearFileNotice creating_;
    int year_ = 0;
    std::filesystem::path path_;
    std::vector<unsigned char> bytes_;  // the whole file of year_
};

}  // namespace nocta
