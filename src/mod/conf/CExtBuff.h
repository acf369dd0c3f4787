// Types of the timed global bonuses.
#pragma once

#include <cstdint>

namespace tw {

// Collects the integer codes that tell one timed bonus from another; the class holds no state and
// cannot be instantiated. The values are distinct but neither sorted nor gapless, so a new code
// has to be checked against the whole list and not just against its neighbours.
class CExtBuff {
public:
    CExtBuff() = delete;

    static constexpr int32_t TYPE_PLAYER_ATTR = 10;
    static constexpr int32_t TYPE_MST_EXP = 21;
    static constexpr int32_t TYPE_MST_GOLD = 22;
    static constexpr int32_t TYPE_MST_WHITETIGER = 24;
    static constexpr int32_t TYPE_EXT_MAP_MID_HP = 25;
    static constexpr int32_t TYPE_MST_ATK_DOWN = 26;
    static constexpr int32_t TYPE_MST_1_RATE = 27;
    static constexpr int32_t TYPE_EXT_MAP_MID_MP = 28;
    static constexpr int32_t TYPE_SOUL_SCALE_UP = 31;
    static constexpr int32_t TYPE_SOUL_SCALE_DOWN = 32;
    static constexpr int32_t TYPE_ANNOY_PVP = 33;
    static constexpr int32_t TYPE_FRESHMAN_TASK_ADD = 34;
    static constexpr int32_t TYPE_NEWMAN_EXP3 = 35;
    static constexpr int32_t TYPE_AUTO_EGG = 36;
    static constexpr int32_t TYPE_EGG_MAP_WIN_DROP = 37;
    static constexpr int32_t TYPE_EQUIP_SAME_NAME = 38;
    // The codes from 1001 stand before the 101 and 201 groups, so the last line of a group does
    // not show the highest value in use.
    static constexpr int32_t TYPE_MST_ATK_UP = 1001;
    static constexpr int32_t TYPE_MST_HP_UP = 1004;
    static constexpr int32_t TYPE_MST_HP_DOWN = 1005;
    static constexpr int32_t TYPE_MAP_INCIDENT = 101;
    // The four seal skill codes are consecutive: skill n is 200 + n, so skill 3 is 203.
    static constexpr int32_t TYPE_SEAL_SKILL1 = 201;
    static constexpr int32_t TYPE_SEAL_SKILL2 = 202;
    static constexpr int32_t TYPE_SEAL_SKILL3 = 203;
    static constexpr int32_t TYPE_SEAL_SKILL4 = 204;
    static constexpr int32_t TYPE_TOWER_NECK_LVL = 501;
    static constexpr int32_t TYPE_EQP_SKILL_DOWN = 502;
    static constexpr int32_t TYPE_TOWER_LVL_ADD = 503;
    static constexpr int32_t TYPE_PETADV_WOOD_TICKETFREE = 504;
    static constexpr int32_t TYPE_TOWER_CD_SAVE = 505;
    static constexpr int32_t TYPE_ADD_MAT_RATE = 506;
    static constexpr int32_t TYPE_TOWER_AUTOLUCKY = 507;
    static constexpr int32_t TYPE_TOWER_DEF = 508;
    static constexpr int32_t TYPE_TOWER_HP = 509;
    // Starts at 511; 510 is not assigned, so the run from 501 is broken here.
    static constexpr int32_t TYPE_TOWER_EXBALL1 = 511;
    static constexpr int32_t TYPE_TOWER_EXBALL2 = 512;
    static constexpr int32_t TYPE_TOWER_EXBALL3 = 513;
    static constexpr int32_t TYPE_TOWER_EXBALL4 = 514;
    static constexpr int32_t TYPE_EQP_TOTEM_ADD = 515;
    static constexpr int32_t TYPE_EQP_TOTEM_MIN = 516;
    static constexpr int32_t TYPE_TOWER_ATTR_LUCKY = 517;
    static constexpr int32_t TYPE_TOWER_ATTR_MP = 518;
    static constexpr int32_t TYPE_TOWER_GOLD = 519;
    // Land n has code 520 + n for lands 0 to 5, ending at 525.
    static constexpr int32_t TYPE_LAND0_DROPADD = 520;
    static constexpr int32_t TYPE_LAND1_DROPADD = 521;
    static constexpr int32_t TYPE_LAND2_DROPADD = 522;
    static constexpr int32_t TYPE_LAND3_DROPADD = 523;
    static constexpr int32_t TYPE_LAND4_DROPADD = 524;
    static constexpr int32_t TYPE_LAND5_DROPADD = 525;
    static constexpr int32_t TYPE_ADD_MAT_RATE3 = 530;
    // The second land run is offset by one, 531 + n, and stops at land 4: land 2 is 533 here but
    // 522 in the first run.
    static constexpr int32_t TYPE_LAND0_DROPADD3 = 531;
    static constexpr int32_t TYPE_LAND1_DROPADD3 = 532;
    static constexpr int32_t TYPE_LAND2_DROPADD3 = 533;
    static constexpr int32_t TYPE_LAND3_DROPADD3 = 534;
    static constexpr int32_t TYPE_LAND4_DROPADD3 = 535;
};

}  // namespace tw
