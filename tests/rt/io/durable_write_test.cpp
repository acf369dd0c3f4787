// The durable write as the kernel sees it: the probe program
// (durable_write_probe.cpp) traced by strace, and the order of its calls
// checked on the files they name. A power cut keeps the old file or the new
// one only if the bytes are synced before the rename that shows them, and
// the rename lasts only once the folder is synced after it; an in-place
// write lasts once its file is synced after the last byte.
#include <gtest/gtest.h>

#include <fcntl.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "DurableWriteProbe.h"
#include "Syscalls.h"
#include "TempDir.h"

namespace fs = std::filesystem;

namespace {

using tw::peers::Syscall;

const char* const kCalls =
    "open,openat,creat,write,pwrite64,writev,pwritev,pwritev2,fsync,fdatasync,rename,renameat,renameat2,close";

bool among(const std::string& name, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (name == n) return true;
    return false;
}
bool isOpen(const Syscall& c) { return among(c.name, {"open", "openat", "creat"}); }
bool isWrite(const Syscall& c) { return among(c.name, {"write", "pwrite64", "writev", "pwritev", "pwritev2"}); }
bool isSync(const Syscall& c) { return among(c.name, {"fsync", "fdatasync"}); }
bool isRename(const Syscall& c) { return among(c.name, {"rename", "renameat", "renameat2"}); }
// The file an open names: its last quoted argument.
std::string opened(const Syscall& c) { return c.paths.empty() ? std::string() : c.paths.back(); }

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// What the probe did to the files in the folder, a call a line, for a
// failure's message.
std::string course(const std::vector<Syscall>& calls, const std::string& dir) {
    std::string out;
    for (const Syscall& c : calls) {
        const bool here = c.fdPath.rfind(dir, 0) == 0 || c.resultPath.rfind(dir, 0) == 0 ||
                          (!c.paths.empty() && c.paths.back().rfind(dir, 0) == 0);
        if (here) out += "\n  " + c.name + "(" + c.args + ") = " + std::to_string(c.result);
    }
    return out;
}

struct Case {
    const char* what;
    const char* mode;
    bool named;    // the temporary is named by the caller
    bool inPlace;  // no temporary, no rename
    bool given;    // the file put in place is given (renameDurably)
};

class DurableWriteTrace : public ::testing::TestWithParam<Case> {};

TEST_P(DurableWriteTrace, BytesAreSyncedBeforeTheyAreShownAndTheNameAfter) {
    const Case& c = GetParam();
    tw::peers::TempDir tmp;
    // The names the kernel gives the descriptors are the real ones.
    const std::string dir = fs::canonical(tmp.path()).string();
    const std::string target = dir + "/save.m";
    const std::string named = dir + "/save.m.part";
    std::ofstream(target, std::ios::binary) << "the old bytes";
    if (c.given) std::ofstream(named, std::ios::binary) << tw::test::probeBytes();
    std::vector<std::string> argv = {TW_DURABLE_WRITE_PROBE, c.mode, target};
    if (c.named || c.given) argv.push_back(named);
    const tw::peers::SyscallTrace t = tw::peers::traceSyscalls(argv, kCalls);
    ASSERT_TRUE(t.traced) << t.err;
    ASSERT_EQ(t.exitCode, 0) << t.err;
    EXPECT_EQ(slurp(target), tw::test::probeBytes());
    const std::vector<Syscall>& calls = t.calls;
    SCOPED_TRACE("the calls on the folder's files:" + course(calls, dir));

    // The file whose bytes go in place (the target itself, the given file,
    // or the temporary the write made) and its descriptor, followed by its
    // number: after the rename it names the target.
    const long none = -1;
    long made = none, renamed = none, lastWrite = none, synced = none, folderSynced = none;
    std::string source = c.inPlace ? target : c.given ? named : "";
    long fd = none;
    bool closed = false;  // the descriptor closed: its number names another file next
    long written = 0;
    int renames = 0;
    for (long i = 0; i < static_cast<long>(calls.size()); ++i) {
        const Syscall& k = calls[i];
        if (isOpen(k) && k.result >= 0 && fd == none) {
            const std::string f = opened(k);
            const bool creates = k.args.find("O_CREAT") != std::string::npos;
            if (source.empty() && creates && f != target && fs::path(f).parent_path() == dir) source = f;
            if (f == source && (creates || c.given)) {
                made = i;
                fd = k.result;
            }
        }
        if (isOpen(k) && !c.inPlace && opened(k) == target &&
            (k.args.find("O_WRONLY") != std::string::npos || k.args.find("O_RDWR") != std::string::npos))
            ADD_FAILURE() << "the target is opened for writing: " << k.args;
        const bool onIt = fd != none && !closed && k.fd == fd;
        if (onIt && k.name == "close") closed = true;
        if (isWrite(k) && onIt) {
            written += k.result;
            lastWrite = i;
        }
        if (isSync(k) && k.result == 0 && onIt && i > lastWrite && synced == none) synced = i;
        if (isRename(k) && k.result == 0) {
            ++renames;
            ASSERT_GE(k.paths.size(), 2u) << k.args;
            EXPECT_EQ(k.paths[0], source) << "what is renamed is the file written and synced";
            EXPECT_EQ(k.paths[1], target);
            renamed = i;
        }
        if (isSync(k) && k.result == 0 && k.fdPath == dir && renamed != none && i > renamed) folderSynced = i;
    }
    if (!c.given) {
        ASSERT_NE(made, none) << "the file written is made";
        EXPECT_EQ(written, static_cast<long>(tw::test::kProbeBytes)) << "every byte is written to it";
    }
    if (c.named) {
        EXPECT_EQ(source, named);
    }
    ASSERT_NE(synced, none) << "its bytes are synced after the last is written";
    if (c.inPlace) {
        EXPECT_EQ(renames, 0);
        return;
    }
    EXPECT_EQ(renames, 1);
    ASSERT_NE(renamed, none);
    EXPECT_LT(synced, renamed) << "the bytes are synced before the rename shows them";
    EXPECT_NE(folderSynced, none) << "the folder is synced after the rename";
    if (!c.given) {
        std::vector<std::string> left;
        for (const auto& e : fs::directory_iterator(dir)) left.push_back(e.path().filename().string());
        EXPECT_EQ(left, std::vector<std::string>{"save.m"}) << "no temporary is left";
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWay, DurableWriteTrace,
    ::testing::Values(Case{"by a fresh temporary", "replace", false, false, false},
                      Case{"by a named temporary", "named", true, false, false},
                      Case{"in place", "inplace", false, true, false},
                      Case{"a whole file put in place", "rename", false, false, true}),
    [](const ::testing::TestParamInfo<Case>& i) { return std::string(i.param.mode); });

}  // namespace
