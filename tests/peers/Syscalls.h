// The system calls a program makes, as strace (an outside tracer) records
// them: for tests of what reaches the kernel and in which order (a sync
// before a rename, a folder synced after it), with nothing in the program
// that a test could swap.
#pragma once

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "Process.h"
#include "TempDir.h"

namespace tw::peers {

struct Syscall {
    std::string name;                // "openat", "fsync", "rename", ...
    std::string args;                // as strace printed them
    long result = -1;                // the value returned (a descriptor, a count, -1)
    long fd = -1;                    // a call on a descriptor: that descriptor
    std::string fdPath;              // and the file it names then
    std::string resultPath;          // a call that gives a descriptor: the file it names
    std::vector<std::string> paths;  // the quoted file names among the arguments
};

struct SyscallTrace {
    bool traced = false;  // strace ran the program
    int exitCode = -1;    // the program's
    std::string err;      // strace's and the program's error output
    std::vector<Syscall> calls;
};

namespace syscalls_detail {

// A quoted string of strace's (the file names here are plain text; its
// escapes are undone for \" and \\ only).
inline std::string unquote(const std::string& s, size_t& i) {
    std::string out;
    for (++i; i < s.size() && s[i] != '"'; ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) ++i;
        out += s[i];
    }
    ++i;
    return out;
}

// "3</some/path>" at `at`: the path; empty when none.
inline std::string annotatedPath(const std::string& s, size_t at) {
    size_t i = at;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i;
    if (i == at || i >= s.size() || s[i] != '<') return {};
    const size_t end = s.find('>', i);
    return end == std::string::npos ? std::string() : s.substr(i + 1, end - i - 1);
}

inline bool parseLine(const std::string& line, Syscall& call) {
    // name(args) = result, the result set apart by blanks that align it.
    const size_t open = line.find('(');
    const size_t eq = line.rfind(" = ");
    if (open == std::string::npos || eq == std::string::npos || eq < open) return false;
    size_t close = eq;
    while (close > open && line[close - 1] == ' ') --close;
    if (close == open || line[close - 1] != ')') return false;
    call.name = line.substr(0, open);
    if (call.name.empty() || call.name.find(' ') != std::string::npos) return false;
    call.args = line.substr(open + 1, close - 1 - open - 1);
    const std::string result = line.substr(eq + 3);
    call.result = std::strtol(result.c_str(), nullptr, 10);
    call.resultPath = annotatedPath(result, 0);
    call.fdPath = annotatedPath(call.args, 0);
    if (!call.fdPath.empty()) call.fd = std::strtol(call.args.c_str(), nullptr, 10);
    for (size_t i = 0; i < call.args.size();) {
        if (call.args[i] == '"')
            call.paths.push_back(unquote(call.args, i));
        else
            ++i;
    }
    return true;
}

}  // namespace syscalls_detail

// Runs argv under strace, recording the calls named in `calls` (strace's
// -e trace= list), each descriptor with the file it names (-y).
inline SyscallTrace traceSyscalls(const std::vector<std::string>& argv, const std::string& calls) {
    SyscallTrace t;
    if (!haveProgram("strace")) {
        t.err = "strace is missing (scripts/setup.sh installs it)";
        return t;
    }
    TempDir dir;
    const std::string log = dir.file("trace");
    std::vector<std::string> cmd = {"strace", "-qq", "-y", "-s", "0", "-e", "trace=" + calls, "-o", log, "--"};
    cmd.insert(cmd.end(), argv.begin(), argv.end());
    const ProcessResult r = runProcess(cmd);
    t.exitCode = r.exitCode;
    t.err = r.out + r.err;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        t.traced = true;
        Syscall c;
        if (syscalls_detail::parseLine(line, c)) t.calls.push_back(std::move(c));
    }
    return t;
}

}  // namespace tw::peers
