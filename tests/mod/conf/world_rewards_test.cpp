// The reward tables of the world: rebirth gift packs, pet expedition sites
// and the hill award pool. Row counts and every figure the tables hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPetAdv.h"
#include "mod/conf/CPvphillAward.h"
#include "mod/conf/CRebirthGift.h"
#include "GameTest.h"
#include "mod/log/Pop.h"
#include "rt/core/Error.h"
#include "rt/core/Random.h"
#include "rt/core/Reset.h"
#include "rt/display/TextField.h"

using namespace tw;

namespace {

// Granting a pack shows a pop-up, so these tests run on the GameTest base, unlike the two plain
// table fixtures further down.
class CRebirthGiftTest : public tw::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        // The items come first because pack rows point at CItem records. The base set-up runs
        // before both.
        CItem::classInit();
        CRebirthGift::classInit();
    }
    // This reads the newest pop-up and needs a non-empty list, so a caller first asserts that a
    // pop-up was added.
    static std::string lastToast() { return Pop::_insts_list.back()->t->textField()->text(); }
};

TEST_F(CRebirthGiftTest, RefusedBeforeTheBuild) {
    // The reset undoes what SetUp built. Access before the build has to throw, because a null
    // result already has a meaning of its own: no pack for that count.
    rt::resetProgram();
    EXPECT_THROW(CRebirthGift::getGift(1), rt::IllegalOperationError);
    EXPECT_THROW(CRebirthGift::pack(1), rt::IllegalOperationError);
}

TEST_F(CRebirthGiftTest, FirstPackIsBuiltOnTheFirstGrantAndKeepsItsSouls) {
    for (int32_t c : {1, 50, 100}) {
        // An entry and a built pack are separate states. Counts 1, 50 and 100 are known from the
        // start, yet pack() gives null until a grant builds the rows.
        EXPECT_TRUE(CRebirthGift::hasEntry(c)) << c;
        EXPECT_EQ(CRebirthGift::pack(c), nullptr) << c;  // not built yet
    }
    // The seed makes the soul draws repeatable, though the checks below accept any of the four
    // souls.
    rt::seedRandom(7);
    const size_t pops = Pop::_insts_list.size();
    const CRebirthGift::Pack* p = CRebirthGift::getGift(1);
    ASSERT_NE(p, nullptr);
    // This is an assertion, not an expectation, because reading the toast from an empty list would
    // be undefined.
    ASSERT_EQ(Pop::_insts_list.size(), pops + 1);
    EXPECT_EQ(lastToast(), "成功获得【1转】转生礼包");
    ASSERT_EQ(p->size(), 6u);
    const RewardKind normal = CItem::TYPE_ITEM_NORMAL;
    EXPECT_TRUE((*p)[0].kind == normal);
    EXPECT_EQ((*p)[0].sub, CItem::ITEM_PROFESSION_UPGRADE);
    EXPECT_EQ((*p)[0].amount->v(), 500);
    const IValue* souls[] = {CItem::ITEM_SOUL1, CItem::ITEM_SOUL2, CItem::ITEM_SOUL3, CItem::ITEM_SOUL4};
    // Rows 1 and 2 are the drawn souls. Each must be one of the four, compared by address, and
    // nothing here demands that the two differ.
    for (int row : {1, 2}) {
        EXPECT_TRUE((*p)[row].kind == normal);
        EXPECT_NE(std::find(std::begin(souls), std::end(souls), (*p)[row].sub), std::end(souls)) << row;
    }
    EXPECT_EQ((*p)[1].amount->v(), 7);
    EXPECT_EQ((*p)[2].amount->v(), 4);
    struct Case {
        int row;
        int32_t kind, sub, amount;
    };
    // In these rows sub is a plain number and not one of the shared items, so it is compared by
    // value where the item rows compare addresses.
    for (const Case& c : {Case{3, 15, 61, 206}, Case{4, 21, 5, 4}}) {
        EXPECT_TRUE((*p)[c.row].kind == RewardKind(c.kind)) << c.row;
        EXPECT_EQ((*p)[c.row].sub->v(), c.sub) << c.row;
        EXPECT_EQ((*p)[c.row].amount->v(), c.amount) << c.row;
    }
    EXPECT_TRUE((*p)[5].kind == RewardKind(CItem::TYPE_GOLD));
    // For gold the sum sits in sub and the amount stays 1, so a reader that took only the amount
    // would hand out a single coin.
    EXPECT_EQ((*p)[5].sub->v(), 1000000);
    EXPECT_EQ((*p)[5].amount->v(), 1);
    // A second grant gives the same rows, souls drawn once.
    const IValue* a = (*p)[1].sub;
    const IValue* b = (*p)[2].sub;
    const CRebirthGift::Pack* again = CRebirthGift::getGift(1);
    EXPECT_EQ(again, p);
    EXPECT_EQ((*again)[1].sub, a);
    EXPECT_EQ((*again)[2].sub, b);
}

