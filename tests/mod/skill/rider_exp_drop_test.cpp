// Riding skills through the rider effect, the experience and drop skills and
// the expedition skills.
#include "SkillFixture.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CExp.h"
#include "mod/items/Material.h"
#include "mod/pet/RiderEffect.h"
#include "mod/rebirth/PlayerExpDropItemsPlug.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/SExpDropSkills.h"
#include "mod/skill/SPetAdvSkills.h"
#include "mod/skill/SRiderLayz.h"

using namespace tw;

namespace {

using RiderTest = skilltest::SkillTest;
using ExpDropTest = skilltest::SkillTest;
using PetAdvTest = skilltest::SkillTest;

// RiderEffect keeps each factor as an integer in thousandths and returns it divided by 1000. The
// test walks one object through its base values, a factor change, two extra effects and a reset.
TEST_F(RiderTest, TheRiderEffectsFactorsAndExtraEffects) {
    RiderEffect r;
    // A new object reads 0, not the riding base. The 0.7 of every factor exists only after
    // reset(), so reset() has to run before amounts are applied.
    EXPECT_EQ(r.add_atk(), 0.0);
    r.reset();
    for (double f : {r.add_atk(), r.add_def(), r.add_dex(), r.add_hp()}) EXPECT_DOUBLE_EQ(f, 0.7);
    // The amount is in thousandths too: 700 + 60 = 760, read back as 0.76.
    r.apply(202, 60);
    EXPECT_DOUBLE_EQ(r.add_def(), 0.76);
    r.apply(202, -5000);  // never below 0
    EXPECT_EQ(r._def.v(), 0);
    // The coin bonus lives in a global counter, so this test and the ones below compare
    // differences from a starting value instead of absolute numbers.
    const int32_t gold0 = ExtGlobal::ex_mst_gold();
    r.apply(22, 30);
    // The same id applied twice is kept as two entries, not merged, and both amounts reach the
    // global counter: 30 + 60 = 90.
    r.apply(22, 60);
    EXPECT_EQ(r._arrt_list.size(), 2u);
    EXPECT_EQ(ExtGlobal::ex_mst_gold() - gold0, 90);
    // The reset must also take the 90 back out of the global counter. Emptying the list alone
    // would leave the bonus on after the ride.
    r.reset();
    EXPECT_TRUE(r._arrt_list.empty());
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), gold0);
}

TEST_F(RiderTest, MountingAppliesTheRidingSkillsAndTheNextMountResetsThem) {
    auto s = make<SRiderLayz>(201, 3);
    pet->addSkill(s);
    // State 2 is the ridden state; entering it is what runs the pet's riding skills. At level 3
    // the skill adds 60 to the base of 700, the 6% of its text.
    player->changePetState(pet, 2);
    EXPECT_EQ(player->rider_effect->_atk.v(), 760);
    EXPECT_EQ(s->des(), "骑宠特技, 额外提升玩家6%攻击\n升级或者装卸骑宠特技,需要重新骑乘后生效");

    // 205 at level 2: +60 stone-coin drop while ridden, off again on dismount.
    auto gold = makePet(10);
    gold->addSkill(make<SRiderLayz>(205, 2));
    const int32_t gold0 = ExtGlobal::ex_mst_gold();
    player->changePetState(gold, 2);
    EXPECT_EQ(player->rider_effect->_atk.v(), 700);  // the previous pet's share is gone
    EXPECT_EQ(ExtGlobal::ex_mst_gold() - gold0, 60);
    player->unshiftPet(gold);
    EXPECT_EQ(ExtGlobal::ex_mst_gold(), gold0);

    // 206 at level 9 is lowered to 7: +14, and its text shows 49.
    auto low = makePet(10);
    auto s206 = make<SRiderLayz>(206, 9);
    low->addSkill(s206);
    const int32_t lv10 = ExtGlobal::ex_mst_lvl_1();
    player->changePetState(low, 2);
    EXPECT_EQ(s206->lvl(), 7);
    EXPECT_EQ(ExtGlobal::ex_mst_lvl_1() - lv10, 14);
    // Setting 9 by hand must not get past the cap either: once the text has been read the level is
    // 7 again, and the 49 belongs to level 7.
    s206->lvl(9);
    EXPECT_NE(s206->des().find("49"), std::string::npos) << s206->des();
    EXPECT_EQ(s206->lvl(), 7);
    // A second argument that is not the player: nothing, still true.
    EXPECT_TRUE(s206->apply2(low.get(), low.get(), nullptr, nullptr, nullptr));
}

