// The task table: the containers and their records as designed, the
// lookups by family, the prize texts of every daily record, the records
// that name items, maps and species the other tables hold, and the daily
// and soul-bead draws (bands, special tasks, repeatability under a seed).
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CTask.h"
#include "mod/core/Global.h"
#include "mod/task/TaskLogic.h"
#include "rt/core/Random.h"
#include "rt/core/Reset.h"

using namespace tw;

namespace {

// Shared setup for the task table tests. The configuration is built once for the suite, since the
// tests only read it, while the random source is seeded again before each test. Draws therefore do
// not depend on which tests ran earlier or on a filter.
class TaskTable : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The reset comes before the build so that leftovers of earlier suites do not mix into the
        // tables. The matching reset at the end keeps this suite's state from reaching the next
        // one.
        rt::resetProgram();
        Global::preInitConfig();
    }
    static void TearDownTestSuite() { rt::resetProgram(); }
    void SetUp() override { rt::seedRandom(45); }
};

std::string prizeText(int32_t family, int32_t key) {
    const TaskConf* c = CTask::getConf(family, key);
    return c && c->tp2 ? *c->tp2 : "<none>";
}

TEST_F(TaskTable, ContainersHoldTheirRecords) {
    ASSERT_EQ(CTask::main_data().size(), 29u);
    // The last slot of the main list is deliberately null, so 29 slots hold at most 28 records and
    // every walk over the list has to skip nulls.
    EXPECT_EQ(CTask::main_data()[28], nullptr);
    EXPECT_EQ(CTask::data().size(), 68u);   // 67 daily records and the empty one under -1
    EXPECT_EQ(CTask::dy().size(), 81u);     // 65 card and 15 NPC records and the empty one under 0
    EXPECT_EQ(CTask::nmans().size(), 53u);  // 52 tree records and null under -1
    EXPECT_EQ(CTask::nmans().at(-1), nullptr);
    int faces = 0, npcs = 0;
    for (auto [key, c] : CTask::dy()) {
        // Key 0 is the empty record and has no type, so it must be left out before the type is
        // asserted.
        if (key == 0) continue;
        ASSERT_TRUE(c->type.has_value()) << key;
        (*c->type == CTask::TASK_PLAYER_FACE ? faces : npcs) += 1;
        // The key alone tells the two groups apart: below 5000 are the card records, from there on
        // the NPC ones. A new record has to keep to its side of that border.
        EXPECT_EQ(*c->type, key < 5000 ? CTask::TASK_PLAYER_FACE : CTask::TASK_NPC_DY) << key;
    }
    EXPECT_EQ(faces, 65);
    EXPECT_EQ(npcs, 15);
    for (auto [key, c] : CTask::data())
        if (key != -1) {
            EXPECT_EQ(c->type, CTask::TASK_DAILY) << key;
        }
    for (const TaskConf* c : CTask::main_data())
        if (c) {
            EXPECT_TRUE(c->dlen && !c->type && !c->sp && !c->map2);
        }
}

