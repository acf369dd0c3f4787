// The enemy teams of the special boss fights. A member is a species, a
// skill set (0 none, 1 a random entry of the boss skills, otherwise that
// common skill set) and, for some, a stats template the boss takes instead
// of its species' values. The bosses' level is the caller's.
#pragma once

#include <cstdint>
#include <span>

#include "rt/core/Reset.h"

namespace tw {

class CBoss {
public:
    CBoss() = delete;
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    struct Template {
        const char* nickname;
        int32_t atk, def, dex, hp, crit_rate, crit_size;
    };
    struct Member {
        int32_t mid;
        int32_t skill;
        const Template* tpl;  // null: the species' own values
    };
    using Team = std::span<const Member>;

    static constexpr Template LUCK{"运气型", 11000, 8000, 8500, 98000, 300, 300};
    static constexpr Template ATTACK{"攻击型", 10000, 8500, 10000, 88000, 300, 300};
    static constexpr Template ONE_HIT{"秒天秒地", 43000, 29000, 10000, 30000, 440, 350};
    static constexpr Template AGILE{"敏捷型", 10000, 2000, 15000, 28000, 300, 300};
    static constexpr Template GUARD{"防御型", 8000, 70000, 10000, 20000, 100, 300};

    // The team of that id; an id without one gives the empty team of id 0.
    static Team getBoss(int32_t id);
    // Whether the id has its own entry.
    static bool hasTeam(int32_t id);
};

}  // namespace tw
