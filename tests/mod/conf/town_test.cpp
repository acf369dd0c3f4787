// The manor's numeric rules: the figures the rules are known to give, their
// bounds and the task names.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <vector>
#include <string>

#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CTown.h"
#include "mod/town/VTown.h"
#include "rt/core/Reset.h"

using namespace tw;

namespace {

// Levels 1 to 8 form the valid range, and -1, 0 and 9 stand just outside it, where both functions
// give 0. The experience doubles with each level, so level 5 gives 16 and level 8 gives 128. The
// needs in the table all fit exp * level * level * (4 * level + 10): for level 5 that is 16 * 25 *
// 30 = 12000.
TEST(CTownFormulas, TaskExperience) {
    struct Case {
        int32_t level, exp, need;
    };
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
    // Task 3 earns 4 for each unit of n, its getTaskExp value. Below 2 nothing is paid, and above
    // 6 the payment stops growing, so 6 and 10 both give 24. Those bounds match the 7200 and 21600
    // second limits when n counts hours. Task 9 has no experience and pays 0 whatever n is.
    for (const Hours& h : {Hours{3, 1, 0}, Hours{3, 0, 0}, Hours{3, 2, 8}, Hours{3, 6, 24}, Hours{3, 10, 24},
                           Hours{9, 4, 0}, Hours{1, 3, 3}})
        EXPECT_EQ(CTown::getTaskExpX(h.task, h.n), h.exp) << h.task << "/" << h.n;
}

TEST(CTownFormulas, AutomaticTask) {
    EXPECT_EQ(CTown::getAutoTaskMaxLvl(), 5);
    struct Scale {
        int32_t a, b, pay;
    };
    // The pay is a * b * 12, so 16 with 5 gives 960 and 16 with 1 gives 192. A b above the maximum
    // level of 5 gives 0; it is not clamped to the pay of level 5. Zero and negative values give 0
    // as well.
    for (const Scale& s : {Scale{16, 0, 0}, Scale{16, 6, 0}, Scale{16, -1, 0}, Scale{16, 5, 960}, Scale{16, 1, 192}})
        EXPECT_EQ(CTown::getAutoTaskScale(s.a, s.b), s.pay) << s.b;
    // The pet level rises by 4 for each step from a base of 133: step 3 needs 133 + 12 = 145.
    const int32_t petLvl[] = {133, 137, 141, 145, 149, 153};
    for (int32_t l = 0; l <= 5; ++l) EXPECT_EQ(CTown::getAutoTaskCostPetLvl(l), petLvl[l]) << l;
    // The count is one more than the argument, so the first upgrade, from level 0, already takes
    // one pet.
    EXPECT_EQ(CTown::getUpgradeTaskPetCount(0), 1);
    EXPECT_EQ(CTown::getUpgradeTaskPetCount(4), 5);
}

TEST(CTownFormulas, FixedValuesAndNames) {
    // The argument has no influence on these three times; zero, a positive and a negative value
    // must all give the same seconds.
    for (int32_t arg : {0, 5, -3}) {
        EXPECT_EQ(CTown::getTaskMinTime(arg), 7200);
        EXPECT_EQ(CTown::getTaskMaxTime(arg), 21600);
        EXPECT_EQ(CTown::getTrainTimeSec(arg), 1800);
    }
    EXPECT_EQ(CTown::getMaxExp(), 100000);
    const char* names[] = {"1.收集食材", "2.虚张声势", "3.巡逻警戒",   "4.护卫队操练", "5.镇守庄园",
                           "6.追捕灰虎", "7.偷飞龙蛋", "8.猎杀蓝暴龙", "9.猎杀水雷龙"};
    // Tasks count from 1 while the array counts from 0, so task 1 is compared with names[0]. The
    // number at the front of a name is part of the returned text.
    for (int32_t i = 1; i <= 9; ++i) EXPECT_EQ(CTown::getTaskName(i), std::optional<std::string>(names[i - 1])) << i;
    // An unknown task gives an empty optional, which callers can tell apart from a task whose name
    // is an empty string.
    for (int32_t i : {0, 10, -1}) EXPECT_EQ(CTown::getTaskName(i), std::nullopt) << i;
}

// ---- the manor table's records -------------------------------------------------

class CTownData : public ::testing::Test {
protected:
    // The tables are process-wide, so a manor cached by an earlier test would still be there
    // without the reset. The items and species are built before any test asks for a manor, because
    // the tests compare manor fields with the CItem and CMst statics by address.
    void SetUp() override {
        rt::resetProgram();
        CItem::classInit();
        CMst::classInit();
    }
    void TearDown() override { rt::resetProgram(); }
    // A missing item becomes -1, so a comparison fails with a readable number and no null pointer
    // is followed.
    static int32_t cid(const ItemObject* item) { return item ? item->v() : -1; }
};

TEST_F(CTownData, ManorsAreBuiltOnRequestAndCached) {
    // This has to come before the first getTownData call, since that call is what fills the cache.
    EXPECT_FALSE(CTown::cached(101));
    auto a = CTown::getTownData(101);
    ASSERT_TRUE(a);
    EXPECT_EQ(CTown::getTownData(101), a);
    // These ids lie beside or far from the range 101 to 104. A failed lookup must not leave an
    // entry behind, which is why the cache is asked again after each one.
    for (int32_t bad : {105, 0, 100, -101}) {
        EXPECT_EQ(CTown::getTownData(bad), nullptr) << bad;
        EXPECT_FALSE(CTown::cached(bad)) << bad;
    }
    auto b = CTown::getTownData(102);
    // Clearing drops the manor from the cache but not the record itself: b is still read below.
    // Keeping b alive also means the rebuilt manor cannot land on the same address, so comparing
    // the two pointers is meaningful.
    CTown::clearData(b);
    CTown::clearData(nullptr);
    auto b2 = CTown::getTownData(102);
    ASSERT_TRUE(b2);
    EXPECT_NE(b2, b);
    ASSERT_EQ(b2->item_shop.size(), b->item_shop.size());
    // The rebuilt shop must match position by position, so the display order has to come out the
    // same on every build.
    for (size_t i = 0; i < b->item_shop.size(); ++i) EXPECT_EQ(b2->item_shop[i]->id(), b->item_shop[i]->id());
    // Clearing manor 102 must leave the cached 101 alone, so the pointer from the start of the
    // test is still the one returned.
    EXPECT_EQ(CTown::getTownData(101), a);
}

TEST_F(CTownData, ManorRows) {
    struct Row {
        int32_t tid;
        const char* name;
        int32_t ticket, reqAge, species;
        size_t pets, shop;
    };
    const Row rows[] = {{101, "凯瑟琳庄园", 7031, 70, 1011, 5, 15},
                        {102, "尼斯庄园", 7032, 120, 1013, 5, 16},
                        {103, "木匠庄园", 4012, 40, 83, 14, 15},
                        {104, "乌鲁鲁庄园", 7033, 70, 24, 8, 18}};
    for (const Row& r : rows) {
        auto t = CTown::getTownData(r.tid);
        ASSERT_TRUE(t) << r.tid;
        EXPECT_EQ(t->tid.v(), r.tid);
        EXPECT_EQ(t->nickname, r.name);
        EXPECT_EQ(cid(t->ticket), r.ticket) << r.tid;
        EXPECT_EQ(t->req_age.v(), r.reqAge);
        ASSERT_TRUE(t->taskpet_midO);
        // Species are compared by address, so the manor has to refer to the shared CMst record; an
        // equal copy would fail.
        EXPECT_EQ(t->taskpet_midO, r.tid == 101 ? CMst::M1011 : r.tid == 102 ? CMst::M1013 : r.tid == 103 ? CMst::M83 : CMst::M24);
        EXPECT_EQ(t->pet_shop.size(), r.pets);
        EXPECT_EQ(t->item_shop.size(), r.shop);
        EXPECT_EQ(t->type, 0);
        // The ids cover start id + position, whatever the shown order.
        std::vector<int32_t> ids;
        for (auto& e : t->item_shop) ids.push_back(e->id());
        std::sort(ids.begin(), ids.end());
        // Each manor has its own block of a hundred ids. Manor 104 starts at 11101 + 3 * 100 =
        // 11401 and, with 18 entries, ends at 11418. A gap or a duplicate shifts the sorted list
        // and fails here. Sorting works on a copy, as the manor is cached and its own order
        // matters.
        for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], 11101 + (r.tid - 101) * 100 + static_cast<int32_t>(i)) << r.tid;
        std::vector<int32_t> pids;
        for (auto& e : t->pet_shop) pids.push_back(e->id());
        std::sort(pids.begin(), pids.end());
        // The training list follows the same scheme from 13101, so the 14 pets of manor 103 run
        // from 13301 to 13314.
        for (size_t i = 0; i < pids.size(); ++i) EXPECT_EQ(pids[i], 13101 + (r.tid - 101) * 100 + static_cast<int32_t>(i)) << r.tid;
    }
    // Manor 103's token is an ordinary stone, the others' their own tokens.
    EXPECT_EQ(CTown::getTownData(103)->ticket, CItem::ITEM_STONE2);
}

