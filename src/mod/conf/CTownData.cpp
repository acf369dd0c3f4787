// The manor table's data: the four manors with their goods lists, the
// manor totems and the manor NPC.
#include <vector>

#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CTown.h"
#include "mod/town/VTown.h"

namespace tw {

namespace {

using CTownItemRef = const ItemObject* const*;

// A pet-training row: reqLvl, skill, skillLvl, price (amount, currency),
// required skills with their levels.
struct CTownPetRow {
    // The price is an amount of the currency in item, the next field. ctownBuild hands these two
    // to the constructor in the opposite order, currency first.
    int32_t reqLvl, skill, skillLvl, price;
    CTownItemRef item;
    // Two required skills, each with its level. The first pet row of manor 101 offers skill 10102
    // at level 2 for 10 of TOWN_GOLD1 at reqLvl 3, and requires skill 23 at level 2 and skill 41
    // at level 2.
    int32_t rs1, rs1Lv, rs2, rs2Lv;
};

// A shop row: goods (an item and its count, or a stone blueprint's species
// and experience), the purchase limit, the manor level and two prices (a
// null currency is the manor's reputation; null with 0 costs nothing).
struct CTownShopRow {
    // Null in egg rows, where goods and count are not used.
    CTownItemRef goods;
    int32_t count;
    // Decides which fields count: false uses goods and count, true uses eggMid and eggExp. The
    // limit, level and price fields apply to both.
    bool egg;
    int32_t eggMid, eggExp;
    int32_t dayMax;
    bool daily;
    int32_t reqLvl;
    CTownItemRef p1Type;
    int32_t p1;
    CTownItemRef p2Type;
    int32_t p2;
};

// One manor as plain data, from which ctownBuild makes the live record. Items and the task pet are
// held as addresses of table statics, so creating this list reads neither table.
struct CTownManor {
    int32_t tid;
    const char* nickname;
    CTownItemRef ticket;
    int32_t req_age;
    // Must not be null: ctownBuild dereferences it directly, without the null check that ctownItem
    // makes for items.
    const CMstObj* const* taskpet;
    // Passed on together with the pet list, as shopStart is with the shop list. The values follow
    // the manor id: 13101 and 11101 for 101, 13401 and 11401 for 104.
    int32_t petStart;
    std::vector<CTownPetRow> pets;
    int32_t shopStart;
    std::vector<CTownShopRow> shop;
};

// Null stands for reputation, so a price with REP and an amount above 0 costs reputation, while
// REP with 0 fills an unused second price.
constexpr CTownItemRef REP = nullptr;
constexpr bool DAY = true;
constexpr bool TOTAL = false;

// Builds an item row; the egg flag is false and both egg fields are 0. The daily flag sits between
// the limit and the level, where eggOf has no such argument, so the two argument lists cannot be
// swapped blindly.
CTownShopRow goods(CTownItemRef g, int32_t count, int32_t dayMax, bool daily, int32_t reqLvl, CTownItemRef p1Type,
                   int32_t p1, CTownItemRef p2Type, int32_t p2) {
    return {g, count, false, 0, 0, dayMax, daily, reqLvl, p1Type, p1, p2Type, p2};
}
// Builds an egg row, with a daily limit in each case. eggOf(30111, 2, 6, 4, &C::TOWN_GOLD4, 10,
// REP, 1000) is species 30111 with experience 2, at most 6 a day from manor level 4, for 10 of
// TOWN_GOLD4 plus 1000 reputation.
CTownShopRow eggOf(int32_t mid, int32_t exp, int32_t dayMax, int32_t reqLvl, CTownItemRef p1Type, int32_t p1,
                   CTownItemRef p2Type, int32_t p2) {
    return {nullptr, 0, true, mid, exp, dayMax, DAY, reqLvl, p1Type, p1, p2Type, p2};
}

using C = CItem;

// Built once and shared by getTownData and isTown, so a manor added here becomes known to both.
// totem_fight and npc have their own lists of ids and need a separate change. In the pet rows a
// required level need not be that of the row before: for skill 10113 in manor 103, level 15
// requires level 11, although the preceding row teaches 12.
const std::vector<CTownManor>& ctownManors() {
    static const std::vector<CTownManor> manors = {
        {101, "凯瑟琳庄园", &C::TOWN_C1, 70, &CMst::M1011, 13101,
         {{3, 10102, 2, 10, &C::TOWN_GOLD1, 23, 2, 41, 2},
          {4, 10102, 4, 20, &C::TOWN_GOLD1, 10102, 2, 23, 6},
          {5, 10102, 6, 30, &C::TOWN_GOLD1, 10102, 4, 23, 8},
          {6, 10102, 8, 40, &C::TOWN_GOLD1, 10102, 6, 23, 10},
          {7, 10102, 10, 50, &C::TOWN_GOLD1, 10102, 8, 23, 12}},
         11101,
         {goods(&C::TOWN_PETTOTEM11, 1, 1, TOTAL, 3, REP, 100, &C::TOWN_PETTOTEM1_PIC1, 500),
          goods(&C::ITEM_SOUL4, 200, 4, DAY, 5, REP, 1000, &C::ITEM_WBALL1, 1),
          goods(&C::ITEM_SOUL2, 300, 5, DAY, 5, &C::TOWN_GOLD1, 300, &C::ITEM_SOUL3, 300),
          goods(&C::TOWN_GOLD1, 10, 3, DAY, 1, REP, 10, &C::L5_M1, 10),
          goods(&C::TOWN_GOLD1, 50, 5, DAY, 3, REP, 200, &C::L5_M2, 200),
          goods(&C::TOWN_GOLD1, 100, 3, DAY, 6, REP, 1000, &C::L5_M3, 100),
          goods(&C::ITEM_TALENT1, 100, 3, DAY, 5, REP, 500, REP, 0),
          goods(&C::PET_AGE4_3, 200, 3, DAY, 5, REP, 1000, REP, 0),
          goods(&C::TOWN_F1, 10, 3, DAY, 1, REP, 1000, &C::L5_M1, 100),
          goods(&C::TOWN_F2, 10, 3, DAY, 3, REP, 5000, &C::L5_M2, 200),
          goods(&C::TOWN_F3, 1, 1, DAY, 3, &C::L5_M1, 5, &C::L5_M4, 20),
          goods(&C::TOWN_FPETLVMAX, 1, 3, DAY, 5, REP, 10000, &C::L5_M3, 200),
          goods(&C::L5_MS1, 1, 3, DAY, 5, REP, 5000, &C::L5_M4, 40),
          goods(&C::L5_MS2, 1, 3, DAY, 5, &C::L5_M5, 50, &C::L5_MS1, 3),
          goods(&C::L5_WSTONE_2, 1, 5, DAY, 8, &C::L5_STONE13, 50, &C::L5_MS2, 4)}},
        {102, "尼斯庄园", &C::TOWN_C2, 120, &CMst::M1013, 13201,
         {{3, 10112, 2, 10, &C::TOWN_GOLD2, 27, 3, 24, 3},
          {4, 10112, 4, 20, &C::TOWN_GOLD2, 10112, 2, 24, 4},
          {5, 10112, 6, 30, &C::TOWN_GOLD2, 10112, 4, 24, 5},
          {6, 10112, 8, 40, &C::TOWN_GOLD2, 10112, 6, 24, 7},
          {7, 10112, 10, 50, &C::TOWN_GOLD2, 10112, 8, 24, 9}},
         11201,
         {goods(&C::TOWN_PETTOTEM12, 1, 1, TOTAL, 2, REP, 1000, &C::TOWN_PETTOTEM1_PIC2, 200),
          goods(&C::TOWN_PETTOTEM14, 1, 1, TOTAL, 7, REP, 10000, &C::TOWN_PETTOTEM1_PIC4, 200),
          goods(&C::ITEM_SOUL4, 100, 4, DAY, 5, REP, 1000, &C::ITEM_WBALL1, 1),
          goods(&C::ITEM_SOUL2, 300, 5, DAY, 5, &C::TOWN_GOLD2, 100, &C::ITEM_WBALL1, 1),
          goods(&C::TOWN_GOLD2, 5, 3, DAY, 1, REP, 15, &C::L5_M1, 60),
          goods(&C::TOWN_GOLD2, 30, 3, DAY, 3, REP, 500, &C::L5_M2, 60),
          goods(&C::TOWN_GOLD2, 100, 3, DAY, 6, REP, 2000, &C::L5_M3, 80),
          goods(&C::L5_STONE2, 6, 20, DAY, 1, REP, 1000, &C::L5_STONE1, 40),
          goods(&C::L5_STONE2, 5, 20, DAY, 1, &C::ITEM_ADS_ENERGY, 20, &C::L5_STONE1, 10),
          goods(&C::L5_STONE3, 10, 20, DAY, 1, REP, 5000, &C::L5_STONE2, 100),
          goods(&C::L5_STONE4, 5, 25, DAY, 1, &C::L5_STONE3, 50, &C::ITEM_WBALL3, 10),
          goods(&C::L5_STONE5, 5, 5, DAY, 1, &C::L5_STONE4, 50, &C::ITEM_WBALL4, 3),
          goods(&C::L5_STONE21, 1, 5, DAY, 3, &C::L5_STONE11, 30, REP, 2000),
          goods(&C::L5_STONE22, 1, 5, DAY, 5, &C::L5_STONE12, 20, &C::L5_STONE21, 5),
          goods(&C::L5_WSTONE_1, 1, 5, DAY, 8, &C::L5_STONE22, 20, &C::ITEM_WBALL4, 2),
          goods(&C::PET_AGE4_4, 200, 3, DAY, 3, REP, 1000, REP, 0)}},
        {103, "木匠庄园", &C::ITEM_STONE2, 40, &CMst::M83, 13301,
         {{3, 10113, 3, 5, &C::TOWN_GOLD3, 4001, 8, 61, 5},
          {4, 10113, 6, 10, &C::TOWN_GOLD3, 10113, 3, 61, 6},
          {5, 10113, 9, 30, &C::TOWN_GOLD3, 10113, 6, 61, 7},
          {6, 10113, 12, 60, &C::TOWN_GOLD3, 10113, 9, 61, 9},
          {7, 10113, 15, 80, &C::TOWN_GOLD3, 10113, 11, 61, 10},
          {8, 10113, 18, 120, &C::TOWN_GOLD3, 10113, 13, 61, 11},
          {2, 10114, 2, 20, &C::ITEM_ADS_ENERGY, 4001, 10, 10113, 3},
          {3, 10114, 4, 40, &C::ITEM_ADS_ENERGY, 4001, 10, 10114, 2},
          {2, 21, 6, 40, &C::ITEM_ADS_ENERGY, 21, 5, 23, 1},
          {3, 21, 7, 70, &C::ITEM_ADS_ENERGY, 21, 6, 23, 1},
          {3, 21, 8, 100, &C::ITEM_ADS_ENERGY, 21, 7, 23, 3},
          {5, 10114, 6, 70, &C::ITEM_ADS_ENERGY, 4001, 11, 10114, 4},
          {7, 10114, 8, 100, &C::ITEM_ADS_ENERGY, 4001, 11, 10114, 6},
          {8, 10114, 10, 150, &C::ITEM_ADS_ENERGY, 4001, 12, 10114, 8}},
         11301,
         {goods(&C::ITEM_WOOD3, 10, 10, DAY, 3, &C::ITEM_WOOD1, 300, &C::ITEM_WOOD2, 100),
          goods(&C::ITEM_WOOD4, 3, 20, DAY, 4, &C::ITEM_WOOD3, 10, REP, 300),
          goods(&C::ITEM_WOOD5, 3, 10, DAY, 5, &C::ITEM_WOOD4, 20, REP, 2500),
          goods(&C::TOWN_PETTALENT0, 1, 3, DAY, 5, &C::ITEM_WBALL3, 1, &C::ITEM_JOB_ADV2B, 250),
          goods(&C::SRS_STONE0, 500, 50, DAY, 3, REP, 1000, &C::ITEM_ADS_ENERGY, 3),
          goods(&C::ITEM_TALENT1, 40, 25, DAY, 3, REP, 100, &C::ITEM_SOUL1, 20),
          goods(&C::ITEM_TALENT2, 30, 8, DAY, 4, REP, 300, &C::ITEM_WBALL1, 1),
          goods(&C::ITEM_TALENT3, 20, 6, DAY, 6, REP, 400, &C::ITEM_WBALL2, 1),
          goods(&C::TOWN_GOLD3, 5, 3, DAY, 1, REP, 100, &C::ITEM_WBALL1, 2),
          goods(&C::TOWN_GOLD3, 30, 3, DAY, 3, REP, 500, &C::ITEM_WBALL2, 3),
          goods(&C::TOWN_GOLD3, 100, 3, DAY, 6, REP, 1500, &C::ITEM_WBALL2, 10),
          goods(&C::TOWN_GOLD3, 200, 3, DAY, 8, REP, 3000, &C::ITEM_WBALL3, 10),
          eggOf(10003, 0, 10, 2, &C::TOWN_GOLD3, 20, REP, 500),
          goods(&C::ITEM_WBALL4, 1, 3, DAY, 5, &C::ITEM_WOOD6, 10, &C::ITEM_WBALL3, 5),
          goods(&C::ITEM_WBALL5, 1, 3, DAY, 8, &C::ITEM_WOOD7, 10, &C::ITEM_WBALL4, 5)}},
        {104, "乌鲁鲁庄园", &C::TOWN_C3, 70, &CMst::M24, 13401,
         {{3, 10503, 3, 5, &C::ITEM_PoiSKILL_1, 24, 10, 311, 5},
          {5, 10503, 6, 25, &C::ITEM_PoiSKILL_1, 10503, 3, 311, 5},
          {6, 10503, 9, 10, &C::ITEM_PoiSKILL_2, 10503, 6, 311, 5},
          {8, 10503, 12, 20, &C::ITEM_PoiSKILL_3, 10503, 9, 311, 5},
          {9, 24, 13, 800, &C::TOWN_GOLD4, 24, 12, 23, 1},
          {7, 12101, 2, 1000, &C::TOWN_GOLD4, 103, 1, 10503, 7},
          {9, 12102, 2, 1, &C::ITEM_WBALL5, 12101, 1, 10503, 9},
          {8, 12103, 2, 1, &C::ITEM_WBALL5, 12101, 1, 10503, 9}},
         11401,
         {goods(&C::TOWN_GOLD4, 10, 20, DAY, 3, REP, 50, &C::ITEM_EQP_FORGE2, 3),
          goods(&C::TOWN_GOLD4, 10, 20, DAY, 5, REP, 200, &C::ITEM_PoiSKILL_1, 25),
          goods(&C::TOWN_GOLD4, 30, 10, DAY, 7, REP, 500, &C::ITEM_PoiSKILL_2, 40),
          goods(&C::TOWN_GOLD4, 100, 10, DAY, 9, REP, 2500, &C::ITEM_PoiSKILL_2, 200),
          goods(&C::ITEM_JOB6, 1, 3, DAY, 4, REP, 500, &C::ITEM_WBALL2, 1),
          goods(&C::SRS_STONE0, 2000, 10, DAY, 3, REP, 1000, &C::TOWN_GOLD4, 50),
          goods(&C::SRS_STONE1, 2000, 10, DAY, 5, REP, 1000, &C::TOWN_GOLD4, 20),
          goods(&C::ITEM_SOUL1, 100, 5, DAY, 5, REP, 500, &C::ITEM_ADS_ENERGY, 30),
          goods(&C::ITEM_WASH_DEX_DEF, 200, 20, DAY, 7, REP, 1000, &C::PET_AGE4_3, 10),
          goods(&C::ITEM_WASH_DEF_DEX, 200, 20, DAY, 7, REP, 2000, &C::PET_AGE4_3, 15),
          goods(&C::ITEM_TALENT4, 30, 5, DAY, 4, &C::TOWN_GOLD4, 100, &C::ITEM_TALENT3, 100),
          goods(&C::ITEM_TALENT5, 15, 5, DAY, 4, &C::TOWN_GOLD4, 200, &C::ITEM_TALENT4, 50),
          eggOf(30111, 0, 10, 2, &C::TOWN_GOLD4, 10, REP, 500),
          eggOf(30111, 2, 6, 4, &C::TOWN_GOLD4, 10, REP, 1000),
          eggOf(30112, 0, 10, 5, &C::TOWN_GOLD4, 30, REP, 1000),
          eggOf(30113, 0, 10, 7, &C::TOWN_GOLD4, 50, REP, 2000),
          goods(&C::Poi_Town_2, 1, 3, DAY, 5, REP, 1000, &C::TOWN_GOLD4, 500),
          goods(&C::Poi_Town_1, 1, 3, DAY, 8, REP, 10000, &C::TOWN_GOLD4, 5000)}},
    };
    return manors;
}

// Turns a table reference into the item pointer held at this moment, keeping null as null so that
// REP reaches the shop objects as a null currency. It copies the pointer's current value, so the
// item table has to be filled before a manor is built.
const ItemObject* ctownItem(CTownItemRef r) { return r ? *r : nullptr; }

// Makes a new record on each call and does not store it; getTownData does the caching. Calling
// this directly would produce a second record for the same manor.
std::shared_ptr<VTown> ctownBuild(const CTownManor& m) {
    auto town = std::make_shared<VTown>(m.tid);
    town->nickname = m.nickname;
    town->ticket = ctownItem(m.ticket);
    town->taskpet_midO = *m.taskpet;
    town->req_age = ValueHelpConst(m.req_age);
    std::vector<std::shared_ptr<VTownShopPet>> pets;
    // Rows keep their table order. The second constructor argument is 1 for each of them and has
    // no column in the table.
    for (const auto& r : m.pets)
        pets.push_back(std::make_shared<VTownShopPet>(r.reqLvl, 1, r.skill, r.skillLvl, ctownItem(r.item), r.price,
                                                      r.rs1, r.rs1Lv, r.rs2, r.rs2Lv));
    // The list is moved out, so pets must not be used after this call.
    town->initPetShopCfg(m.petStart, std::move(pets));
    std::vector<std::shared_ptr<VTownShopBase>> shop;
    // Both classes go into one list of base pointers, so egg rows stay at their place among the
    // item rows, as in manor 103 where the egg is thirteenth of fifteen.
    for (const auto& r : m.shop) {
        if (r.egg)
            shop.push_back(std::make_shared<VTownShopEgg>(r.eggMid, r.eggExp, r.dayMax, r.daily, r.reqLvl,
                                                          ctownItem(r.p1Type), r.p1, ctownItem(r.p2Type), r.p2));
        else
            shop.push_back(std::make_shared<VTownShopItem>(ctownItem(r.goods), r.count, r.dayMax, r.daily, r.reqLvl,
                                                           ctownItem(r.p1Type), r.p1, ctownItem(r.p2Type), r.p2));
    }
    town->initItemShopCfg(m.shopStart, std::move(shop));
    return town;
}

}  // namespace

// Returns a pointer to a function static, which the caller must not delete and may keep. All three
// tables are set up on the first call, whichever id is asked for. The null result covers manor 104
// as well as unknown ids, so it cannot be used to test whether a manor exists.
const CTown::TotemLevels* CTown::totem_fight(int32_t tid) {
    // Level 1 of manor 101, at position 0, has boss 611 at level 400 with str 1.51, the effect 33,
    // 4, 2000, and takes 2000 of PET_AGE4_3. The item is stored as an address and read only when
    // upitem() is called.
    static const TotemLevels t101 = {{
        {{611, ValueHelpConst(400), 1.51}, {33, 4, ValueHelpConst(2000)}, &C::PET_AGE4_3, ValueHelpConst(2000)},
        {{611, ValueHelpConst(500), 1.73}, {5, 509, ValueHelpConst(60000)}, &C::TOWN_F2, ValueHelpConst(15)},
        {{611, ValueHelpConst(600), 2.22}, {5, 513, ValueHelpConst(6)}, &C::TOWN_FPETLVMAX, ValueHelpConst(10)},
    }};
    static const TotemLevels t102 = {{
        {{621, ValueHelpConst(400), 1.58}, {33, 5, ValueHelpConst(1000)}, &C::PET_AGE4_4, ValueHelpConst(2000)},
        {{621, ValueHelpConst(500), 1.81}, {5, 513, ValueHelpConst(5)}, &C::L5_STONE4, ValueHelpConst(10)},
        {{621, ValueHelpConst(600), 2.38}, {5, 514, ValueHelpConst(9)}, &C::L5_STONE5, ValueHelpConst(10)},
    }};
    // As in the other two tables, the boss id stays the same through the three levels while its
    // level goes 400, 500, 600 and str rises.
    static const TotemLevels t103 = {{
        {{631, ValueHelpConst(400), 1.47}, {31, 3, ValueHelpConst(600)}, &C::ITEM_WBALL3, ValueHelpConst(10)},
        {{631, ValueHelpConst(500), 1.63}, {5, 508, ValueHelpConst(5000)}, &C::ITEM_WBALL4, ValueHelpConst(15)},
        {{631, ValueHelpConst(600), 1.95}, {5, 504, ValueHelpConst(1)}, &C::ITEM_WBALL5, ValueHelpConst(10)},
    }};
    switch (tid) {
        case 101: return &t101;
        case 102: return &t102;
        case 103: return &t103;
        default: return nullptr;
    }
}

// An empty result means only that no name is set; manors 101 to 103 get it just like an unknown
// id.
std::optional<std::string> CTown::npc(int32_t tid) {
    if (tid == 104) return std::string("附魔师");
    return std::nullopt;
}

// Looks in the open save's cache first and builds from the table only on a miss. Callers share one
// object, so a change made through one pointer is seen through the others.
std::shared_ptr<VTown> CTown::getTownData(int32_t tid) {
    std::map<int32_t, std::shared_ptr<VTown>>& data = _data;
    auto it = data.find(tid);
    // An entry counts only if it is not null and its record still carries the requested tid;
    // otherwise the code below builds a new record and replaces it.
    if (it != data.end() && it->second && it->second->tid.v() == tid) return it->second;
    // The cache is written only after a manor matches, so asking for an unknown id leaves no empty
    // entry behind. The build also finishes before data[tid] creates the entry.
    for (const auto& m : ctownManors())
        if (m.tid == tid) return data[tid] = ctownBuild(m);
    return nullptr;
}

// Searches the fixed table rather than the cache, so the answer does not depend on which manors
// have been built.
bool CTown::isTown(int32_t tid) {
    for (const auto& m : ctownManors())
        if (m.tid == tid) return true;
    return false;
}

// Erases by the record's tid, not by comparing pointers, so whatever is cached under that id goes.
// Holders of the old pointer keep a living but detached record, and the next getTownData builds a
// fresh one from the table; anything changed in the old record is not carried over.
void CTown::clearData(const std::shared_ptr<VTown>& town) {
    if (!town) return;
    std::map<int32_t, std::shared_ptr<VTown>>& data = _data;
    data.erase(town->tid.v());
}

// Uses count, which does not insert a missing key. It checks the key alone, while getTownData also
// examines the record stored there.
bool CTown::cached(int32_t tid) {
    const std::map<int32_t, std::shared_ptr<VTown>>& data = _data;
    return data.count(tid) != 0;
}

}  // namespace tw
