// STAND-IN for the modal alert until the system screens land: alerts wait in
// a queue; confirming the first runs its callback, cancelling drops it.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "rt/core/Reset.h"

namespace tw {

class AlertView {
public:
    AlertView() = delete;

    struct Pending {
        std::string text;
        std::function<void()> cb;
    };
    static inline std::deque<Pending> queue;
    static void resetAll() { queue.clear(); }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

    static void show(const std::string& text, std::function<void()> cb);
    // The player confirms the open alert: it closes and its callback runs.
    static bool confirm();
    // Closes the open alert without its callback.
    static bool cancel();
};

}  // namespace tw
