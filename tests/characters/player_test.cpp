// The player: construction from the saved row, charm and luck, reductions of
// the base, experience and level-up with its rewards, rebirth, and the pet
// places with the fight queue and the ride factors.
#include <gtest/gtest.h>

#include "mod/conf/CItem.h"
#include "mod/conf/CRebirthGift.h"

#include "CharFixture.h"
#include "dragon/binding/DgBindingUtils.h"
#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CProfession.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/pet/RiderEffect.h"
#include "rt/core/Handler.h"

using namespace tw;
using chartest::playerRow;

namespace {

struct PlayerTest : chartest::CharTest {};

TEST_F(PlayerTest, ConstructionFromTheRow) {
    auto p = makePlayer(playerRow(300, 20, 3, 0));
    EXPECT_EQ(p->hp(), 340);
    EXPECT_EQ(p->lvl(), 3);
    EXPECT_EQ(p->rtype, 1);
    EXPECT_EQ(p->mp(), 100);
    EXPECT_EQ(p->crit_def(), 50 + 3 * 2);  // base 50, growth 3 per level
    EXPECT_EQ(p->lucky(), 50 + 2);
    ASSERT_EQ(p->getFightQueue().size(), 1u);
    EXPECT_EQ(p->getFightQueue()[0], p.get());
    // A saved remaining experience of 0 is replaced by the level's requirement.
    EXPECT_EQ(p->exp(), CExp::getLevelExp(3));

    auto p7 = makePlayer(playerRow(300, 20, 3, 7));
    EXPECT_EQ(p7->hp(), 1040);  // + 100 per rebirth on the live stats
    p7->recalculateAll();
    EXPECT_EQ(p7->hp(), 340);  // a rebuild does not restore it

    EXPECT_EQ(makePlayer(playerRow(300, 20, 3, 0, 0, "匿名"))->nickname, "匿名!");
    // A saved level beyond the cap keeps the fighter's first level.
    EXPECT_EQ(makePlayer(playerRow(300, 20, 400, 0))->lvl(), 2);
}

TEST_F(PlayerTest, CharmIsLoggedAndShowsInLuck) {
    auto p = makePlayer(playerRow(300, 20, 1, 0));
    p->handsome(10);
    Log::resetAll();
    p->handsome(15);
    p->handsome(12);
    ASSERT_EQ(Log::msg.size(), 2u);
    EXPECT_EQ(Log::msg[0], "<font color='#431100'>提升魅力：5</font>");
    EXPECT_EQ(Log::msg[1], "<font color='#431100'>魅力降低：-3</font>");
    EXPECT_EQ(p->lucky(), 50 + 12);
}

// The stored luck must not take up the charm whenever a bonus is applied
// and removed (the charm is shown on top of it).
TEST_F(PlayerTest, BonusesDoNotTurnCharmIntoLuck) {
    auto p = makePlayer(playerRow(300, 20, 1, 0));
    p->handsome(12);
    BaseAttr bonus;
    bonus.lucky(5);
    bonus.atk(3);
    for (int i = 0; i < 3; ++i) {
        p->add(&bonus, 1);
        EXPECT_EQ(p->lucky(), 50 + 5 + 12);
        p->add(&bonus, -1);
        EXPECT_EQ(p->lucky(), 50 + 12);
    }
    p->levelUp();
    EXPECT_EQ(p->lucky(), 50 + 1 + 12);
}

TEST_F(PlayerTest, ReductionsOfTheBase) {
    auto p = makePlayer(playerRow(300, 20, 1, 0));
    p->reduceBase("atk", 10);
    p->reduceBase("atk", 10);
    EXPECT_EQ(p->base_final()->atk(), 10);
    EXPECT_EQ(p->base()->atk(), 30);
    EXPECT_EQ(p->getBaseReduce()->atk(), 20);
    // The setter announces base_final before it subtracts the reductions.
    int32_t seen = -1;
    auto h = rt::Handler::fn([&](const rt::Value&) { seen = p->base_final()->atk(); });
    DgBindingUtils::bindSetter(h, p.get(), "base_final");
    p->base(rt::Value::object({{"atk", 50}}));
    EXPECT_EQ(seen, 50);
    EXPECT_EQ(p->base_final()->atk(), 30);
    DgBindingUtils::unbindSetter(h, p.get(), "base_final");
}

TEST_F(PlayerTest, ExperienceUpToTheCap) {
    auto p = makePlayer(playerRow(300, 20, 139, 0));
    EXPECT_EQ(p->max_lvl(), 140);
    EXPECT_GT(p->aquireExp(1000000000, 139), 0);
    EXPECT_EQ(p->lvl(), 140);
    EXPECT_EQ(p->aquireExp(100, 140), 0);
    // The profession still gains at the cap.
    p->profession = CProfession::getInst(CProfession::TYPE_FIGHT, 0, true);
    ASSERT_EQ(p->profession->exp(), 200000);
    EXPECT_EQ(p->aquireExp(100, 140), 0);
    EXPECT_EQ(p->profession->exp(), 200000 - 100);
}

TEST_F(PlayerTest, CrossingLevelTenPaysOnce) {
    auto p = makePlayer(playerRow(300, 20, 9, 0, 5));
    int events = 0;
    auto listener = rt::Handler::fn([&](const rt::Value&) { ++events; });
    GameEventCenter::inst().addEventListener("NXGameEvent23", listener);
    int32_t gained = p->aquireExp(50, 9);
    GameEventCenter::inst().removeEventListener("NXGameEvent23", listener);
    EXPECT_EQ(gained, 50);
    EXPECT_EQ(p->lvl(), 10);
    EXPECT_EQ(events, 1);
    EXPECT_EQ(Global::gold(), 5000);
    ASSERT_EQ(toasts().size(), 1u);
    EXPECT_EQ(toasts()[0], "勇士, 你的实力更上一层楼了\n玛丽娜丝渔村人民奖励你 5000G");
    // A full requirement of the new level, not one reduced by the rest.
    EXPECT_EQ(p->exp(), CExp::getLevelExp(10));
    // No reward at level 11.
    p->aquireExp(100000, 10);
    EXPECT_EQ(p->lvl(), 11);
    EXPECT_EQ(Global::gold(), 5000);
    EXPECT_EQ(toasts().size(), 1u);
}

TEST_F(PlayerTest, NewcomerFactorOnlyUpTo250Rebirths) {
    ExtGlobal::freshman_exp.v(50);
    ExtGlobal::freshman_exp3.v(10);
    auto young = makePlayer(playerRow(300, 20, 20, 20, 1));
    young->aquireExp(10, 20);
    EXPECT_EQ(young->exp(), static_cast<int32_t>(CExp::getLevelExp(21) * 0.7));
    auto old = makePlayer(playerRow(300, 20, 20, 251, 1));
    old->aquireExp(10, 20);
    EXPECT_EQ(old->exp(), CExp::getLevelExp(21));
}

TEST_F(PlayerTest, ExperienceModifiersAndDeath) {
    ExtGlobal::ex_player_exp(50);
    auto p = makePlayer(playerRow(300, 20, 30, 0, 100000));
    EXPECT_EQ(p->aquireExp(100, 30), 150);
    auto pet = std::make_shared<Pet>();
    pet->lvl(30);
    pet->loyal(1000);
    pet->exp(5000);
    p->changePetState(pet, 2);
    p->f_die = true;
    // A lost fight costs the ridden pet 3 loyalty; it gains nothing.
    EXPECT_EQ(p->aquireExp(100, 30), 0);
    EXPECT_EQ(pet->loyal(), 997);
    EXPECT_EQ(pet->exp(), 5000);
    p->fightFail();
    EXPECT_EQ(pet->loyal(), 994);
}

TEST_F(PlayerTest, PetsShareTheExperience) {
    auto p = makePlayer(playerRow(300, 20, 30, 0, 100000));
    auto a = std::make_shared<Pet>(), b = std::make_shared<Pet>(), c = std::make_shared<Pet>(), r = std::make_shared<Pet>();
    // Pets count their experience down from what their level needs.
    auto gained = [](const std::shared_ptr<Pet>& pet) { return 100000 - pet->exp(); };
    for (auto& pet : {a, b, c, r}) {
        pet->lvl(30);
        pet->exp(100000);
    }
    p->changePetState(a, 1);
    p->changePetState(b, 3);
    p->changePetState(r, 2);
    c->out = 0;
    b->f_die = true;
    p->aquireExp(100, 35);
    EXPECT_EQ(gained(a), 135);
    EXPECT_EQ(gained(b), 0);  // dead in the fight
    EXPECT_EQ(gained(r), 135);
    // A pet far above the player gets half.
    auto high = std::make_shared<Pet>();
    high->lvl(40);
    high->exp(100000);
    p->changePetState(high, 1);
    p->aquireExp(100, 35);
    EXPECT_EQ(gained(high), 50);
}

TEST_F(PlayerTest, RebirthRaisesTheCountAndRestarts) {
    CItem::classInit();
    CRebirthGift::classInit();
    auto p = makePlayer(playerRow(300, 20, 90, 3));
    PlayerSet::bag_count_dirty = false;
    p->rebirth();
    EXPECT_EQ(p->age(), 4);
    EXPECT_EQ(p->lvl(), 1);
    EXPECT_EQ(p->exp(), 40);
    EXPECT_TRUE(PlayerSet::bag_count_dirty);
}

// ---- pet places ----------------------------------------------------------------

TEST_F(PlayerTest, FightQueueOrderAndMoves) {
    auto p = makePlayer(playerRow(300, 20, 10, 0));
    auto a = std::make_shared<Pet>(), b = std::make_shared<Pet>();
    p->changePetState(a, 1);
    p->changePetState(b, 3);
    ASSERT_EQ(p->getFightQueue(), (RoleList{p.get(), b.get(), a.get()}));
    EXPECT_EQ(p->fighting_pet(), a.get());
    EXPECT_EQ(p->fighting_pet2(), b.get());
    // Moving A from 1 to 3 empties place 1 and makes B idle.
    p->changePetState(a, 3);
    EXPECT_EQ(a->out, 3);
    EXPECT_EQ(b->out, 0);
    EXPECT_EQ(p->_fighting_pet, nullptr);
    EXPECT_EQ(p->getFightQueue(), (RoleList{p.get(), a.get()}));
    // Only place 3 taken: it is presented as the first.
    EXPECT_EQ(p->fighting_pet(), a.get());
    EXPECT_EQ(p->fighting_pet2(), nullptr);
    a->loyal(1000);
    int32_t loyal = a->loyal();
    p->runaway(5);
    EXPECT_EQ(a->loyal(), loyal - 5);
    // Code 4 (training) gives no place; the pet leaves the queue first.
    p->changePetState(a, 4);
    EXPECT_EQ(a->out, 4);
    EXPECT_EQ(p->getFightQueue(), (RoleList{p.get()}));
    EXPECT_EQ(p->fighting_pet(), nullptr);
    p->changePetState(nullptr, 1);
    p->unshiftPet(nullptr);
}

TEST_F(PlayerTest, ThirdPlaceCarriesSkill403) {
    VSkillData::init();
    ASSERT_EQ(VSkillData::classState(403, false), VSkillData::ClassState::Built);
    auto p = makePlayer(playerRow(300, 20, 10, 0));
    auto a = std::make_shared<Pet>();
    p->changePetState(a, 7);
    ASSERT_EQ(a->dynamic_skill_list().size(), 1u);
    EXPECT_EQ(a->dynamic_skill_list()[0]->type, 403);
    EXPECT_EQ(p->getFightQueue().back(), a.get());
    p->changePetState(a, 1);
    EXPECT_TRUE(a->dynamic_skill_list().empty());
    EXPECT_EQ(p->fighting_pet3(), nullptr);
}

TEST_F(PlayerTest, RiderCombatAndAttributes) {
    auto p = makePlayer(playerRow(300, 20, 1, 0));
    p->reset();
    p->hp(2000);
    p->mp(100);
    p->atk(200);
    p->def(100);
    p->dex(80);
    // The pet's stats come from its base at level 1 (placing it recalculates).
    auto r = std::make_shared<Pet>();
    r->base(rt::Value::object({{"hp", 1000}, {"atk", 100}, {"def", 50}, {"dex", 40}}));
    r->lvl(1);
    p->changePetState(r, 2);
    EXPECT_EQ(r->atk(), 100);
    EXPECT_EQ(p->combat(), 2751);
    auto a = p->attrWithRider();
    EXPECT_EQ(a.hp, 2100);
    EXPECT_EQ(a.atk, 190);
    EXPECT_EQ(a.def, 95);
    EXPECT_EQ(a.dex, 76);
    EXPECT_EQ(a.mp, 100);
    // The ridden pet's combat is bound: a change recomputes the player's.
    r->atk(200);
    r->calculateCombat();
    EXPECT_EQ(p->combat(), 2851);
    // Taken out: factors reset, binding gone, own formula again.
    p->rider_effect->_atk.v(900);
    p->unshiftPet(r);
    EXPECT_DOUBLE_EQ(p->rider_effect->add_atk(), 0.7);
    EXPECT_EQ(p->ride_pet, nullptr);
    p->calculateCombat();
    int32_t own = p->combat();
    EXPECT_EQ(own, 2000 + 100 + 400 + 100 + 80);
    r->atk(500);
    r->calculateCombat();
    EXPECT_EQ(p->combat(), own);
    EXPECT_EQ(p->attrWithRider().atk, 200);
}

}  // namespace
