// The tarnwick executable: parses the command line, prepares the runtime
// (data directory, random seed, clock, crash log), builds the stage and runs
// it in a window or headless.
#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "Demo.h"
#include "App.h"
#include "MorvaneNet.h"
#include "GdtAne/GdtAne.h"
#include "TapSDK/TapSDK.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/utils/AssetSheet.h"
#include "rt/backend/Backend.h"
#include "rt/backend/StartCore.h"
#include "rt/backend/InputScript.h"
#include "rt/backend/WindowBackend.h"
#include "rt/core/Check.h"
#include "rt/core/Clock.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "rt/core/Str.h"
#include "rt/display/Stage.h"
#include "rt/display/StageInspect.h"
#include "rt/io/File.h"
#include "rt/net/URLLoader.h"
#include "rt/platform/NativeApplication.h"

namespace {

const char* kUsage =
    "Usage: tarnwick [options]\n"
    "\n"
    "Options:\n"
    "  --help                 show this help and exit\n"
    "  --headless             run without a window (no display needed)\n"
    "  --frames N             stop after N frames (headless default: 300)\n"
    "  --seed S               seed of the random source (default: from the clock)\n"
    "  --screenshot FILE      write the frame to FILE (PNG) after the last frame\n"
    "  --screenshot-every N   with --screenshot: write every N frames instead,\n"
    "                         numbering the files (FILE-000060.png, ...)\n"
    "  --data-dir DIR         keep saves and settings in DIR\n"
    "                         (default: $XDG_DATA_HOME/tarnwick or ~/.local/share/tarnwick)\n"
    "  --param NAME=VALUE     a launch parameter: replaces the display setting NAME\n"
    "                         (GAME_FPS, tipDelay, ...; repeatable)\n"
    "  --demo                 show the runtime's demo scene instead of the game\n"
    "  --suspend F:MS         with --headless: after frame F the device sleeps for MS ms\n"
    "                         (\"deactivate\", the clock moves on by MS, \"activate\")\n"
    "  --contact-sheet FILE   with --headless: write one PNG showing every picture of\n"
    "                         the asset files and every creature picture, then exit\n"
    "  --input FILE           with --headless: scripted input, one action a line\n"
    "                         (\"F tap X Y\", \"F tap-text TEXT\", \"F type TEXT\", ...; see README)\n"
    "  --dump-stage FILE      after the last frame, write the visible display list\n"
    "                         to FILE as JSON\n"
    "\n"
    "Exit status: 0 done (or the game's own exit code), 1 a failure while running\n"
    "(a scripted action included), 2 a bad option or input script line, 3 no window\n"
    "could be opened (no display, or it cannot be used), 4 the connection to the\n"
    "display was lost while the window was open (settings and the open save were\n"
    "written first).\n";

// Exit statuses of the program besides 0 and the game's own code (which is 0).
constexpr int kExitFailure = 1;
constexpr int kExitBadOption = 2;
// No window could be opened: `make run` falls back to a headless run on it.
constexpr int kExitNoWindow = 3;
// The display's connection was lost under the window (the X server ended,
// or closed the connection): the run did not end as the player chose, but
// the game exited as on a close first.
constexpr int kExitDisplayLost = rt::WindowBackend::kDisplayLostStatus;
static_assert(kExitDisplayLost != kExitFailure && kExitDisplayLost != kExitBadOption &&
              kExitDisplayLost != kExitNoWindow && kExitDisplayLost != 0);

// Longest simulated suspend: a hundred years (36525 days).
constexpr long long kMaxSuspendMs = 36525LL * 24 * 3600 * 1000;

struct Options {
    bool help = false;
    bool headless = false;
    long long frames = -1;
    bool haveSeed = false;
    unsigned long long seed = 0;
    std::string screenshot;
    int screenshotEvery = 0;
    std::string dataDir;
    bool demo = false;
    std::string contactSheet;
    long long suspendAfterFrame = -1;
    long long suspendMs = 0;
    rt::Value params = rt::Value::object();
    std::string input;
    std::string dumpStage;
};

// Most frames a run may ask for (about a thousand years at 30 frames a second).
constexpr unsigned long long kMaxFrames = 1000000000000ULL;

// The one reader of every numeric option: decimal digits only (no sign, no
// blanks, no base prefix) and at most `max`; anything else, a value past
// `max` included, is refused rather than clamped.
bool parseWholeNumber(const std::string& s, unsigned long long max, unsigned long long& out) {
    if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
    unsigned long long v = 0;
    for (char c : s) {
        unsigned d = static_cast<unsigned>(c - '0');
        if (v > (max - d) / 10) return false;
        v = v * 10 + d;
    }
    out = v;
    return true;
}

template <class T>
bool parseWholeNumber(const std::string& s, unsigned long long max, T& out) {
    unsigned long long v;
    if (!parseWholeNumber(s, max, v)) return false;
    out = static_cast<T>(v);
    return true;
}

// Returns an error message, or empty on success.
std::string parse(int argc, char** argv, Options& o) {
    // Each option at most once (only --param adds up, each name once): a
    // second value would otherwise silently win over the first.
    std::set<std::string> seen;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a != "--param" && !seen.insert(a == "-h" ? "--help" : a).second)
            return rt::clipForMessage(a) + " is given more than once (only --param can be repeated, each name once)";
        auto value = [&](std::string& out) -> bool {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.help = true;
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--frames") {
            if (!value(v) || !parseWholeNumber(v, kMaxFrames, o.frames))
                return "--frames needs a whole number of frames (at most " + std::to_string(kMaxFrames) + ")";
        } else if (a == "--seed") {
            if (!value(v) || !parseWholeNumber(v, UINT64_MAX, o.seed))
                return "--seed needs a whole number from 0 to " + std::to_string(UINT64_MAX);
            o.haveSeed = true;
        } else if (a == "--screenshot") {
            if (!value(v) || v.empty()) return "--screenshot needs a file name";
            o.screenshot = v;
        } else if (a == "--screenshot-every") {
            if (!value(v) || !parseWholeNumber(v, 1000000000, o.screenshotEvery) || o.screenshotEvery == 0)
                return "--screenshot-every needs a positive number of frames";
        } else if (a == "--contact-sheet") {
            if (!value(v) || v.empty()) return "--contact-sheet needs a file";
            o.contactSheet = v;
        } else if (a == "--demo") {
            o.demo = true;
        } else if (a == "--suspend") {
            const char* need = "--suspend needs F:MS (after frame F, suspend for MS ms; whole numbers, MS at most 100 years)";
            if (!value(v)) return need;
            size_t colon = v.find(':');
            if (colon == std::string::npos || !parseWholeNumber(v.substr(0, colon), kMaxFrames, o.suspendAfterFrame) ||
                !parseWholeNumber(v.substr(colon + 1), kMaxSuspendMs, o.suspendMs))
                return need;
        } else if (a == "--param") {
            if (!value(v) || v.find('=') == std::string::npos || v.front() == '=') return "--param needs NAME=VALUE";
            std::string name = v.substr(0, v.find('=')), text = v.substr(v.find('=') + 1);
            // A name given twice is refused like any option given twice.
            if (o.params.has(name))
                return "--param " + rt::clipForMessage(name) + " is given more than once (each name at most once)";
            std::string problem = tw::App::launchParamProblem(name, rt::Value(text));
            if (!problem.empty()) return "--param " + rt::clipForMessage(v) + ": " + problem;
            o.params.set(name, rt::Value(text));
        } else if (a == "--input") {
            if (!value(v) || v.empty()) return "--input needs a script file";
            o.input = v;
        } else if (a == "--dump-stage") {
            if (!value(v) || v.empty()) return "--dump-stage needs a file name";
            o.dumpStage = v;
        } else if (a == "--data-dir") {
            if (!value(v) || v.empty()) return "--data-dir needs a directory";
            std::error_code ec;
            if (std::filesystem::exists(v, ec) && !std::filesystem::is_directory(v, ec))
                return "--data-dir " + v + " is a file, not a folder: saves and settings cannot be written there";
            o.dataDir = v;
        } else {
            return "unknown option " + rt::clipForMessage(a) + " (see --help)";
        }
    }
    if (o.screenshotEvery > 0 && o.screenshot.empty()) return "--screenshot-every needs --screenshot FILE";
    if (!o.contactSheet.empty() && !o.headless) return "--contact-sheet needs --headless";
    if (o.suspendAfterFrame >= 0) {
        if (!o.headless) return "--suspend needs --headless";
        long long frames = o.frames >= 0 ? o.frames : 300;
        if (o.suspendAfterFrame > frames)
            return "--suspend: frame " + std::to_string(o.suspendAfterFrame) + " is after the last frame (" +
                   std::to_string(frames) + ")";
    }
    if (!o.input.empty() && !o.headless) return "--input needs --headless";
    return {};
}

