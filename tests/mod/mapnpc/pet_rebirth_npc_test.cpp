// The pet rebirth NPC ("boss_rebirth") in a loaded game, against recording
// fakes for its dialogues, pop-ups and alerts: the requirements of the four
// rebirths, the boss challenge won and lost in the boss mode, the fourth
// rebirth's essences, the price refusals, and the pending challenge that
// blocks a new choice only while its fight can still end.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RecordedUiTest.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/core/Fight.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/mapnpc/MapNpcPetRebirth.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/pet/PetTalentClt.h"
#include "mod/pet/VPetTalent.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"

using namespace tw;
using Npc = MapNpcPetRebirth;

namespace {

class PetRebirthNpcTest : public test::RecordedUiTest {
protected:
    void record() override {
        recordPops();
        recordAlerts();
        recordViews();
        recordBubbles();
    }
    // A bag pet of that rebirth count and level (its cap raised to allow
    // it), with a talent of that level when above 0.
    static std::shared_ptr<Pet> pet(int32_t age, int32_t lvl, int32_t talent = 0, int32_t mid = 3) {
        auto p = std::make_shared<Pet>(mid, 2);
        p->init();
        p->initGrowth();
        PetsBag::addPet(p, true, true);
        p->age(age);
        p->ext_lvl.v(10);
        p->lvl(lvl);
        if (talent > 0) {
            PetTalentClt::_checkPetTalentInit(p);
            p->talent->lvl(talent);
        }
        return p;
    }
    // Runs the game until the adventure has taken the boss mode.
    BossAdvanture* bossMode() {
        for (int i = 0; i < 3000 && Advanture::cur_type() != Advanture::ADV_TYPE_BOSS; ++i) game->frame();
        return dynamic_cast<BossAdvanture*>(Advanture::selected().get());
    }
    // Pays a challenge for pet through the offer's dialogue and question.
    void challenge(const std::shared_ptr<Npc>& npc, const std::shared_ptr<Pet>& p) {
        npc->petRebirth(p);
        ASSERT_FALSE(bubbleIds.empty());
        EXPECT_EQ(bubbleIds.back(), Npc::DIA_BOSS);
        closeBubble();
        ASSERT_FALSE(alerts.empty());
        EXPECT_EQ(alerts.back(), Npc::TEXT_CHALLENGE);
        confirm();
    }
};

TEST_F(PetRebirthNpcTest, TheTapOpensThePickerAndThePopUpWithThePetAndTheNpc) {
    auto npc = std::make_shared<Npc>();
    npc->start(rt::Value("black"));
    npc->start(rt::Value(nullptr));
    EXPECT_TRUE(bubbleIds.empty()) << "only its own id";
    auto p = pet(0, 150);
    npc->start(rt::Value("boss_rebirth"));
    ASSERT_EQ(bubbleIds, std::vector<int32_t>{Npc::DIA_START});
    closeBubble();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].id, PopIds::PET_SELECT);
    EXPECT_EQ(pops[0].param["arr"].length(), PetsBag::pets.ref().size());
    pops[0].param["cb"].call({rt::Value(p)});
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_EQ(pops[1].id, PopIds::PET_REBIRTH);
    EXPECT_EQ(pops[1].param["pet"].native<Pet>(), p);
    EXPECT_EQ(pops[1].param["ctl"].native<Npc>(), npc);
    // The dispatcher makes one and keeps it.
    MapNpcCenter center;
    EXPECT_TRUE(MapNpcCenter::canStart("boss_rebirth"));
    bubbleIds.clear();
    EXPECT_TRUE(center.checkNpc("boss_rebirth"));
    EXPECT_EQ(bubbleIds, std::vector<int32_t>{Npc::DIA_START});
}

TEST_F(PetRebirthNpcTest, TheRequirementsInTheirOrder) {
    struct Case {
        int32_t age, lvl, talent, place, row;
        const char* toast;  // nullptr: passes
    };
    const std::string talent2 = "天赋达到10级的宠物才能2转";
    const std::string talent4 = "天赋达到50级的宠物才能4转";
    const Case cases[] = {
        {0, 150, 0, 0, 0, nullptr},           // the first needs no talent
        {0, 149, 0, 0, 0, Npc::TEXT_LVL},
        {0, 150, 0, 7, 0, Npc::TEXT_IDLE},     // the third fighting place
        {0, 150, 0, 4, 0, Npc::TEXT_IDLE},     // training
        {1, 150, 0, 0, 0, Npc::TEXT_AGE},
        {1, 155, 10, 0, 1, nullptr},           // exactly the talent asked
        {1, 155, 11, 1, 1, nullptr},           // above the talent, fighting
        {1, 155, 9, 2, 1, talent2.c_str()},    // one short, riding
        {1, 155, 0, 3, 1, talent2.c_str()},    // no talent, second place
        {2, 160, 25, 0, 2, nullptr},
        {3, 165, 49, 0, 3, talent4.c_str()},
        {3, 165, 50, 0, 3, nullptr},
        {2, 150, 30, 0, 2, Npc::TEXT_LVL},
    };
    for (const Case& c : cases) {
        auto p = pet(c.age, c.lvl, c.talent);
        if (c.place != 0) p->out = c.place;
        const size_t before = game->toasts().size();
        const bool ok = Npc::check(p.get(), Npc::CONFIG[static_cast<size_t>(c.row)]);
        EXPECT_EQ(ok, c.toast == nullptr) << c.age << "/" << c.lvl << "/" << c.talent << "/" << c.place;
        if (c.toast)
            EXPECT_EQ(lastToast(), c.toast) << c.age << "/" << c.lvl << "/" << c.talent;
        else
            EXPECT_EQ(game->toasts().size(), before);
        p->out = 0;
    }
    EXPECT_FALSE(Npc::check(nullptr, Npc::CONFIG[0]));
}

