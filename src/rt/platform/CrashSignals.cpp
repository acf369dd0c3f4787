// The crash log's entry for a fault signal (SEGV, BUS, FPE, ILL, ABRT).
// The handler may only do what is safe inside one: everything it writes is
// formatted beforehand (the log's path, what the game was doing) or by hand
// on its own stack (the time, the numbers), it calls write(2) and the other
// async-signal-safe calls only, and the backtrace comes from glibc's
// backtrace()/backtrace_symbols_fd(), whose one unsafe step (loading the
// unwinder) is done at installation. Then the signal's default action runs,
// so the exit status (and a core dump) stays the signal's.
#include <execinfo.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <map>
#include <string>

#include "rt/io/File.h"
#include "rt/platform/NativeApplication.h"

namespace rt {

namespace {

constexpr int kFaultSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// A path or a context line, whole or cut at the end: the handler reads
// what it finds, never a half-written copy (two buffers, the one
// published by its index).
constexpr size_t kTextMax = 1024;
struct Published {
    char text[2][kTextMax] = {};
    std::atomic<int> current{0};
    void set(const std::string& s) {
        const int next = 1 - current.load(std::memory_order_relaxed);
        const size_t n = std::min(s.size(), kTextMax - 1);
        std::memcpy(text[next], s.data(), n);
        text[next][n] = '\0';
        current.store(next, std::memory_order_release);
    }
    const char* get() const { return text[current.load(std::memory_order_acquire)]; }
};

Published& logPath() {
    static Published p;
    return p;
}
Published& logDir() {
    static Published p;
    return p;
}
Published& context() {
    static Published p;
    return p;
}
// What the game said it was doing, by topic; formatted into context() on
// every change (on the main thread, never in the handler).
std::map<std::string, std::string>& contextParts() {
    static std::map<std::string, std::string> parts;
    return parts;
}

std::atomic<bool> installed{false};
std::atomic<bool> handling{false};
timespec started{};
struct sigaction previous[std::size(kFaultSignals)];
// The stack the handler runs on when the main thread's own ran out (a
// runaway recursion is a SEGV on the guard page).
alignas(16) char altStack[64 * 1024];

// ---- writing without the C library's formatting ----------------------------

struct Line {
    char buf[kTextMax * 2 + 256];
    size_t n = 0;
    void add(const char* s) {
        while (*s && n < sizeof buf - 1) buf[n++] = *s++;
    }
    void addChar(char c) {
        if (n < sizeof buf - 1) buf[n++] = c;
    }
    void addUnsigned(uint64_t v, int width = 0) {
        char d[24];
        int k = 0;
        do {
            d[k++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v);
        for (int i = k; i < width; ++i) addChar('0');
        while (k) addChar(d[--k]);
    }
    void addHex(uintptr_t v) {
        add("0x");
        char d[20];
        int k = 0;
        do {
            d[k++] = "0123456789abcdef"[v & 15];
            v >>= 4;
        } while (v);
        while (k) addChar(d[--k]);
    }
};

void writeAll(int fd, const char* p, size_t n) {
    while (n > 0) {
        ssize_t w = ::write(fd, p, n);
        if (w < 0 && errno == EINTR) continue;
        if (w <= 0) return;
        p += w;
        n -= static_cast<size_t>(w);
    }
}

// "2026-01-01T00:00:00.000Z" of the real time, by hand (gmtime_r may
// take a lock).
void addIsoTime(Line& l) {
    timespec ts{};
    ::clock_gettime(CLOCK_REALTIME, &ts);
    int64_t secs = ts.tv_sec;
    int64_t days = secs / 86400;
    int64_t rem = secs % 86400;
    if (rem < 0) {
        rem += 86400;
        --days;
    }
    // Days to a civil date (Howard Hinnant's algorithm).
    const int64_t z = days + 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    const int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const int64_t y = yoe + era * 400 + (m <= 2 ? 1 : 0);
    l.addUnsigned(static_cast<uint64_t>(y), 4);
    l.addChar('-');
    l.addUnsigned(static_cast<uint64_t>(m), 2);
    l.addChar('-');
    l.addUnsigned(static_cast<uint64_t>(d), 2);
    l.addChar('T');
    l.addUnsigned(static_cast<uint64_t>(rem / 3600), 2);
    l.addChar(':');
    l.addUnsigned(static_cast<uint64_t>(rem / 60 % 60), 2);
    l.addChar(':');
    l.addUnsigned(static_cast<uint64_t>(rem % 60), 2);
    l.addChar('.');
    l.addUnsigned(static_cast<uint64_t>(ts.tv_nsec / 1000000), 3);
    l.addChar('Z');
}

const char* signalName(int sig) {
    switch (sig) {
        case SIGSEGV: return "SIGSEGV";
        case SIGBUS: return "SIGBUS";
        case SIGFPE: return "SIGFPE";
        case SIGILL: return "SIGILL";
        case SIGABRT: return "SIGABRT";
        default: return "a fault signal";
    }
}

void onFaultSignal(int sig, siginfo_t* info, void*) {
    const int savedErrno = errno;
    // The default action from here: a fault in what follows, or the same
    // signal on another thread, ends the process as the signal would.
    struct sigaction dfl {};
    dfl.sa_handler = SIG_DFL;
    ::sigemptyset(&dfl.sa_mask);
    ::sigaction(sig, &dfl, nullptr);
    if (!handling.exchange(true)) {
        Line l;
        l.add("=== ");
        addIsoTime(l);
        l.add(" signal ");
        l.add(signalName(sig));
        l.add(" (");
        l.addUnsigned(static_cast<uint64_t>(sig));
        // Sent by another process (kill), raised by the game itself
        // (abort), or the fault's own.
        if (info && info->si_code <= 0 && info->si_pid == ::getpid()) {
            l.add(", raised by the game");
        } else if (info && info->si_code <= 0) {
            l.add(", sent by process ");
            l.addUnsigned(static_cast<uint64_t>(info->si_pid));
        } else if (info) {
            l.add(", at address ");
            l.addHex(reinterpret_cast<uintptr_t>(info->si_addr));
        }
        l.add(") after ");
        timespec now{};
        ::clock_gettime(CLOCK_MONOTONIC, &now);
        const int64_t ms = (now.tv_sec - started.tv_sec) * 1000 + (now.tv_nsec - started.tv_nsec) / 1000000;
        l.addUnsigned(static_cast<uint64_t>(ms < 0 ? 0 : ms / 1000));
        l.addChar('.');
        l.addUnsigned(static_cast<uint64_t>(ms < 0 ? 0 : ms % 1000), 3);
        l.add(" s of running");
        const char* what = context().get();
        if (*what) {
            l.add("; ");
            l.add(what);
        }
        l.addChar('\n');
        const char* path = logPath().get();
        int fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        if (fd < 0 && errno == ENOENT) {
            ::mkdir(logDir().get(), 0700);
            fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
        }
        Line say;
        say.add("ended by signal ");
        say.add(signalName(sig));
        if (fd >= 0) {
            writeAll(fd, l.buf, l.n);
            void* frames[64];
            const int n = ::backtrace(frames, 64);
            ::backtrace_symbols_fd(frames, n, fd);
            writeAll(fd, "\n", 1);
            ::close(fd);
            say.add(" (written to ");
            say.add(path);
            say.add(")");
        }
        say.addChar('\n');
        writeAll(STDERR_FILENO, say.buf, say.n);
    }
    errno = savedErrno;
    // Unblocked and raised again: the default action at once, with the
    // signal's own status, whether the signal came from a fault, abort()
    // or another process.
    sigset_t set;
    ::sigemptyset(&set);
    ::sigaddset(&set, sig);
    ::pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    ::raise(sig);
}

}  // namespace

void installCrashSignals() {
    logPath().set(crashLogPath());
    logDir().set(dataDirectory());
    if (installed.exchange(true)) return;
    ::clock_gettime(CLOCK_MONOTONIC, &started);
    // The unwinder is loaded by the first backtrace (it allocates): here,
    // never in the handler.
    void* warm[2];
    ::backtrace(warm, 2);
    stack_t ss{};
    ss.ss_sp = altStack;
    ss.ss_size = sizeof altStack;
    ::sigaltstack(&ss, nullptr);
    for (size_t i = 0; i < std::size(kFaultSignals); ++i) {
        struct sigaction sa {};
        sa.sa_sigaction = &onFaultSignal;
        ::sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_SIGINFO | SA_ONSTACK;
        ::sigaction(kFaultSignals[i], &sa, &previous[i]);
    }
}

void uninstallCrashSignals() {
    if (!installed.exchange(false)) return;
    for (size_t i = 0; i < std::size(kFaultSignals); ++i) ::sigaction(kFaultSignals[i], &previous[i], nullptr);
}

void setCrashContext(const std::string& topic, const std::string& text) {
    auto& parts = contextParts();
    if (text.empty())
        parts.erase(topic);
    else
        parts[topic] = text;
    std::string line;
    for (const auto& [k, v] : parts) {
        if (!line.empty()) line += ", ";
        line += k + " " + v;
    }
    // One line: a line break in a name would start a false entry.
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    context().set(line);
}

}  // namespace rt
