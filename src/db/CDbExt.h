// Ids of the per-save single values. Each lives in one store of the save
// database: GDBExt (GameDb::ext_int), GDBSys (GameDb::ext_obj), GDBSysSolid
// (GameDb::sys), or among the daily counters. An id is unique within its
// store; 109, 316 and 324 each name a value in two stores. The numbers are
// part of the save format and never change.
#pragma once

#include <cstdint>

namespace tw {

class CDbExt {
public:
    CDbExt() = delete;
    // Start-up touches every table class in a fixed order; the ids need no set-up.
    static void init() {}

    // Bags and player (GDBSys).
    static constexpr int32_t BAG_LVL = 11;
    static constexpr int32_t PETS_BAG_LVL = 12;
    static constexpr int32_t BAG_ZLVL = 13;
    static constexpr int32_t PETS_BAG_ZLVL = 14;
    static constexpr int32_t PLAYER_EXT_LVL_MAX = 15;

    // Adventure.
    static constexpr int32_t ADV_TYPE = 21;                 // GDBExt
    static constexpr int32_t ADV_TOWER_RESET = 22;          // GDBSys
    static constexpr int32_t ADV_TOWER_LVL = 23;            // GDBSys
    static constexpr int32_t ADV_MAP_LVL = 24;              // GDBExt
    static constexpr int32_t ADV_COUNT = 25;                // GDBExt
    static constexpr int32_t ADV_BOSS_STEP = 26;            // GDBExt
    static constexpr int32_t ADV_PETTOWER_LVL = 27;         // GDBSys
    static constexpr int32_t ADV_JOB_EXT = 28;              // GDBExt
    static constexpr int32_t ADV_EGG_TOWER_RESET = 29;      // GDBSys
    static constexpr int32_t ADV_EGG_TOWER_LVL = 30;        // GDBSys
    static constexpr int32_t ADV_TOWER_MAXLVL = 31;         // GDBExt
    static constexpr int32_t ADV_TOWER_LVL_REDUCE = 32;     // daily
    // Offline-replay ticks still owed when the game closed or slept mid-replay.
    static constexpr int32_t ADV_OFFLINE_OWED = 33;         // GDBExt
    static constexpr int32_t V_EX_QUICK = 51;               // GDBSys
    static constexpr int32_t EQUIP_BAG_POS = 61;            // GDBExt
    static constexpr int32_t EQUIP_ARM_TAG = 62;            // GDBSys

    // The save itself and the network.
    static constexpr int32_t SYS_VER = 101;                 // GDBSysSolid
    static constexpr int32_t SYS_VER_D = 102;               // GDBSysSolid
    static constexpr int32_t SYS_NID = 103;                 // GDBSysSolid
    static constexpr int32_t SYS_NTOKEN = 104;              // GDBSysSolid
    static constexpr int32_t SYS_SERVERTIME_LOGIN = 105;    // GDBSys
    static constexpr int32_t SYS_DN_NET_VER = 107;          // GDBExt
    static constexpr int32_t SYS_SERVER_CHECK_TIME = 108;   // GDBSys
    static constexpr int32_t SYS_DB_STRUCT = 109;           // GDBExt and GDBSysSolid
    static constexpr int32_t UVP_TIME = 114;                // GDBSys
    static constexpr int32_t LAST_FIGHT2 = 116;             // GDBSys
    static constexpr int32_t SERVER_IP = 117;               // unused
    static constexpr int32_t SERVER_PORT = 118;             // unused
    static constexpr int32_t DB_CREATTIME = 119;            // GDBSysSolid
    static constexpr int32_t SYS_NTOKEN2 = 120;             // GDBSysSolid
    static constexpr int32_t USR_DOC = 121;                 // unused

    // Quick fight, tasks, hill, shell bank, map NPCs.
    static constexpr int32_t TIME_QUICK_FIGHT = 202;        // daily
    static constexpr int32_t TIME_QUICK_FIGHT_SEC = 203;    // GDBSys
    static constexpr int32_t TASKDB_VER = 204;              // GDBSys
    static constexpr int32_t TIME_GIFT_UPDATE = 205;        // unused
    static constexpr int32_t PVP_FAIL_GOLD = 206;           // unused
    static constexpr int32_t PVP_WIN_GOLD_TODAY = 207;      // daily
    static constexpr int32_t TIME_QUICK_FIGHT_TASK_TODAY = 208; // daily
    static constexpr int32_t CATCH_BIG_PET_COUNT = 209;     // GDBSys
    static constexpr int32_t SHELL_GOLD_BUY_TODAY = 210;    // daily
    static constexpr int32_t SHELL_BONUS_TIME = 211;        // GDBSys
    static constexpr int32_t SHELL_BONUS = 212;             // GDBSys
    static constexpr int32_t SHELL_GOLD = 213;              // GDBSys
    static constexpr int32_t SHELL_BANK_LVL = 214;          // GDBSys
    static constexpr int32_t SHELL_CHECK = 215;             // GDBSys
    static constexpr int32_t ESCAPE_MST_TODAY = 221;        // daily
    static constexpr int32_t MAPNPC_TODAY = 222;            // daily
    static constexpr int32_t ADS_TODAY = 223;               // daily
    static constexpr int32_t NPC_BUILD_WBALL = 225;         // GDBSys
    static constexpr int32_t ADV_03_MAP_LV = 227;           // unused
    static constexpr int32_t NPC_BUILD_WBALL_EFTs = 228;    // GDBSys
    static constexpr int32_t NPC_POISON2_LVL = 229;         // GDBSys
    static constexpr int32_t NPC_LAND_TRAFFIC_LV = 230;     // GDBSys
    static constexpr int32_t NPC_LAND_TRAFFIC_EXP = 231;    // GDBSys
    static constexpr int32_t NPC_LAND_TRAFFIC_TAG1 = 232;   // GDBSys