TEST_F(CTownData, EntryIdsAndOrder) {
    auto t104 = CTown::getTownData(104);
    std::map<int32_t, std::shared_ptr<VTownShopBase>> byId;
    for (auto& e : t104->item_shop) byId[e->id()] = e;
    // Looking up an absent id in the map inserts a null pointer, and casting null gives null, so a
    // missing entry fails this check in the same way as one of the wrong type.
    for (int32_t id : {11413, 11414, 11415, 11416}) EXPECT_TRUE(std::dynamic_pointer_cast<VTownShopEgg>(byId[id])) << id;
    auto egg = std::dynamic_pointer_cast<VTownShopEgg>(byId[11414]);
    EXPECT_EQ(egg->eggMid(), 30111);
    EXPECT_EQ(egg->eggExp(), 2);
    EXPECT_EQ(cid(std::dynamic_pointer_cast<VTownShopItem>(byId[11417])->item()), 7249);
    EXPECT_EQ(cid(std::dynamic_pointer_cast<VTownShopItem>(byId[11418])->item()), 7241);
    auto t103 = CTown::getTownData(103);
    // The count is needed because the checks inside the loop would pass unnoticed on a shop
    // without any egg.
    int eggs = 0;
    for (auto& e : t103->item_shop)
        if (auto g = std::dynamic_pointer_cast<VTownShopEgg>(e)) {
            ++eggs;
            EXPECT_EQ(g->id(), 11313);
            EXPECT_EQ(g->eggMid(), 10003);
        }
    EXPECT_EQ(eggs, 1);
    // Shown by manor level, then id; the training list by level alone,
    // keeping table order within a level (13307 before 13309 at level 2).
    for (int32_t tid = 101; tid <= 104; ++tid) {
        auto t = CTown::getTownData(tid);
        for (size_t i = 1; i < t->item_shop.size(); ++i) {
            auto& a = t->item_shop[i - 1];
            auto& b = t->item_shop[i];
            // The comparison is strict, so two neighbours with the same level and the same id
            // would fail too.
            EXPECT_TRUE(a->reqLvl() < b->reqLvl() || (a->reqLvl() == b->reqLvl() && a->id() < b->id())) << tid;
        }
        for (size_t i = 1; i < t->pet_shop.size(); ++i)
            EXPECT_LE(t->pet_shop[i - 1]->reqLvl(), t->pet_shop[i]->reqLvl()) << tid;
    }
    std::vector<int32_t> order;
    for (auto& p : t103->pet_shop) order.push_back(p->id());
    // Since ids follow table position, each fall in this list marks a step up in level, as from
    // 13309 to 13301. An unstable sort could swap entries of equal level and break the list.
    EXPECT_EQ(order, (std::vector<int32_t>{13307, 13309, 13301, 13308, 13310, 13311, 13302, 13303, 13312, 13304,
                                           13305, 13313, 13306, 13314}));
    auto first = t103->pet_shop.front();
    EXPECT_EQ(first->type(), 1);
    EXPECT_EQ(first->skill(), 10114);
    EXPECT_EQ(first->skillLvl(), 2);
    EXPECT_EQ(first->price(), 20);
    EXPECT_EQ(first->priceType(), CItem::ITEM_ADS_ENERGY);
    EXPECT_EQ(first->reqSkill1(), 4001);
    EXPECT_EQ(first->reqSkill1Lv(), 10);
    EXPECT_EQ(first->reqSkill2(), 10113);
    EXPECT_EQ(first->reqSkill2Lv(), 3);
}