// Reads and checks the input script; returns an error message, or empty.
std::string loadInput(const Options& o, rt::InputScript& script) {
    std::error_code ec;
    if (std::filesystem::is_directory(o.input, ec)) return "--input " + o.input + " is a folder, not a script file";
    std::ifstream f(o.input, std::ios::binary);
    if (!f) return "cannot read the input script " + o.input;
    std::ostringstream text;
    text << f.rdbuf();
    std::string err;
    if (!rt::InputScript::parse(text.str(), script, &err)) return o.input + " " + err;
    err = script.checkLastFrame(o.frames >= 0 ? o.frames : 300);
    return err.empty() ? err : o.input + " " + err;
}

}  // namespace

int main(int argc, char** argv) {
    // Until the first screen is up (see StartCore.h).
    rt::startcore::hold();
    // The shipped program logs a misuse of its own code once and goes on.
    rt::Misuse::setPolicy(rt::MisusePolicy::LogOnce);
    Options opts;
    std::string err = parse(argc, argv, opts);
    if (!err.empty()) {
        std::fprintf(stderr, "tarnwick: %s\n", err.c_str());
        return kExitBadOption;
    }
    if (opts.help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    rt::InputScript script;
    if (!opts.input.empty()) {
        err = loadInput(opts, script);
        if (!err.empty()) {
            std::fprintf(stderr, "tarnwick: %s\n", err.c_str());
            return kExitBadOption;
        }
    }
    std::string why;
    if (!opts.headless && !rt::WindowBackend::displayAvailable(&why)) {
        std::fprintf(stderr, "tarnwick: %s; run with --headless to play without a window\n", why.c_str());
        return kExitNoWindow;
    }

    if (!opts.dataDir.empty()) rt::setDataDirectory(opts.dataDir);
    // Never a folder of everyone's (/tmp) or below wherever the game was
    // started: without a home the player names the folder.
    if (std::string none = rt::dataDirectoryProblem(); !none.empty()) {
        std::fprintf(stderr, "tarnwick: %s\n", none.c_str());
        return kExitFailure;
    }
    // The game still runs (and says so again when a save is opened), but
    // the player learns at once that nothing will be kept.
    std::string unwritable = rt::writeProblem(rt::dataDirectory());
    if (!unwritable.empty())
        std::fprintf(stderr, "tarnwick: the data folder %s cannot be written (%s): saves and settings will not be kept\n",
                     rt::dataDirectory().c_str(), unwritable.c_str());
    std::shared_ptr<rt::ManualClock> manual;
    if (opts.headless) {
        // Headless runs step a hand-driven clock, so a seed and a frame count
        // give the same pictures every time.
        manual = std::make_shared<rt::ManualClock>();
        rt::setClock(manual);
        // Nor do they open pages in the desktop's browser (a scripted run on
        // a desktop would): the game says the page cannot be opened.
        rt::setNoBrowser("a run without a window opens no web page");
    }
    rt::seedRandom(opts.haveSeed ? opts.seed : static_cast<uint64_t>(rt::dateNow()));
    rt::installCrashLog();
    // The native extensions the runtime carries.
    tw::TapSDK::registerExtension();
    tw::gdt::GdtAne::registerExtension();

    // The game's services go before the runtime's own statics do.
    struct GameShutdown {
        ~GameShutdown() { tw::MorvaneNet::shutdown(); }
    } gameShutdown;
    if (!opts.contactSheet.empty()) {
        tw::App::initServices();
        if (!tw::AssetSheet::write(opts.contactSheet, &err)) {
            std::fprintf(stderr, "tarnwick: contact sheet: %s\n", err.c_str());
            return kExitFailure;
        }
        return 0;
    }
    auto stage = std::make_shared<rt::Stage>(640, 960);
    if (opts.demo) {
        demo::build(stage);
    } else {
        // The game: the document class starts up once it is on the stage.
        stage->addChild(std::make_shared<tw::MorvaneNet>(opts.params));
    }

    rt::RunOptions run;
    run.frames = opts.frames >= 0 ? opts.frames : (opts.headless ? 300 : -1);
    run.screenshot = opts.screenshot;
    run.screenshotEvery = opts.screenshotEvery;
    run.suspendAfterFrame = opts.suspendAfterFrame;
    run.suspendMs = opts.suspendMs;
    if (!opts.input.empty()) run.input = &script;

    auto app = rt::NativeApplication::nativeApplication();
    bool ok;
    if (opts.headless) {
        rt::HeadlessBackend backend(*stage, manual);
        ok = backend.run(run, &err);
    } else {
        rt::WindowBackend backend(*stage);
        backend.setDisplayLostHandler([](const std::string& display) {
            std::fprintf(stderr,
                         "tarnwick: the connection to the display %s was lost (the X server ended or closed it); "
                         "settings and the open save were written (exit status %d)\n",
                         rt::clipForMessage(display).c_str(), kExitDisplayLost);
        });
        rt::WindowBackend::Options window;
        window.appId = TW_APP_ID;
        window.iconPng = rt::applicationDirectory() + "/assets/icon.png";
        if (!backend.open(window, &err)) {
            std::fprintf(stderr, "tarnwick: %s; run with --headless to play without a window\n", err.c_str());
            return kExitNoWindow;
        }
        // The log console's "Copy" goes to the system clipboard while the
        // window is there (headless runs keep the copied text in the
        // program); the writer is removed before the window goes.
        tw::LogManager::setClipboardWriter([&backend](const std::string& text) { backend.setClipboardText(text); });
        struct ClipboardWriterReset {
            ~ClipboardWriterReset() { tw::LogManager::setClipboardWriter(nullptr); }
        } clipboardWriterReset;
        ok = backend.run(run, &err);
    }
    if (ok && !opts.dumpStage.empty()) {
        std::ofstream out(opts.dumpStage, std::ios::binary | std::ios::trunc);
        out << rt::dumpDisplayList(*stage);
        out.close();
        if (!out) {
            ok = false;
            err = "cannot write the stage dump " + opts.dumpStage;
        }
    }
    // A run cut short by --frames (or by a failure) still says goodbye to
    // the game, window or not: the open save is written and closed now,
    // not left to the program's static destructors.
    if (!app->exitRequested()) app->exit(0);
    if (!ok) {
        std::fprintf(stderr, "tarnwick: %s\n", err.c_str());
        return kExitFailure;
    }
    return app->exitRequested() ? app->exitCode() : 0;
}
