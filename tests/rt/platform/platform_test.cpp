/*
 * Drives the runtime's platform layer: application focus, suspension and exit, the crash log,
 * locale and capability strings, and native extensions with their queued status events. Much of
 * the state is process-wide (the clock, the data directory, the crash log, the extension
 * registry), so fixtures and test bodies install what they need and take it down again. Listeners
 * and callbacks append to vectors, and comparing a whole vector checks both which calls came and
 * in what order. The signal tests fork a child per fault, and the parent reads the exit status and
 * the log the child leaves behind.
 */
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <regex>

#include "TempDir.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Uncaught.h"
#include "rt/io/File.h"
#include "rt/platform/Capabilities.h"
#include "rt/platform/Extension.h"
#include "rt/platform/NativeApplication.h"
#include "rt/platform/Services.h"

namespace {

using tw::peers::TempDir;

// Records the types of the events it receives.
class PlatformRecorder : public rt::EventDispatcher {
public:
    void on(rt::Event& e) { seen.push_back(e.type()); }
    std::vector<std::string> seen;
};

// Resets the application at both ends of a test, so listeners and exit requests do not carry over,
// and puts a manual clock in place of the process-wide one.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override {
        app = rt::NativeApplication::nativeApplication();
        app->reset();
        // Starting at 1000 makes timer readings known numbers: the suspend test expects 1000
        // before a 20000 ms suspension and 21000 after it.
        clock = std::make_shared<rt::ManualClock>(1000);
        rt::setClock(clock);
    }
    void TearDown() override {
        app->reset();
        // The clock is process-wide, so later suites would go on reading the manual one if a
        // system clock were not installed here.
        rt::setClock(std::make_shared<rt::SystemClock>());
    }
    std::shared_ptr<rt::NativeApplication> app;
    std::shared_ptr<rt::ManualClock> clock;
};