TEST_F(CTownData, PricesAndLimits) {
    auto t = CTown::getTownData(101);
    std::map<int32_t, std::shared_ptr<VTownShopBase>> byId;
    for (auto& e : t->item_shop) byId[e->id()] = e;
    // 11107: reputation 500 and a free second price; 11101: 100 reputation.
    EXPECT_EQ(byId[11107]->priceType2(), nullptr);
    EXPECT_EQ(byId[11107]->price2(), 0);
    // A null price type does not mean free: with an amount of 500 it stands for reputation, and
    // the second price is free because its amount is 0. Code reading a price has to look at both.
    EXPECT_EQ(byId[11107]->priceType1(), nullptr);
    EXPECT_EQ(byId[11107]->price1(), 500);
    EXPECT_EQ(byId[11101]->priceType1(), nullptr);
    EXPECT_EQ(byId[11101]->price1(), 100);
    EXPECT_EQ(byId[11101]->priceType2(), CItem::TOWN_PETTOTEM1_PIC1);
    EXPECT_EQ(byId[11101]->price2(), 500);
    EXPECT_EQ(std::dynamic_pointer_cast<VTownShopItem>(byId[11101])->item(), CItem::TOWN_PETTOTEM11);
    EXPECT_EQ(CItem::TOWN_PETTOTEM11->type_tag, CItem::TYPE_TAG_TOTEM);
    // Only the three totems are limited over the whole game.
    std::vector<int32_t> total;
    for (int32_t tid = 101; tid <= 104; ++tid)
        for (auto& e : CTown::getTownData(tid)->item_shop)
            if (!e->daily()) total.push_back(e->id());
    // Entries arrive in display order, by level first, so they are sorted before being compared
    // with the id list.
    std::sort(total.begin(), total.end());
    EXPECT_EQ(total, (std::vector<int32_t>{11101, 11201, 11202}));
    EXPECT_EQ(byId[11115]->dayMaxCount(), 5);
    EXPECT_EQ(byId[11115]->reqLvl(), 8);
    EXPECT_EQ(cid(byId[11115]->priceType1()), 7218);
    EXPECT_EQ(byId[11115]->price1(), 50);
}