TEST_F(PetRebirthNpcTest, AWonChallengeRebirthsThePetAndMovesItToTheBag) {
    auto npc = std::make_shared<Npc>();
    auto p = pet(0, 150);
    Global::player->changePetState(p, 1);
    GlobalGold::gold(400000);
    challenge(npc, p);
    EXPECT_EQ(GlobalGold::gold(), 100000) << "300,000 a challenge";
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back().id, ViewIds::VIEW_FIGHT);
    EXPECT_TRUE(npc->pending());
    BossAdvanture* mode = bossMode();
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->map_name(), "[BOSS] 黑精灵BOSS");
    EXPECT_EQ(mode->lvl(), 250);
    EXPECT_DOUBLE_EQ(mode->fix_strength(), 1.7);
    EXPECT_EQ(mode->max_failed(), 3);
    // The pet is not chosen again while the challenge is pending.
    pops.clear();
    npc->_selectPetCb(p);
    EXPECT_TRUE(pops.empty());
    // A won fight: the mode's end.
    mode->endFight(true, AdvFightInfo{});
    EXPECT_EQ(p->age(), 1);
    EXPECT_EQ(p->lvl(), 1);
    EXPECT_EQ(static_cast<int32_t>(p->out), 0) << "moved to the bag";
    const auto shown = game->toasts();
    EXPECT_TRUE(std::find(shown.begin(), shown.end(), Npc::TEXT_DONE) != shown.end());
    EXPECT_FALSE(npc->pending());
    npc->_selectPetCb(p);
    EXPECT_EQ(pops.size(), 1u) << "choices open again";
    // The rebirth is in the save.
    const int32_t id = p->id();
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    auto again = PetsBag::getPetById(id);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->age(), 1);
}

TEST_F(PetRebirthNpcTest, ALostChallengeKeepsThePetAndTheCoinsAreGone) {
    auto npc = std::make_shared<Npc>();
    auto p = pet(0, 150);
    GlobalGold::gold(300000);
    challenge(npc, p);
    EXPECT_EQ(GlobalGold::gold(), 0);
    ASSERT_NE(bossMode(), nullptr);
    const std::shared_ptr<BaseAdvanture> mode = Advanture::selected();
    // A new player is no match for the dark elf: three lost fights end it.
    for (int i = 0; i < 40000 && npc->pending(); ++i) game->frame();
    EXPECT_FALSE(npc->pending());
    EXPECT_NE(Advanture::cur_type(), Advanture::ADV_TYPE_BOSS);
    EXPECT_EQ(std::static_pointer_cast<BossAdvanture>(mode)->failed(), 3) << "three fights fought and lost";
    EXPECT_NE(std::find(Log::msg.begin(), Log::msg.end(), "很遗憾,挑战【黑精灵BOSS】失败"), Log::msg.end());
    EXPECT_EQ(p->age(), 0);
    EXPECT_EQ(p->lvl(), 150);
    EXPECT_EQ(GlobalGold::gold(), 0);
}

TEST_F(PetRebirthNpcTest, PriceRefusalsTakeNothing) {
    auto npc = std::make_shared<Npc>();
    auto p = pet(0, 150);
    GlobalGold::gold(299999);
    challenge(npc, p);
    EXPECT_EQ(GlobalGold::gold(), 299999);
    EXPECT_FALSE(npc->pending());
    EXPECT_TRUE(views.empty());
    EXPECT_NE(Advanture::delay_type(), Advanture::ADV_TYPE_BOSS);
    // The fourth rebirth: 999 of one essence is too few, and none is taken.
    auto old = pet(3, 165, 50);
    for (const ItemObject* e : Npc::essences()) Material::addMaterial(e, 1000, false);
    Material::removeMaterial(CItem::PET_AGE4_3, 1);
    npc->petRebirth(old);
    ASSERT_EQ(bubbleIds.back(), Npc::DIA_AGE4);
    closeBubble();
    ASSERT_EQ(alerts.back(), Npc::age4Question(old.get()));
    confirm();
    EXPECT_EQ(old->age(), 3);
    EXPECT_EQ(Material::getItemNum(CItem::PET_AGE4_1), 1000);
    EXPECT_EQ(Material::getItemNum(CItem::PET_AGE4_3), 999);
}

