// The manor table's task names and the manor's numeric rules: level bound,
// task experience and level thresholds, the automatic task, durations and
// the reputation cap. Pure functions of their arguments.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw {

class CTown {
public:
    CTown() = delete;

    // Position i holds the name of task i + 1.
    static constexpr const char* _town_task[] = {"1.收集食材", "2.虚张声势",   "3.巡逻警戒",   "4.护卫队操练", "5.镇守庄园",
                                                 "6.追捕灰虎", "7.偷飞龙蛋", "8.猎杀蓝暴龙", "9.猎杀水雷龙"};

    static constexpr int32_t max_town_lvl = 8;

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
};

}  // namespace tw
