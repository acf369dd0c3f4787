// The skill vocabulary: skill ids with their constants, display names,
// short coloured labels, buff names, trigger and group codes and a few
// lists. Skill behaviour lives in the skill classes; this table only names.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "rt/core/Reset.h"

namespace tw {

// A forward declaration is enough because the class only stores and hashes an item's address; code
// that reads an item needs its full header.
class ItemObject;

// The ids share one number space whatever prefix their names carry, so a bare int32_t identifies
// one of them without a separate kind. The runtime tables have two entry points, classInit() for
// the names and init() for skill2Item, and being static they exist once per process. A new id must
// differ from all the ids below: the compiler reports a clash only where both names are case
// labels of the same switch.
class CSkill {
public:
    static constexpr int32_t NULL_SKILL_RATE = 100;
    static constexpr int32_t MAX_SKILL_LVL = 30;
    static constexpr int32_t MAX_SKILL_LVL_2 = 15;
    static constexpr int32_t TRIGER2_LV_LIMIT = 254;
    // Added to an id to mark the player's age effects.
    static constexpr int32_t XSKILL_TAG = 268435456;
    // Each trigger code is a separate bit, from 1 up to 256, so several fit in one int32_t and can
    // be tested with &: 2 | 16 is 18, and 18 & 16 is non-zero. A further code has to be an unused
    // power of two, such as 512, to keep that property.
    static constexpr int32_t TRIGER_TYPE_NOR = 1;
    static constexpr int32_t TRIGER_TYPE_MAIN = 2;
    static constexpr int32_t TRIGER_TYPE_MAIN_CURE = 4;
    static constexpr int32_t TRIGER_TYPE_LAZY_FROM = 8;
    static constexpr int32_t TRIGER_TYPE_STEADY = 16;
    static constexpr int32_t TRIGER_TYPE_LAZY_TO = 32;
    static constexpr int32_t TRIGER_TYPE_LAZY_RIDER = 64;
    static constexpr int32_t TRIGER_TYPE_LAZY_FIGHT = 128;
    static constexpr int32_t TRIGER_TYPE_NO = 256;
    // These codes are consecutive numbers, not bits: 1 | 2 gives 3, which is BUFF_TRIGER_TO, so
    // compare them with ==. They also overlap the TRIGER_TYPE_ values: 2 is BUFF_TRIGER_FROM here
    // and TRIGER_TYPE_MAIN there, so the two sets cannot stand in for each other.
    static constexpr int32_t BUFF_TRIGER_NONE = 0;
    static constexpr int32_t BUFF_TRIGER_NOR = 1;
    static constexpr int32_t BUFF_TRIGER_FROM = 2;
    static constexpr int32_t BUFF_TRIGER_TO = 3;
    // Group codes need an equality test too: GROUP_PET_POS_C (3) has the bit of GROUP_PET_EQP (1)
    // set, so a mask test would confuse them.
    static constexpr int32_t GROUP_NONE = 0;
    static constexpr int32_t GROUP_PET_EQP = 1;
    static constexpr int32_t GROUP_PET_POS_C = 3;
    static constexpr int32_t GROUP_EGG_EFT = 8;

