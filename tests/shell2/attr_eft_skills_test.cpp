// The attribute-effect skills: effects switched on while the skill is active
// and taken off exactly on level changes, pausing and shutdown; the ring
// totem figures by id and level.
#include <gtest/gtest.h>

#include <algorithm>

#include "CharShell.h"
#include "mod/base/BaseMst.h"
#include "mod/base/VSkillData.h"
#include "mod/skill/PFighter.h"
#include "mod/skill/PMagic.h"
#include "mod/skill/PSealMan.h"
#include "mod/skill/SNorAttrEftSkills.h"

using namespace tw;

namespace {

// Most tests here read a figure, add the skill and compare the difference, so they don't depend on
// what the player, the pet or the shared set held before.
class AttrEftSkillsTest : public shell2::CharShellTest {
protected:
    void SetUp() override {
        CharShellTest::SetUp();
        player = makePlayer();
        pet = makePet(10);
        player->changePetState(pet, 1);
        ExtAttrs::inst = std::make_shared<ExtAttrs>();
    }
    // Fetched from the centre at each call and returned by reference, so a reading always shows
    // the present state.
    static BaseAttr& all() { return AttrCenter::getInst()->all_attr(); }
    std::shared_ptr<Player> player;
    std::shared_ptr<Pet> pet;
};

// Skill 601 gives 150 defence per level. Going from 2 to 3 must take 300 off before putting 450
// on; adding alone would leave 750.
TEST_F(AttrEftSkillsTest, ALevelChangeSwapsTheEffectOfAnActiveSkill) {
    auto s = VSkillData::getInst(601, 2);
    ASSERT_TRUE(std::dynamic_pointer_cast<SNorRingTotem1>(s));
    const int32_t before = all().def();
    player->addSkill(s);
    EXPECT_EQ(all().def() - before, 300);
    s->lvl(3);
    EXPECT_EQ(all().def() - before, 450);
    // Level 0 switches it off; a later level set while off leaves it off.
    s->lvl(0);
    EXPECT_EQ(all().def(), before);
    s->lvl(4);
    // Level 4 would be worth 600 if the skill had switched itself on again.
    EXPECT_EQ(all().def(), before);
}

// The effect goes to the shared set or to the pet, whichever role carries the skill. Per level,
// 621 gives 250 attack, so level 3 on the pet makes 750 and level 1 on the player 250.
TEST_F(AttrEftSkillsTest, RingTotemOneFiguresFollowTheIdWhoeverOwnsIt) {
    struct Row {
        int32_t id, lvl;
        bool onPet;
        int32_t atk, def, petLucky;
    };
    for (const Row& r : {Row{603, 2, true, 0, 0, 100}, Row{601, 2, true, 0, 300, 0}, Row{621, 3, true, 750, 0, 0},
                         Row{621, 1, false, 250, 0, 0}}) {
        SCOPED_TRACE(r.id);
        // Read again for each row, so a leftover from one row can't pass for the effect of the
        // next.
        const int32_t atk0 = all().atk(), def0 = all().def(), luck0 = pet->lucky();
        auto s = VSkillData::getInst(r.id, r.lvl);
        // The cast gives both branches the common base type, without which the conditional could
        // not bind to one reference.
        BaseUserRole& owner = r.onPet ? static_cast<BaseUserRole&>(*pet) : *player;
        owner.addSkill(s);
        EXPECT_EQ(all().atk() - atk0, r.atk);
        EXPECT_EQ(all().def() - def0, r.def);
        EXPECT_EQ(pet->lucky() - luck0, r.petLucky);
        owner.removeSkill(s);
        EXPECT_EQ(all().atk(), atk0);
        EXPECT_EQ(all().def(), def0);
        EXPECT_EQ(pet->lucky(), luck0);
    }
}

TEST_F(AttrEftSkillsTest, PausingTakesTheEffectOffAndResumingPutsItBackForTheStoredOwner) {
    auto s = std::dynamic_pointer_cast<SNorPlayerAttrCenter>(VSkillData::getInst(91, 1));
    ASSERT_TRUE(s);
    // The arguments after the name are type, sub-type and value as the centre takes them: 1, 3 is
    // attack, and 1, 4 further down is defence.
    s->setAttrs("试炼", 1, 3, 100);
    const int32_t atk0 = player->atk();
    player->addSkill(s);
    EXPECT_EQ(player->atk() - atk0, 100);
    EXPECT_EQ(s->name(), "试炼");
    s->pause(true);
    EXPECT_EQ(player->atk(), atk0);
    s->pause(true);  // already paused: nothing
    EXPECT_EQ(player->atk(), atk0);
    // No owner is passed here. The skill has to have kept the player from addSkill() through the
    // pause.
    s->pause(false);
    EXPECT_EQ(player->atk() - atk0, 100);
    // A second apply2 while on applies nothing.
    EXPECT_FALSE(s->apply2(player.get(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(player->atk() - atk0, 100);
    // New figures take the old effect off and wait for apply2.
    s->setAttrs("试炼", 1, 4, 50);
    EXPECT_EQ(player->atk(), atk0);
    const int32_t def0 = player->def();
    EXPECT_TRUE(s->apply2(player.get(), nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(player->def() - def0, 50);
    player->removeSkill(s);
    EXPECT_EQ(player->def(), def0);
    // Removal clears the stored owner along with the active mark, so no role is left for a later
    // resume to act on.
    EXPECT_EQ(s->_role, nullptr);
    EXPECT_FALSE(s->_actived);
}

TEST_F(AttrEftSkillsTest, APausedSkillAddedStaysOffButKeepsItsOwner) {
    auto s = std::dynamic_pointer_cast<SNorPlayerAttrCenter>(VSkillData::getInst(91, 1));
    s->setAttrs("试炼", 1, 3, 70);
    // Paused before it has an owner, so there is nothing to take off yet.
    s->pause(true);
    const int32_t atk0 = player->atk();
    player->addSkill(s);
    EXPECT_EQ(player->atk(), atk0);
    // Adding stores the owner although no effect is applied; the resume below depends on it.
    EXPECT_EQ(s->_role, player.get());
    s->pause(false);
    EXPECT_EQ(player->atk() - atk0, 70);
    player->removeSkill(s);
    EXPECT_EQ(player->atk(), atk0);
}

TEST_F(AttrEftSkillsTest, AMonsterGetsNoEffect) {
    BaseMst mst;
    auto s = VSkillData::getInst(621, 2);
    EXPECT_FALSE(s->apply2(&mst, nullptr, nullptr, nullptr, nullptr));
    // The refused monster must not be remembered either. It is a local object, and a kept pointer
    // would outlive it.
    EXPECT_EQ(std::dynamic_pointer_cast<SNorRingTotem1>(s)->_role, nullptr);
}

TEST_F(AttrEftSkillsTest, PlayerOnlyTotemsActForThePlayerAlone) {
    // 602 at any level: regeneration +100 to all units, defence by level.
    for (int32_t lvl : {1, 7}) {
        const int32_t hpr0 = all().hpr(), def0 = all().def();
        auto s = VSkillData::getInst(602, lvl);
        player->addSkill(s);
        EXPECT_EQ(all().hpr() - hpr0, 100);
        // Defence grows with the level, 150 at 1 and 1050 at 7, while the regeneration above stays
        // at 100.
        EXPECT_EQ(all().def() - def0, 150 * lvl);
        player->removeSkill(s);
        EXPECT_EQ(all().hpr(), hpr0);
        EXPECT_EQ(all().def(), def0);
    }
    // On a pet it does nothing.
    const int32_t hpr0 = all().hpr();
    auto s = VSkillData::getInst(602, 3);
    // The skill is accepted by the pet but its effect is not switched on, so the shared
    // regeneration stays put.
    pet->addSkill(s);
    EXPECT_EQ(all().hpr(), hpr0);
    pet->removeSkill(s);
}

TEST_F(AttrEftSkillsTest, RingTotemThreeFiguresAndTexts) {
    struct Row {
        int32_t id, atk, x3, x4;
    };
    for (const Row& r : {Row{623, 650, 45, 35}, Row{624, 750, 40, 39}}) {
        SCOPED_TRACE(r.id);
        auto s = std::dynamic_pointer_cast<SNorRingTotem3>(VSkillData::getInst(r.id, 5));
        ASSERT_TRUE(s);
        EXPECT_EQ(s->attr_value(), r.atk);
        EXPECT_EQ(s->attr_value2(), r.x3);
        EXPECT_EQ(s->attr_value3(), r.x4);
        const int32_t atk0 = all().atk();
        const int32_t f3 = ExtAttrs::inst->_eqp_tot_x3_luck_drop_flag.v();
        const int32_t f4 = ExtAttrs::inst->_eqp_tot_x4_luck_drop_flag.v();
        // The two drop figures are added to the luck-drop flags, so the flags carry amounts such
        // as 45 and 35 and not just on or off.
        player->addSkill(s);
        EXPECT_EQ(all().atk() - atk0, r.atk);
        EXPECT_EQ(ExtAttrs::inst->_eqp_tot_x3_luck_drop_flag.v() - f3, r.x3);
        EXPECT_EQ(ExtAttrs::inst->_eqp_tot_x4_luck_drop_flag.v() - f4, r.x4);
        player->removeSkill(s);
        EXPECT_EQ(all().atk(), atk0);
        EXPECT_EQ(ExtAttrs::inst->_eqp_tot_x3_luck_drop_flag.v(), f3);
        EXPECT_EQ(ExtAttrs::inst->_eqp_tot_x4_luck_drop_flag.v(), f4);
    }
    auto s = VSkillData::getInst(623, 5);
    const std::string d = s->des();
    // Attack of all units, then the two drop chances (56.25 and 43.75 tenths
    // of a percent, shown with one decimal, ties up), each with the centre's
    // second line.
    EXPECT_NE(d.find("5.6%"), std::string::npos) << d;
    EXPECT_NE(d.find("4.4%"), std::string::npos) << d;
    EXPECT_NE(d.find("+650攻击\n在大地图"), std::string::npos) << d;
    // Five lines in all: one for attack and two for each of the two drop chances, hence four
    // breaks.
    EXPECT_EQ(std::count(d.begin(), d.end(), '\n'), 4) << d;
    // 624 at level 5: 40 and 39, shown as 50 and 48.75 tenths.
    const std::string d624 = VSkillData::getInst(624, 5)->des();
    EXPECT_NE(d624.find("\"战斗, 5.0%"), std::string::npos) << d624;
    // 39 becomes 48.75 tenths, or 4.875%, which rounds to 4.9%. Searching with the text in front
    // ties the figure to the drop line.
    EXPECT_NE(d624.find("\"战斗, 4.9%"), std::string::npos) << d624;
}

// The profession skills built on the general effect skill supply their own
// figures.
TEST_F(AttrEftSkillsTest, ProfessionEffectSkillsByLevel) {
    auto hp = std::make_shared<PFighter::a>();
    hp->lvl(3);
    const int32_t rate0 = player->attr_rate()->hp();
    player->addSkill(hp);
    EXPECT_EQ(player->attr_rate()->hp() - rate0, 12);
    EXPECT_TRUE(hp->enablePause());
    // The expected ending is five plain ASCII characters, so cutting by bytes can't split a
    // Chinese character.
    EXPECT_EQ(hp->des().substr(hp->des().size() - 5), " +12%") << hp->des();
    hp->lvl(4);
    // Still measured from rate0: 16 means the earlier 12 was taken off first, as keeping both
    // would give 28.
    EXPECT_EQ(player->attr_rate()->hp() - rate0, 16);
    player->removeSkill(hp);
    EXPECT_EQ(player->attr_rate()->hp(), rate0);

    auto def = std::make_shared<PSealMan::a>();
    auto dex = std::make_shared<PSealMan::b>();
    def->lvl(2);
    dex->lvl(13);
    EXPECT_FALSE(def->enablePause());
    EXPECT_FALSE(dex->enablePause());
    EXPECT_EQ(def->name(), "苦修之心");
    EXPECT_EQ(dex->name(), "苦修之心2");
    // Both baselines are read before either skill is added, and the skills touch different
    // attributes, so each difference belongs to one skill.
    const int32_t def0 = all().def(), dex0 = all().dex();
    player->addSkill(def);
    player->addSkill(dex);
    EXPECT_EQ(all().def() - def0, -3600);
    EXPECT_EQ(all().dex() - dex0, -6500);
    player->removeSkill(def);
    player->removeSkill(dex);
    EXPECT_EQ(all().def(), def0);
    EXPECT_EQ(all().dex(), dex0);

    auto mana = std::make_shared<PMagic::d>();
    mana->lvl(4);
    const int32_t mp0 = player->mp();
    player->addSkill(mana);
    EXPECT_EQ(player->mp() - mp0, 400);
    mana->pause(true);
    EXPECT_EQ(player->mp(), mp0);
    mana->pause(false);
    // Removed after a pause and a resume, the effect must come off exactly once for mp to return
    // to mp0.
    player->removeSkill(mana);
    EXPECT_EQ(player->mp(), mp0);
}

}  // namespace
