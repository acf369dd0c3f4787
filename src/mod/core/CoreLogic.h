// The per-frame update list: callbacks that run once per frame in a fixed
// order. Additions and removals made while the list is walked wait until the
// end of the tick, so a tick always walks an unchanging list.
#pragma once

#include <vector>

#include "rt/core/Handler.h"
#include "rt/core/Reset.h"

namespace tw {

class CoreLogic {
public:
    CoreLogic() = delete;

    // Queued unless f is active, waiting to be added or waiting to be removed.
    static void addUpdateCb(const rt::Handler& f);
    // Queued only when f is active and not already waiting to be removed.
    static void removeUpdateCb(const rt::Handler& f);
    // The tick.
    static void update();

    // Number of active callbacks; empties everything (a new start; tests).
    static size_t activeCount() { return _cb_list.size(); }
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static inline std::vector<rt::Handler> _cb_list;
    static inline std::vector<rt::Handler> _cb_add_list;
    static inline std::vector<rt::Handler> _cb_delete_list;
};

}  // namespace tw
