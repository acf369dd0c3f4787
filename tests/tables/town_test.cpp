// The manor's numeric rules: the figures the rules are known to give, their
// bounds and the task names.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "mod/conf/CTown.h"

using namespace tw;

namespace {

TEST(CTownFormulas, TaskExperience) {
    struct Case {
        int32_t level, exp, need;
    };
    // Experience doubles with each level, from 1 at level 1 to 128 at level 8. Levels outside 1 to
    // 8 give 0 for both figures.
    const Case cases[] = {{-1, 0, 0},   {0, 0, 0},     {1, 1, 14},     {2, 2, 144},     {3, 4, 792}, {4, 8, 3328},
                          {5, 16, 12000}, {6, 32, 39168}, {7, 64, 119168}, {8, 128, 344064}, {9, 0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(CTown::getTaskExp(c.level), c.exp) << c.level;
        EXPECT_EQ(CTown::getTownExpNeed(c.level), c.need) << c.level;
    }
    EXPECT_EQ(CTown::max_town_lvl, 8);
    struct Hours {
        int32_t task, n, exp;
    };
    // The experience is the task's figure times n: task 3 gives 4, so 2 yields 8. Below 2 nothing
    // is paid, and above 6 the result stays at 6 * 4 = 24. Task 9 has no experience to multiply.
    for (const Hours& h : {Hours{3, 1, 0}, Hours{3, 0, 0}, Hours{3, 2, 8}, Hours{3, 6, 24}, Hours{3, 10, 24},
                           Hours{9, 4, 0}, Hours{1, 3, 3}})
        EXPECT_EQ(CTown::getTaskExpX(h.task, h.n), h.exp) << h.task << "/" << h.n;
}

TEST(CTownFormulas, AutomaticTask) {
    EXPECT_EQ(CTown::getAutoTaskMaxLvl(), 5);
    struct Scale {
        int32_t a, b, pay;
    };
    // Pays a * b * 12 for b from 1 to 5, so 16 and 5 give 960; b outside that range pays 0.
    for (const Scale& s : {Scale{16, 0, 0}, Scale{16, 6, 0}, Scale{16, -1, 0}, Scale{16, 5, 960}, Scale{16, 1, 192}})
        EXPECT_EQ(CTown::getAutoTaskScale(s.a, s.b), s.pay) << s.b;
    const int32_t petLvl[] = {133, 137, 141, 145, 149, 153};
    for (int32_t l = 0; l <= 5; ++l) EXPECT_EQ(CTown::getAutoTaskCostPetLvl(l), petLvl[l]) << l;
    EXPECT_EQ(CTown::getUpgradeTaskPetCount(0), 1);
    EXPECT_EQ(CTown::getUpgradeTaskPetCount(4), 5);
}

TEST(CTownFormulas, FixedValuesAndNames) {
    // The argument has no influence, even when it is zero or negative.
    for (int32_t arg : {0, 5, -3}) {
        EXPECT_EQ(CTown::getTaskMinTime(arg), 7200);
        EXPECT_EQ(CTown::getTaskMaxTime(arg), 21600);
        EXPECT_EQ(CTown::getTrainTimeSec(arg), 1800);
    }
    EXPECT_EQ(CTown::getMaxExp(), 100000);
    const char* names[] = {"1.收集食材", "2.虚张声势", "3.巡逻警戒",   "4.护卫队操练", "5.镇守庄园",
                           "6.追捕灰虎", "7.偷飞龙蛋", "8.猎杀蓝暴龙", "9.猎杀水雷龙"};
    // Names reach to task 9, one past the last level with experience. Other numbers give no value
    // rather than an empty string.
    for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(CTown::getTaskName(i), std::optional<std::string>(names[i - 1])) << i;
    for (int32_t i : {0, 10, -1}) EXPECT_EQ(CTown::getTaskName(i), std::nullopt) << i;
}

}  // namespace
