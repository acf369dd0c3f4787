// The compiled-in task table: the families and kinds every task carries,
// the records of the main line, the daily tasks, the character-card and NPC
// tasks and the manor NPC's task tree, the tables daily tasks are drawn
// from, and the three lookups over them. Built once at start-up (after the
// item catalogue, whose items the records name); never changed afterwards.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "mod/core/Item.h"
#include "rt/core/Reset.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class ItemObject;

// What a record's `targ1` holds; which of the fields is set depends on the
// kind of the record (see the kind list of CTask).
struct TaskTarget {
    enum Kind : uint8_t { NONE, SPECIES, HOLDER, FLAG, ITEM, PLAIN };
    Kind kind = NONE;
    std::vector<int32_t> ids;                 // SPECIES: monster species ids
    const ValueHelpConst* holder = nullptr;   // HOLDER: a species, attribute or round limit
    bool flag = false;                        // FLAG: successes (true) or failures (false)
    const ItemObject* item = nullptr;         // ITEM
    int32_t plain = 0;                        // PLAIN: an attribute id
};

// A record's prize: paid with Item::addItem(kind, arg, count).
struct TaskPrise {
    RewardKind kind;
    RewardArg arg;
    const ValueHelpConst* count;
};

// One record. Keys a record does not carry are empty; the empty records of
// the table have nothing at all.
struct TaskConf {
    std::optional<int32_t> dlen;    // main-line records only
    std::optional<int32_t> type;    // the family, on daily and card/NPC records
    bool sp = false;                // the special daily tasks
    std::optional<int32_t> ttype;   // the kind
    const ValueHelpConst* tdemand = nullptr;
    std::optional<int32_t> map;     // kill records: where the monsters live
    std::optional<int32_t> map2;    // kill records: the incident kept in force
    TaskTarget targ1;
    std::optional<TaskPrise> tp;
    std::optional<std::string> tp2;

    int32_t demand() const { return tdemand ? tdemand->v() : 0; }
};

class CTask {
public:
    CTask() = delete;
    // Builds the table (start-up order, after the item catalogue).
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};
    static bool built();

    static constexpr int32_t MAX_TASK_PRISE_ADD = 9;
    static constexpr int32_t SEAL_TARGET_EQP = 0;
    static constexpr int32_t SEAL_TARGET_PET = 10;
    static constexpr int32_t MAX_TASK_DAILY_COUNT = 3;

    // Families.
    static constexpr int32_t TASK_REBIRTH_5 = 101;
    static constexpr int32_t TASK_MAIN = 102;
    static constexpr int32_t TASK_DAILY = 103;
    static constexpr int32_t TASK_PLAYER_FACE = 106;
    static constexpr int32_t TASK_NPC_DY = 107;
    static constexpr int32_t TASK_EGG_TOWER = 108;
    static constexpr int32_t TASK_NMAN = 109;

    // Kinds (a record's ttype). There is no 2004 and no 2028.
    static constexpr int32_t TARGET_KILL_MONSTER = 2001;
    static constexpr int32_t TARGET_COLLECT_PET = 2002;
    static constexpr int32_t TARGET_EQP_STRENGTH_SKILL = 2003;
    static constexpr int32_t TARGET_STATE_TOWER = 2005;
    static constexpr int32_t TARGET_STATE_AGE = 2006;
    static constexpr int32_t TARGET_STATE_LVL = 2007;
    static constexpr int32_t TARGET_STATE_EQP = 2008;
    static constexpr int32_t TARGET_STATE_TOTEM_LVL = 2009;
    static constexpr int32_t TARGET_PLAYER_BASE = 2010;
    static constexpr int32_t TARGET_SUBMIT_MAT = 2011;
    static constexpr int32_t TARGET_TOWER_SAODANG = 2012;
    static constexpr int32_t TARGET_TOWER_GOLD = 2013;
    static constexpr int32_t TARGET_SHELL_GOLD = 2014;
    static constexpr int32_t TARGET_NEW_MAN = 2015;
    static constexpr int32_t TARGET_TOWER_ROUND = 2016;
    static constexpr int32_t TARGET_EQP_STRENGTH = 2017;
    static constexpr int32_t TARGET_EQP_FORGE = 2018;
    static constexpr int32_t TARGET_DAILY_TASK = 2019;
    static constexpr int32_t TARGET_STATE_EGG_TOWER = 2020;
    static constexpr int32_t TARGET_EGG_TOWER_ROUND = 2021;
    static constexpr int32_t TARGET_TOWER_ROUND_JOB1 = 2022;
    static constexpr int32_t TARGET_STATE_RIDER_LVL = 2023;
    static constexpr int32_t TARGET_STATE_EQP_SUIT = 2024;
    static constexpr int32_t TARGET_STATE_JOB_LV = 2025;
    static constexpr int32_t TARGET_STATE_ATTR = 2026;
    static constexpr int32_t TARGET_STATE_MATIRAL = 2027;
    static constexpr int32_t TARGET_TOWER_SAODANG_TIMES = 2029;

    // The draw tables.
    static constexpr std::array<int32_t, 4> special_daily_task = {511, 512, 513, 514};
    static constexpr std::array<int32_t, 15> lvl_rand_max = {2, 3, 5, 7, 8, 10, 12, 15, 18, 21, 25, 26, 30, 32, 37};
    static constexpr std::array<int32_t, 58> daily_rand_arr = {
        0,   1,   2,   121, 123, 3,   4,   5,   6,   7,   161, 162, 17,  171, 172, 8,   16,  21,  10,  18,
        22,  9,   12,  23,  5,   11,  14,  15,  19,  20,  24,  26,  25,  181, 182, 13,  173, 5,   6,   25,
        26,  124, 174, 9,   183, 185, 186, 187, 191, 192, 193, 194, 188, 189, 190, 195, 197, 196};
    static constexpr std::array<int32_t, 10> _age_daily_soul = {198, 199, 200, 201, 202, 203, 204, 205, 206, 207};

    // The containers: the main line by index (29 entries, the last null),
    // and the keyed families (the manor tree holds null under -1).
    static const std::vector<const TaskConf*>& main_data();
    static const std::map<int32_t, const TaskConf*>& data();
    static const std::map<int32_t, const TaskConf*>& dy();
    static const std::map<int32_t, const TaskConf*>& nmans();

    // The record of a family at an index; null for a family without
    // records and for an index the family lacks.
    static const TaskConf* getConf(int32_t pType, int32_t pCid);
    // Draws a daily record key for a player with page rebirths at level plvl.
    static int32_t randDailyIndex(int32_t page, int32_t plvl, bool pEnableSpecial);
    // Draws a soul-bead daily record key; 0 below 800 rebirths.
    static int32_t getAgeDailySoul(int32_t age);
};

}  // namespace tw