// Focus events are broadcasts: a dispatcher with no tie to the application hears them through its
// own addEventListener.
TEST_F(LifecycleTest, FocusChangesReachEveryListener) {
    auto onApp = std::make_shared<PlatformRecorder>();
    auto elsewhere = std::make_shared<PlatformRecorder>();
    std::vector<std::string> appSeen;
    app->addEventListener("activate", rt::Handler::fn([&](rt::Event& e) { appSeen.push_back(e.type()); }));
    app->addEventListener("deactivate", rt::Handler::fn([&](rt::Event& e) { appSeen.push_back(e.type()); }));
    elsewhere->addEventListener("deactivate", rt::Handler(elsewhere, &PlatformRecorder::on));
    elsewhere->addEventListener("activate", rt::Handler(elsewhere, &PlatformRecorder::on));

    app->activate();  // already active: nothing
    app->deactivate();
    app->deactivate();  // already inactive: nothing
    EXPECT_FALSE(app->active());
    app->activate();
    // Five calls, two events: only the first deactivate and the last activate change the state,
    // and a call that changes nothing must stay silent.
    EXPECT_EQ(appSeen, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_EQ(elsewhere->seen, (std::vector<std::string>{"deactivate", "activate"}));
}

// A handler made from a raw owner pointer neither keeps the owner alive nor outlasts it;
// destroying the owner takes its registrations away.
TEST_F(LifecycleTest, ListenersDieWithTheirOwner) {
    // Notes its calls outside itself, so a call after its death would show.
    struct Owner : rt::EventDispatcher {
        std::vector<std::string>* log;
        explicit Owner(std::vector<std::string>* l) : log(l) {}
        void on(rt::Event& e) { log->push_back(e.type()); }
    };
    std::vector<std::string> seen;
    // Taken as a baseline, since the broadcast list is shared by the process and the checks below
    // are about the difference this owner makes.
    const size_t before = rt::broadcastListenerCount("deactivate");
    auto owner = std::make_shared<Owner>(&seen);
    // Covers both places where a registration is looked up below: the broadcast list for
    // deactivate, and the application itself for exiting and keyDown.
    for (const char* type : {"activate", "deactivate", "exiting", "keyDown"})
        app->addEventListener(type, rt::Handler(owner.get(), &Owner::on));
    app->deactivate();
    app->activate();
    EXPECT_EQ(seen, (std::vector<std::string>{"deactivate", "activate"}));
    EXPECT_EQ(rt::broadcastListenerCount("deactivate"), before + 1);

    seen.clear();
    // Drops the sole shared reference, so the owner is destroyed here. The count must fall at
    // once, not at the next dispatch.
    owner.reset();
    EXPECT_EQ(rt::broadcastListenerCount("deactivate"), before);
    EXPECT_FALSE(app->hasEventListener("exiting"));
    EXPECT_FALSE(app->hasEventListener("keyDown"));
    app->setExitHandler([&](int) { seen.push_back("quit"); });
    // Suspending sends deactivate and activate, and exit sends exiting, so three of the four dead
    // registrations get their chance to fire; only the exit handler may write to the log.
    app->simulateSuspend(1000);
    app->exit(0);
    EXPECT_EQ(seen, (std::vector<std::string>{"quit"}));
}

TEST_F(LifecycleTest, SimulatedSuspendMovesTheClock) {
    std::vector<std::pair<std::string, int64_t>> seen;
    auto note = rt::Handler::fn([&](rt::Event& e) { seen.emplace_back(e.type(), rt::getTimer()); });
    app->addEventListener("activate", note);
    app->addEventListener("deactivate", note);
    double wallBefore = rt::dateNow();
    app->simulateSuspend(20000);
    ASSERT_EQ(seen.size(), 2u);
    // The step falls between the two events: deactivate still reads 1000, and activate reads 1000
    // + 20000 = 21000.
    EXPECT_EQ(seen[0], std::make_pair(std::string("deactivate"), int64_t{1000}));
    EXPECT_EQ(seen[1], std::make_pair(std::string("activate"), int64_t{21000}));
    // Exact equality works because the manual clock stands still between the readings; the date
    // and the timer must move by the same amount.
    EXPECT_EQ(rt::dateNow(), wallBefore + 20000);

    // A clock that cannot be stepped gets an offset instead; nothing sleeps.
    rt::setClock(std::make_shared<rt::SystemClock>());
    int64_t before = rt::getTimer();
    app->simulateSuspend(3600000);
    // Only a lower bound, because the system clock keeps running between the two readings.
    EXPECT_GE(rt::getTimer(), before + 3600000);
    app->simulateSuspend(1000);
    // Offsets add up: 3600000 + 1000 = 3601000. A second suspension that replaced the first offset
    // would fail here.
    EXPECT_GE(rt::getTimer(), before + 3601000);
}

TEST_F(LifecycleTest, ExitSendsExitingFirst) {
    std::vector<std::string> order;
    app->addEventListener("exiting", rt::Handler::fn([&](rt::Event&) { order.push_back("exiting"); }));
    app->setExitHandler([&](int code) { order.push_back("quit " + std::to_string(code)); });
    app->exit(3);
    app->exit(4);  // once only
    // The listener runs before the exit handler, and the second exit adds neither a second event
    // nor a second quit; the code stays 3.
    EXPECT_EQ(order, (std::vector<std::string>{"exiting", "quit 3"}));
    EXPECT_TRUE(app->exitRequested());
    EXPECT_EQ(app->exitCode(), 3);
}

// A request from the system can be turned down by preventDefault on the exiting event. A refusal
// leaves no trace, so the next request is asked afresh.
TEST_F(LifecycleTest, SystemExitCanBeRefused) {
    // Captured by reference, so clearing it later changes the answer of the listener already
    // registered.
    bool refuse = true;
    int quits = 0;
    app->addEventListener("exiting", rt::Handler::fn([&](rt::Event& e) {
                              if (refuse) e.preventDefault();
                          }));
    app->setExitHandler([&](int) { ++quits; });
    EXPECT_FALSE(app->requestExitFromSystem());
    // Were the refused request remembered, the once-only rule of exit would swallow the accepted
    // one below.
    EXPECT_FALSE(app->exitRequested());
    refuse = false;
    EXPECT_TRUE(app->requestExitFromSystem());
    EXPECT_EQ(quits, 1);
    // A listener that throws does not stop the exit.
    app->reset();
    app->addEventListener("exiting", rt::Handler::fn([&](rt::Event&) { throw rt::Error("listener broke"); }));
    // Swallows the report of the listener's exception while exit runs; the sink is emptied again
    // right after, so it does not stay set for later tests.
    rt::setUncaughtErrorSink([](std::exception_ptr) {});
    app->exit(0);
    rt::setUncaughtErrorSink({});
    EXPECT_TRUE(app->exitRequested());
}

// Throws and reports within one function whose name the test searches for in the stack trace. If
// it were inlined, it would have no frame of its own to be named.
[[gnu::noinline]] void failingFrameJob() {
    try {
        throw rt::TypeError("Error #1009: Cannot access a property or method of a null object reference.", 1009);
    } catch (...) {
        rt::reportUncaughtError(std::current_exception());
    }
}

// One report goes two ways: an entry in the crash log and an event to the listeners. Both must
// carry the type's name, the message and the stack.
TEST(UncaughtErrors, WrittenToTheCrashLogAndAnnounced) {
    TempDir dir;
    rt::setDataDirectory(dir.file("data"));
    rt::installCrashLog();
    std::vector<std::shared_ptr<rt::UncaughtErrorEvent>> events;
    // Takes the event as a shared pointer so that it can be kept and examined after the dispatch
    // has ended.
    auto listener =
        rt::Handler::fn([&](std::shared_ptr<rt::UncaughtErrorEvent> e) { events.push_back(std::move(e)); });
    rt::uncaughtErrorEvents().addEventListener("uncaughtError", listener);

    failingFrameJob();
    // An assertion that stops the test, because the lines below index the first event.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->errorName, "TypeError");
    EXPECT_NE(events[0]->message.find("#1009"), std::string::npos);
    EXPECT_EQ(events[0]->error.toString(), events[0]->message);
    EXPECT_NE(events[0]->stackTrace.find("failingFrameJob"), std::string::npos) << events[0]->stackTrace;

    std::string log = rt::readAll(rt::crashLogPath());
    EXPECT_NE(log.find("uncaught TypeError: Error #1009"), std::string::npos) << log;
    EXPECT_NE(log.find("failingFrameJob"), std::string::npos) << log;

    // A listener that fails is logged, not re-entered.
    auto broken = rt::Handler::fn([](rt::Event&) { throw std::runtime_error("listener failed too"); });
    rt::uncaughtErrorEvents().addEventListener("uncaughtError", broken);
    // An exception that is no runtime error type is named by its qualified C++ type, here
    // std::out_of_range.
    rt::reportUncaughtError(std::make_exception_ptr(std::out_of_range("index 7")));
    // Two, not three: the exception from the broken listener goes to the log and is not announced
    // as an error of its own, which would call the same listener again.
    EXPECT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1]->errorName, "std::out_of_range");
    log = rt::readAll(rt::crashLogPath());
    EXPECT_NE(log.find("uncaught std::out_of_range: index 7"), std::string::npos);
    EXPECT_NE(log.find("listener failed: std::runtime_error: listener failed too"), std::string::npos) << log;

    // The first listener captures this test's locals by reference, so it must be gone before they
    // are.
    rt::uncaughtErrorEvents().removeAllEventListeners();
    rt::uninstallCrashLog();
    rt::setDataDirectory("");
}

