// Per-save value ids: the numbers of the save format, and no two ids of one
// store alike (only 109, 316 and 324 name values in two stores).
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "db/CDbExt.h"

namespace {

using tw::CDbExt;

// One row of the expected table. The number is written twice on purpose: `got` comes from the
// CDbExt constant and `want` is a literal, so renumbering the constant alone makes the two
// disagree. The test below checks the numbers first and then uses only `want` and `store` to look
// for clashes.
struct Row {
    // Used in failure messages only; nothing compares it with the constant, so a row must be
    // filled in with matching name and constant by hand.
    const char* name;
    int32_t got;
    int32_t want;
    // A label that the loop below parses, not free text. It is empty, "unused", one store name,
    // one of two exact "A and B" pairs, or "GDBSys," followed by a remark.
    const char* store;
};

// Works in two passes over one table. The first compares each constant with its literal and files
// the literal under its store or stores; the second checks which numbers were filed more than
// once. The expectations are all non-fatal, so one run reports every mismatch instead of stopping
// at the first.
TEST(CDbExt, IdsAreTheSaveFormatsNumbersAndUniquePerStore) {
    // A constant added to CDbExt is checked only once it has a row here, since nothing in the test
    // enumerates the class. Changing a `want` to make the test pass means values already saved
    // under the old number are no longer found by that id.
    const Row rows[] = {
        {"BAG_LVL", CDbExt::BAG_LVL, 11, ""},
        {"PETS_BAG_LVL", CDbExt::PETS_BAG_LVL, 12, ""},
        {"BAG_ZLVL", CDbExt::BAG_ZLVL, 13, ""},
        {"PETS_BAG_ZLVL", CDbExt::PETS_BAG_ZLVL, 14, ""},
        {"PLAYER_EXT_LVL_MAX", CDbExt::PLAYER_EXT_LVL_MAX, 15, ""},
        {"ADV_TYPE", CDbExt::ADV_TYPE, 21, "GDBExt"},
        {"ADV_TOWER_RESET", CDbExt::ADV_TOWER_RESET, 22, "GDBSys"},
        {"ADV_TOWER_LVL", CDbExt::ADV_TOWER_LVL, 23, "GDBSys"},
        {"ADV_MAP_LVL", CDbExt::ADV_MAP_LVL, 24, "GDBExt"},
        {"ADV_COUNT", CDbExt::ADV_COUNT, 25, "GDBExt"},
        {"ADV_BOSS_STEP", CDbExt::ADV_BOSS_STEP, 26, "GDBExt"},
        {"ADV_PETTOWER_LVL", CDbExt::ADV_PETTOWER_LVL, 27, "GDBSys"},
        {"ADV_JOB_EXT", CDbExt::ADV_JOB_EXT, 28, "GDBExt"},
        {"ADV_EGG_TOWER_RESET", CDbExt::ADV_EGG_TOWER_RESET, 29, "GDBSys"},
        {"ADV_EGG_TOWER_LVL", CDbExt::ADV_EGG_TOWER_LVL, 30, "GDBSys"},
        {"ADV_TOWER_MAXLVL", CDbExt::ADV_TOWER_MAXLVL, 31, "GDBExt"},
        {"ADV_TOWER_LVL_REDUCE", CDbExt::ADV_TOWER_LVL_REDUCE, 32, "daily"},
        {"V_EX_QUICK", CDbExt::V_EX_QUICK, 51, "GDBSys"},
        {"EQUIP_BAG_POS", CDbExt::EQUIP_BAG_POS, 61, "GDBExt"},
        {"EQUIP_ARM_TAG", CDbExt::EQUIP_ARM_TAG, 62, "GDBSys"},
        {"SYS_VER", CDbExt::SYS_VER, 101, "GDBSysSolid"},
        {"SYS_VER_D", CDbExt::SYS_VER_D, 102, "GDBSysSolid"},
        {"SYS_NID", CDbExt::SYS_NID, 103, "GDBSysSolid"},
        {"SYS_NTOKEN", CDbExt::SYS_NTOKEN, 104, "GDBSysSolid"},
        {"SYS_SERVERTIME_LOGIN", CDbExt::SYS_SERVERTIME_LOGIN, 105, "GDBSys"},
        {"SYS_DN_NET_VER", CDbExt::SYS_DN_NET_VER, 107, "GDBExt"},
        {"SYS_SERVER_CHECK_TIME", CDbExt::SYS_SERVER_CHECK_TIME, 108, "GDBSys"},
        {"SYS_DB_STRUCT", CDbExt::SYS_DB_STRUCT, 109, "GDBExt and GDBSysSolid"},
        {"UVP_TIME", CDbExt::UVP_TIME, 114, "GDBSys"},
        {"LAST_FIGHT2", CDbExt::LAST_FIGHT2, 116, "GDBSys"},
        {"SERVER_IP", CDbExt::SERVER_IP, 117, "unused"},
        {"SERVER_PORT", CDbExt::SERVER_PORT, 118, "unused"},
        {"DB_CREATTIME", CDbExt::DB_CREATTIME, 119, "GDBSysSolid"},
        {"SYS_NTOKEN2", CDbExt::SYS_NTOKEN2, 120, "GDBSysSolid"},
        {"USR_DOC", CDbExt::USR_DOC, 121, "unused"},
        {"TIME_QUICK_FIGHT", CDbExt::TIME_QUICK_FIGHT, 202, "daily"},
        {"TIME_QUICK_FIGHT_SEC", CDbExt::TIME_QUICK_FIGHT_SEC, 203, "GDBSys"},
        {"TASKDB_VER", CDbExt::TASKDB_VER, 204, "GDBSys"},
        {"TIME_GIFT_UPDATE", CDbExt::TIME_GIFT_UPDATE, 205, "unused"},
        {"PVP_FAIL_GOLD", CDbExt::PVP_FAIL_GOLD, 206, "unused"},
        {"PVP_WIN_GOLD_TODAY", CDbExt::PVP_WIN_GOLD_TODAY, 207, "daily"},
        {"TIME_QUICK_FIGHT_TASK_TODAY", CDbExt::TIME_QUICK_FIGHT_TASK_TODAY, 208, "daily"},
        {"CATCH_BIG_PET_COUNT", CDbExt::CATCH_BIG_PET_COUNT, 209, "GDBSys"},
        {"SHELL_GOLD_BUY_TODAY", CDbExt::SHELL_GOLD_BUY_TODAY, 210, "daily"},
        {"SHELL_BONUS_TIME", CDbExt::SHELL_BONUS_TIME, 211, "GDBSys"},
        {"SHELL_BONUS", CDbExt::SHELL_BONUS, 212, "GDBSys"},
        {"SHELL_GOLD", CDbExt::SHELL_GOLD, 213, "GDBSys"},
        {"SHELL_BANK_LVL", CDbExt::SHELL_BANK_LVL, 214, "GDBSys"},
        {"ESCAPE_MST_TODAY", CDbExt::ESCAPE_MST_TODAY, 221, "daily"},
        {"MAPNPC_TODAY", CDbExt::MAPNPC_TODAY, 222, "daily"},
        {"ADS_TODAY", CDbExt::ADS_TODAY, 223, "daily"},
        {"NPC_BUILD_WBALL", CDbExt::NPC_BUILD_WBALL, 225, "GDBSys"},
        {"ADV_03_MAP_LV", CDbExt::ADV_03_MAP_LV, 227, "unused"},
        {"NPC_BUILD_WBALL_EFTs", CDbExt::NPC_BUILD_WBALL_EFTs, 228, "GDBSys"},
        {"NPC_POISON2_LVL", CDbExt::NPC_POISON2_LVL, 229, "GDBSys"},
        {"NPC_LAND_TRAFFIC_LV", CDbExt::NPC_LAND_TRAFFIC_LV, 230, "GDBSys"},
        {"NPC_LAND_TRAFFIC_EXP", CDbExt::NPC_LAND_TRAFFIC_EXP, 231, "GDBSys"},
        {"NPC_LAND_TRAFFIC_TAG1", CDbExt::NPC_LAND_TRAFFIC_TAG1, 232, "GDBSys"},
        {"PET_RIDER_TRAINER", CDbExt::PET_RIDER_TRAINER, 301, "GDBSys"},
        {"PET_TALENT_BOSS_TODAY", CDbExt::PET_TALENT_BOSS_TODAY, 303, "daily"},
        {"PET_TALENT_BOSS_NEXT", CDbExt::PET_TALENT_BOSS_NEXT, 304, "unused"},
        {"PET_RIDER_TRAINER_EXP", CDbExt::PET_RIDER_TRAINER_EXP, 305, "GDBSys"},
        {"TASK_MAIN_INDEX", CDbExt::TASK_MAIN_INDEX, 306, "GDBExt"},
        {"TASK_TODAY_GIVEUP_TIMES", CDbExt::TASK_TODAY_GIVEUP_TIMES, 307, "daily"},
        {"TASK_TODAY_DONE_TIMES", CDbExt::TASK_TODAY_DONE_TIMES, 308, "daily"},
        {"TASK_GIVEUP_TIME1", CDbExt::TASK_GIVEUP_TIME1, 309, "GDBSys"},
        {"TASK_GIVEUP_TIME2", CDbExt::TASK_GIVEUP_TIME2, 310, "GDBSys"},
        {"TASK_GIVEUP_TIME3", CDbExt::TASK_GIVEUP_TIME3, 311, "GDBSys"},
        {"PLAYER_FACES", CDbExt::PLAYER_FACES, 312, "GDBSys"},
        {"PLAYER_EQUIP_FACE", CDbExt::PLAYER_EQUIP_FACE, 313, "GDBExt"},
        {"PET_ADV", CDbExt::PET_ADV, 315, "GDBSys"},
        {"TASK_NEXT_DAILY_SUBID", CDbExt::TASK_NEXT_DAILY_SUBID, 316, "GDBSys"},
        {"TASK_SPECIAL_TODAY", CDbExt::TASK_SPECIAL_TODAY, 316, "daily"},
        {"PLAYER_TOTEM_LVL", CDbExt::PLAYER_TOTEM_LVL, 321, "unused"},
        {"PLAYER_TOTEM_LVL_CHECK", CDbExt::PLAYER_TOTEM_LVL_CHECK, 322, "unused"},
        {"RING_TOTEM_LV", CDbExt::RING_TOTEM_LV, 323, "GDBSys"},
        {"AGE_BALL_TOTEM_LV", CDbExt::AGE_BALL_TOTEM_LV, 324, "GDBSys and daily"},
        {"TASK_EXT_PET_EXP", CDbExt::TASK_EXT_PET_EXP, 325, "daily"},
        {"MAPNPC_GSHOP_X", CDbExt::MAPNPC_GSHOP_X, 332, "GDBSys"},
        {"MAPNPC_EQP_SKILL4", CDbExt::MAPNPC_EQP_SKILL4, 333, "GDBSys"},
        {"MAPNPC_EGGSHOP", CDbExt::MAPNPC_EGGSHOP, 334, "unused"},
        {"MAPNPC_EGGSHOP_TIME", CDbExt::MAPNPC_EGGSHOP_TIME, 335, "unused"},
        {"MAPNPC_EGGSHOP_LV", CDbExt::MAPNPC_EGGSHOP_LV, 337, "unused"},
        {"MAPNPC_SEAL_WISH_BONUS_TIME", CDbExt::MAPNPC_SEAL_WISH_BONUS_TIME, 341, "GDBSys"},
        {"MAPNPC_SEAL_WISH_POINT", CDbExt::MAPNPC_SEAL_WISH_POINT, 342, "GDBSys"},
        {"MAPNPC_NMAN", CDbExt::MAPNPC_NMAN, 346, "GDBSys, packed text"},
        {"MAPNPC_AGESKILLFORGE", CDbExt::MAPNPC_AGESKILLFORGE, 347, "GDBSys"},
        {"MAPNPC_DEF2_TOWER_LVL", CDbExt::MAPNPC_DEF2_TOWER_LVL, 348, "GDBSys"},
        {"BLESS_ADV_PETS", CDbExt::BLESS_ADV_PETS, 9001, ""},
        {"BLESS_STONE_0", CDbExt::BLESS_STONE_0, 9011, ""},
        {"BLESS_STONE_5", CDbExt::BLESS_STONE_5, 9021, ""},
        {"TOWN_ID", CDbExt::TOWN_ID, 11001, ""},
        {"TOWN_EXP", CDbExt::TOWN_EXP, 11002, ""},
        {"TOWN_TASKID", CDbExt::TOWN_TASKID, 11003, ""},
        {"TOWN_TASKTIME", CDbExt::TOWN_TASKTIME, 11004, ""},
        {"TOWN_TASKTIME_AUTO", CDbExt::TOWN_TASKTIME_AUTO, 11005, "unused"},
        {"TOWN_TRAIN_PETID", CDbExt::TOWN_TRAIN_PETID, 11006, ""},
        {"TOWN_TRAIN_PETTIME", CDbExt::TOWN_TRAIN_PETTIME, 11007, ""},
        {"TOWN_TRAIN_ID", CDbExt::TOWN_TRAIN_ID, 11008, ""},
        {"TOWN_CHECK_TIME", CDbExt::TOWN_CHECK_TIME, 11009, ""},
        {"TOWN_LVL_EXP", CDbExt::TOWN_LVL_EXP, 11010, ""},
        {"TOWN_TOTEM_FLAG", CDbExt::TOWN_TOTEM_FLAG, 11011, ""},    };
    // Store name to the ids taken in it. The same number may appear under two stores, which is why
    // the sets are kept apart.
    std::map<std::string, std::set<int32_t>> byStore;
    // Id to the number of times it was filed, over all stores together.
    std::map<int32_t, int> stores;
    for (const Row& r : rows) {
        // Because this ties `got` to `want`, the uniqueness found below for the literals holds for
        // the constants too whenever this passes.
        EXPECT_EQ(r.got, r.want) << r.name;
        // A copy, because the label is rewritten on the next line while the row stays const.
        std::string st = r.store;
        // An unlabelled id such as 11 therefore clashes with any GDBSys row that also uses 11.
        if (st.empty() || st == "unused") st = "GDBSys";  // unused ids are taken in the main store
        // The stores this row occupies: two for a pair label, otherwise one.
        std::set<std::string> parts;
        // Pair labels are matched as whole strings. A new pair needs its own branch, because the
        // last branch would take "X and Y" as the name of a single store and the id would be
        // compared with neither X nor Y. The prefix test reduces "GDBSys, packed text" to GDBSys,
        // so that 346 is checked against the other GDBSys ids.
        if (st == "GDBExt and GDBSysSolid") parts = {"GDBExt", "GDBSysSolid"};
        else if (st == "GDBSys and daily") parts = {"GDBSys", "daily"};
        else if (st.rfind("GDBSys,", 0) == 0) parts = {"GDBSys"};
        else parts = {st};
        // For 109 this runs twice, once for GDBExt and once for GDBSysSolid; both insertions
        // succeed because the sets differ.
        for (const std::string& p : parts) {
            // The `second` of the insert result is false when the number was already in the set,
            // so the later of two clashing rows is the one named in the message.
            EXPECT_TRUE(byStore[p].insert(r.want).second) << r.name << " repeats an id in " << p;
            // Counted even when the insertion failed, so a repeat inside one store also shows up
            // in the shared set below.
            ++stores[r.want];
        }
    }
    // Ids filed more than once. 109 and 324 get there through one row with a pair label, 316
    // through two rows, one in GDBSys and one in daily.
    std::set<int32_t> shared;
    for (auto& [id, n] : stores)
        if (n > 1) shared.insert(id);
    // Exact equality works both ways. Giving the unused 117 to a daily value would pass the check
    // per store, as daily has no 117, but the count would reach 2 and fail here. Dropping one of
    // the two 316 rows fails as well.
    EXPECT_EQ(shared, (std::set<int32_t>{109, 316, 324}));
}

}  // namespace