TEST_F(CRebirthGiftTest, CountsWithoutAPackGiveNothing) {
    const size_t pops = Pop::_insts_list.size();
    // The range takes in 20, which has no entry even though a pack for it can be built directly,
    // as a later test does.
    for (int32_t c = 2; c < 50; ++c) EXPECT_EQ(CRebirthGift::getGift(c), nullptr) << c;
    EXPECT_EQ(CRebirthGift::getGift(0), nullptr);
    EXPECT_EQ(CRebirthGift::getGift(101), nullptr);
    // Refused grants must stay silent, so the number of pop-ups has to be unchanged after all of
    // the calls above.
    EXPECT_EQ(Pop::_insts_list.size(), pops);
    EXPECT_FALSE(CRebirthGift::hasEntry(20));
}

TEST_F(CRebirthGiftTest, SoulPacksOfFiftyAndHundred) {
    const IValue* souls[] = {CItem::ITEM_SOUL1, CItem::ITEM_SOUL2, CItem::ITEM_SOUL3, CItem::ITEM_SOUL4};
    // Each of the four souls comes at 20 per count: 50 gives 1000 and 100 gives 2000. Nothing is
    // drawn here, so the souls must appear in fixed order.
    for (auto [count, amount] : {std::pair{50, 1000}, std::pair{100, 2000}}) {
        const CRebirthGift::Pack* p = CRebirthGift::getGift(count);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->size(), 4u);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE((*p)[i].kind == RewardKind(CItem::TYPE_ITEM_NORMAL));
            EXPECT_EQ((*p)[i].sub, souls[i]);
            EXPECT_EQ((*p)[i].amount->v(), amount);
        }
    }
}

TEST_F(CRebirthGiftTest, CountTwentyPackOnlyByDirectBuild) {
    // initAge builds the rows without granting them, and pack() then reads them back. getGift(20)
    // cannot be used to get here, since it gives null for this count.
    CRebirthGift::initAge(20);
    const CRebirthGift::Pack* p = CRebirthGift::pack(20);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->size(), 1u);
    EXPECT_EQ((*p)[0].sub, CItem::ITEM_ADS_ENERGY);
    EXPECT_EQ((*p)[0].amount->v(), 200);
}

// ---- hill award pool ------------------------------------------------------

class CPvphillAwardTest : public ::testing::Test {
protected:
    // The reset gives each test fresh awards, which matters because an award carries a counter
    // that a test may change. The items are built first as the awards refer to them.
    void SetUp() override {
        rt::resetProgram();
        CItem::classInit();
        CPvphillAward::classInit();
    }
    void TearDown() override { rt::resetProgram(); }
};

TEST_F(CPvphillAwardTest, RefusedBeforeTheBuild) {
    // SetUp has already built the table, so it is reset again here to reach the state before the
    // build.
    rt::resetProgram();
    EXPECT_THROW(CPvphillAward::low(), rt::IllegalOperationError);
    EXPECT_THROW(CPvphillAward::MAX_RAND(), rt::IllegalOperationError);
}