// An error the game caught and went on from is one line of the crash log,
// in its format, naming where it happened; it is announced to nobody.
TEST(HandledErrors, OneLineInTheCrashLog) {
    TempDir dir;
    rt::setDataDirectory(dir.file("data"));
    rt::installCrashLog();
    int announced = 0;
    auto listener = rt::Handler::fn([&](rt::Event&) { ++announced; });
    rt::uncaughtErrorEvents().addEventListener("uncaughtError", listener);
    // The line break in the message has to become a space, or the entry would spill over two
    // lines: the log reads "floor 0 is not a floor".
    rt::recordHandledError("mode tower", std::make_exception_ptr(rt::RangeError("floor 0\nis not a floor")));
    // A thrown int has neither a class name nor a message, so the entry falls back on fixed words
    // for both.
    rt::recordHandledError("closing a file stream", std::make_exception_ptr(42));
    const std::string log = rt::readAll(rt::crashLogPath());
    // regex_match must cover the whole log, so this also proves that there are just two entries
    // and no backtrace. The first line spells out the UTC time to the millisecond; the second
    // accepts any run without spaces in its place.
    const std::regex line(R"(=== \d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z mode tower RangeError: floor 0 is not a floor\n)"
                          R"(=== [^ ]+ closing a file stream unknown: an error of unknown type\n)");
    EXPECT_TRUE(std::regex_match(log, line)) << log;
    EXPECT_EQ(announced, 0);
    rt::uncaughtErrorEvents().removeAllEventListeners();
    rt::uninstallCrashLog();
    // Without the crash log: one line on stderr.
    ::testing::internal::CaptureStderr();
    // The same name, type and message as in the log, but without the leading marks and the time.
    rt::recordHandledError("mode pvp", std::make_exception_ptr(std::out_of_range("index 7")));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "mode pvp std::out_of_range: index 7\n");
    rt::setDataDirectory("");
}

