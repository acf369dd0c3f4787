// Pet talents: the limits of a pet's talent, the talent level cap by the
// pet's rebirth count, and the pools from which talent effects are drawn.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "rt/core/Reset.h"

namespace tw {

class BaseUserRole;
class ItemObject;

class CPetTalent {
public:
    CPetTalent() = delete;
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    static constexpr int32_t MAX_LVL = 80;
    static constexpr int32_t TALENT1_LVL_MIN = 3;
    static constexpr int32_t TALENT2_LVL_MIN = 30;
    static constexpr int32_t TALENT3_LVL_MIN = 60;
    static constexpr int32_t STEP_POINT = 5;
    static constexpr int32_t DAILY_BOSS_COUNT_MAX = 10;

    // ITEM_TALENT1 .. ITEM_TALENT9.
    static const std::vector<const ItemObject*>& talent_material_lvl();

    // The talent NPC's boss refresh: (weight, id) pairs for the weighted draw.
    struct NpcConfig {
        int32_t lvl;
        std::array<int32_t, 10> rand;
    };
    static constexpr NpcConfig talent_up_npc_c{0, {350, 401, 450, 402, 650, 403, 760, 404, 880, 405}};

    // One talent pool.
    struct Pool {
        int32_t id;
        std::string n;
        // A pet may take the pool only with a talent level above this.
        int32_t tlv;
        // The price of switching a pet to the pool.
        const ItemObject* umatItem;
        int32_t umatCount;
        // Asked for when an effect is drawn from the pool.
        const ItemObject* emat;
        // Flat quadruples: from level, to level, effect type, parameter.
        std::vector<int32_t> eft;
    };
    // Pool by id; null for 0 and unknown ids.
    static const Pool* eft_pool_list(int32_t id);
    static const std::map<int32_t, Pool>& allPools();

    // The talent level cap of a pet by its rebirth count; 0 without a pet.
    static int32_t getMaxTalentLvl(const BaseUserRole* pet);
    static int32_t getHP_SCALE() { return 10; }
    // Talent points an effect takes; the first argument is ignored.
    static int32_t getTalentPoint(int32_t first, int32_t type, int32_t param, int32_t value);
    // The text of a pool for the talent screen (the pool must exist).
    static std::string flushEft(int32_t id);
};

}  // namespace tw
