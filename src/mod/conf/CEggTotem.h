// Stone totems: five totems, each fed by a few blueprint kinds, with three
// effects unlocked at levels 1 to 3, and the level curve of totem experience.
// Built once on first use.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "mod/conf/CProTalent.h"
#include "rt/core/Reset.h"

namespace tw {

class CEggTotem {
public:
    CEggTotem() = delete;
    // Back to unbuilt (the next use builds it again).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    struct Totem {
        std::string n;
        std::vector<int32_t> egg;   // blueprint ids that feed the totem
        std::vector<AttrEft> eft;   // element i unlocks at level i + 1
    };
    // The totems in table order (20001 to 20005).
    static const std::vector<std::pair<int32_t, Totem>>& egg_totem_data();
    // The totem of an id; null for an id not in the table.
    static const Totem* getTotem(int32_t id);

    static int32_t getLvlByExp(int32_t exp);
    static int32_t getLvlExpMax(int32_t lvl);
};

}  // namespace tw
