// Position skills and the position service: which places switch which
// skills, one pet per place, everything off when one skill leaves, and the
// talent-point chance on the player's level-ups.
#include "SkillFixture.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/pet/VPetTalent.h"
#include "mod/skill/posSki/SPosSkills.h"

using namespace tw;

namespace {

// A talent whose experience and level the test sets, with maxima no roll
// reaches; the points the skill gives are its experience above what was set.
struct TestTalent {
    std::shared_ptr<VPetTalent> t;
    int32_t base = 0;
    explicit TestTalent(int32_t mid) : t(std::make_shared<VPetTalent>(mid, 0)) {
        t->initCache(rt::Value::object(), 0);
        t->changeMax(0, {1e9, 1e9, 1e9, 1e9});
    }
    // Experience e, no points given yet.
    void exp(int32_t e) {
        t->s0.v(e);
        t->s1.v(0);
        t->s2.v(0);
        t->s3.v(0);
        t->_flushLvl();
        base = e;
    }
    int32_t points() const { return t->talent_exp() - base; }
};

struct PosSkillsTest : skilltest::SkillTest {
    static int32_t lowColor() { return ExtGlobal::low_pet_color->v(); }
    static int32_t incident(int32_t id) { return MapIncident::inst()->state(id); }
};

TEST_F(PosSkillsTest, ABagPetActsNowhereAndTheThirdPlaceSwitchesItsSkills) {
    auto key = make<SPS_MapKey>(12101, 1);
    auto low = make<SPS_PetCatchLow>(207, 4);
    auto atk = make<SPS_PlayerAttr>(210, 2);
    for (auto s : {std::static_pointer_cast<VSkillData>(key), std::static_pointer_cast<VSkillData>(low),
                   std::static_pointer_cast<VSkillData>(atk)})
        pet->addSkill(s);
    const int32_t atk0 = player->atk();
    EXPECT_EQ(incident(12101), 0);
    EXPECT_EQ(lowColor(), 0);
    player->changePetState(pet, 7);
    EXPECT_EQ(incident(12101), 1);
    EXPECT_EQ(lowColor(), 34);
    EXPECT_EQ(player->atk(), atk0);
    EXPECT_EQ(key->_actived.v(), 1);
    EXPECT_EQ(atk->_actived.v(), 0);
    player->unshiftPet(pet);
    EXPECT_EQ(incident(12101), 0);
    EXPECT_EQ(lowColor(), 0);
}

TEST_F(PosSkillsTest, RidingWithTheAttackSkillRaisesThePlayersAttackUntilDismounted) {
    auto atk = make<SPS_PlayerAttr>(210, 2);
    pet->addSkill(atk);
    const int32_t atk0 = player->atk();
    player->changePetState(pet, 2);
    EXPECT_EQ(player->atk() - atk0, 900);
    EXPECT_EQ(atk->des(), "宠物作为骑宠时, 主角攻击+900");
    player->unshiftPet(pet);
    EXPECT_EQ(player->atk(), atk0);
    auto def = make<SPS_PlayerAttr>(209, 3);
    EXPECT_EQ(def->des(), "给骑宠装备幻化石, 主角防御+2000");
}

TEST_F(PosSkillsTest, OnePetPerPlaceAndTheServicesBookkeeping) {
    PetPosSkillEffect& svc = *Global::pet_pos_skill_eft;
    auto other = makePet(10);
    auto a = make<SPS_PlayerAttr>(209, 1);
    auto b = make<SPS_PlayerAttr>(210, 1);
    pet->addSkill(a);
    pet->addSkill(b);
    const int32_t atk0 = player->atk(), def0 = player->def();
    player->changePetState(pet, 2);
    EXPECT_EQ(svc._actived_data[2].size(), 2u);
    EXPECT_EQ(player->atk() - atk0, 700);
    EXPECT_EQ(player->def() - def0, 1000);
    // Another pet claiming the held place gets nothing.
    other->out = 2;
    EXPECT_FALSE(svc.changePetPos(other.get()));
    EXPECT_EQ(svc._actived_pets[2], pet.get());
    // Places without a marker, and unregistered pets, change nothing.
    other->out = 0;
    EXPECT_FALSE(svc.changePetPos(other.get()));
    other->out = 5;
    EXPECT_FALSE(svc.changePetPos(other.get()));
    svc.clearPetPosEft(other.get());
    EXPECT_EQ(svc._actived_data[2].size(), 2u);
    EXPECT_FALSE(svc.changePetPos(nullptr));
    // Again for the same pet: nothing is applied twice.
    EXPECT_TRUE(svc.changePetPos(pet.get()));
    EXPECT_EQ(player->atk() - atk0, 700);
    // Taking it off turns both off and empties the list.
    player->unshiftPet(pet);
    EXPECT_EQ(player->atk(), atk0);
    EXPECT_EQ(player->def(), def0);
    EXPECT_TRUE(svc._actived_data[2].empty());
    EXPECT_EQ(svc._actived_pets[2], nullptr);
}

TEST_F(PosSkillsTest, RemovingOnePositionSkillSwitchesOffAllOfThePets) {
    auto key = make<SPS_MapKey>(12102, 1);
    auto low = make<SPS_PetCatchLow>(207, 1);
    pet->addSkill(key);
    pet->addSkill(low);
    player->changePetState(pet, 7);
    EXPECT_EQ(lowColor(), 31);
    EXPECT_EQ(incident(12102), 1);
    pet->removeSkill(key);
    EXPECT_EQ(lowColor(), 0);
    EXPECT_EQ(incident(12102), 0);
    EXPECT_EQ(low->_actived.v(), 0);
}

TEST_F(PosSkillsTest, TalentExperienceRollsOncePerPlayerLevelPastOneHundred) {
    TestTalent talent(pet->mid());
    pet->talent = talent.t;
    auto s = make<SPS_PetTalentExp>(320, 40);
    EXPECT_EQ(s->lvl(), 30);
    pet->addSkill(s);
    player->changePetState(pet, 1);
    EXPECT_EQ(s->_pet, pet.get());
    auto levelUp = [this](int32_t lvl) {
        player->lvl(lvl);
        GameEventCenter::inst().createSpecealEvent(23, rt::Value(std::static_pointer_cast<rt::NativeObject>(player)));
    };
    levelUp(100);
    EXPECT_EQ(s->_last_player_lv.v(), 0);
    // Talent experience above 30 x 60 + 200: nothing.
    talent.exp(2001);
    levelUp(101);
    EXPECT_EQ(s->_last_player_lv.v(), 0);
    talent.exp(2000);
    // The same level heard again rolls no more: at most one point.
    for (int i = 0; i < 40; ++i) levelUp(101);
    EXPECT_EQ(s->_last_player_lv.v(), 101);
    EXPECT_LE(talent.points(), 1);
    // At talent level 0 the chance is 30%; at 95 it is 3%; from 100 none.
    struct Row {
        int32_t talentLvl, lo, hi;
    };
    // Levels 102 and 103 in turn: a new level every time.
    int32_t next = 102;
    auto step = [&next] { return next = next == 102 ? 103 : 102; };
    for (const Row& r : {Row{0, 450, 750}, Row{95, 20, 110}, Row{100, 0, 0}}) {
        talent.t->lvl(r.talentLvl);
        talent.exp(0);
        for (int i = 0; i < 2000; ++i) levelUp(step());
        EXPECT_GE(talent.points(), r.lo) << r.talentLvl;
        EXPECT_LE(talent.points(), r.hi) << r.talentLvl;
    }
    // Off: the listener goes with it.
    player->unshiftPet(pet);
    talent.t->lvl(0);
    talent.exp(0);
    for (int i = 0; i < 200; ++i) levelUp(step());
    EXPECT_EQ(talent.points(), 0);
    EXPECT_EQ(s->des(), "玩家100级以后每次升级时, 如果该宠物天赋经验低于2000点, 并且处于出战状态, 有概率直接领悟获得天赋经验点");
}

}  // namespace
