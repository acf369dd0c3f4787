// The growth wash (洗点): the player's growth is a budget of points over
// stamina (5 hit points each), attack, defence and dexterity: 38 points, 3
// more for every 50 rebirths. For stone coins, points of one stat move at
// random to the other three. The growth screen works on a copy of the points
// and writes it back after each wash.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "rt/core/SaveState.h"

namespace tw {

class RoleWashPointPlug {
public:
    static constexpr const char* TEXT_NO_MORE = "不能再洗了";
    // Working copy keys.
    static constexpr int32_t KEY_HP = 1, KEY_ATK = 3, KEY_DEF = 4, KEY_DEX = 5;
    using Group = std::map<int32_t, int32_t>;

    // The open save's, made on first use.
    static RoleWashPointPlug& inst();

    int32_t get50AgeGrowthAdd() const { return 3; }
    int32_t atk() const { return point(KEY_ATK); }
    int32_t def() const { return point(KEY_DEF); }
    int32_t dex() const { return point(KEY_DEX); }
    // Stamina points (not hit points).
    int32_t hp() const { return point(KEY_HP); }
    // The growth budget of the player's rebirth count.
    int32_t budget() const;

    void init();
    void checkGrowthPointMax();
    void sureChange();
    void randGrwth(int32_t key);
    void randGroup(int32_t key, Group& group);
    void getRand(Group& group, int32_t to, int32_t from);

private:
    int32_t point(int32_t key) const;
    Group _growth;
};

}  // namespace tw