TEST_F(CPvphillAwardTest, EveryAwardWithItsRunningWeight) {
    // cum is the running total of the weights up to and including the row. For item rows kind and
    // arg are unused and left at 0; the item is reached through the address of its CItem static.
    struct Row {
        int32_t cum;
        const ItemObject* const* item;  // null: gold or pet row
        int32_t kind, arg, price, count;
    };
    // A row's own weight is the difference from the row before: the second weighs 90 - 45 = 45 and
    // the last 2696 - 2660 = 36. Changing one weight therefore moves every total after it, and the
    // maximum roll with them.
    const Row rows[] = {
        {45, &CItem::ITEM_PET_SKILL1, 0, 0, 500, 1},        {90, &CItem::ITEM_PET_SKILL2, 0, 0, 500, 1},
        {140, &CItem::ITEM_PET_SKILL3, 0, 0, 500, 1},       {185, &CItem::ITEM_PET_SKILL4, 0, 0, 500, 1},
        {230, &CItem::ITEM_PET_SKILL5, 0, 0, 500, 1},       {275, &CItem::ITEM_PET_SKILL6, 0, 0, 500, 1},
        {300, &CItem::ITEM_PET_SKILL7, 0, 0, 500, 1},       {338, &CItem::ITEM_PET_SKILL8, 0, 0, 600, 1},
        {376, &CItem::ITEM_PET_SKILL9, 0, 0, 600, 1},       {414, &CItem::ITEM_PET_SKILL10, 0, 0, 600, 1},
        {452, &CItem::ITEM_PET_SKILL11, 0, 0, 750, 1},      {502, &CItem::ITEM_PET_SKILL_FORGET, 0, 0, 600, 1},
        {592, &CItem::ITEM_PET_FORGE_1, 0, 0, 600, 1},      {687, &CItem::ITEM_SOUL1, 0, 0, 2500, 100},
        {782, &CItem::ITEM_SOUL2, 0, 0, 2500, 100},         {877, &CItem::ITEM_SOUL3, 0, 0, 2500, 100},
        {972, &CItem::ITEM_SOUL4, 0, 0, 2500, 100},         {1067, &CItem::ITEM_SOUL1, 0, 0, 400, 20},
        {1162, &CItem::ITEM_SOUL2, 0, 0, 400, 20},          {1257, &CItem::ITEM_SOUL3, 0, 0, 400, 20},
        {1352, &CItem::ITEM_SOUL4, 0, 0, 400, 20},          {1442, &CItem::ITEM_PET_LOYAL, 0, 0, 900, 10},
        {1542, &CItem::ITEM_PVP_ANNOY, 0, 0, 250, 5},       {1547, &CItem::ITEM_PET_TRAIN3, 0, 0, 1500, 5},
        {1559, &CItem::ITEM_PET_TRAIN3, 0, 0, 500, 1},      {1574, &CItem::ITEM_PET_TRAIN2, 0, 0, 1000, 10},
        {1593, &CItem::ITEM_PET_TRAIN2, 0, 0, 100, 1},      {1633, &CItem::ITEM_EGG_UNPACK1, 0, 0, 4000, 1},
        {1673, &CItem::ITEM_EGG_UNPACK2, 0, 0, 4000, 1},    {1718, &CItem::ITEM_JOB1, 0, 0, 1000, 3},
        {1763, &CItem::ITEM_JOB2, 0, 0, 1000, 3},           {1808, &CItem::ITEM_JOB3, 0, 0, 1000, 3},
        {1853, &CItem::ITEM_JOB4, 0, 0, 1000, 3},           {1898, &CItem::ITEM_BAG_NUM, 0, 0, 2000, 1},
        {1934, &CItem::ITEM_STONE_IDENTY_1, 0, 0, 500, 20}, {1970, &CItem::ITEM_EQP_FORGE2, 0, 0, 3000, 20},
        {1990, &CItem::ITEM_EQP_FORGE3, 0, 0, 10000, 20},   {2010, &CItem::ITEM_SKILL_EQP_2, 0, 0, 4000, 15},
        {2030, &CItem::ITEM_SKILL_EQP_3, 0, 0, 4000, 15},   {2050, &CItem::ITEM_SKILL_EQP_6, 0, 0, 4000, 15},
        {2070, &CItem::ITEM_SKILL_EQP_7, 0, 0, 4000, 15},   {2090, &CItem::ITEM_SKILL_EQP_8, 0, 0, 4000, 15},
        {2110, &CItem::ITEM_SKILL_EQP_9, 0, 0, 4000, 15},   {2130, &CItem::ITEM_SKILL_EQP_10, 0, 0, 5000, 15},
        {2150, &CItem::ITEM_SKILL_EQP_11, 0, 0, 6000, 15},  {2180, &CItem::ITEM_EXP_BEAN1A, 0, 0, 3000, 10},
        {2210, &CItem::ITEM_EXP_BEAN1B, 0, 0, 3200, 10},    {2240, &CItem::ITEM_EXP_BEAN1C, 0, 0, 3400, 10},
        {2270, &CItem::ITEM_EXP_BEAN1D, 0, 0, 3600, 10},    {2300, &CItem::ITEM_PLAYER_FACE, 0, 0, 6000, 1},
        {2330, &CItem::ITEM_JOB5, 0, 0, 2000, 2},           {2450, nullptr, 1, 500000, 200, 1},
        {2630, nullptr, 1, 100000, 50, 1},                  {2660, nullptr, 14, 96, 3000, 1},
        {2696, nullptr, 13, 96, 600, 1},
    };
    const auto& low = CPvphillAward::low();
    // The size is asserted first because the loop below indexes both lists up to 55.
    ASSERT_EQ(low.size(), 55u);  // 110 elements as a flat list
    // The largest roll equals the last running total, so a roll at the very top still lands on a
    // row.
    EXPECT_EQ(CPvphillAward::MAX_RAND(), 2696);
    // The failure messages print i + 1, so the row they name counts from 1.
    for (size_t i = 0; i < 55; ++i) {
        const Row& r = rows[i];
        const CPvphillAward::vo& a = *low[i].second;
        EXPECT_EQ(low[i].first, r.cum) << i + 1;
        EXPECT_EQ(a.price(), r.price) << i + 1;
        EXPECT_EQ(a.count(), r.count) << i + 1;
        EXPECT_EQ(a.vo_count(), 0) << i + 1;
        if (r.item) {
            EXPECT_TRUE(a.type == RewardKind(CItem::TYPE_ITEM_NORMAL)) << i + 1;
            // Items are shared records and compared by address, while the gold and pet rows
            // further down hold a number that is compared by value.
            EXPECT_EQ(a.id(), *r.item) << i + 1;
        } else {
            // Kind 1 marks gold and is checked against the named constant; the other kinds, 14 and
            // 13, are compared as plain numbers.
            EXPECT_TRUE(a.type == (r.kind == 1 ? RewardKind(CItem::TYPE_GOLD) : RewardKind(r.kind))) << i + 1;
            EXPECT_EQ(a.id()->v(), r.arg) << i + 1;
        }
    }
    // Rows naming the same item stay separate records.
    EXPECT_NE(low[13].second, low[17].second);
}