// The amounts fit 25 + 4 per level: 45 at level 5 and 49 at level 6.
TEST_F(ExpDropTest, PetExperienceBonusFollowsTheLevel) {
    auto s = make<SNorPetExp>(5004, 5);
    auto& c = *player->skill_common;
    const int32_t v0 = c.ex_pet_exp2.v();
    player->addSkill(s);
    EXPECT_EQ(c.ex_pet_exp2.v() - v0, 45);
    // addSkill has already put the bonus in. A second apply2 returns false and must not add it
    // again.
    EXPECT_FALSE(s->apply2(player.get(), nullptr, nullptr, nullptr, nullptr));
    s->lvl(6);
    EXPECT_EQ(c.ex_pet_exp2.v() - v0, 49);
    // The removal has to take off the 49 now in force, not the 45 that was first added, or the
    // counter would not return to v0.
    player->removeSkill(s);
    EXPECT_EQ(c.ex_pet_exp2.v(), v0);
    // A pet gets nothing.
    auto p = make<SNorPetExp>(5004, 5);
    EXPECT_FALSE(p->apply2(pet.get(), nullptr, nullptr, nullptr, nullptr));
}

TEST_F(ExpDropTest, DoubleDropsAndTheExperiencePlug) {
    auto s = make<SNorExpDropItem>(5005, 3);
    const int32_t rate0 = DropItemsPlug::getInst()->doubleRate(1);
    player->addSkill(s);
    // The rate of 5005 fits 25 + 8 per level: 49 at level 3, 57 at level 4. For 5007 it is 40 + 15
    // per level.
    EXPECT_EQ(DropItemsPlug::getInst()->doubleRate(1) - rate0, 49);
    // Held by reference through the whole test, so the later checks see what the skills change in
    // the player's own plug.
    const PlayerExpDropItemsPlug& plug = *player->exp_drop_item;
    EXPECT_EQ(plug._drop_arr, &CDrop::EXP_DROP_BALL1());
    // The plug takes 1000 per level off a full countdown of 50000: at level 3 that is 3000, which
    // leaves 47000 to run down.
    EXPECT_EQ(plug._exp_max.v(), 3000);
    EXPECT_EQ(plug._exp_cut.v(), 60);
    EXPECT_EQ(plug._exp.v(), 47000);
    // A level change while on swaps the amount.
    s->lvl(4);
    EXPECT_EQ(DropItemsPlug::getInst()->doubleRate(1) - rate0, 57);
    EXPECT_EQ(plug._exp_max.v(), 4000);
    player->removeSkill(s);
    // A null drop table is the plug's off state.
    EXPECT_EQ(plug._drop_arr, nullptr);
    EXPECT_EQ(DropItemsPlug::getInst()->doubleRate(1), rate0);

    auto big = make<SNorExpDropItem>(5007, 20);
    // Level 20 is lowered to the cap of 15, and the rate below is reckoned from 15.
    EXPECT_EQ(big->lvl(), 15);
    player->addSkill(big);
    EXPECT_EQ(plug._drop_arr, &CDrop::EXP_DROP_BALL2());
    EXPECT_EQ(plug._exp_cut.v(), 20);
    EXPECT_EQ(DropItemsPlug::getInst()->doubleRate(1) - rate0, 40 + 15 * 15);
    player->removeSkill(big);
    EXPECT_EQ(DropItemsPlug::getInst()->doubleRate(1), rate0);
}