TEST_F(TaskTable, LookupsByFamily) {
    // Family 102 is looked up by index. The null slot 28, the index just past the end and a
    // negative one all give null, so the lookup checks its bounds itself.
    EXPECT_EQ(CTask::getConf(102, 28), nullptr);
    EXPECT_EQ(CTask::getConf(102, 29), nullptr);
    EXPECT_EQ(CTask::getConf(102, -1), nullptr);
    const TaskConf* first = CTask::getConf(102, 0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->ttype, CTask::TARGET_STATE_LVL);
    EXPECT_EQ(first->demand(), 30);
    EXPECT_EQ(first->tp2, "30w石币");

    // Key -1 means different things per family: here it is a real record with nothing filled in,
    // while in 109 it is null. A non-null answer is therefore no sign of a usable task; test ttype
    // as well.
    const TaskConf* empty = CTask::getConf(103, -1);
    ASSERT_NE(empty, nullptr);
    EXPECT_FALSE(empty->ttype || empty->tp || empty->tp2 || empty->type || empty->dlen);
    // Families 106 and 107 read the same container, so the same key gives the same object and a
    // change made for one shows in the other.
    EXPECT_EQ(CTask::getConf(106, 0), CTask::getConf(107, 0));
    EXPECT_FALSE(CTask::getConf(106, 0)->ttype);
    EXPECT_EQ(CTask::getConf(109, -1), nullptr);
    for (auto [key, c] : CTask::dy()) EXPECT_EQ(CTask::getConf(106, key), CTask::getConf(107, key));
    // These three families have no records for any of the keys tried, including keys that exist in
    // other families, so the family has to be chosen before the key means anything.
    for (int32_t k : {0, 1, 5001, 11000}) {
        EXPECT_EQ(CTask::getConf(101, k), nullptr);
        EXPECT_EQ(CTask::getConf(108, k), nullptr);
        EXPECT_EQ(CTask::getConf(104, k), nullptr);
    }

    const TaskConf* bead = CTask::getConf(103, 198);
    ASSERT_NE(bead, nullptr);
    EXPECT_EQ(bead->ttype, CTask::TARGET_SHELL_GOLD);
    EXPECT_EQ(bead->demand(), 10);
    EXPECT_EQ(bead->tp->kind, RewardKind(CItem::TYPE_ITEM_NORMAL));
    // The prize names its item by pointer to the shared item object, which is why it can be
    // compared with the constant directly.
    EXPECT_EQ(bead->tp->arg.item(), CItem::ITEM_SOUL3);
    EXPECT_EQ(bead->tp->count->v(), 45);
    EXPECT_EQ(bead->tp2, "火灵珠 x45");

    EXPECT_EQ(CTask::getConf(106, 1086), nullptr);
    const TaskConf* ninth = CTask::getConf(106, 1077);
    ASSERT_NE(ninth, nullptr);
    EXPECT_EQ(ninth->ttype, CTask::TARGET_STATE_TOWER);
    EXPECT_EQ(ninth->demand(), 625);
    EXPECT_EQ(CTask::getConf(106, 1001)->targ1.holder->v(), 4);

    // Keys of family 109 are 11000 + 100 × branch + step. 11107 is branch 1, step 7, the last of
    // its eight steps, so 11108 finds nothing.
    const TaskConf* rebirths = CTask::getConf(109, 11107);
    ASSERT_NE(rebirths, nullptr);
    EXPECT_EQ(rebirths->ttype, CTask::TARGET_STATE_AGE);
    EXPECT_EQ(rebirths->demand(), 100);
    EXPECT_EQ(CTask::getConf(109, 11108), nullptr);

    std::set<int32_t> special;
    for (auto [key, c] : CTask::data())
        if (c->sp) special.insert(key);
    // The whole set is compared, so a record that gains or loses the special mark by mistake fails
    // here. The draws further down rely on exactly these four keys.
    EXPECT_EQ(special, (std::set<int32_t>{511, 512, 513, 514}));
    EXPECT_EQ(CTask::MAX_TASK_DAILY_COUNT, 3);
}