TEST_F(CPvphillAwardTest, NamesDrawsAndCounter) {
    const auto& low = CPvphillAward::low();
    // A count of 1 leaves the item name bare, while larger counts add an x and the number.
    EXPECT_EQ(low[0].second->name(), CItem::getName(CItem::ITEM_PET_SKILL1));
    EXPECT_EQ(low[13].second->name(), CItem::getName(CItem::ITEM_SOUL1) + "x100");
    EXPECT_EQ(low[50].second->name(), CItem::getName(CItem::ITEM_JOB5) + "x2");
    struct Draw {
        int32_t r;
        size_t award;
    };
    // A roll takes the first row whose running total is not below it. So 45 still gives the first
    // award and 46 the second, and 2695, being above 2660, gives the last. A roll of 0 belongs to
    // the first row.
    for (const Draw& d : {Draw{0, 0}, Draw{45, 0}, Draw{46, 1}, Draw{2695, 54}, Draw{2696, 54}})
        EXPECT_EQ(CPvphillAward::pick(d.r), low[d.award].second) << d.r;
    // The counter starts at 0 and the same name both sets and reads it. The change is made on the
    // shared award, and the reset in TearDown keeps it from reaching another test.
    low[3].second->vo_count(4);
    EXPECT_EQ(low[3].second->vo_count(), 4);
}

// ---- pet expedition sites -------------------------------------------------

class CPetAdvTest : public ::testing::Test {
protected:
    // Drop lists and tickets refer to CItem records, so the items are built before the sites.
    void SetUp() override {
        rt::resetProgram();
        CItem::classInit();
        CPetAdv::classInit();
    }
    void TearDown() override { rt::resetProgram(); }
    using Pairs = std::vector<std::pair<int32_t, const ItemObject* const*>>;
    static void expectDrops(const CPetAdv::ConfigObj& site, const Pairs& want) {
        // A failed assertion leaves only this helper and not the test that called it. It is still
        // needed here, because the loop reads the site's list by the length of the expected one.
        ASSERT_EQ(site.randDrop.size(), want.size());
        for (size_t i = 0; i < want.size(); ++i) {
            EXPECT_EQ(site.randDrop[i].first, want[i].first) << i;
            // A null address in the expected list means a threshold without an item, and it must
            // match a null item in the site.
            EXPECT_EQ(site.randDrop[i].second, want[i].second ? *want[i].second : nullptr) << i;
        }
    }
};

