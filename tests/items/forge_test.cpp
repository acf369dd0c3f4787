// Strengthening: the rolls, the level kept at 1 and 10 and with protection,
// the loss draw, the material by level, the late-level wait, coins spent
// before the roll, the attribute steps and a worn piece's effect on the player.
#include <gtest/gtest.h>

#include "ItemsFixture.h"
#include "mod/items/Equip.h"
#include "mod/items/Forge.h"
#include "mod/player/Arms.h"
#include "rt/core/Random.h"
#include "rt/core/Timer.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

class ForgeTest : public itemstest::ItemsTest {
protected:
    void SetUp() override {
        itemstest::ItemsTest::SetUp();
        db = openAndLoad();
        makePlayer();
        makeSets();
        Global::gold(50000000);
        PlayerSet::EQP_FORGE_ITEM = false;
        TimeHelp::init();
    }
    void TearDown() override {
        db.reset();
        itemstest::ItemsTest::TearDown();
    }
    static std::shared_ptr<Equip> piece(int32_t lvl) {
        auto p = std::make_shared<Equip>();
        p->part(CEquip::PART_HAND);
        p->glvl(2);
        p->lvl(lvl);
        p->nickname = "铁剑";
        p->baseAttr = {{"atk", ValueHelp(10)}, {"hp", ValueHelp(30)}};
        p->calculateAtt();
        return p;
    }
    // The game clock's 10-second ticks for that long.
    void runSeconds(int32_t sec) {
        for (int32_t t = 0; t < sec; t += 10) {
            clock->advance(10000);
            rt::Timer::runDue();
        }
    }
    std::unique_ptr<GameDb> db;
};

TEST_F(ForgeTest, FailuresKeepOrLoseALevel) {
    struct Case {
        int32_t lvl;
        bool material;
        std::vector<double> draws;
        int32_t after;
    };
    // A failure at 1 or 10, or with protection, costs nothing; otherwise a
    // second draw of at most 25 costs a level.
    for (const Case& c : {Case{1, false, {0.99}, 1}, Case{10, false, {0.99}, 10}, Case{9, false, {0.99, 0.25}, 8},
                          Case{9, false, {0.99, 0.2501}, 9}, Case{9, true, {0.99}, 9}, Case{0, false, {0.99, 0.1}, 0},
                          Case{3, false, {0.6, 0.9}, 4}}) {
        PlayerSet::EQP_FORGE_ITEM = c.material;
        if (c.material) Material::addMaterial(CItem::ITEM_EQP_FORGE1, 1, false);
        auto p = piece(c.lvl);
        rt::scriptRandom(c.draws);
        EXPECT_TRUE(Forge::forgeUp(p.get())) << c.lvl;
        EXPECT_EQ(p->lvl(), c.after) << c.lvl << " " << c.draws.back();
        if (c.material) {
            EXPECT_EQ(Material::getItemNum(CItem::ITEM_EQP_FORGE1), 0);
        }
    }
}

TEST_F(ForgeTest, MaterialsByLevelAndTheWaitAboveFifteen) {
    EXPECT_EQ(Forge::protection(7), nullptr);
    EXPECT_EQ(Forge::protection(12), CItem::ITEM_EQP_FORGE1);
    EXPECT_EQ(Forge::protection(13), CItem::ITEM_EQP_FORGE2);
    EXPECT_EQ(Forge::protection(19), CItem::ITEM_EQP_FORGE3);
    EXPECT_EQ(Forge::protection(20), nullptr);
    // Without the material the option blocks the attempt and spends nothing.
    PlayerSet::EQP_FORGE_ITEM = true;
    auto p = piece(8);
    int32_t gold = Global::gold();
    EXPECT_FALSE(Forge::forgeUp(p.get()));
    EXPECT_EQ(Global::gold(), gold);
    // Level 20 asks for none (after the first 300 seconds).
    runSeconds(300);
    auto top = piece(20);
    rt::scriptRandom({0.99, 0.99});
    EXPECT_TRUE(Forge::forgeUp(top.get()));
    EXPECT_LT(Global::gold(), gold);
    // Just started: level 16 waits, 15 does not.
    PlayerSet::EQP_FORGE_ITEM = false;
    TimeHelp::init();
    runSeconds(290);
    EXPECT_FALSE(Forge::forgeUp(piece(16).get()));
    rt::scriptRandom({0.99, 0.99});
    EXPECT_TRUE(Forge::forgeUp(piece(15).get()));
}

TEST_F(ForgeTest, ALevelAddsOneStepOfEachBaseAttribute) {
    auto p = piece(0);
    rt::scriptRandom({0.0});
    ASSERT_TRUE(Forge::forgeUp(p.get()));
    // step = int(1 + 2 x 3 / 2 + 0) = 4; atk x2, hp x3.
    EXPECT_EQ(p->baseAttr[0].second.v(), 18);
    EXPECT_EQ(p->baseAttr[1].second.v(), 42);
    EXPECT_EQ(p->lvl(), 1);
    EXPECT_EQ(toasts().back(), "强化成功： 铁剑");
    // Short of coins: nothing happens.
    Global::gold(0);
    EXPECT_FALSE(Forge::forgeUp(p.get()));
    EXPECT_EQ(p->lvl(), 1);
}

TEST_F(ForgeTest, AWornPieceChangesThePlayerAtOnce) {
    auto p = piece(0);
    Global::armsCtl->arms()->armEquip(p);
    ASSERT_TRUE(Global::armsCtl->arms()->checkEquipDressed(p.get()));
    int32_t atk = Global::player->atk();
    rt::scriptRandom({0.0});
    ASSERT_TRUE(Forge::forgeUp(p.get()));
    EXPECT_EQ(Global::player->atk(), atk + 8);
}

}  // namespace
