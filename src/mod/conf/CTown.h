// The manor table's task names and the manor's numeric rules: level bound,
// task experience and level thresholds, the automatic task, durations and
// the reputation cap. Pure functions of their arguments.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "rt/core/SaveState.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class ItemObject;
class VTown;

class CTown {
public:
    CTown() = delete;

    // Position i holds the name of task i + 1.
    static constexpr const char* _town_task[] = {"1.收集食材", "2.虚张声势",   "3.巡逻警戒",   "4.护卫队操练", "5.镇守庄园",
                                                 "6.追捕灰虎", "7.偷飞龙蛋", "8.猎杀蓝暴龙", "9.猎杀水雷龙"};

    static constexpr int32_t max_town_lvl = 8;

    // One level of a manor totem: the boss to beat, the bonus (an effect
    // triple of the attribute effect centre) and the item that fills it.
    struct TotemLevel {
        struct Boss {
            int32_t id;
            ValueHelpConst lvl;
            double str;
        } boss;
        struct Effect {
            int32_t kind;
            int32_t attr;
            ValueHelpConst value;
        } e;
        // A static of the item table, read when asked (the table is built at start-up).
        const ItemObject* const* upitem_ref;
        ValueHelpConst upitemcnt;
        const ItemObject* upitem() const { return *upitem_ref; }
    };
    using TotemLevels = std::array<TotemLevel, 3>;
    // The totem levels of a manor (position n - 1 for level n); null for a
    // manor without a totem (104) or an unknown id.
    static const TotemLevels* totem_fight(int32_t tid);
    // The manor NPC's name of a manor that has one ("附魔师" of 104).
    static std::optional<std::string> npc(int32_t tid);

    // The record of manor tid (101 to 104), built on the first request and
    // the same object afterwards; null for any other id.
    static std::shared_ptr<VTown> getTownData(int32_t tid);
    // Whether tid is one of the manors (101 to 104); builds nothing.
    static bool isTown(int32_t tid);
    // Forgets town's cached record (null: nothing).
    static void clearData(const std::shared_ptr<VTown>& town);
    // Whether a record of tid is cached.
    static bool cached(int32_t tid);

    // Experience base of task number level: 2^(level - 1) within 1..8.
    static int32_t getTaskExp(int32_t level);
    // Paid after n whole hours: nothing before 2, no more after 6.
    static int32_t getTaskExpX(int32_t task, int32_t n);
    static int32_t getTownExpNeed(int32_t level);
    static constexpr int32_t getMaxExp() { return 100000; }
    static constexpr int32_t getAutoTaskMaxLvl() { return 5; }
    static int32_t getAutoTaskScale(int32_t exp, int32_t lvl);
    static int32_t getAutoTaskCostPetLvl(int32_t level);
    static int32_t getUpgradeTaskPetCount(int32_t n);
    static int32_t getTaskMinTime(int32_t = 0);
    static int32_t getTaskMaxTime(int32_t = 0);
    static int32_t getTrainTimeSec(int32_t = 0);
    // The name of task i, or nullopt outside 1..9.
    static std::optional<std::string> getTaskName(int32_t i);

private:
    // The built records carry the live manor state: they belong to the open save.
    static inline rt::PerSave<std::map<int32_t, std::shared_ptr<VTown>>> _data;
};

}  // namespace tw
