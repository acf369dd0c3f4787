// Misuse by the program itself (a null callable, a service used before it is
// made, a call in the wrong state) is checked with one macro:
//
//     if (!RT_CHECK(App::timer, "the UI services are made")) return;
//
// RT_CHECK(cond, what) is true when cond holds. When it does not, the policy
// in force decides: Abort (the default, so a test or tool that misuses the
// game fails loudly at the spot), Throw (an rt::MisuseError; tests of a check
// itself), or LogOnce (the shipped program: one line per call site on the
// log sink, stderr by default, and the caller goes on as the check's false
// tells it). Errors of the game or its data are rt::Error with named codes,
// never this macro; input from outside is refused with a message.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

#include "rt/core/Reset.h"

namespace rt {

class MisuseError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

enum class MisusePolicy { Abort, Throw, LogOnce };

class Misuse {
public:
    static void setPolicy(MisusePolicy p) { state().policy = p; }
    static MisusePolicy policy() { return state().policy; }
    // Where LogOnce writes (null: stderr).
    static void setSink(std::function<void(const std::string&)> sink) { state().sink = std::move(sink); }

    // A failed check: the policy's reaction; false for the caller.
    static bool report(const char* file, int line, const char* expr, const char* what) {
        std::string text = std::string(file) + ":" + std::to_string(line) + ": misuse: " + what + " (" + expr + ")";
        State& s = state();
        switch (s.policy) {
            case MisusePolicy::Throw:
                throw MisuseError(text);
            case MisusePolicy::LogOnce: {
                std::lock_guard<std::mutex> lock(s.mutex);
                if (!s.logged.insert(std::string(file) + ":" + std::to_string(line)).second) return false;
                if (s.sink)
                    s.sink(text);
                else
                    std::fprintf(stderr, "%s\n", text.c_str());
                return false;
            }
            case MisusePolicy::Abort:
                break;
        }
        std::fprintf(stderr, "%s\n", text.c_str());
        std::fflush(stderr);
        std::abort();
    }

private:
    struct State {
        MisusePolicy policy = MisusePolicy::Abort;
        std::function<void(const std::string&)> sink;
        std::set<std::string> logged;
        std::mutex mutex;
    };
    static State& state() {
        static State s;
        return s;
    }
    // The sites already logged are forgotten (the policy and sink are the
    // program's choice and stay).
    static void forgetLogged() {
        std::lock_guard<std::mutex> lock(state().mutex);
        state().logged.clear();
    }
    static inline ResetHook resetHook_{ResetPhase::Runtime, &forgetLogged};
};

}  // namespace rt

#define RT_CHECK(cond, what) (static_cast<bool>(cond) || ::rt::Misuse::report(__FILE__, __LINE__, #cond, what))