// The plug itself with the figures of its own description (a cut of 70):
// small awards pass untouched, large ones are cut and count down; the
// countdown's end draws 4 items and starts it whole again.
TEST_F(ExpDropTest, ThePlugCutsLargeAwardsAndDropsItemsWhenItsCountdownEnds) {
    PlayerExpDropItemsPlug plug;
    EXPECT_EQ(plug.aquireExp(50000), 50000) << "off: everything passes";
    // The arguments are the drop table, the amount taken off the full countdown and the percentage
    // of an award that is passed on.
    plug.change(&CDrop::EXP_DROP_BALL1(), 1000, 70);
    EXPECT_EQ(plug._exp.v(), 49000);
    // One point under the threshold of 10000: the award passes whole and the countdown does not
    // move.
    EXPECT_EQ(plug.aquireExp(9999), 9999);
    EXPECT_EQ(plug._exp.v(), 49000);
    EXPECT_EQ(plug.aquireExp(-5), -5);
    struct Award {
        int32_t n, back, countdown;
    };
    // The step is n / 50 + 1000, at most 3000 (from 100000 on).
    for (const Award& a : {Award{10000, 7000, 47800}, Award{100000, 70000, 44800}, Award{100001, 70000, 41800},
                           Award{200000, 140000, 38800}, Award{2147483647, 1503238552, 35800}}) {
        // The awards run on one plug, so each countdown builds on the row before: 49000 - (10000 /
        // 50 + 1000) = 47800, then 47800 - 3000 = 44800. Fractions are dropped, so 70% of 100001
        // gives 70000. The last row is the largest int32, where award x 70 no longer fits in 32
        // bits.
        EXPECT_EQ(plug.aquireExp(a.n), a.back) << a.n;
        EXPECT_EQ(plug._exp.v(), a.countdown) << a.n;
    }
    plug.change(&CDrop::EXP_DROP_BALL2(), 1000, 20);
    EXPECT_EQ(plug.aquireExp(50000), 10000);
    // Switching off clears only the table. The cut of 20 stays stored, so it is the null table
    // that lets the award through whole.
    plug.change(nullptr, 0, 0);
    EXPECT_EQ(plug.aquireExp(50000), 50000);
    EXPECT_EQ(plug._exp_cut.v(), 20) << "switched off, the other fields stay";
}

// Through the skills, per level: 10000-point awards until the countdown of
// 50000 - 1000 x level runs out (ceil(countdown / 1200)); the drop gives 4
// of an item of the skill's table or nothing, and restarts the countdown.
TEST_F(ExpDropTest, ExperienceDropsPerSkillLevel) {
    const ItemObject* items[] = {CItem::SRS_STONE0, CItem::ITEM_SOUL1, CItem::ITEM_SOUL2, CItem::ITEM_SOUL3,
                                 CItem::ITEM_SOUL4};
    // Sums the stock of all five items, so the check does not depend on which of them the random
    // draw picks.
    auto held = [&] {
        int32_t n = 0;
        for (const ItemObject* i : items) n += Material::getItemNum(i);
        return n;
    };
    struct Row {
        // awards is the number of 10000-point awards that use up one countdown, and back is what
        // each returns after the cut. Level 1: 49000 / 1200 = 40.8, so the 41st award ends it.
        int32_t id, lvl, awards, back;
    };
    int32_t drops = 0, given = 0;
    for (const Row& r : {Row{5005, 1, 41, 6000}, Row{5005, 5, 38, 6000}, Row{5005, 10, 34, 6000},
                         Row{5005, 15, 30, 6000}, Row{5007, 1, 41, 2000}, Row{5007, 15, 30, 2000}}) {
        SCOPED_TRACE(std::to_string(r.id) + " level " + std::to_string(r.lvl));
        auto s = make<SNorExpDropItem>(r.id, r.lvl);
        player->addSkill(s);
        PlayerExpDropItemsPlug& plug = *player->exp_drop_item;
        const int32_t start = 50000 - 1000 * r.lvl;
        for (int round = 0; round < 3; ++round) {
            // The restart carries no overshoot: at level 1, 41 awards take 49200 off 49000, yet
            // the next round starts at 49000 again.
            ASSERT_EQ(plug._exp.v(), start);
            // Every award before the last must leave the stock alone.
            for (int i = 1; i < r.awards; ++i) {
                const int32_t before = held();
                EXPECT_EQ(plug.aquireExp(10000), r.back);
                ASSERT_EQ(held(), before) << "award " << i;
            }
            const int32_t before = held();
            // The award that ends the countdown is cut like the others; the items come on top of
            // it.
            EXPECT_EQ(plug.aquireExp(10000), r.back);
            const int32_t got = held() - before;
            EXPECT_TRUE(got == 0 || got == 4) << got;
            ++drops;
            given += got;
        }
        player->removeSkill(s);
        EXPECT_EQ(player->exp_drop_item->aquireExp(10000), 10000);
    }
    // A single draw may give nothing, so only the total over the 18 drops (six rows of three
    // rounds) has to be above zero.
    EXPECT_GT(given, 0) << "over " << drops << " drops some item came";
}

