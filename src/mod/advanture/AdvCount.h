// Statistics of the running adventure mode: engine steps, fights, wins and
// experience, shown as win rate and experience per hour. Zeroed at every
// mode switch and whenever the current map changes.
#pragma once

#include <cstdint>

#include "rt/core/Value.h"

namespace tw {

class AdvCount {
public:
    AdvCount();
    ~AdvCount();
    AdvCount(const AdvCount&) = delete;
    AdvCount& operator=(const AdvCount&) = delete;

    int32_t round = 0;
    int32_t total_fight = 0;
    int32_t win_fight = 0;
    int32_t exp = 0;

    // One fight end: result 1 win, -1 loss, 2 no enemies (steps only).
    void append(int32_t result, int32_t rounds, int32_t pExp);
    // The argument is ignored (a change notice's value).
    void reset(const rt::Value& value = rt::Value());
    int32_t win_rate() const;
    int32_t exp_speed() const;

    // Frames between two adventure ticks, and their length in ms.
    static int32_t round_frame();
    static int32_t round_delay();
};

}  // namespace tw