TEST_F(CPetAdvTest, RefusedBeforeTheBuild) {
    rt::resetProgram();
    EXPECT_THROW(CPetAdv::getConfig(1001), rt::IllegalOperationError);
}

TEST_F(CPetAdvTest, SitesAndConstants) {
    struct Site {
        int32_t id;
        const char* name;
        const char* msg;
        int32_t skill, ext, ext2;
        std::vector<int32_t> soulSkills;
        const ItemObject* const* ticket;
        int32_t boss, ticketCnt, price, maxLvl;
        size_t pairs;
    };
    // The last number of each row is the length of the drop list, whose contents have their own
    // test below. The texts keep their {0} to {3} placeholders, as the table stores the unfilled
    // template.
    const Site sites[] = {
        {1001, "伐木场",
         "【{0}】正在伐木场努力砍木头\n累计耗时:{1}\n剩余忠诚:{2} ( 可探索: {3} )\n探索能够提升技能熟练度, 升级技能可探索到更稀有的材料",
         4001, 10113, 10114, {10509, 10510}, &CItem::TICKET_1, 501, 1, 1, 12, 44},
        {1002, "尼斯海滩",
         "{0}正在海滩捡贝壳\n累计耗时:{1}\n剩余忠诚{2}( 可探索: {3} )\n探索能够提升技能熟练度, 升级技能可探索到更稀有的材料",
         4011, 10115, 10116, {}, &CItem::L5_M2, 502, 50, 15, 10, 33},
    };
    for (const Site& s : sites) {
        const CPetAdv::ConfigObj* c = CPetAdv::getConfig(s.id);
        ASSERT_NE(c, nullptr) << s.id;
        EXPECT_EQ(c->name, s.name);
        EXPECT_EQ(c->msg, s.msg);
        EXPECT_EQ(c->skill_id, s.skill);
        EXPECT_EQ(c->skillext_id.v(), s.ext);
        EXPECT_EQ(c->skillext2_id.v(), s.ext2);
        // The second site has no soul skills, which is an empty list and not a missing one.
        EXPECT_EQ(c->dropSoulSkill, s.soulSkills);
        EXPECT_EQ(c->ticket, *s.ticket);
        EXPECT_EQ(c->boss.v(), s.boss);
        EXPECT_EQ(c->ticket_cnt->v(), s.ticketCnt);
        EXPECT_EQ(c->leanr_price->v(), s.price);
        EXPECT_EQ(c->max_skill_lvl->v(), s.maxLvl);
        EXPECT_EQ(c->randDrop.size(), s.pairs);
    }
    EXPECT_EQ(CPetAdv::getConfig(1003), nullptr);
    // 5000 lies under the site's first threshold, 9000, and that entry holds no item. Null here
    // means an empty find, so it is an ordinary result.
    EXPECT_EQ(CPetAdv::rand(1001, 5000), nullptr);
    EXPECT_EQ(CPetAdv::adv_prise_minisec, 120000);
    EXPECT_EQ(CPetAdv::adv_loyal_cost, 3);
    struct Lvl {
        int32_t lvl, exp;
    };
    // The figures fit 5 * level * level * (level + 1): level 2 gives 5 * 4 * 3 = 60 and level 12
    // gives 5 * 144 * 13 = 9360. Level 0 gives 0.
    for (const Lvl& l : {Lvl{0, 0}, Lvl{1, 10}, Lvl{2, 60}, Lvl{10, 5500}, Lvl{12, 9360}})
        EXPECT_EQ(CPetAdv::getSkillExpMax(l.lvl), l.exp) << l.lvl;
    // A second build replaces the sites.
    const CPetAdv::ConfigObj* before = CPetAdv::getConfig(1001);
    // Calling classInit again keeps the built sites, so the pointer is unchanged. It is init()
    // that builds them anew, and the old pointer is not touched after it; the site is looked up
    // again.
    CPetAdv::classInit();
    EXPECT_EQ(CPetAdv::getConfig(1001), before);
    CPetAdv::init();
    ASSERT_NE(CPetAdv::getConfig(1001), nullptr);
    EXPECT_EQ(CPetAdv::getConfig(1001)->name, "伐木场");
}

