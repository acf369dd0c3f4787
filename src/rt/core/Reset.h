// One reset for the whole program. Every static that outlives a save (a
// service, a table, a flag of the running program) is put back by one reset
// function that its own class registers next to the static, and
// rt::resetProgram() runs them all: tests and benchmarks start the game again
// in one process with it, so no list of resets is kept by hand anywhere.
//
// Registration happens during static initialisation (an inline static
// ResetHook member in the class's header), so every class that a program links
// is put back. Functions run by phase, first to last; within a phase the order
// is the registration order, which differs between programs, so the functions
// of one phase must not depend on each other.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace rt {

enum class ResetPhase {
    // The game's modules: listeners taken off, saves closed, flags cleared.
    Game = 0,
    // The open save's state object (rt::SaveState) is dropped.
    Save = 1,
    // Services the game's objects use until they are gone (save hooks,
    // caches, pools, settings).
    Services = 2,
    // The content tables back to unbuilt: after everything that may still
    // hold a row of them, before the layers below (which never read them).
    Tables = 3,
    // The toolkit: its services, the stage and the document class.
    Toolkit = 4,
    // The runtime's own statics (storage, the application object).
    Runtime = 5,
};

class Resets {
public:
    using Fn = void (*)();

    static void add(ResetPhase phase, Fn fn) { entries().push_back({phase, fn}); }

    // Runs every registered function, phase by phase.
    static void runAll() {
        std::vector<Entry> all = entries();
        std::stable_sort(all.begin(), all.end(),
                         [](const Entry& a, const Entry& b) { return a.phase < b.phase; });
        for (const Entry& e : all) e.fn();
    }

    static std::size_t count() { return entries().size(); }

private:
    struct Entry {
        ResetPhase phase;
        Fn fn;
    };
    // Never destroyed, like the hooks that fill it at start-up.
    static std::vector<Entry>& entries() {
        static auto* list = new std::vector<Entry>();
        return *list;
    }
};

// Registers fn at static initialisation: `static inline rt::ResetHook
// resetHook_{rt::ResetPhase::Game, &resetAll};` in the class.
struct ResetHook {
    ResetHook(ResetPhase phase, Resets::Fn fn) { Resets::add(phase, fn); }
};

// Back to the state of a fresh process: every registered reset.
inline void resetProgram() { Resets::runAll(); }

}  // namespace rt