    // Pets, tasks, faces, totems, map NPCs.
    static constexpr int32_t PET_RIDER_TRAINER = 301;       // GDBSys
    static constexpr int32_t PET_TALENT_BOSS_TODAY = 303;   // daily
    static constexpr int32_t PET_TALENT_BOSS_NEXT = 304;    // unused
    static constexpr int32_t PET_RIDER_TRAINER_EXP = 305;   // GDBSys
    static constexpr int32_t TASK_MAIN_INDEX = 306;         // GDBExt
    static constexpr int32_t TASK_TODAY_GIVEUP_TIMES = 307; // daily
    static constexpr int32_t TASK_TODAY_DONE_TIMES = 308;   // daily
    static constexpr int32_t TASK_GIVEUP_TIME1 = 309;       // GDBSys
    static constexpr int32_t TASK_GIVEUP_TIME2 = 310;       // GDBSys
    static constexpr int32_t TASK_GIVEUP_TIME3 = 311;       // GDBSys
    static constexpr int32_t PLAYER_FACES = 312;            // GDBSys
    static constexpr int32_t PLAYER_EQUIP_FACE = 313;       // GDBExt
    static constexpr int32_t PET_ADV = 315;                 // GDBSys
    static constexpr int32_t TASK_NEXT_DAILY_SUBID = 316;   // GDBSys
    static constexpr int32_t TASK_SPECIAL_TODAY = 316;      // daily
    static constexpr int32_t PLAYER_TOTEM_LVL = 321;        // unused
    static constexpr int32_t PLAYER_TOTEM_LVL_CHECK = 322;  // unused
    static constexpr int32_t RING_TOTEM_LV = 323;           // GDBSys
    static constexpr int32_t AGE_BALL_TOTEM_LV = 324;       // GDBSys and daily
    static constexpr int32_t TASK_EXT_PET_EXP = 325;        // daily
    static constexpr int32_t MAPNPC_GSHOP_X = 332;          // GDBSys
    static constexpr int32_t MAPNPC_EQP_SKILL4 = 333;       // GDBSys
    static constexpr int32_t MAPNPC_EGGSHOP = 334;          // unused
    static constexpr int32_t MAPNPC_EGGSHOP_TIME = 335;     // unused
    static constexpr int32_t MAPNPC_EGGSHOP_LV = 337;       // unused
    static constexpr int32_t MAPNPC_SEAL_WISH_BONUS_TIME = 341; // GDBSys
    static constexpr int32_t MAPNPC_SEAL_WISH_POINT = 342;  // GDBSys
    static constexpr int32_t MAPNPC_NMAN = 346;             // GDBSys, packed text
    static constexpr int32_t MAPNPC_AGESKILLFORGE = 347;    // GDBSys
    static constexpr int32_t MAPNPC_DEF2_TOWER_LVL = 348;   // GDBSys
    static constexpr int32_t SKILL_UP_PROTECT = 349;        // GDBSys
    // Ours: the rider training under way (drawn list, bonus, pet, time left).
    static constexpr int32_t PET_RIDER_TRAINING = 391;      // GDBSys
    // Ours: the hill's award exchange open (its fee paid, its screen not
    // closed): the fee and the points spent on awards since.
    static constexpr int32_t PVP_AWARD_OPEN = 392;          // GDBSys

    // Blessings (numbers taken, no value kept).
    static constexpr int32_t BLESS_ADV_PETS = 9001;
    static constexpr int32_t BLESS_STONE_0 = 9011;
    static constexpr int32_t BLESS_STONE_5 = 9021;

    // The manor (GDBSys).
    static constexpr int32_t TOWN_ID = 11001;
    static constexpr int32_t TOWN_EXP = 11002;
    static constexpr int32_t TOWN_TASKID = 11003;
    static constexpr int32_t TOWN_TASKTIME = 11004;
    static constexpr int32_t TOWN_TASKTIME_AUTO = 11005;    // unused
    static constexpr int32_t TOWN_TRAIN_PETID = 11006;
    static constexpr int32_t TOWN_TRAIN_PETTIME = 11007;
    static constexpr int32_t TOWN_TRAIN_ID = 11008;
    static constexpr int32_t TOWN_CHECK_TIME = 11009;
    static constexpr int32_t TOWN_LVL_EXP = 11010;
    static constexpr int32_t TOWN_TOTEM_FLAG = 11011;

    // Codec salt ids of the record tables. The codec accepts any salt and reads
    // any code back, so these only keep each table's calls apart.
    static constexpr int32_t DMASK_PET = 0x2E5A1D37;
    static constexpr int32_t DMASK_PLY = 0x1B7C33A9;
    static constexpr int32_t DMASK_EQP = 0x3D91E45B;
    static constexpr int32_t DMASK_TASK = 0x16A8F0C3;
    static constexpr int32_t DMASK_PRO = 0x2477B5E1;
    static constexpr int32_t DMASK_PETTOTEM = 0x0F3C6A95;
    static constexpr int32_t DMASK_PETEGG = 0x1D4E7F29;
    static constexpr int32_t DMASK_TOWN = 0x0B6D2E47;
    // The salt of the shell bank's check value.
    static constexpr int32_t SHELL_CHECK_SALT = 0x1C3E5A79;
    // Combined with the caller's salt by GameDbSysObj::getXInt/updateXInt.
    static constexpr int32_t DBEXT_MASK = 0x35C2A71B;
};

}  // namespace tw