    // Skill ids (a few are buff types and map tags).
    static constexpr int32_t TYPE_POISON = 1;
    // The ids 1 to 6 are repeated as bare numbers in hand_skills and eqp_skill_up; renumbering one
    // means changing those lists as well.
    static constexpr int32_t TYPE_CHAOS = 2;
    static constexpr int32_t TYPE_SLEEP = 3;
    static constexpr int32_t TYPE_CURE = 4;
    static constexpr int32_t TYPE_STONE = 5;
    static constexpr int32_t TYPE_BLACK_CURE = 6;
    static constexpr int32_t BTYPE_ATTR = 10;
    // 21 to 25 are also entries of SKILL_PET, while 26 and 27 continue the run here but are absent
    // from that list.
    static constexpr int32_t ATTR_TYPE_ATK_DEX = 21;
    static constexpr int32_t ATTR_TYPE_ATK_DEF = 22;
    static constexpr int32_t ATTR_TYPE_ATK = 23;
    static constexpr int32_t ATTR_TYPE_DEF = 24;
    static constexpr int32_t ATTR_TYPE_DEX = 25;
    static constexpr int32_t ATTR_TYPE_CRIT_SIZE = 26;
    static constexpr int32_t ATTR_TYPE_CRIT = 27;
    static constexpr int32_t BTYPE_FIGHT_BACK = 34;
    static constexpr int32_t BTYPE_STUN = 36;
    static constexpr int32_t BTYPE_SILENCE = 40;
    // Not the same id as TYPE_ATTR2_DEF (10505), despite the similar name. This one and the next
    // close the SKILL_PET list.
    static constexpr int32_t ATTR_TYPE2_DEF = 41;
    static constexpr int32_t ATTR_TYPE2_CRIT_DEF = 42;
    static constexpr int32_t ATTR_TYPE3_ATK = 51;
    static constexpr int32_t ATTR_TYPE3_MP = 52;
    static constexpr int32_t ATTR_TYPE3_FROG_HIT = 53;
    static constexpr int32_t ATTR_TYPE3_CRIT = 54;
    static constexpr int32_t TYPE_MULT_ATTACK_2 = 61;
    static constexpr int32_t TYPE_QUIT_ATTACK_4_CRIT = 62;
    static constexpr int32_t TYPE_ATTACK_WITH_BUFF_DEDEX = 63;
    static constexpr int32_t TYPE_ATTACK_AFT_DAMAGE = 64;
    static constexpr int32_t TYPE_ATTACK_MP_DAMAGE = 65;
    static constexpr int32_t TYPE_ATTACK_CURE = 66;
    static constexpr int32_t TYPE_ATTACK_5 = 67;
    static constexpr int32_t TYPE_ATTACK_STUN = 68;
    static constexpr int32_t TYPE_ATTACK_CURE_2 = 69;
    static constexpr int32_t TYPE_ATTACK_JB = 71;
    // The four soul ids follow the order of CSoul's type codes, each 80 higher: TYPE_FIRE is 3
    // there and TYPE_SOUL_FIRE is 83 here.
    static constexpr int32_t TYPE_SOUL_GROUND = 81;
    static constexpr int32_t TYPE_SOUL_WATER = 82;
    static constexpr int32_t TYPE_SOUL_FIRE = 83;
    static constexpr int32_t TYPE_SOUL_WIND = 84;
    static constexpr int32_t TYPE_PLAYER_ATTR = 91;
    static constexpr int32_t TYPE_ATTACK_STUN2 = 92;
    static constexpr int32_t TYPE_POISON_N1 = 93;
    static constexpr int32_t TYPE_POISON_N2 = 94;
    // TYPE_B_ and BTYPE_ names are different ids: TYPE_B_HP_BACK is 101, BTYPE_HP_BACK is 502.
    static constexpr int32_t TYPE_B_HP_BACK = 101;
    static constexpr int32_t TYPE_B_TEAM_HP = 102;
    static constexpr int32_t TYPE_B_DOG = 103;
    static constexpr int32_t TYPE_B_GROUND_DEF = 104;
    static constexpr int32_t TYPE_B_LAZY_ATK = 105;
    static constexpr int32_t TYPE_B_LAZY_HP2_ATK = 106;
    static constexpr int32_t TYPE_B_FIRE_ATK = 131;
    static constexpr int32_t TYPE_B_FIRE_DAMAGE = 132;
    static constexpr int32_t TYPE_B_FIRE_SRROUND = 133;
    // 201 to 204 run ATK, DEF, DEX, HP, the same order as the talent ids 301 to 304, so TYPE_R_DEX
    // (203) and TYPE_TALENT_DEX (303) differ by 100. The parallel ends there: 205 is TYPE_R_GOLD,
    // and 305 has no constant.
    static constexpr int32_t TYPE_R_ATK = 201;
    static constexpr int32_t TYPE_R_DEF = 202;
    static constexpr int32_t TYPE_R_DEX = 203;
    static constexpr int32_t TYPE_R_HP = 204;
    static constexpr int32_t TYPE_R_GOLD = 205;
    static constexpr int32_t TYPE_R_MST_1 = 206;
    static constexpr int32_t TYPE_MST_JIN = 207;
    static constexpr int32_t TYPE_R_PDEF = 209;
    static constexpr int32_t TYPE_R_PATK = 210;
    static constexpr int32_t TYPE_TALENT_ATK = 301;
    static constexpr int32_t TYPE_TALENT_DEF = 302;
    static constexpr int32_t TYPE_TALENT_DEX = 303;
    static constexpr int32_t TYPE_TALENT_HP = 304;
    static constexpr int32_t TYPE_DEX_DAMAGE = 308;
    static constexpr int32_t TYPE_POISON_HPMAX = 311;
    static constexpr int32_t TYPE_POISON_DEX = 312;
    static constexpr int32_t ATTR_R_TYPE_ATK = 313;
    static constexpr int32_t ATTR_R_TYPE_MP = 314;
    static constexpr int32_t TYPE_JUMP_ROUND = 315;
    static constexpr int32_t TYPE_B_ATKED_ATK = 316;
    static constexpr int32_t TYPE_SKILL_HIT = 317;
    static constexpr int32_t TYPE_SKILL_MISS = 318;
    static constexpr int32_t TYPE_ROLE_HIT = 319;
    static constexpr int32_t TYPE_TALENT_EXP = 320;
    static constexpr int32_t TYPE_BAN_CURE_HP = 401;
    static constexpr int32_t TYPE_BAN_CURE_MP = 402;
    static constexpr int32_t TYPE_BAN_FIGHT = 403;
    // This block mixes BTYPE_, TYPE_, BRTYPE_ and RTYPE_ names between 501 and 514, so a range
    // test cannot pick out one prefix; name the ids wanted.
    static constexpr int32_t BTYPE_HP_SHIELD = 501;
    static constexpr int32_t BTYPE_HP_BACK = 502;
    static constexpr int32_t BTYPE_HP_REDUCE = 503;
    static constexpr int32_t BTYPE_AFT_DAMAGE_FROM = 504;
    static constexpr int32_t TYPE_MAGIC_D = 505;
    static constexpr int32_t TYPE_FIGHT_D = 506;
    static constexpr int32_t BTYPE_DEXFIGHT_TRAP = 507;
    static constexpr int32_t BTYPE_CURE_FROM_ATTACKED = 508;
    static constexpr int32_t TYPE_CURE2 = 509;
    static constexpr int32_t BTYPE_FIGHT_3R = 510;
    static constexpr int32_t BRTYPE_SLEEP = 511;
    static constexpr int32_t RTYPE_ANTISLEEP = 512;
    static constexpr int32_t BTYPE_ENABL_EFIGHT = 513;
    static constexpr int32_t BTYPE_FIGHT_6R = 514;
    static constexpr int32_t TYPE_RING_DEF = 601;
    static constexpr int32_t TYPE_RING_DEF2 = 602;
    static constexpr int32_t TYPE_RING_LUCKY = 603;
    // The run goes from 621 to 623, so a loop over 621 to 624 would also visit a number that has
    // no constant.
    static constexpr int32_t TYPE_EQP05_ATK = 621;
    static constexpr int32_t TYPE_EQP05_ATKX = 623;
    static constexpr int32_t TYPE_EQP05_ATKX2 = 624;
    static constexpr int32_t TYPE_PVP_HIT = 711;
    static constexpr int32_t TYPE_PVP_HP = 712;
    static constexpr int32_t TYPE_LAND5_ATTR1 = 1011;
    static constexpr int32_t TYPE_LAND5_ATTR2 = 1012;
    static constexpr int32_t TYPE_LAND5_ATTR3 = 1013;
    static constexpr int32_t TYPE_LAND5_ATTR4 = 1014;
    static constexpr int32_t TYPE_LAND5_HP = 1015;
    static constexpr int32_t TYPE_EGG_S0 = 2001;
    static constexpr int32_t MAP_BTAG_LANG05 = 3001;
    static constexpr int32_t MAP_BTAG_LANG03X1 = 3002;
    static constexpr int32_t MAP_BTAG_POISONLAND_1 = 3003;
    static constexpr int32_t MAP_BTAG_PVP = 3004;
    // The two PET_ADV_ ids are ten apart, so the second cannot be reached by adding one to the
    // first.
    static constexpr int32_t PET_ADV_1 = 4001;
    static constexpr int32_t PET_ADV_2 = 4011;
    static constexpr int32_t NECK_EQUIP = 5001;
    static constexpr int32_t NEW_MAN_EXP = 5002;
    static constexpr int32_t NEW_MAN_EXP2 = 5003;
    static constexpr int32_t PET_EXP = 5004;
    static constexpr int32_t PLAYER_DROPITEM = 5005;
    static constexpr int32_t NECK_EQUIP2 = 5006;
    static constexpr int32_t PLAYER_DROPITEMB = 5007;
    static constexpr int32_t RING_FIGHT1 = 5011;
    static constexpr int32_t WBALL__1 = 6101;
    static constexpr int32_t WBALL_WOOD = 6102;
    static constexpr int32_t WBALL__2 = 6103;
    static constexpr int32_t WBALL__3 = 6104;
    static constexpr int32_t WBALL_F_ATK = 6105;
    static constexpr int32_t WBALL_F_HIT = 6106;
    static constexpr int32_t WBALL_F_EGG = 6107;
    static constexpr int32_t MAPTOT_03_F_CRIT = 6108;
    static constexpr int32_t MAPTOT_03_F_HPR = 6109;
    static constexpr int32_t MAPTOT_03_LUCK = 6110;
    static constexpr int32_t MAPTOT_03_P_DEF = 6111;
    static constexpr int32_t MAPTOT_03_P_HPR = 6112;
    static constexpr int32_t TOWN_TEST = 10100;
    static constexpr int32_t TOWN_BASE1 = 10101;
    static constexpr int32_t TOWN_1ATTR1 = 10102;
    static constexpr int32_t TOWN_BASE2 = 10111;
    static constexpr int32_t TOWN_2ATTR2 = 10112;
    static constexpr int32_t TOWN_WOOD_LOYAL = 10113;
    static constexpr int32_t TOWN_WOOD_ADD = 10114;
    static constexpr int32_t TOWN_SEA_LOYAL = 10115;
    static constexpr int32_t TOWN_SEA_ADD = 10116;
    // Numbered names are not always neighbours in this block: XLAND1_HP_CURE_PASSIVE is 10502 and
    // XLAND1_HP_CURE_PASSIVE2 is 10511, with other ids between them.
    static constexpr int32_t XLAND1_R_ATK = 10501;
    static constexpr int32_t XLAND1_HP_CURE_PASSIVE = 10502;
    static constexpr int32_t BTYPE_POISON_DEF = 10503;
    static constexpr int32_t BTYPE_POISON_FAIL = 10504;
    static constexpr int32_t TYPE_ATTR2_DEF = 10505;
    static constexpr int32_t TYPE_POI_PET_DEF = 10506;
    static constexpr int32_t TYPE_POI_PET_HPR = 10507;
    static constexpr int32_t TYPE_POI_PET_HPR_X = 10508;
    static constexpr int32_t TYPE_ADV1_SOUL = 10509;
    static constexpr int32_t TYPE_ADV2_SOUL = 10510;
    static constexpr int32_t XLAND1_HP_CURE_PASSIVE2 = 10511;
    static constexpr int32_t TYPE_DEF_COMPARE = 10512;
    static constexpr int32_t TYPE_POI_PATTR1 = 10521;
    static constexpr int32_t TYPE_POI_PATTR2 = 10522;
    static constexpr int32_t TOTEM_EQUIP = 11011;
    static constexpr int32_t MTYPE_POI_LAND_PET = 12101;
    static constexpr int32_t MTYPE_POI_LAND_PET2 = 12102;
    static constexpr int32_t MTYPE_POI_LAND_PET3 = 12103;
    // The W and F series have four ids each and WIND has three. A one-based index n maps to the
    // first id plus n - 1, so F3 is 12108 + 2 = 12110; for WIND, n must stop at 3.
    static constexpr int32_t TOTMAP03_W1 = 12104;
    static constexpr int32_t TOTMAP03_W2 = 12105;
    static constexpr int32_t TOTMAP03_W3 = 12106;
    static constexpr int32_t TOTMAP03_W4 = 12107;
    static constexpr int32_t TOTMAP03_F1 = 12108;
    static constexpr int32_t TOTMAP03_F2 = 12109;
    static constexpr int32_t TOTMAP03_F3 = 12110;
    static constexpr int32_t TOTMAP03_F4 = 12111;
    static constexpr int32_t TOTMAP03_WIND1 = 12112;
    static constexpr int32_t TOTMAP03_WIND2 = 12113;
    static constexpr int32_t TOTMAP03_WIND3 = 12114;
    // This block holds the largest untagged id, 31006. Plain ids have to stay below XSKILL_TAG, or
    // they could no longer be told from tagged ones.
    static constexpr int32_t MST_ALL_HIT = 31001;
    static constexpr int32_t MST_STONE_HPR = 31002;
    static constexpr int32_t MST_MIN_SKILL_MISS = 31003;
    static constexpr int32_t MST_TOTEM03_SR = 31004;
    static constexpr int32_t MST_Poison_LANDX1 = 31006;
    // The tag is 2 to the power 28, a bit that no plain id reaches, so adding it cannot collide
    // with one: PAGE_EFT_POI1 is 268441587, and subtracting the tag gives 6131 back. The largest
    // sum below, 268441615, is well inside int32_t. Add the tag only once: a second addition gives
    // a number that matches no constant. XSKILL_TAG must stay declared above its uses.
    static constexpr int32_t PAGE_EFT_POI1 = XSKILL_TAG + 6131;
    static constexpr int32_t PAGE_EFT_POI2 = XSKILL_TAG + 6132;
    static constexpr int32_t PAGE_EFT_POI3 = XSKILL_TAG + 6133;
    static constexpr int32_t PAGE_EFT_POI4 = XSKILL_TAG + 6134;
    static constexpr int32_t PAGE_EFT_ITEM = XSKILL_TAG + 6135;
    static constexpr int32_t PAGE_EFT_L5_ITEM = XSKILL_TAG + 6136;
    static constexpr int32_t PAGE_EFT_DEF2 = XSKILL_TAG + 6137;
    static constexpr int32_t PAGE_EFT_POI_TEGG = XSKILL_TAG + 6138;
    static constexpr int32_t PAGE_EFT_POI_TPET = XSKILL_TAG + 6139;
    static constexpr int32_t PAGE_EFT_POI_EggG = XSKILL_TAG + 6140;
    static constexpr int32_t PAGE_EFT_TASK_PETEXP = XSKILL_TAG + 6141;
    static constexpr int32_t PAGE_EFT_DEX2 = XSKILL_TAG + 6142;
    static constexpr int32_t PAGE_EFT_PVP_2 = XSKILL_TAG + 6143;
    static constexpr int32_t PAGE_EFT_TOWER_1 = XSKILL_TAG + 6144;
    static constexpr int32_t PAGE_EFT_TASK_SOUL1 = XSKILL_TAG + 6145;
    static constexpr int32_t PAGE_EFT_TOWER_NEQP = XSKILL_TAG + 6146;
    static constexpr int32_t PAGE_EFT_POI_ITEM = XSKILL_TAG + 6147;
    static constexpr int32_t PAGE_EFT_POI_HPR = XSKILL_TAG + 6148;
    static constexpr int32_t PAGE_EFT_TASK_SOUL2 = XSKILL_TAG + 6149;
    static constexpr int32_t PAGE_EFT_SEAL_TOWER = XSKILL_TAG + 6150;
    static constexpr int32_t PAGE_SUIT_SAME = XSKILL_TAG + 6151;
    // The numbers jump from 6151 to 6156 here, so the tagged ids do not form one unbroken range.
    static constexpr int32_t PAGE_EGGS1 = XSKILL_TAG + 6156;
    static constexpr int32_t PAGE_EGGS2 = XSKILL_TAG + 6157;
    static constexpr int32_t PAGE_SUIT_S1 = XSKILL_TAG + 6158;
    static constexpr int32_t PAGE_SUIT_S2 = XSKILL_TAG + 6159;