TEST_F(PetRebirthNpcTest, TheFourthRebirthTakesTheEssencesWithoutAFight) {
    auto npc = std::make_shared<Npc>();
    auto p = pet(3, 165, 50);
    Global::player->changePetState(p, 2);
    for (const ItemObject* e : Npc::essences()) Material::addMaterial(e, 1200, false);
    const std::string name = p->nickname;
    EXPECT_EQ(Npc::age4Question(p.get()), "确定让 " + name + " 4转吗?\n该操作会消耗" + name + "攻防敏血精华各1000");
    npc->petRebirth(p);
    closeBubble();
    confirm();
    EXPECT_EQ(p->age(), 4);
    EXPECT_EQ(static_cast<int32_t>(p->out), 0);
    for (const ItemObject* e : Npc::essences()) EXPECT_EQ(Material::getItemNum(e), 200);
    EXPECT_TRUE(views.empty()) << "no fight";
    // Four rebirths: no offer, no message.
    bubbleIds.clear();
    const size_t toasts = game->toasts().size();
    npc->petRebirth(p);
    EXPECT_TRUE(bubbleIds.empty());
    EXPECT_EQ(game->toasts().size(), toasts);
    // Three rebirths below 165 are refused by the level; the offer needs 165.
    auto young = pet(3, 160, 50);
    npc->petRebirth(young);
    EXPECT_TRUE(bubbleIds.empty());
    EXPECT_EQ(lastToast(), Npc::TEXT_LVL);
}

TEST_F(PetRebirthNpcTest, SpeciesNinetySixLearnsItsSkillAtEachOfTheFirstThreeRebirths) {
    auto npc = std::make_shared<Npc>();
    auto p = pet(0, 150, 0, Npc::SKILL_MID);
    npc->rebirth(p, Npc::CONFIG[0]);
    ASSERT_EQ(p->age(), 1);
    auto has = [&](int32_t lvl) {
        return std::find(p->skills.begin(), p->skills.end(), std::make_pair(Npc::SKILL_ID, lvl)) != p->skills.end();
    };
    EXPECT_TRUE(has(1)) << "skill 71 at level 1";
    // A fourth rebirth teaches nothing.
    auto old = pet(3, 165, 50, Npc::SKILL_MID);
    const auto skills = old->skills;
    npc->rebirth(old, Npc::CONFIG[3]);
    EXPECT_EQ(old->age(), 4);
    EXPECT_EQ(old->skills, skills);
    // Another species learns nothing.
    auto other = pet(0, 150);
    const auto otherSkills = other->skills;
    npc->rebirth(other, Npc::CONFIG[0]);
    EXPECT_EQ(other->skills, otherSkills);
}

TEST_F(PetRebirthNpcTest, AChallengeTheBossModeDropsNoLongerBlocksTheNpc) {
    auto npc = std::make_shared<Npc>();
    auto p = pet(0, 150);
    GlobalGold::gold(600000);
    challenge(npc, p);
    ASSERT_NE(bossMode(), nullptr);
    ASSERT_TRUE(npc->pending());
    // The player picks a map instead: the boss mode goes without its end.
    Fight::escape();
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_MAP);
    for (int i = 0; i < 400 && Advanture::cur_type() == Advanture::ADV_TYPE_BOSS; ++i) game->frame();
    game->frames(60);
    EXPECT_EQ(p->age(), 0);
    EXPECT_FALSE(npc->pending());
    pops.clear();
    npc->_selectPetCb(p);
    EXPECT_EQ(pops.size(), 1u);
    // A second question answered while a challenge is pending pays nothing.
    challenge(npc, p);
    const int32_t gold = GlobalGold::gold();
    npc->_petAge13Alert();
    confirm();
    EXPECT_EQ(GlobalGold::gold(), gold);
}

TEST_F(PetRebirthNpcTest, ThePendingChallengeIsTheOpenSavesOnly) {
    auto npc = std::make_shared<Npc>();
    auto p = pet(0, 150);
    GlobalGold::gold(300000);
    challenge(npc, p);
    ASSERT_TRUE(npc->pending());
    // Another run of the game (the save is opened anew): nothing pending.
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    record();
    EXPECT_FALSE(npc->pending());
    auto q = pet(0, 150);
    npc->_selectPetCb(q);
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].id, PopIds::PET_REBIRTH);
}

}  // namespace
