// Effect types of the attribute effect centre and the common-skill keys.
#pragma once

#include <cstdint>

namespace tw {

// Names the integer codes that select an effect type or a common-skill key, so that callers need
// not write the bare numbers. It holds no state and cannot be instantiated. The TYPE_ codes lie
// between 1 and 101 and the CS_ codes between 602 and 764, so a number from one group cannot be
// mistaken for one from the other.
class CAttr {
public:
    CAttr() = delete;
    // Empty because the constants are fixed at compile time; calling it, or not, changes nothing.
    static void init() {}

    // The codes have gaps (2, 10, 16 and 20 to 30 have no name here), so do not loop over the
    // range or size an array by the count of names.
    static constexpr int32_t TYPE_ATTR_ADD = 1;
    static constexpr int32_t TYPE_SKILL_ADD = 3;
    static constexpr int32_t TYPE_SKILL_LVL_ADD = 4;
    // ExtBuffsLogic::addBuffBytype compares its type with a literal 5, so a new value here would
    // not reach that test.
    static constexpr int32_t TYPE_EXT_GLOBAL_LVL = 5;
    static constexpr int32_t TYPE_SKILL_COMMON_LVL = 6;
    static constexpr int32_t TYPE_ATTR_ADD_BOSS = 7;
    static constexpr int32_t TYPE_ATTR_ADD_ALL_PERCENT = 8;
    static constexpr int32_t TYPE_ATTR_ADD_PERCENT = 9;
    static constexpr int32_t TYPE_PET_TOTEM_GET = 11;
    static constexpr int32_t TYPE_PET_CHANGE_MID = 12;
    static constexpr int32_t TYPE_ATTR_ADD_4_PERCENT = 13;
    static constexpr int32_t TYPE_ATTR_ALL_ADD = 14;
    static constexpr int32_t TYPE_SPEC_ATTR_ADD = 15;
    static constexpr int32_t TYPE_MAP_INCIDENT = 17;
    static constexpr int32_t TYPE_ALL_SKILL_LVL_ADD = 18;
    static constexpr int32_t TYPE_SOLID_GLOBAL = 19;
    static constexpr int32_t TYPE_FIGHTPET_ALL_ATTR = 31;
    static constexpr int32_t TYPE_FIGHTPET_ALL_ATTR_FROM_EQUIP = 32;
    static constexpr int32_t TYPE_ATTR_LAND_05 = 33;
    static constexpr int32_t TYPE_ATTR_LAND_03x = 34;
    static constexpr int32_t TYPE_NOCHANGE_ONLY_DES = 101;

    // The keys run in blocks by prefix: 602 to 618, 701 to 705, 721 to 723, 741 to 744 and 761 to
    // 764.
    static constexpr int32_t CS_EQP_SKILL_HIT = 602;
    static constexpr int32_t CS_EQP_SKILL_MISS = 603;
    static constexpr int32_t CS_PET_EXP_ADD = 604;
    static constexpr int32_t CS_RATTR_ATK = 613;
    static constexpr int32_t CS_RATTR_DEF = 614;
    static constexpr int32_t CS_RATTR_DEX = 615;
    static constexpr int32_t CS_RATTR_CRIT = 618;
    static constexpr int32_t CS_PPET_SHIELD_EXT1 = 701;
    static constexpr int32_t CS_PPET_ATK_EXT1 = 702;
    static constexpr int32_t CS_PPET_ATK_EXT2 = 703;
    static constexpr int32_t CS_PPET_CURE_EXT1 = 704;
    static constexpr int32_t CS_PPET_CURE_EXT2 = 705;
    static constexpr int32_t CS_FIGHTER_HURT_EXT1 = 721;
    static constexpr int32_t CS_FIGHTER_HPATK_EXT1 = 722;
    static constexpr int32_t CS_FIGHTER_HURT_EXT2 = 723;
    static constexpr int32_t CS_MAGIC_JUMP_EXT1 = 741;
    static constexpr int32_t CS_MAGIC_JUMP_EXT2 = 742;
    static constexpr int32_t CS_MAGIC_LIGHT_EXT1 = 743;
    static constexpr int32_t CS_MAGIC_LIGHT_EXT2 = 744;
    static constexpr int32_t CS_PDEX_DEX_EXT1 = 761;
    static constexpr int32_t CS_PDEX_CRITSIZE_EXT = 762;
    static constexpr int32_t CS_PDEX_TRAP_EXT = 763;
    static constexpr int32_t CS_PDEX_2_ATK = 764;
    static constexpr int32_t XTYPE_PLAYER_LVL_MAX = 2001;
};

}  // namespace tw