TEST_F(TaskTable, EveryDailyRecordHasItsPrizeText) {
    const std::map<int32_t, std::string> texts = {
        {0, "1w经验"}, {1, "2w石币"}, {2, "2w经验"}, {3, "10w经验"}, {4, "20w经验"}, {5, "黑木3 x5"},
        {6, "黑木3 x9"}, {7, "80w经验"}, {8, "120w经验"}, {9, "600w经验"}, {10, "30w石币"}, {11, "35w石币"},
        {12, "400w经验"}, {13, "600w经验"}, {14, "50w石币"}, {15, "530w经验"}, {16, "360w经验"}, {17, "30w石币"},
        {18, "80w石币"}, {19, "110w石币"}, {20, "100w石币"}, {21, "140w石币"}, {22, "170w石币"}, {23, "200w石币"},
        {24, "220w石币"}, {25, "400w石币"}, {26, "600w石币"}, {121, "2w经验"}, {123, "10w石币"}, {124, "150w石币"},
        {161, "40w经验"}, {162, "20w经验"}, {171, "无聊任务礼券x10"}, {172, "无聊任务礼券x20"},
        {173, "无聊任务礼券x12"}, {174, "无聊任务礼券x5"}, {181, "100w石币"}, {182, "风灵珠 x40"}, {183, "100w石币"},
        {184, "精灵分解石 x600"}, {185, "6级精灵装备券 x4"}, {186, "7级精灵装备券 x4"}, {187, "8级精灵装备券 x3"},
        {188, "精灵分解石 x1000"}, {189, "精灵分解石 x1000"}, {190, "风灵珠 x40"}, {191, "地灵珠 x25"},
        {192, "水灵珠 x30"}, {193, "火灵珠 x20"}, {194, "风灵珠 x30"}, {195, "精灵分解石 x2000"}, {196, "地灵珠 x40"},
        {197, "水灵珠 x40"}, {198, "火灵珠 x45"}, {199, "风灵珠 x45"}, {200, "地灵珠 x50"}, {201, "水灵珠 x50"},
        {202, "火灵珠 x55"}, {203, "风灵珠 x55"}, {204, "地灵珠 x60"}, {205, "水灵珠 x60"}, {206, "火灵珠 x64"},
        {207, "风灵珠 x64"}, {511, "贝壳币 x3"}, {512, "贝壳币 x2"}, {513, "贝壳币 x2"}, {514, "贝壳币 x2"}};
    // The count ties this list to the table, which holds 67 records beside the empty one. A new
    // daily record needs its line here too.
    ASSERT_EQ(texts.size(), 67u);
    for (const auto& [key, text] : texts) EXPECT_EQ(prizeText(103, key), text) << key;
}

// What the prize says it pays is what the prize row pays: an amount in the
// text equals the count, and the kind matches the words.
TEST_F(TaskTable, DailyPrizeRowsMatchTheirTexts) {
    for (auto [key, c] : CTask::data()) {
        if (key == -1) continue;
        ASSERT_TRUE(c->tp && c->tp2) << key;
        const std::string& text = *c->tp2;
        const int32_t count = c->tp->count->v();
        // The currency words are tested first, and the order cannot confuse items with money:
        // "贝壳币" and "精灵分解石 x600" do not contain "石币", so both reach the item branch.
        if (text.find("石币") != std::string::npos) {
            EXPECT_EQ(c->tp->kind, RewardKind(CItem::TYPE_GOLD)) << key;
            // Amounts are stored in full and shown in units of ten thousand: 300000 / 10000 gives
            // "30w石币". The division drops any remainder, so counts should be whole multiples.
            EXPECT_EQ(std::to_string(count / 10000) + "w石币", text) << key;
        } else if (text.find("经验") != std::string::npos) {
            EXPECT_EQ(c->tp->kind, RewardKind(CItem::TYPE_EXP)) << key;
            EXPECT_EQ(std::to_string(count / 10000) + "w经验", text) << key;
            // For experience prizes the argument slot holds a number instead of an item, and it
            // must stay between 10 and 126.
            EXPECT_GE(c->tp->arg.toInt(), 10) << key;
            EXPECT_LE(c->tp->arg.toInt(), 126) << key;
        } else {
            EXPECT_EQ(c->tp->kind, RewardKind(CItem::TYPE_ITEM_NORMAL)) << key;
            ASSERT_NE(c->tp->arg.item(), nullptr) << key;
            const std::string name = CItem::getName(c->tp->arg.item());
            // One item is worded differently in the prize texts than in the item table, so its
            // name is translated before the comparison. Other names must match as they are.
            const std::string shown = name == "无聊礼券" ? "无聊任务礼券" : name == "贝壳币" ? "贝壳币" : name;
            // Only the digits are searched for, because the spacing before the count varies: "x10"
            // directly after the name in some texts, " x5" in others.
            EXPECT_NE(text.find(std::to_string(count)), std::string::npos) << key;
            EXPECT_EQ(text.rfind(shown, 0), 0u) << key << " " << name;
        }
    }
}

