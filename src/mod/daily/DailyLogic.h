// Counters per day: one count per key for the local day on which the save
// was opened, loaded from the save on first use and written back on every
// change. A count saved on an earlier day reads 0, which is how they reset.
#pragma once

#include <cstdint>
#include <limits>
#include <map>

#include "rt/core/SaveState.h"
#include "utl/ValueHelp.h"

namespace tw {

class DailyLogic {
public:
    DailyLogic() = delete;

    // A saved row counts when its day key is at least today's minus this
    // (20 hours).
    static constexpr double WINDOW_MS = 72000000;

    // Starts the counters of today (the load sequence, once per save).
    static void init();
    static int32_t checkTodayTimes(int32_t key);
    // Adds val to today's count (never below 0) and saves it at once.
    static void setTodayTimes(int32_t key, int32_t val);
    // Starts a new day when the day key has moved on (no caller in the game).
    static void refresh();
    static void _lazyInit(int32_t id);

    static double today() { return _today; }

private:
    // The open save's counters of today.
    static inline rt::PerSave<std::map<int32_t, ValueHelp>> _list;
    static inline rt::PerSave<double> _today{std::numeric_limits<double>::quiet_NaN()};
};

}  // namespace tw