TEST_F(ExpDropTest, NewcomerExperienceAmountsAndTheirTexts) {
    struct Row {
        int32_t id, lvl, amount;
    };
    // The amounts fit 8 + 2 per level for 5002 and 25 + 2 per level for 5003. The rows one above
    // the caps of 15 and 25 must give the same as the cap.
    for (const Row& r : {Row{5002, 15, 38}, Row{5002, 16, 38}, Row{5002, 3, 14}, Row{5003, 26, 75}, Row{5003, 25, 75},
                         Row{5003, 1, 27}}) {
        const int32_t f0 = ExtGlobal::freshman_exp->v();
        auto s = std::dynamic_pointer_cast<SNorNewManExp>(VSkillData::getInst(r.id, r.lvl));
        ASSERT_TRUE(s);
        player->addSkill(s);
        EXPECT_EQ(ExtGlobal::freshman_exp->v() - f0, r.amount) << r.id << " " << r.lvl;
        EXPECT_FALSE(s->apply2(player.get(), nullptr, nullptr, nullptr, nullptr));
        player->removeSkill(s);
        EXPECT_EQ(ExtGlobal::freshman_exp->v(), f0);
    }
    // On a pet it never went in, so its shutdown takes nothing off.
    const int32_t f0 = ExtGlobal::freshman_exp->v();
    auto s = VSkillData::getInst(5002, 10);
    pet->addSkill(s);
    pet->removeSkill(s);
    EXPECT_EQ(ExtGlobal::freshman_exp->v(), f0);
    // The factor of the requirement: 40 and 10 at rebirth 5 give 0.65.
    EXPECT_DOUBLE_EQ(CExp::_create_exp_200(40, 10, 5), 0.65);
    EXPECT_DOUBLE_EQ(CExp::_create_exp_200(40, 10, 120), 0.9);
    auto t = make<SNorNewManExp>(5002, 15);
    // rfind with position 0 is a prefix test. The text goes on with the current combined effect,
    // which depends on global state, so only the fixed start is compared.
    EXPECT_EQ(t->des().rfind("降低主角升级需要的经验38% (当前叠加效果: 降低", 0), 0u) << t->des();
}

TEST_F(PetAdvTest, PearlsOfTheExpeditionSkills) {
    auto s = make<SDropPetAdv>(10509, 5);
    pet->growth()->def(40);
    pet->growth()->atk(25);
    const int32_t e0 = Material::getItemNum(CItem::ITEM_SOUL1), w0 = Material::getItemNum(CItem::ITEM_SOUL2);
    // One call adds both kinds of pearl. The amounts are partly random, so the checks are ranges
    // for exactly these growth values.
    s->applyDrop(pet.get(), 1000);
    const int32_t earth = Material::getItemNum(CItem::ITEM_SOUL1) - e0, water = Material::getItemNum(CItem::ITEM_SOUL2) - w0;
    EXPECT_GE(earth, 82);
    EXPECT_LE(earth, 94);
    EXPECT_GE(water, 63);
    EXPECT_LE(water, 73);
    s->applyDrop(nullptr, 1000);  // nothing
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1) - e0, earth);

    // 10510 with dex 10: the wind count is negative and nothing is added;
    // at level 21 the amount is not multiplied.
    auto w = make<SDropPetAdv>(10510, 21);
    pet->growth()->hp(100);
    pet->growth()->dex(10);
    // Counted afresh, because the first skill has already added water pearls.
    const int32_t wind0 = Material::getItemNum(CItem::ITEM_SOUL4), water0 = Material::getItemNum(CItem::ITEM_SOUL2);
    w->applyDrop(pet.get(), 10000);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL4), wind0);
    const int32_t wat = Material::getItemNum(CItem::ITEM_SOUL2) - water0;
    EXPECT_GE(wat, 30 + 2 * 18);  // h = int(40 x 50 / 1000) = 2
    EXPECT_LE(wat, 60 + 2 * 18);

    struct Row {
        int32_t lvl;
        const char* wood;
    };
    // The upper number in the wood text rises in steps with the level, from 3 at level 2 to 7 at
    // level 12.
    for (const Row& r : {Row{2, "木1~3"}, Row{4, "木1~4"}, Row{7, "木1~5"}, Row{11, "木1~6"}, Row{12, "木1~7"}})
        EXPECT_EQ(make<SPetAdv>(4001, r.lvl)->des(), std::string("派往伐木场探索有概率获得: ") + r.wood +
                                                         "探索能够提升技能熟练度, 升级技能可探索到更稀有的材料");
    EXPECT_EQ(make<SPetAdv>(4011, 3)->des(), "探索能够提升技能熟练度, 升级技能可探索到更稀有的材料");
    EXPECT_EQ(make<SPetAdv>(4001, 1)->triger_type, CSkill::TRIGER_TYPE_NO);
    EXPECT_EQ(make<SDropPetAdv>(10509, 1)->triger_type, 0);
}

}  // namespace