// The records we wrote ask for monsters that live on the map they name,
// within the bounds the designed records keep.
TEST_F(TaskTable, KillRecordsNameMonstersOfTheirMaps) {
    for (const auto* family : {&CTask::data(), &CTask::dy()}) {
        for (auto [key, c] : *family) {
            if (!c || c->ttype != CTask::TARGET_KILL_MONSTER) continue;
            ASSERT_EQ(c->targ1.kind, TaskTarget::SPECIES) << key;
            // Without this check an empty list would skip the loop over the species below and the
            // record would pass untested.
            ASSERT_FALSE(c->targ1.ids.empty()) << key;
            // The limits on the number of kills hold for daily records only; the other container
            // is checked just for its species and maps.
            if (family == &CTask::data()) {
                EXPECT_GE(c->demand(), 10) << key;
                EXPECT_LE(c->demand(), 20000) << key;
            }
            // A record without a map accepts the monster wherever it is met, so there is no home
            // to check. 12 and 13 are such records, as the end of the test confirms.
            if (!c->map) continue;
            const CMap::MapObj* m = CMap::getMapObj(*c->map);
            ASSERT_NE(m, nullptr) << key;
            for (int32_t id : c->targ1.ids) {
                EXPECT_NE(CMst::getName(id), "---") << key;
                const bool lives = std::find(m->mst.begin(), m->mst.end(), id) != m->mst.end();
                // The bank thief comes with the incident the task switches on.
                if (!c->map2) {
                    EXPECT_TRUE(lives) << key << " species " << id << " on map " << *c->map;
                }
            }
        }
    }
    EXPECT_FALSE(CTask::getConf(103, 12)->map);
    EXPECT_FALSE(CTask::getConf(103, 13)->map);
}

TEST_F(TaskTable, EveryRecordCanBecomeATask) {
    // A failed ASSERT inside the lambda leaves only the lambda, so the remaining containers are
    // still checked. emptyKeys names the placeholder that each container holds on purpose.
    auto check = [](const std::map<int32_t, const TaskConf*>& m, std::set<int32_t> emptyKeys) {
        for (auto [key, c] : m) {
            if (emptyKeys.count(key)) continue;
            ASSERT_NE(c, nullptr) << key;
            ASSERT_TRUE(c->ttype) << key;
            // A target kind without an entry in TaskLogic::classes() has nothing to carry out the
            // task, so a new kind must be registered there before a record may use it.
            EXPECT_TRUE(TaskLogic::classes().count(*c->ttype)) << key;
            EXPECT_NE(*c->ttype, 2004);
            EXPECT_NE(*c->ttype, 2028);
            ASSERT_TRUE(c->tp) << key;
            if (c->tp->kind == RewardKind(CItem::TYPE_ITEM_NORMAL)) {
                EXPECT_NE(c->tp->arg.item(), nullptr) << key;
            }
            if (c->targ1.kind == TaskTarget::ITEM) {
                EXPECT_NE(c->targ1.item, nullptr) << key;
            }
        }
    };
    check(CTask::data(), {-1});
    check(CTask::dy(), {0});
    check(CTask::nmans(), {-1});
    EXPECT_EQ(TaskLogic::classes().size(), 27u);
}

