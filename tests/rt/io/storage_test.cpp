/*
 * Holds the runtime's storage to what really lands on disk: the choice of data folder, File paths
 * and their app-storage urls, whole-file writes, streams and the SharedObject stores. The data
 * directory, the open stores and the two message sinks are process-wide, so the fixture sets them
 * up around a fresh temporary folder and puts them back after the test. The DataDirectory tests
 * run without that fixture, calling the path rule directly and then through the environment. Store
 * tests flush, call resetAll() to drop the open stores, and open the same name again, so that what
 * they compare has come from the file.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TempDir.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/io/ByteArray.h"
#include "rt/io/Date.h"
#include "rt/io/File.h"
#include "rt/io/SharedObject.h"

namespace fs = std::filesystem;

namespace {

using tw::peers::TempDir;

// Sorted because directory_iterator gives entries in no particular order. Names with a leading dot
// are listed too, so a temporary file left behind shows up in the comparisons. Subfolders are
// named but not entered, and a missing folder throws.
std::vector<std::string> listDir(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
}

class StorageTest : public ::testing::Test {
protected:
    // The directory is set before the stores are reset, so a store opened by the test body finds
    // its file under this test's folder. The warning sink captures this and so must not outlive
    // the fixture.
    void SetUp() override {
        rt::setDataDirectory(dir.path());
        rt::SharedObject::resetAll();
        rt::setStorageWarningSink([this](const std::string& w) { warnings.push_back(w); });
    }
    // The handled-error sink is cleared here although SetUp sets none: a test may install one that
    // refers to its own local variables, which are gone by now. This also runs after a failed
    // ASSERT, and while dir still exists.
    void TearDown() override {
        rt::setHandledErrorSink({});
        rt::setStorageWarningSink({});
        rt::SharedObject::resetAll();
        rt::setDataDirectory("");
    }
    TempDir dir;
    std::vector<std::string> warnings;
};

// The data folder's rule, which the launcher's scripts and the local
// server read alike: XDG_DATA_HOME when absolute, else HOME when absolute,
// else the account's home folder; when none is absolute there is none
// (never /tmp, never below the folder the game was started in).
// The table the launchers' shell and the local server are held to as well
// (tests/fixture/data-folders.txt): the three readers agree, "/" included.
TEST(DataDirectory, TheRuleOfTheTableTheLaunchersAndTheServerShare) {
    // The source folder is joined to the path when compiling, so the table is found whatever
    // folder the test is started in.
    std::ifstream table(TW_SOURCE_DIR "/tests/fixture/data-folders.txt");
    ASSERT_TRUE(table) << "no table";
    int rows = 0;
    for (std::string line; std::getline(table, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::vector<std::string> f;
        // Splits at tabs and keeps empty fields, the last one included: "a<tab><tab>b" gives "a",
        // "" and "b". At the last field tab is npos, which substr takes as "the rest of the line".
        for (size_t at = 0;;) {
            size_t tab = line.find('\t', at);
            f.push_back(line.substr(at, tab == std::string::npos ? tab : tab - at));
            if (tab == std::string::npos) break;
            at = tab + 1;
        }
        // Three inputs, the expected folder and a fifth column that has to be there but is not
        // compared.
        ASSERT_EQ(f.size(), 5u) << line;
        // A pair of quotes in the table is a variable set to nothing, kept apart from "-", which
        // is one not set at all.
        for (std::string& v : f)
            if (v == "\"\"") v = "";
        // The pointer returned points into the strings of f, which stay unchanged until the call
        // below is done.
        auto arg = [](const std::string& v) { return v == "-" ? nullptr : v.c_str(); };
        SCOPED_TRACE(line);
        EXPECT_EQ(rt::dataDirectoryFrom(arg(f[0]), arg(f[1]), arg(f[2])), f[3] == "-" ? "" : f[3]);
        ++rows;
    }
    // A table that was emptied or read as nothing but comments would otherwise pass without one
    // comparison.
    EXPECT_GE(rows, 10);
}

TEST(DataDirectory, FollowsXdgThenHomeThenTheAccountUnlessSet) {
    // A null pointer is a variable that is not set, "" one that is set but empty; the rule passes
    // over both in the same way.
    struct Row {
        const char* xdg;
        const char* home;
        const char* account;
        const char* dir;  // empty: none
    };
    // A trailing slash is not doubled, and "/" gives "/tarnwick", not "//tarnwick". A relative
    // value is skipped for the next source, not resolved against the current folder.
    const Row rows[] = {
        {"/x/data/", "/home/pet", "/home/acct", "/x/data/tarnwick"},
        {"/x/data", nullptr, nullptr, "/x/data/tarnwick"},
        {"relative/ignored", "/home/pet/", "/home/acct", "/home/pet/.local/share/tarnwick"},
        {"", "/home/pet", "/home/acct", "/home/pet/.local/share/tarnwick"},
        {nullptr, nullptr, "/home/acct", "/home/acct/.local/share/tarnwick"},
        {nullptr, "", "/home/acct", "/home/acct/.local/share/tarnwick"},
        {"data", "home/pet", "/home/acct", "/home/acct/.local/share/tarnwick"},
        {"/", nullptr, nullptr, "/tarnwick"},
        {nullptr, "/", nullptr, "/.local/share/tarnwick"},
        {nullptr, nullptr, nullptr, ""},
        {"", "", "", ""},
        {"data", "home/pet", "acct", ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.xdg ? r.xdg : "(unset)") + " | " + (r.home ? r.home : "(unset)") + " | " +
                     (r.account ? r.account : "(none)"));
        EXPECT_EQ(rt::dataDirectoryFrom(r.xdg, r.home, r.account), r.dir);
    }

    // The environment as the game reads it, the account's home from the
    // system's own account database.
    std::string oldXdg = std::getenv("XDG_DATA_HOME") ? std::getenv("XDG_DATA_HOME") : "";
    // Copied into strings, since the setenv calls below may invalidate what getenv returned.
    std::string oldHome = std::getenv("HOME") ? std::getenv("HOME") : "";
    // An empty directory takes away the explicit choice, so dataDirectory() goes by the
    // environment again.
    rt::setDataDirectory("");
    setenv("XDG_DATA_HOME", "/x/data/", 1);
    EXPECT_EQ(rt::dataDirectory(), "/x/data/tarnwick");
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    setenv("HOME", "/home/pet", 1);
    EXPECT_EQ(rt::dataDirectory(), "/home/pet/.local/share/tarnwick");
    // Neither variable is usable from here on, which leaves the account's home as the last source.
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "relative", 1);
    const passwd* pw = getpwuid(getuid());
    ASSERT_TRUE(pw && pw->pw_dir && pw->pw_dir[0] == '/');
    // A home of "/" adds nothing in front, so the expected path begins with one slash, as in the
    // table row for HOME above.
    EXPECT_EQ(rt::dataDirectory(), std::string(pw->pw_dir == std::string("/") ? "" : pw->pw_dir) +
                                       "/.local/share/tarnwick");
    EXPECT_EQ(rt::dataDirectoryProblem(), "");
    // An explicit directory wins over the environment and is used as given, without "tarnwick"
    // added; just the trailing slash goes.
    rt::setDataDirectory("/srv/saves/");
    EXPECT_EQ(rt::dataDirectory(), "/srv/saves");
    rt::setDataDirectory("");
    // The environment belongs to the whole process, so later tests would see the changes. A
    // variable that was empty comes back unset, which the rule treats alike.
    if (oldXdg.empty()) unsetenv("XDG_DATA_HOME");
    else setenv("XDG_DATA_HOME", oldXdg.c_str(), 1);
    setenv("HOME", oldHome.c_str(), 1);
}

TEST_F(StorageTest, FilesInTheStorageDirectory) {
    auto storage = rt::File::applicationStorageDirectory();
    EXPECT_EQ(storage->nativePath(), dir.path());
    // The root's url keeps its final slash, so a file name can be appended to it directly.
    EXPECT_EQ(storage->url(), "app-storage:/");
    auto f = storage->resolvePath("os1.m");
    EXPECT_EQ(f->nativePath(), dir.file("os1.m"));
    EXPECT_EQ(f->url(), "app-storage:/os1.m");
    // The url names the same file again, as the save code builds it.
    EXPECT_EQ(rt::File(storage->url() + "os1.m").nativePath(), f->nativePath());
    EXPECT_EQ(rt::File("app-storage:/a%20b").nativePath(), dir.file("a b"));
    EXPECT_EQ(rt::File(rt::File("/tmp/x y").url()).nativePath(), "/tmp/x y");

    EXPECT_FALSE(f->exists());
    // Resolving a path creates nothing, and a missing file is an error for all three calls, not a
    // size of 0 or a delete that quietly succeeds.
    EXPECT_THROW(f->size(), rt::IOError);
    EXPECT_THROW(f->modificationDate(), rt::IOError);
    EXPECT_THROW(f->deleteFile(), rt::IOError);

    rt::writeAll(f->nativePath(), "12345");
    EXPECT_TRUE(f->exists());
    EXPECT_EQ(f->size(), 5);
    // A known modification time (2026-01-01 00:00:00.250 UTC) reads back.
    timespec times[2] = {{1767225600, 250000000}, {1767225600, 250000000}};
    // The array holds the access time, then the modification time. In milliseconds that is
    // 1767225600 * 1000 + 250000000 / 1000000 = 1767225600250, so the fraction of the second has
    // to survive.
    ASSERT_EQ(utimensat(AT_FDCWD, f->nativePath().c_str(), times, 0), 0);
    EXPECT_EQ(f->modificationDate()->time, 1767225600250.0);
    EXPECT_EQ(rt::readAll(f->nativePath()), "12345");

    auto copy = storage->resolvePath("s1.m");
    f->copyTo(*copy);
    EXPECT_EQ(rt::readAll(copy->nativePath()), "12345");
    EXPECT_THROW(f->copyTo(*copy), rt::IOError);  // exists, no overwrite
    // Shorter than the copy it will replace: an overwrite that kept the old length would read
    // "abc45".
    rt::writeAll(f->nativePath(), "abc");
    f->copyTo(*copy, true);
    EXPECT_EQ(rt::readAll(copy->nativePath()), "abc");
    copy->deleteFile();
    EXPECT_FALSE(copy->exists());
}

TEST_F(StorageTest, StoragePathsCannotClimbOut) {
    auto storage = rt::File::applicationStorageDirectory();
    // Each path is tried through both ways in, resolvePath() and an app-storage url. "a/../../x"
    // goes down one folder and up two, so it ends outside although it starts inside.
    for (const char* bad : {"../x", "a/../../x", "/etc/passwd"}) {
        EXPECT_THROW(storage->resolvePath(bad), rt::ArgumentError) << bad;
        EXPECT_THROW(rt::File(std::string("app-storage:/") + bad), rt::ArgumentError) << bad;
    }
    // Going up is allowed as long as the result stays inside, and the folder "a" need not exist.
    EXPECT_EQ(storage->resolvePath("a/../b")->nativePath(), dir.file("b"));
    EXPECT_THROW(rt::File("relative/path"), rt::ArgumentError);
}

TEST_F(StorageTest, WriteAllIsAtomic) {
    std::string target = dir.file("sub/deeper/file.bin");
    // The length is passed because the bytes start with a zero, where a plain C string would end
    // at once. The folders "sub" and "deeper" do not exist yet: writeAll makes them.
    rt::writeAll(target, std::string("\0\1\2", 3));
    EXPECT_EQ(rt::readAll(target), std::string("\0\1\2", 3));
    EXPECT_EQ(listDir(dir.file("sub/deeper")), std::vector<std::string>{"file.bin"});
    // A rename that cannot happen (the target is a directory) leaves
    // everything as it was and no temporary file behind.
    fs::create_directory(dir.file("adir"));
    rt::writeAll(dir.file("adir/keep"), "kept");
    EXPECT_THROW(rt::writeAll(dir.file("adir"), "new"), rt::IOError);
    EXPECT_EQ(rt::readAll(dir.file("adir/keep")), "kept");
    for (const auto& name : listDir(dir.path())) EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
    EXPECT_THROW(rt::readAll(dir.file("missing")), rt::IOError);
}

// What a start removes of killed writes: only a store's temporary files, by
// their exact name, in the settings folder itself; never a link (nor what it
// points to), a folder, a pipe, a file of another name, or a temporary file
// that a running write holds locked.
TEST_F(StorageTest, OnlyTheTemporaryFilesOfKilledStoreWritesAreRemoved) {
    const std::string settings = dir.file("settings");
    fs::create_directories(settings);
    // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
    // before the next step looks at it.
    const auto put = [](const std::string& path, const std::string& bytes) { std::ofstream(path) << bytes; };
    put(settings + "/enavroM1.so", "the store");
    // The second belongs to a store that has no file here, so removal cannot depend on the store
    // itself being present.
    const std::vector<std::string> leftovers = {".enavroM1.so.tmp-Ab12Cd", ".enavroM.so.tmp-000000"};
    for (const auto& n : leftovers) put(settings + "/" + n, "half a write");
    const std::vector<std::string> others = {
        ".enavroM1.so.tmp-Ab12C",   // not six characters
        ".enavroM1.so.tmp-Ab12C!",  // not mkostemp's
        "enavroM1.so.tmp-Ab12Cd",   // no leading dot
        ".notes.txt.tmp-Ab12Cd",    // not a store's file
        "..so.tmp-Ab12Cd",          // no store name
        "zqvpass.cred.tmp",         // the credential's, left to its own writer
    };
    for (const auto& n : others) put(settings + "/" + n, "kept");
    // A link, a folder and a pipe under a temporary file's name.
    put(dir.file("outside"), "outside");
    fs::create_symlink(dir.file("outside"), settings + "/.enavroM1.so.tmp-Link01");
    fs::create_directory(settings + "/.enavroM1.so.tmp-Fold01");
    ASSERT_EQ(mkfifo((settings + "/.enavroM1.so.tmp-Pipe01").c_str(), 0600), 0);
    // One that a running write holds.
    const std::string held = settings + "/.enavroM1.so.tmp-Held01";
    put(held, "being written");
    // A flock belongs to the open file, not to the process, so this descriptor stands in for
    // another process: a second open of the same file finds it locked. Read access is enough for
    // an exclusive lock.
    const int fd = ::open(held.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);
    // A settings folder that is a link is not looked into.
    const std::string elsewhere = dir.file("elsewhere");
    fs::create_directories(elsewhere + "/settings");
    put(elsewhere + "/settings/.enavroM1.so.tmp-Ab12Cd", "not ours to remove");

    std::vector<std::string> notes;
    rt::setHandledErrorSink([&notes](const std::string& line) { notes.push_back(line); });
    std::vector<std::string> removed = rt::SharedObject::removeLeftovers();
    // The folder is walked in no fixed order, so both lists are sorted before they are compared.
    std::sort(removed.begin(), removed.end());
    // Each named in the crash log.
    ASSERT_EQ(notes.size(), 2u);
    for (const auto& n : leftovers)
        EXPECT_TRUE(notes[0].find(n) != std::string::npos || notes[1].find(n) != std::string::npos) << n;
    std::vector<std::string> expected = leftovers;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& n : leftovers) EXPECT_FALSE(fs::exists(settings + "/" + n)) << n;
    for (const auto& n : others) EXPECT_EQ(rt::readAll(settings + "/" + n), "kept") << n;
    EXPECT_EQ(rt::readAll(settings + "/enavroM1.so"), "the store");
    EXPECT_TRUE(fs::is_symlink(settings + "/.enavroM1.so.tmp-Link01"));
    EXPECT_EQ(rt::readAll(dir.file("outside")), "outside");
    EXPECT_TRUE(fs::is_directory(settings + "/.enavroM1.so.tmp-Fold01"));
    EXPECT_TRUE(fs::is_fifo(settings + "/.enavroM1.so.tmp-Pipe01"));
    EXPECT_TRUE(fs::exists(held)) << "a running write's file stays";
    // Once that write is gone (killed: its lock goes with it), the file goes.
    ::close(fd);
    // The exact list also shows that a second run still leaves the link, the folder, the pipe and
    // the other names alone.
    EXPECT_EQ(rt::SharedObject::removeLeftovers(), std::vector<std::string>{".enavroM1.so.tmp-Held01"});

    // The data folder itself is real here and its "settings" is the link; the file behind it has a
    // name that would be removed from a real settings folder.
    rt::setDataDirectory(dir.file("linked"));
    fs::create_directories(dir.file("linked"));
    fs::create_directory_symlink(elsewhere + "/settings", dir.file("linked/settings"));
    EXPECT_TRUE(rt::SharedObject::removeLeftovers().empty());
    EXPECT_EQ(rt::readAll(elsewhere + "/settings/.enavroM1.so.tmp-Ab12Cd"), "not ours to remove");
}

TEST_F(StorageTest, FileStreams) {
    rt::File f(dir.file("stream.bin"));
    {
        rt::FileStream s;
        s.open(f, rt::FileMode::Write);
        rt::ByteArray b;
        b.writeInt(0x01020304);
        b.writeUTFBytes("tail");
        s.writeBytes(b);
        // Nothing reaches the file before close.
        EXPECT_FALSE(f.exists());
        s.close();
    }
    // Four bytes of the int and four of "tail"; the append below makes it nine.
    EXPECT_EQ(f.size(), 8);
    {
        rt::FileStream s;
        s.open(f, rt::FileMode::Append);
        s.writeUTFBytes("+");
        s.close();
    }
    rt::FileStream r;
    r.open(f, rt::FileMode::Read);
    EXPECT_EQ(r.bytesAvailable(), 9u);
    rt::ByteArray all;
    r.readBytes(all);
    EXPECT_EQ(all.length(), 9u);
    // readBytes leaves the array's position at its start, so the int is read from the first byte,
    // in the order it was written.
    EXPECT_EQ(all.readInt(), 0x01020304);
    EXPECT_EQ(all.readUTFBytes(5), "tail+");
    // One byte is left at position 8, so asking for two throws rather than returning the one.
    r.setPosition(8);
    EXPECT_THROW(r.readUTFBytes(2), rt::EOFError);
    EXPECT_THROW(r.writeUTFBytes("x"), rt::IOError);
    r.close();
    EXPECT_THROW(r.readUTFBytes(1), rt::IOError);
    // Reading an empty file adds nothing.
    rt::writeAll(dir.file("empty"), "");
    r.open(rt::File(dir.file("empty")), rt::FileMode::Read);
    rt::ByteArray none;
    r.readBytes(none);
    EXPECT_EQ(none.length(), 0u);
    rt::FileStream missing;
    EXPECT_THROW(missing.open(rt::File(dir.file("nope")), rt::FileMode::Read), rt::IOError);
}

TEST_F(StorageTest, SettingsKeepTypedValues) {
    auto so = rt::SharedObject::getLocal("enavroM");
    EXPECT_EQ(so->size(), 0u);
    // While a store is open, its name gives the same object, so all holders share one set of data.
    EXPECT_EQ(rt::SharedObject::getLocal("enavroM"), so);
    auto bytes = rt::ByteArray::make();
    bytes->writeUTFBytes("cfg\x01");
    so->data.set("priDoc", true);
    so->data.set("serp", 36542);
    so->data.set("rate", 0.125);
    so->data.set("serIp", "127.0.0.1");
    so->data.set("1", "存档1");
    so->data.set("netbksave1", rt::Value(rt::Date::make(1767225600000.0)));
    so->data.set("gdt", rt::Value(bytes));
    so->data.set("nested", rt::Value::object({{"list", rt::Value::array({1, "two"})}}));
    so->data.set("gone", nullptr);
    EXPECT_GT(so->size(), 0u);
    so->flush();
    EXPECT_EQ(listDir(dir.file("settings")), std::vector<std::string>{"enavroM.so"});

    // Without this, getLocal would hand back the open object and the checks below would never
    // touch the file.
    rt::SharedObject::resetAll();
    auto back = rt::SharedObject::getLocal("enavroM");
    EXPECT_NE(back, so);
    const rt::Value& d = back->data;
    EXPECT_EQ(d.asObject()->keys(), so->data.asObject()->keys());
    // The type is checked as well as the value: a true that came back as the number 1 would still
    // read as true.
    EXPECT_TRUE(d["priDoc"].isBool());
    EXPECT_TRUE(d["priDoc"].asBool());
    EXPECT_EQ(d["serp"].toNumber(), 36542);
    EXPECT_EQ(d["rate"].toNumber(), 0.125);
    EXPECT_EQ(d["serIp"].toString(), "127.0.0.1");
    EXPECT_EQ(d["1"].toString(), "存档1");
    // Asserted, not expected, because the next line dereferences the result.
    ASSERT_TRUE(d["netbksave1"].native<rt::Date>());
    EXPECT_EQ(d["netbksave1"].native<rt::Date>()->time, 1767225600000.0);
    ASSERT_TRUE(d["gdt"].native<rt::ByteArray>());
    EXPECT_EQ(d["gdt"].native<rt::ByteArray>()->bytes(), bytes->bytes());
    EXPECT_EQ(d["nested"]["list"][1].toString(), "two");
    EXPECT_TRUE(d["gone"].isNull());
    EXPECT_TRUE(warnings.empty());

    // clear() takes the file away itself; no flush comes between it and the empty folder.
    back->clear();
    EXPECT_EQ(back->size(), 0u);
    EXPECT_TRUE(listDir(dir.file("settings")).empty());
}

TEST_F(StorageTest, DamagedSettingsFileIsSetAside) {
    auto so = rt::SharedObject::getLocal("enavroM1");
    for (int i = 0; i < 20; ++i) so->data.set("OPTION_" + std::to_string(i), i);
    so->flush();
    std::string path = so->filePath();
    std::string whole = rt::readAll(path);

    struct Case {
        const char* what;
        std::string bytes;
    };
    std::string flipped = whole;
    // Flips one bit near the end and leaves the length as it was, so a check of the size alone
    // would not notice.
    flipped[whole.size() - 3] ^= 0x20;
    const Case cases[] = {
        {"cut in half", whole.substr(0, whole.size() / 2)},
        {"one byte altered", flipped},
        {"empty", ""},
        {"not a store", "{\"POP_GOLD\": true}"},
        {"longer than it says", whole + "x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The case before left its set-aside file and a newly flushed store here, and the count of
        // one name below needs an empty folder.
        for (const auto& name : listDir(dir.file("settings"))) fs::remove(dir.file("settings/" + name));
        warnings.clear();
        {
            std::ofstream f(path, std::ios::binary);
            f << c.bytes;
        }
        // Drops the store that is still open with sound data, so that getLocal has to read the
        // damaged bytes just written.
        rt::SharedObject::resetAll();
        auto opened = rt::SharedObject::getLocal("enavroM1");
        EXPECT_EQ(opened->size(), 0u);
        EXPECT_TRUE(opened->data.isObject());
        ASSERT_EQ(warnings.size(), 1u);
        EXPECT_NE(warnings[0].find("enavroM1"), std::string::npos) << warnings[0];
        auto names = listDir(dir.file("settings"));
        ASSERT_EQ(names.size(), 1u);
        // rfind from position 0 is a test for the prefix; what follows "damaged-" is left open.
        // The contents are compared next, since setting a file aside must not change it.
        EXPECT_EQ(names[0].rfind("enavroM1.so.damaged-", 0), 0u) << names[0];
        EXPECT_EQ(rt::readAll(dir.file("settings/" + names[0])), c.bytes);
        // The empty store works and writes a sound file again.
        opened->data.set("POP_GOLD", false);
        opened->flush();
        rt::SharedObject::resetAll();
        // A missing key would convert to false as well, so the isBool check on the next line is
        // what proves the value was stored.
        EXPECT_FALSE(rt::SharedObject::getLocal("enavroM1")->data["POP_GOLD"].toBoolean());
        EXPECT_TRUE(rt::SharedObject::getLocal("enavroM1")->data["POP_GOLD"].isBool());
    }
}

TEST_F(StorageTest, StoreNamesAreChecked) {
    // The name becomes part of a file name, as in "enavroM.so", so separators, a leading dot,
    // spaces, letters outside ASCII and an empty name are refused before a store is opened.
    for (const char* bad : {"", "../x", "a/b", ".hidden", "a b", "名字"})
        EXPECT_THROW(rt::SharedObject::getLocal(bad), rt::ArgumentError) << bad;
    EXPECT_NO_THROW(rt::SharedObject::getLocal("enavroM3"));
}

}  // namespace