// The stderr line names the crash log only when the entry reached it; the
// log is the player's alone.
TEST(UncaughtErrors, TheLogIsNamedOnlyWhenWritten) {
    TempDir dir;
    rt::installCrashLog();
    // A plain file where the data directory should be: nothing can be created beneath it, so
    // writing the entry fails. The temporary stream closes at the end of the statement, leaving
    // the file on disk.
    std::ofstream(dir.file("a-file")) << "x";
    struct Case {
        std::string dataDir;
        bool written;
    };
    for (const Case& c : {Case{dir.file("data"), true}, Case{dir.file("a-file"), false}}) {
        // The directory changes while the crash log is installed, so entries must follow the
        // current setting, not the one in force at installation.
        rt::setDataDirectory(c.dataDir);
        ::testing::internal::CaptureStderr();
        rt::reportUncaughtError(std::make_exception_ptr(std::out_of_range("index 7")));
        std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("written to") != std::string::npos, c.written) << err;
        // The error itself reaches stderr in both cases; a log that cannot be written must not
        // hide it.
        EXPECT_NE(err.find("uncaught std::out_of_range: index 7"), std::string::npos) << err;
        if (c.written) {
            // The mask keeps the permission bits, which must equal owner read and write exactly
            // (0600); a group or world bit fails the comparison.
            EXPECT_EQ(std::filesystem::status(rt::crashLogPath()).permissions() & std::filesystem::perms::all,
                      std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        }
    }
    rt::uninstallCrashLog();
    rt::setDataDirectory("");
}

// A stack that runs out (the handler runs on a stack of its own).
volatile int runawayLimit = 1 << 30;
// Uses up the stack with over 1 KiB per call; reaching the limit of 2^30 calls would take about 1
// TiB. The limit is volatile, so the compiler cannot work out the depth in advance.
[[gnu::noinline]] int runaway(int depth) {
    volatile char pad[1024];
    pad[0] = static_cast<char>(depth);
    if (depth >= runawayLimit) return pad[0];
    // Reading pad after the call keeps this from being a tail call, which could be turned into a
    // loop that uses no stack.
    return runaway(depth + 1) + pad[0];
}