TEST_F(TaskTable, ManorTreeChains) {
    // Each pair is a target kind and the number of steps in that branch, in branch order. The
    // lengths add up to 5 + 8 + 7 + 7 + 4 + 6 + 8 + 7 = 52, which is every tree record in the
    // container.
    const std::vector<std::pair<int32_t, int32_t>> chains = {{2007, 5}, {2006, 8}, {2023, 7}, {2005, 7},
                                                             {2025, 4}, {2026, 6}, {2024, 8}, {2027, 7}};
    for (size_t b = 0; b < chains.size(); ++b) {
        for (int32_t s = 0; s < chains[b].second; ++s) {
            const TaskConf* c = CTask::getConf(109, 11000 + 100 * static_cast<int32_t>(b) + s);
            ASSERT_NE(c, nullptr) << b << "/" << s;
            EXPECT_EQ(c->ttype, chains[b].first);
            EXPECT_FALSE(c->type);
        }
        // The key after the last step must find nothing, since a gap is what marks the end of a
        // chain. With hundreds separating the branches, a chain may not reach 100 steps.
        EXPECT_EQ(CTask::getConf(109, 11000 + 100 * static_cast<int32_t>(b) + chains[b].second), nullptr);
    }
    EXPECT_EQ(CTask::getConf(109, 11500)->targ1.plain, 6);
    EXPECT_EQ(CTask::getConf(109, 11603)->demand(), 1);
    EXPECT_EQ(CTask::getConf(109, 11706)->targ1.item, CItem::ITEM_WOOD4);
    EXPECT_EQ(CTask::getConf(109, 11102)->tp2, "一击必杀书 x20");
    EXPECT_EQ(CTask::getConf(109, 11100)->tp->kind, RewardKind(CItem::TYPE2_QUICK_FIGHT_LOCAL));
}

// Draws -----------------------------------------------------------------------------

std::vector<int32_t> poolKeys(size_t from, size_t to) {
    // The range is half open, from included and to left out, like the band limits below. Nothing
    // checks it, so to must not exceed the array's size.
    return {CTask::daily_rand_arr.begin() + static_cast<std::ptrdiff_t>(from),
            CTask::daily_rand_arr.begin() + static_cast<std::ptrdiff_t>(to)};
}

bool inKeys(int32_t key, const std::vector<int32_t>& keys) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

TEST_F(TaskTable, DailyDrawsStayInTheirBands) {
    struct Band {
        int32_t page, lvl;
        size_t lo, hi;
    };
    // Each row gives the rebirths, the level and the band as positions in daily_rand_arr, not as
    // keys. The widest band, 18 to 56, has 38 entries: 0.85 × 3000 / 38 is about 67 hits for each,
    // so a key that is never seen means a wrong band and not bad luck.
    for (const Band& b : {Band{0, 5, 0, 2}, Band{0, 149, 14, 37}, Band{3, 1, 7, 37}, Band{6, 1, 7, 44},
                          Band{60, 1, 13, 44}, Band{61, 1, 18, 52}, Band{151, 1, 18, 54}, Band{351, 1, 18, 56}}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 3000; ++i) {
            const int32_t key = CTask::randDailyIndex(b.page, b.lvl, false);
            // The upper limit is strict while the lower one is not, so the allowed keys start at
            // position 0 rather than at b.lo.
            EXPECT_TRUE(inKeys(key, poolKeys(0, b.hi))) << b.page << " " << key;
            seen.insert(key);
        }
        // The band itself and, 15 % of the time, everything below it.
        for (int32_t k : poolKeys(b.lo, b.hi)) EXPECT_TRUE(seen.count(k)) << b.page << " misses " << k;
        if (b.lo > 0) {
            EXPECT_TRUE(seen.count(CTask::daily_rand_arr[0])) << b.page;
        }
    }
    // Without rebirth from level 150 on there is no band: the first record.
    EXPECT_EQ(CTask::randDailyIndex(0, 150, false), 0);
    EXPECT_EQ(CTask::randDailyIndex(0, 400, true), 0);
}