TEST_F(CTownData, TotemsAndNpc) {
    struct Level {
        int32_t tid, lvl, boss, bossLvl;
        double str;
        int32_t kind, attr, value, upitem, cnt;
    };
    // Each manor's boss keeps its id over the three levels while its level goes up by 100 from
    // 400. The strength is compared exactly, which works for values stored straight from a literal
    // but would not survive a computed one.
    const Level rows[] = {{101, 1, 611, 400, 1.51, 33, 4, 2000, 7013, 2000}, {101, 2, 611, 500, 1.73, 5, 509, 60000, 7312, 15},
                          {101, 3, 611, 600, 2.22, 5, 513, 6, 7313, 10},     {102, 1, 621, 400, 1.58, 33, 5, 1000, 7014, 2000},
                          {102, 2, 621, 500, 1.81, 5, 513, 5, 7214, 10},      {102, 3, 621, 600, 2.38, 5, 514, 9, 7215, 10},
                          {103, 1, 631, 400, 1.47, 31, 3, 600, 5013, 10},     {103, 2, 631, 500, 1.63, 5, 508, 5000, 5014, 15},
                          {103, 3, 631, 600, 1.95, 5, 504, 1, 5015, 10}};
    for (const Level& r : rows) {
        const CTown::TotemLevels* levels = CTown::totem_fight(r.tid);
        ASSERT_TRUE(levels) << r.tid;
        // Levels are numbered from 1 in the rows but stored from 0, so level 3 is element 2.
        const CTown::TotemLevel& l = (*levels)[static_cast<size_t>(r.lvl - 1)];
        EXPECT_EQ(l.boss.id, r.boss);
        EXPECT_EQ(l.boss.lvl.v(), r.bossLvl);
        EXPECT_EQ(l.boss.str, r.str);
        EXPECT_EQ(l.e.kind, r.kind);
        EXPECT_EQ(l.e.attr, r.attr);
        EXPECT_EQ(l.e.value.v(), r.value);
        EXPECT_EQ(cid(l.upitem()), r.upitem) << r.tid << "/" << r.lvl;
        EXPECT_EQ(l.upitemcnt.v(), r.cnt);
    }
    // Manor 104 is the reverse of the others: it has a named NPC and no totem levels, so callers
    // must be ready for a null result.
    EXPECT_EQ(CTown::totem_fight(104), nullptr);
    EXPECT_EQ(CTown::npc(104), std::optional<std::string>("附魔师"));
    for (int32_t tid : {101, 102, 103}) EXPECT_EQ(CTown::npc(tid), std::nullopt);
}

}  // namespace