    // TYPE_POISON, TYPE_CHAOS, TYPE_SLEEP and TYPE_STONE, leaving out TYPE_CURE (4) and
    // TYPE_BLACK_CURE (6). The size is part of the array type: an extra id without a larger size
    // does not compile, while a larger size without an id leaves a trailing 0, which is no skill
    // id here.
    static constexpr std::array<int32_t, 4> hand_skills{1, 2, 3, 5};
    // The five ids from ATTR_TYPE_ATK_DEX to ATTR_TYPE_DEX, then ATTR_TYPE2_DEF and
    // ATTR_TYPE2_CRIT_DEF.
    static constexpr std::array<int32_t, 7> SKILL_PET{21, 22, 23, 24, 25, 41, 42};
    // Unlike hand_skills, this list includes both cure ids, 4 and 6.
    static constexpr std::array<int32_t, 6> eqp_skill_up{1, 2, 3, 4, 5, 6};

    // Skill-book item -> skill id, keyed by the item's identity; null until
    // init() has run.
    using Skill2Item = std::unordered_map<const ItemObject*, int32_t>;
    // Despite the name, the lookup goes from item to skill. A key matches only the very same
    // ItemObject, not another one with equal contents, and the map does not own its keys, so the
    // items must outlive it. Check the pointer before use, and do not rely on iteration order.
    static std::unique_ptr<Skill2Item> skill2Item;

    // Builds the name tables (the class initialiser); idempotent.
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    // The initialiser of a static member sees only names declared above it, so classReset() has to
    // stay before this line. Being inline, the hook is one object however many sources include the
    // header.
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    // Builds skill2Item; called once by the load sequence.
    static void init();

    // The text functions return strings by value, so a caller may alter or keep a result without
    // touching the tables.
    static std::string getName(int32_t id);
    static std::string getLabel(int32_t id, int32_t lvl);
    static std::string getBuffName(int32_t btype);
    static std::string getHtmlLabel(int32_t id);
};

}  // namespace tw