TEST_F(TaskTable, SpecialAndSoulDraws) {
    int specials = 0;
    for (int i = 0; i < 6000; ++i) {
        // A special task needs both the flag and enough rebirths: 3 rebirths with the flag give
        // none, and neither do 11 without it. Only both together give the one in thirty measured
        // below.
        EXPECT_FALSE(inKeys(CTask::randDailyIndex(3, 100, true), {511, 512, 513, 514}));
        EXPECT_FALSE(inKeys(CTask::randDailyIndex(11, 100, false), {511, 512, 513, 514}));
        if (inKeys(CTask::randDailyIndex(11, 100, true), {511, 512, 513, 514})) ++specials;
    }
    // About 200 of the 6000 draws should be special. The tolerance of 0.01 allows 60 either way,
    // more than four standard deviations.
    EXPECT_NEAR(specials / 6000.0, 1.0 / 30, 0.01);
    // 600 rebirths try a soul-bead task, which answers 0 below 800.
    for (int i = 0; i < 2000; ++i) {
        int32_t key = CTask::randDailyIndex(600, 1, false);
        EXPECT_TRUE(inKeys(key, poolKeys(0, 58))) << key;
        EXPECT_LT(key, 198);
    }
    int souls = 0;
    for (int i = 0; i < 6000; ++i)
        if (CTask::randDailyIndex(900, 1, false) >= 198) ++souls;
    EXPECT_NEAR(souls / 6000.0, 1.0 / 20, 0.012);

    // 0 stands for no soul-bead task at this number of rebirths. It is also the key of an ordinary
    // daily record, so the caller has to treat it as a refusal.
    EXPECT_EQ(CTask::getAgeDailySoul(799), 0);
    struct Soul {
        int32_t age;
        std::vector<int32_t> keys;
    };
    // The choice is a window that moves up two keys at a time: 800 has only the first pair, 1599
    // two pairs, and 1600 drops the lowest pair. Very high counts stay on the last four keys.
    for (const Soul& s : {Soul{800, {198, 199}}, Soul{1599, {198, 199, 200, 201}}, Soul{1600, {200, 201, 202, 203}},
                          Soul{2000, {202, 203, 204, 205}}, Soul{100000, {204, 205, 206, 207}}}) {
        std::set<int32_t> seen;
        for (int i = 0; i < 400; ++i) seen.insert(CTask::getAgeDailySoul(s.age));
        // Comparing whole sets catches a key outside the window as well as one that is never
        // drawn; with at most four keys, 400 draws are ample.
        EXPECT_EQ(seen, std::set<int32_t>(s.keys.begin(), s.keys.end())) << s.age;
    }
}

TEST_F(TaskTable, SeededDrawsRepeat) {
    auto draw = [] {
        std::vector<int32_t> out;
        // The 50 calls run through 0 to 49 rebirths and levels 0 to 147, with the flag on every
        // other call, so several bands and the special draw are part of the repeated sequence.
        for (int i = 0; i < 50; ++i) out.push_back(CTask::randDailyIndex(i % 700, i * 3, i % 2 == 0));
        return out;
    };
    rt::seedRandom(2026);
    auto first = draw();
    // The source has moved on during the first run, so it must be seeded again for the second to
    // match.
    rt::seedRandom(2026);
    EXPECT_EQ(draw(), first);
    // Exactly the draws the rule takes: 0 rebirths at level 5 takes two.
    rt::seedRandom(7);
    CTask::randDailyIndex(0, 5, false);
    EXPECT_EQ(rt::randomDrawCount(), 2u);
    // 0.15 or more keeps the band; the second draw picks within it.
    rt::scriptRandom({0.5, 0.99});
    // 0.5 keeps the band of positions 14 to 36, which has 23 entries. 0.99 × 23 = 22.77 is cut to
    // 22, and 14 + 22 = 36 is the last position, so the upper limit itself is never reached.
    EXPECT_EQ(CTask::randDailyIndex(0, 149, false), CTask::daily_rand_arr[36]);
    rt::scriptRandom({0.1, 0.0});
    // 0.1 is under 0.15 and leaves the band for the part below it, where a second draw of 0.0
    // takes the first position.
    EXPECT_EQ(CTask::randDailyIndex(0, 149, false), CTask::daily_rand_arr[0]);
}

}  // namespace
