// STAND-IN for the yes/no alert until the system screens land: alerts wait
// in a queue; answering the first runs its callback with the answer.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "rt/core/Reset.h"

namespace tw {

class AlertYesNoView {
public:
    AlertYesNoView() = delete;

    struct Pending {
        std::string text;
        std::function<void(bool)> cb;
    };
    static inline std::deque<Pending> queue;
    static void resetAll() { queue.clear(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

    static void show(const std::string& text, std::function<void(bool)> cb);
    // The player answers the open alert: it closes and its callback runs.
    static bool answer(bool yes);
};

}  // namespace tw