TEST_F(CPetAdvTest, PrizeListsInOrder) {
    // A short name for null keeps the lists readable. It converts to the address type of the
    // pairs, so it marks the thresholds that give nothing.
    const auto n = nullptr;
    // The comparison goes position by position, as the same item returns under several thresholds:
    // ITEM_WOOD1 stands at 10240 and again at 11600. Comparing the set of items alone would miss a
    // changed threshold or a swapped row.
    expectDrops(*CPetAdv::getConfig(1001),
                {{9000, n}, {10240, &CItem::ITEM_WOOD1}, {10590, &CItem::ITEM_WOOD2}, {10650, &CItem::ITEM_WOOD3},
                 {11400, n}, {11600, &CItem::ITEM_WOOD1}, {11800, &CItem::ITEM_WOOD2}, {11950, &CItem::ITEM_WOOD3},
                 {12400, n}, {12680, &CItem::ITEM_WOOD2}, {12840, &CItem::ITEM_WOOD3}, {12930, &CItem::ITEM_EXP_BEAN1E},
                 {13600, n}, {13660, &CItem::ITEM_SOUL1}, {13720, &CItem::ITEM_WOOD4}, {13770, &CItem::ITEM_SKILL_EQP_4},
                 {14700, n}, {14780, &CItem::ITEM_WOOD4}, {14820, &CItem::ITEM_SKILL_EQP_5}, {14880, &CItem::ITEM_WOOD3},
                 {15600, n}, {15760, &CItem::ITEM_EQP_FORGE2}, {15940, &CItem::ITEM_WOOD3}, {16600, n},
                 {16650, &CItem::ITEM_SOUL4}, {16690, &CItem::ITEM_WOOD5}, {17500, n}, {17640, &CItem::ITEM_WOOD3},
                 {17710, &CItem::ITEM_WOOD4}, {18450, n}, {18670, &CItem::ITEM_WOOD3}, {18740, &CItem::ITEM_WOOD4},
                 {18840, &CItem::ITEM_WOOD5}, {20000, n}, {20450, &CItem::ITEM_WOOD3}, {20680, &CItem::ITEM_WOOD4},
                 {20860, &CItem::ITEM_WOOD5}, {20920, &CItem::ITEM_WOOD6}, {21220, &CItem::ITEM_WOOD3},
                 {21340, &CItem::ITEM_WOOD4}, {21440, &CItem::ITEM_WOOD5}, {21530, &CItem::ITEM_WOOD6},
                 {21640, &CItem::ITEM_WOOD7}, {22000, n}});
    // Here the first threshold with an item is 10080, after an empty one at 10000.
    expectDrops(*CPetAdv::getConfig(1002),
                {{10000, n}, {10080, &CItem::L5_STONE1}, {10140, &CItem::ITEM_PET_TRAIN1}, {11000, n},
                 {11100, &CItem::L5_STONE1}, {11170, &CItem::ITEM_PET_TRAIN1}, {11260, &CItem::ITEM_SHELL1}, {12000, n},
                 {12150, &CItem::L5_STONE1}, {12190, &CItem::ITEM_SHELL2}, {12330, &CItem::ITEM_SOUL2}, {13000, n},
                 {13150, &CItem::L5_STONE1}, {13210, &CItem::L5_STONE12}, {14000, n}, {14150, &CItem::L5_STONE1},
                 {14200, &CItem::L5_STONE12}, {15000, n}, {15180, &CItem::L5_STONE1}, {15240, &CItem::L5_STONE31},
                 {15320, &CItem::L5_STONE12}, {16000, n}, {16180, &CItem::L5_STONE1}, {16240, &CItem::L5_STONE31},
                 {16310, &CItem::L5_STONE12}, {17000, n}, {17170, &CItem::L5_STONE1}, {17230, &CItem::L5_STONE31},
                 {18000, n}, {18180, &CItem::L5_STONE1}, {19000, n}, {19180, &CItem::L5_STONE1}, {10000, n}});
}

}  // namespace
