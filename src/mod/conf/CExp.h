// Experience formulas: what a monster is worth, what a level costs, the
// level-difference adjustment of a fight's experience and the newcomer factor
// of the player's level-up requirement. Pure functions, no data.
#pragma once

#include <cstdint>

namespace tw {

class CExp {
public:
    // Experience a character gets from a fight; `halve` takes the lower half.
    static int32_t getExpfinal(int32_t exp, int32_t ownLvl, int32_t enemyLvl, bool halve);
    // Experience needed from level `lvl` to the next (flat above 140).
    static int32_t getLevelExp(int32_t lvl);
    static int32_t getMstExp(int32_t lvl);
    // Monsters of maps above level 130.
    static int32_t getMstExp_130X(int32_t lvl);
    // Factor applied to the player's level-up requirement while a newcomer.
    static double _create_exp_200(int32_t value, int32_t floor, int32_t age);
};

}  // namespace tw
