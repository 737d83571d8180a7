#include "ephemeris/year_file.hpp"

#include <array>
#include <utility>
#include <vector>

#include "calendar/julian_date.hpp"
#include "calendar/short_texts.hpp"
#include "ephemeris/day_ephemeris.hpp"
#include "platform/errors.hpp"
#include "platform/file_lock.hpp"
#include "platform/record_file.hpp"

namespace nocta {

namespace {

const char* const kRebuilds = "deleting the file makes the program build it again";

}  // namespace

std::string yearText(int year) { return digitsText(year, 2); }

int yearLockSlot(int year) { return ((year % kLockSlots) + kLockSlots) % kLockSlots; }

std::filesystem::path yearFilePath(const DataDir& data, int year) { return data.file(yearText(year)); }

std::string ensureYearFile(const DataDir& data, int year, const YearFileNotice& creating) {
    std::string text = yearText(year);
    if (RecordFile::openRead(data.file(text), kDayRecordBytes)) return text;

    // Runs that share the data directory make a year's file one at a time
    // (each year has a slot of its own in the lock file, so a run stopped
    // while it makes one year holds up no other); one that waited here
    // finds the file the other made.
    ExclusiveLock lock(data.file(kYearFileLock), yearLockSlot(year), "making the year file " + text);
    std::filesystem::path path = data.file(text);
    if (RecordFile::openRead(path, kDayRecordBytes)) return text;

    // Under a temporary name until all 366 records are written.  Holding
    // the year's lock, every temporary file of the year left there is stale
    // (its maker died, or is a zombie not yet reaped).
    AtomicOutput out(path, lock.held() ? StaleParts::all : StaleParts::ofEndedProcesses);
    ReducedJD jan1 = julianFromCalendar(1, 1, year);
    if (creating) creating(year);
    EphemerisFiles files(data);
    std::vector<unsigned char> bytes(kDayRecordBytes * kYearFileRecords);
    for (int n = 1; n <= kYearFileRecords; ++n) {
        // 1 January from the state table, every later day from the day before.
        DayEphemeris day = dayEphemeris(files, jan1 + n, n == 1 ? DayStart::stateTable : DayStart::previousDay);
        encodeDayRecord(day.dayRecord(), bytes.data() + kDayRecordBytes * (n - 1));
    }
    // A file known to be bad is never put in place: the same checks as a
    // reading makes, for constants or a state table that give no real day.
    if (auto damaged = damagedYearRecord(bytes.data(), bytes.size()))
        throw dataError(files.stateTablePath(), 0,
                        "its states with the constants of " + files.constantsPath().filename().string() +
                            " give no real day for " + text + " (day " + std::to_string(damaged->record) + ": " +
                            damaged->what + "); no year file is made");
    out.write(bytes);
    out.commit();
    files.recordSaved();
    return text;
}

YearFileChannel::YearFileChannel(DataDir data, YearFileNotice creating)
    : data_(std::move(data)), creating_(std::move(creating)) {}

DayRecord YearFileChannel::readDay(ReducedJD jd) { return read(calendarFromJulian(jd).year, dayOfYear(jd)); }

YearFileChannel::~YearFileChannel() = default;

void YearFileChannel::close() {
    bytes_.clear();
    year_ = 0;
}

DayRecord YearFileChannel::read(int year, int recordNumber) {
    if (year_ == 0 || year != year_) {
        close();
        ensureYearFile(data_, year, creating_);
        path_ = yearFilePath(data_, year);
        std::unique_ptr<RecordFile> file = RecordFile::openRead(path_, kDayRecordBytes);
        if (!file) throw dataError(path_, 0, std::string("cannot be read; ") + kRebuilds);
        if (file->size() > kDayRecordBytes * kYearFileRecords)
            throw dataError(path_, 0,
                            "is damaged: it holds " + std::to_string(file->size()) + " bytes, more than the 366 records of " +
                                std::to_string(kDayRecordBytes * kYearFileRecords) + "; " + kRebuilds);
        bytes_ = file->readAll();
        // Every record and its agreement with the day before, once a file:
        // damage that leaves a value in its range still breaks the chain.
        if (auto damaged = damagedYearRecord(bytes_.data(), bytes_.size())) {
            bytes_.clear();
            throw dataError(path_, 0,
                            "record " + std::to_string(damaged->record) + " is damaged: " + damaged->what + "; " +
                                kRebuilds);
        }
        year_ = year;
    }
    const std::size_t records = bytes_.size() / kDayRecordBytes;
    if (recordNumber < 1 || static_cast<std::size_t>(recordNumber) > records)
        throw dataError(path_, 0,
                        "record " + std::to_string(recordNumber) +
                            " cannot be read (the year file is damaged or short); " + kRebuilds);
    return decodeDayRecord(bytes_.data() + kDayRecordBytes * static_cast<std::size_t>(recordNumber - 1));
}

}  // namespace nocta
