/*
 * Runs the file classes on real files in a temporary directory: text input and its error messages,
 * text output that refuses a taken name, fixed-length records, output that appears only on commit,
 * and the choice and first installation of the data directory. Input is planted with put(), and
 * what was written is read back with slurp().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "platform/data_dir.hpp"
#include "platform/errors.hpp"
#include "platform/record_file.hpp"
#include "platform/text_file.hpp"
#include "support/transcript.hpp"

namespace fs = std::filesystem;

namespace nocta {
namespace {

using test::slurp;
using test::TempDir;

// Binary mode keeps \r\n and \n as given. The unnamed stream closes at the end of the statement,
// so the file is complete before a test opens it.
void put(const fs::path& p, const std::string& s) { std::ofstream(p, std::ios::binary) << s; }

TEST(TextInput, DosAndUnixLineEndsReadAlike) {
    TempDir dir;
    put(dir / "dos", "49.5, -20.0, 1\r\n10\r\nlast");
    auto f = TextInput::openExisting(dir / "dos");
    EXPECT_EQ(f->nextLine(), "49.5, -20.0, 1");
    EXPECT_EQ(f->nextLine(), "10");
    EXPECT_EQ(f->nextLine(), "last");
    EXPECT_EQ(f->nextLine(), std::nullopt);
    // Rewinding restarts the line count as well: the next line is number 1 again, not 4.
    f->rewind();
    EXPECT_EQ(f->nextLine(), "49.5, -20.0, 1");
    EXPECT_EQ(f->lineNumber(), 1);
}

TEST(TextInput, FailuresNameTheFileAndLine) {
    TempDir dir;
    put(dir / "conf.dat", "49.5 -20 1\nten\n");
    auto f = TextInput::openExisting(dir / "conf.dat");
    constexpr Item site[] = {Item::Real, Item::Real, Item::Integer};
    constexpr Item one[] = {Item::Real};
    f->readListOrFail(site);
    try {
        f->readListOrFail(one);
        // Reached only if nothing was thrown. FAIL returns from the test and throws no FatalError,
        // so the catch below can't take it for the expected error.
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.what(), (dir / "conf.dat").string() + " line 2: \"ten\" is not a number");
    }
    try {
        TextInput::openExisting(dir / "missing.dat");
        FAIL();
    } catch (const FatalError& e) {
        EXPECT_EQ(e.what(), (dir / "missing.dat").string() + ": is missing");
    }
}

TEST(TextOutput, NeverOverwritesAndKeepsEveryCharacter) {
    TempDir dir;
    auto made = TextOutput::createNew(dir / "out.txt");
    ASSERT_TRUE(made.file);
    made.file->write(" a record");
    made.file->text("text");
    made.file->close();
    EXPECT_EQ(slurp(dir / "out.txt"), " a record\n text\n");

    auto again = TextOutput::createNew(dir / "out.txt");
    EXPECT_FALSE(again.file);
    EXPECT_TRUE(again.exists);
    EXPECT_EQ(slurp(dir / "out.txt"), " a record\n text\n");

    // Two refusals are told apart: a taken name sets exists, while other failures leave it false
    // and give a reason.
    auto nowhere = TextOutput::createNew(dir / "no-such-dir" / "out.txt");
    EXPECT_FALSE(nowhere.file);
    EXPECT_FALSE(nowhere.exists);
    EXPECT_FALSE(nowhere.reason.empty());
}

TEST(RecordFile, LittleEndianDoublesAndShortRecords) {
    unsigned char b[8];
    // The sign and exponent bytes come last, in b[7] and b[6], whatever the machine's own byte
    // order.
    putDoubleLE(b, 1.0);  // 0x3FF0000000000000
    EXPECT_EQ(b[7], 0x3F);
    EXPECT_EQ(b[6], 0xF0);
    EXPECT_EQ(b[0], 0x00);
    EXPECT_EQ(getDoubleLE(b), 1.0);

    TempDir dir;
    // 25 bytes in records of 10 make two whole records with 5 bytes over. Records count from 1, so
    // 0 is refused as well as 3.
    put(dir / "r", std::string(25, 'x'));
    auto f = RecordFile::openRead(dir / "r", 10);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->recordCount(), 2);
    std::vector<unsigned char> rec(10);
    EXPECT_TRUE(f->read(2, rec));
    EXPECT_FALSE(f->read(3, rec));  // the half record at the end
    EXPECT_FALSE(f->read(0, rec));
}

TEST(AtomicOutput, NothingIsLeftWithoutCommit) {
    TempDir dir;
    {
        // The block ends the object's life before the directory is checked, so its destructor has
        // to have removed any working file.
        AtomicOutput out(dir / "2001");
        unsigned char bytes[3] = {1, 2, 3};
        out.write(bytes);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));
    {
        AtomicOutput out(dir / "2001");
        unsigned char bytes[3] = {1, 2, 3};
        out.write(bytes);
        out.commit();
    }
    EXPECT_EQ(slurp(dir / "2001"), std::string("\1\2\3"));
    // Exactly one entry: the commit leaves no working file beside the result.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(DataDir, NamesIgnoreCase) {
    TempDir dir;
    put(dir / "katalog.dat", "x");
    DataDir data(dir.path());
    EXPECT_EQ(data.file("KATALOG.DAT"), dir / "katalog.dat");
    EXPECT_EQ(data.file("conf.dat"), dir / "conf.dat");  // not there: the name as written
}

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string, because setenv may invalidate the pointer getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive the object; a string literal does.
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDir, ChosenFromOptionThenEnvironmentThenHome) {
    ScopedEnv home("HOME", "/home/obs");
    ScopedEnv env("NOCTA_DATA", "/env/dir");
    EXPECT_EQ(DataDir::chooseRoot(std::string("/opt/dir")), fs::path("/opt/dir"));
    EXPECT_EQ(DataDir::chooseRoot(std::nullopt), fs::path("/env/dir"));
    // Destroyed before env, so NOCTA_DATA goes back to /env/dir first and then to its value from
    // before the test.
    ScopedEnv none("NOCTA_DATA", nullptr);
    EXPECT_EQ(DataDir::chooseRoot(std::nullopt), fs::path("/home/obs/.local/share/nocta"));
}

TEST(DataDir, InstalledOnFirstUseOnly) {
    TempDir from, home;
    put(from / "conf.dat", "49.5 -20 1\n");
    fs::path root = home / "share" / "nocta";
    EXPECT_TRUE(DataDir::install(root, from.path()));
    EXPECT_EQ(slurp(root / "conf.dat"), "49.5 -20 1\n");
    put(root / "conf.dat", "edited\n");
    EXPECT_FALSE(DataDir::install(root, from.path()));  // an existing directory is left alone
    EXPECT_EQ(slurp(root / "conf.dat"), "edited\n");
}

}  // namespace
}  // namespace nocta
