/*
 * Runs the DgFile helpers on real files. The fixture gives each test a fresh temporary directory
 * as the data directory and removes it afterwards, so files saved by one test cannot be found by
 * the next. Bare names such as "os1.m" resolve to the same place as applicationStorageDirectory().
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "dragon/core/DgFile.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {
struct FileTest : ::testing::Test {
    std::string dir;
    void SetUp() override {
        // mkdtemp replaces the X characters in place, so this must be a writable array and not a
        // pointer to a literal.
        char tmpl[] = "/tmp/tw_shell_file_XXXXXX";
        dir = mkdtemp(tmpl);
        rt::setDataDirectory(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
};
rt::ByteArray bytes(const std::string& s) {
    rt::ByteArray b;
    b.writeUTFBytes(s);
    return b;
}
}  // namespace

TEST_F(FileTest, SaveLoadCloneAndSize) {
    auto by = bytes("save-bytes\x01\x02");
    auto f = DgFile::Inst().saveBY("s1.m", &by);
    ASSERT_NE(f, nullptr);
    // Ten characters of text plus the two control bytes.
    EXPECT_EQ(DgFile::Inst().getFileSize("s1.m"), 12);
    EXPECT_EQ(DgFile::Inst().getFileSize("none.m"), 0);
    auto dest = rt::File::applicationStorageDirectory()->resolvePath("os1.m");
    DgFile::Inst().cloneFile(f, dest);
    rt::ByteArray back;
    DgFile::Inst().loadBY("os1.m", back);
    // Reading starts at the current position, so rewind first.
    back.setPosition(0);
    EXPECT_EQ(back.readUTFBytes(back.length()), "save-bytes\x01\x02");
    DgFile::Inst().deleteFile2(dest->url());
    EXPECT_FALSE(dest->exists());
}

TEST_F(FileTest, MissingInputsTouchNothing) {
    auto missing = rt::File::applicationStorageDirectory()->resolvePath("missing.m");
    auto dest = rt::File::applicationStorageDirectory()->resolvePath("dest.m");
    DgFile::Inst().cloneFile(missing, dest);
    EXPECT_FALSE(dest->exists());
    EXPECT_EQ(DgFile::Inst().saveBY("x.m", nullptr), nullptr);
    EXPECT_FALSE(rt::File::applicationStorageDirectory()->resolvePath("x.m")->exists());
    EXPECT_NO_THROW(DgFile::Inst().deleteFile2(""));
    rt::ByteArray untouched = bytes("keep");
    DgFile::Inst().loadBY("missing.m", untouched);
    // A missing file leaves the caller's four bytes as they were.
    EXPECT_EQ(untouched.length(), 4u);
    // An empty existing file adds no bytes.
    rt::ByteArray empty;
    DgFile::Inst().saveBY("empty.m", &empty);
    rt::ByteArray into;
    DgFile::Inst().loadBY("empty.m", into);
    EXPECT_EQ(into.length(), 0u);
}