// Real faults in a child that installed the crash log: each ends the child
// by its own signal (the default action runs after the entry), and the log
// holds the signal, where the fault was (the address the fault names) or
// that the game raised it, what the game said it was doing (on one line),
// and a backtrace.
TEST(CrashSignals, ARealFaultIsWrittenAndEndsTheProcessByItsSignal) {
    // One fault and the traces expected of it. The function gets the temporary directory's path,
    // which only the mapped-file row uses.
    struct Row {
        const char* what;
        int sig;
        const char* origin;  // the entry's words after the signal's number
        void (*fault)(const std::string& dir);
    };
    const Row rows[] = {
        {"a write through a bad pointer", SIGSEGV, ", at address 0x8",
         [](const std::string&) {
             // Read through a volatile, so the compiler cannot see a constant bad pointer and drop
             // the write. The value shows up in the entry as address 0x8.
             static volatile uintptr_t addr = 8;
             *reinterpret_cast<volatile int*>(addr) = 1;
         }},
        {"a runaway recursion", SIGSEGV, ", at address 0x", [](const std::string&) { runaway(0); }},
        {"a read past the end of a mapped file", SIGBUS, ", at address 0x",
         [](const std::string& dir) {
             // The new file is empty, yet mapping a page of it succeeds; touching a page wholly
             // past the file's end raises SIGBUS, not SIGSEGV.
             int fd = open((dir + "/empty").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
             auto* p = static_cast<volatile char*>(mmap(nullptr, 4096, PROT_READ, MAP_SHARED, fd, 0));
             (void)p[0];
         }},
        {"an integer division by zero", SIGFPE, ", at address 0x",
         [](const std::string&) {
             // Volatile operands keep the division for run time. The row relies on a processor
             // that traps on integer division by zero, as x86 does.
             static volatile int zero = 0;
             static volatile int x = 1;
             x = x / zero;
         }},
        {"a trap instruction", SIGILL, ", at address 0x", [](const std::string&) { __builtin_trap(); }},
        {"abort()", SIGABRT, ", raised by the game", [](const std::string&) { std::abort(); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        TempDir dir;
        const std::string data = dir.file("data");
        // The crash log and its context are installed in the child alone, so each row starts from
        // the parent's untouched state.
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            // These crashes are intended, so they should leave no core files.
            rlimit none{0, 0};
            setrlimit(RLIMIT_CORE, &none);
            int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
            dup2(null, STDERR_FILENO);
            rt::setDataDirectory(data);
            rt::installCrashLog();
            rt::setCrashContext("mode", "a test");
            // The line break must come out as a space; the parent looks for "screen the faults
            // (one line)".
            rt::setCrashContext("screen", "the faults\n(one line)");
            r.fault(dir.path());
            // Reached only when the fault did not strike. _exit skips the exit handlers and
            // buffers copied from the parent, which then reports a child that was not ended by a
            // signal.
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        // True only if a signal ended the child; a crash handler that finished by calling exit
        // would fail here.
        ASSERT_TRUE(WIFSIGNALED(status)) << "exit status " << status;
        EXPECT_EQ(WTERMSIG(status), r.sig);
        // Built by hand, because the data directory was set in the child and the parent's setting
        // is unchanged by it.
        const std::string path = data + "/crash.log";
        EXPECT_TRUE(std::filesystem::exists(path)) << "no entry";
        // Goes on to the next row, whereas a failed ASSERT above ends the whole test.
        if (!std::filesystem::exists(path)) continue;
        const std::string log = rt::readAll(path);
        // sigabbrev_np gives the name without its prefix: "SEGV" becomes "SIGSEGV", and the entry
        // is searched for " signal SIGSEGV (11, at address 0x8" in the first row.
        const std::string name = std::string("SIG") + sigabbrev_np(r.sig);
        EXPECT_EQ(log.rfind("=== ", 0), 0u) << log;
        EXPECT_NE(log.find(" signal " + name + " (" + std::to_string(r.sig) + r.origin), std::string::npos) << log;
        EXPECT_NE(log.find(" s of running; mode a test, screen the faults (one line)\n"), std::string::npos) << log;
        // Then the backtrace, a frame per line.
        EXPECT_GE(std::count(log.begin(), log.end(), '\n'), 4) << log;
    }
}

TEST(Capabilities, LanguageFromTheLocale) {
    struct Case {
        const char* locale;
        const char* language;
    };
    // Chinese is split by region: CN, SG and no region give zh-CN, TW and HK give zh-TW. Other
    // languages keep just the part before the underscore, and an encoding or modifier is dropped:
    // fr_FR@euro gives fr.
    const Case cases[] = {
        {"zh_CN.UTF-8", "zh-CN"}, {"zh_SG", "zh-CN"},     {"zh_TW.UTF-8", "zh-TW"}, {"zh_HK.Big5", "zh-TW"},
        {"zh", "zh-CN"},          {"en_US.UTF-8", "en"},   {"fr_FR@euro", "fr"},     {"pt_BR", "pt"},
        {"ast_ES", "ast"},
        // A locale that names no language (none set, the C locale of a
        // bare system): the language is unknown.
        {"C", ""},                {"POSIX", ""},           {"C.UTF-8", ""},          {"", ""},
        {"123", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(rt::languageFromLocale(c.locale), c.language) << c.locale;

    // Copied into a string before the variable changes, since the pointer from getenv may not
    // survive setenv.
    std::string old = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    setenv("LC_ALL", "zh_CN.UTF-8", 1);
    EXPECT_EQ(rt::Capabilities::language(), "zh-CN");
    // The answer must change with the variable, so the language cannot be cached from the first
    // call.
    setenv("LC_ALL", "C.UTF-8", 1);
    EXPECT_EQ(rt::Capabilities::language(), "");
    if (old.empty()) unsetenv("LC_ALL");
    else setenv("LC_ALL", old.c_str(), 1);

    EXPECT_EQ(rt::Capabilities::os().rfind("Linux", 0), 0u);
    rt::Capabilities::setScreenResolution(1170, 2532);
    EXPECT_EQ(rt::Capabilities::screenResolutionX(), 1170);
    EXPECT_EQ(rt::Capabilities::screenResolutionY(), 2532);
    rt::Capabilities::overrideOs("Linux 6.1");
    rt::Capabilities::overrideLanguage("zh-CN");
    // Values are percent-encoded (the space becomes %20) and the resolution is joined as width x
    // height. The overrides above make the string the same on every machine.
    EXPECT_EQ(rt::Capabilities::serverString(), "OS=Linux%206.1&L=zh-CN&R=1170x2532");
    rt::Capabilities::overrideOs("");
    rt::Capabilities::overrideLanguage("");
    rt::Capabilities::setScreenResolution(640, 960);
}

// Registers an extension whose callbacks log their calls: echo answers from its arguments, and
// load queues two status events. The callbacks capture the fixture, so TearDown unregisters the
// extension before the fixture is destroyed.
class ExtensionTest : public ::testing::Test {
protected:
    void SetUp() override {
        rt::NativeExtension ext;
        ext.initializer = [this] { log.push_back("init"); };
        ext.contextInitializer = [this](const std::string& type, rt::NativeExtensionContext&) {
            log.push_back("context " + type);
            rt::ExtensionFunctionTable t;
            t.emplace_back("echo", [](rt::NativeExtensionContext&, const rt::Args& a) {
                std::string s;
                uint32_t n = 0;
                // The readers return false for an absent or wrongly typed argument, and the
                // function turns that into a null result instead of throwing.
                if (!rt::readText(a, 0, s) || !rt::readUint(a, 1, n)) return rt::Value(nullptr);
                return rt::Value(s + ":" + std::to_string(n));
            });
            t.emplace_back("load", [](rt::NativeExtensionContext& c, const rt::Args& a) {
                std::string tag;
                rt::readText(a, 0, tag);
                // Both events are only queued here, in this order; the caller gets true before a
                // listener hears of either.
                c.dispatchStatusEventAsync("onLoaded", tag);
                c.dispatchStatusEventAsync("logmsg", "loading " + tag);
                return rt::Value(true);
            });
            return t;
        };
        ext.contextFinalizer = [this](rt::NativeExtensionContext&) { log.push_back("finalize"); };
        rt::registerExtension("com.test.ads", ext);
    }
    void TearDown() override {
        // Empties the queue while the extension is still registered, so no event is carried into
        // the next test.
        rt::deliverExtensionEvents();
        rt::unregisterExtension("com.test.ads");
    }
    // Belongs to the fixture, so it outlives the contexts held in a test body, whose finalizers
    // write here when they are destroyed.
    std::vector<std::string> log;
};

TEST_F(ExtensionTest, UnknownIdGivesNull) {
    EXPECT_EQ(rt::ExtensionContext::createExtensionContext("com.xads.none", ""), nullptr);
}

TEST_F(ExtensionTest, CallsAndArguments) {
    auto a = rt::ExtensionContext::createExtensionContext("com.test.ads", "");
    auto b = rt::ExtensionContext::createExtensionContext("com.test.ads", "second");
    ASSERT_TRUE(a && b);
    // The initializer runs once, ahead of the first context, and the context initializer once per
    // context. The entry ending in a space is the context of empty type.
    EXPECT_EQ(log, (std::vector<std::string>{"init", "context ", "context second"}));
    EXPECT_EQ(a->call("echo", {"gdt", 320}).toString(), "gdt:320");
    // Arguments of the wrong type fail the readers.
    EXPECT_TRUE(a->call("echo", {5, 320}).isNull());
    // Nothing is converted: the number 5 is not read as text, nor the text "320" as a number.
    EXPECT_TRUE(a->call("echo", {"gdt", "320"}).isNull());
    EXPECT_TRUE(a->call("echo", {"gdt"}).isNull());
    // An unknown function name is the caller's error and throws, unlike bad arguments, which the
    // function itself answers.
    EXPECT_THROW(a->call("nope"), rt::ArgumentError);
    a->dispose();
    EXPECT_EQ(log.back(), "finalize");
    EXPECT_THROW(a->call("echo", {"x", 1}), rt::IllegalOperationError);
    a->dispose();  // once only
    EXPECT_EQ(std::count(log.begin(), log.end(), "finalize"), 1);
}

TEST_F(ExtensionTest, StatusEventsArriveOnTheNextFrame) {
    auto ctx = rt::ExtensionContext::createExtensionContext("com.test.ads", "");
    std::vector<std::string> got;
    ctx->addEventListener("status", rt::Handler::fn([&](rt::StatusEvent& e) {
                              got.push_back(e.code + "|" + e.level);
                              // Events sent while delivering wait for the next frame.
                              if (e.code == "onLoaded") ctx->call("load", {"again"});
                          }));
    EXPECT_TRUE(ctx->call("load", {"x1"}).toBoolean());
    EXPECT_TRUE(got.empty()) << "delivered inside the call";
    EXPECT_EQ(rt::pendingExtensionEvents(), 2u);
    rt::pollServices();
    // Only the two events queued before the poll arrive, in the order they were sent.
    EXPECT_EQ(got, (std::vector<std::string>{"onLoaded|x1", "logmsg|loading x1"}));
    // These two come from the load call made inside the listener. Were they delivered in the same
    // poll, each onLoaded would queue another and the poll would not end.
    EXPECT_EQ(rt::pendingExtensionEvents(), 2u);
    got.clear();
    // Disposing drops what is still queued.
    ctx->dispose();
    EXPECT_EQ(rt::pendingExtensionEvents(), 0u);
    rt::pollServices();
    EXPECT_TRUE(got.empty());
}

TEST_F(ExtensionTest, DroppedContextIsFinalized) {
    {
        auto ctx = rt::ExtensionContext::createExtensionContext("com.test.ads", "");
        ctx->call("load", {"x"});
    }
    // No dispose was called: leaving the block drops the last reference. The two queued events
    // must therefore not keep the context alive, and they go with it.
    EXPECT_EQ(log.back(), "finalize");
    EXPECT_EQ(rt::pendingExtensionEvents(), 0u);
}

}  // namespace
