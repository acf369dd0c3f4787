// The manor totems and the manor enchanter in a loaded game, against
// recording fakes (alerts, bubbles, menus, pick lists, screens) and scripted
// random draws.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "RecordedUiTest.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbPetTotem.h"
#include "mod/advanture/Advanture.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CTown.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/log/Log.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/mapnpc/TownNpcPoiEqp.h"
#include "mod/pet/PetScreens.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "mod/town/TownNpcCenter.h"
#include "mod/town/TownTotem.h"
#include "mod/town/VTown.h"
#include "rt/core/Random.h"

using namespace tw;

namespace {

class ManorNpcsTest : public test::RecordedUiTest {
protected:
    void record() override {
        recordPops();
        recordPetPops();
        recordAlerts();
        recordViews();
        recordBacks();
        recordBubbles();
        recordMenus();
    }
    static std::shared_ptr<Pet> pet() {
        auto p = std::make_shared<Pet>(3, 2);
        p->init();
        p->lvl(10);
        PetsBag::addPet(p, true, true);
        return p;
    }
    // The stored word of a manor's totem row, or -1 without a row.
    static int32_t storedTotem(int32_t id) {
        rt::Value rows = GameDb::petTotemDb->selectTownTotemArr();
        for (size_t i = 0; rows.isArray() && i < rows.length(); ++i)
            if (rows[i]["id"].toInt32() == id) return XGameDbPetTotem::decodeLvl(rows[i]);
        return -1;
    }
    static void storeLvl(int32_t lvl) {
        GameDb::ext_obj->updateXInt(CDbExt::NPC_POISON2_LVL, lvl, CDbExt::NPC_POISON2_LVL);
    }
};

// ---- the manor totems ---------------------------------------------------------

// A stored level-2 totem of manor 102 applies the effects of its rows 1 and
// 2 at load, whatever manor the player is in (here none).
TEST_F(ManorNpcsTest, AStoredTotemAppliesItsLevelsEffectsAtLoad) {
    ASSERT_TRUE(TownTotem::currentTown);
    ASSERT_FALSE(TownTotem::currentTown()) << "no manor joined";
    GameDb::petTotemDb->updateTownObj(102, (2 << TownTotem::LVL_SHIFT) + 7);
    const int32_t ball3 = ExtGlobal::tour_ex_ball3.ref().v();
    const int32_t ball4 = ExtGlobal::tour_ex_ball4.ref().v();
    const int32_t land = AttrCenter::getInst()->land05_attr().dex();
    auto totem = std::make_shared<TownTotem>();
    EXPECT_EQ(totem->getTotemLvl(102), 2);
    EXPECT_EQ(totem->getTotemExp(102), 7);
    EXPECT_EQ(ExtGlobal::tour_ex_ball3.ref().v(), ball3 + 5) << "row 2 of manor 102";
    EXPECT_EQ(ExtGlobal::tour_ex_ball4.ref().v(), ball4) << "row 3 is not reached";
    EXPECT_EQ(AttrCenter::getInst()->land05_attr().dex(), land + 1000) << "row 1 of manor 102";
    // A manor without a row reads level 0, experience 0.
    EXPECT_EQ(totem->getTotemLvl(101), 0);
    EXPECT_EQ(totem->getTotemExp(101), 0);
}

// The packed word: a level-up keeps the level bits and clears the
// experience; the bar of each level is its row's count, -1 past the last.
TEST_F(ManorNpcsTest, TheTotemWordPacksLevelAndExperience) {
    auto totem = std::make_shared<TownTotem>();
    totem->setTotemExpAdd(101, (1 << TownTotem::LVL_SHIFT) + 15);
    EXPECT_EQ(totem->getTotemLvl(101), 1);
    EXPECT_EQ(totem->getTotemExp(101), 15);
    totem->setTotemLvAdd(101);
    EXPECT_EQ(totem->packed(101), 2 << TownTotem::LVL_SHIFT);
    const int32_t bars[] = {2000, 15, 10, -1};
    for (int32_t lv = 0; lv <= 3; ++lv) EXPECT_EQ(totem->getTotemExpMax(101, lv), bars[lv]) << lv;
    EXPECT_EQ(totem->getTotemExpMax(104, 0), -1);
    EXPECT_FALSE(TownTotem::getLvCfg(101, 0));
    EXPECT_FALSE(TownTotem::getLvCfg(101, 4));
    EXPECT_FALSE(TownTotem::getLvCfg(104, 1));
}

// Feeding asks for the whole missing experience at once; a full bar must
// be turned into a level first; manor 104 and level 3 refuse silently.
TEST_F(ManorNpcsTest, FeedingAsksForTheWholeNeedAndStoresTheRow) {
    auto totem = std::make_shared<TownTotem>();
    int redraws = 0;
    const ItemObject* feed = CTown::totem_fight(101)->at(0).upitem();
    held(feed, 1999);
    EXPECT_TRUE(totem->addExp(101, [&] { ++redraws; }));
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "消耗" + CItem::getName(feed) + " x2000\n当前持有:1999");
    confirm();
    EXPECT_EQ(totem->getTotemExp(101), 0) << "too few items: nothing added";
    EXPECT_EQ(redraws, 0);
    EXPECT_EQ(storedTotem(101), -1) << "a refused feeding writes no row";
    held(feed, 2500);
    EXPECT_TRUE(totem->addExp(101, [&] { ++redraws; }));
    confirm();
    EXPECT_EQ(totem->getTotemExp(101), 2000);
    EXPECT_EQ(has(feed), 500);
    EXPECT_EQ(lastToast(), "图腾经验+2000");
    EXPECT_EQ(redraws, 1);
    EXPECT_EQ(storedTotem(101), 2000);
    alerts.clear();
    EXPECT_FALSE(totem->addExp(101, nullptr));
    EXPECT_EQ(lastToast(), TownTotem::TEXT_FULL_BAR);
    EXPECT_TRUE(alerts.empty());
    // Manor 104 has no totem; a level-3 totem takes nothing more.
    Pop::_insts_list.clear();
    EXPECT_FALSE(totem->addExp(104, nullptr));
    totem->setTotemExpAdd(103, 3 << TownTotem::LVL_SHIFT);
    EXPECT_FALSE(totem->addExp(103, nullptr));
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(game->toasts().empty());
}

// The challenge: the dialogue, the experience test, the pick of up to three
// idle pets, 500,000 coins a try, the boss fight; a win raises the level
// once and applies its effect.
TEST_F(ManorNpcsTest, AWonChallengeRaisesTheTotemOnce) {
    auto totem = std::make_shared<TownTotem>();
    TownTotem::inst = totem;
    auto town = CTown::getTownData(101);
    TownTotem::currentTown = [town] { return town; };
    rt::ValueArray four;
    for (int i = 0; i < 4; ++i) four.push_back(rt::Value(pet()));
    totem->fightTotemBoss();
    ASSERT_EQ(bubbles, std::vector<std::string>{"#24"});
    closeBubble();
    EXPECT_EQ(lastToast(), "还需要 2000才能挑战升级");
    EXPECT_TRUE(pops.empty());
    totem->setTotemExpAdd(101, 2000);
    totem->fightTotemBoss();
    closeBubble();
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].id, PopIds::PET_SELECT);
    EXPECT_EQ(pops[0].param["cnt"].toInt32(), 3);
    // Too many pets, or none: nothing is charged.
    GlobalGold::gold(600000);
    pick(rt::Value::array(four));
    pick(rt::Value::array({}));
    EXPECT_EQ(GlobalGold::gold(), 600000);
    EXPECT_TRUE(views.empty());
    // Three pets: charged, the battle screen.
    pick(rt::Value::array({four[0], four[1], four[2]}));
    EXPECT_EQ(GlobalGold::gold(), 100000);
    EXPECT_EQ(viewIds(), std::vector<int>{GameUi::VIEW_FIGHT});
    // The fight is won: level 1, bar empty, row stored, the effect on.
    const int32_t land = AttrCenter::getInst()->land05_attr().def();
    totem->onFightEnd(true, 0);
    EXPECT_EQ(totem->getTotemLvl(101), 1);
    EXPECT_EQ(totem->getTotemExp(101), 0);
    EXPECT_EQ(storedTotem(101), 1 << TownTotem::LVL_SHIFT);
    EXPECT_EQ(lastToast(), TownTotem::TEXT_LEVELLED);
    EXPECT_EQ(backs, 1);
    EXPECT_NE(AttrCenter::getInst()->land05_attr().def(), land);
    // The same fight's result again (the level moved): nothing.
    totem->onFightEnd(true, 0);
    EXPECT_EQ(totem->getTotemLvl(101), 1);
    // A lost fight keeps the coins spent and the level.
    totem->onFightEnd(false, 1);
    EXPECT_EQ(totem->getTotemLvl(101), 1);
    // Too few coins: the coin service refuses, no fight.
    totem->setTotemExpAdd(101, 15);
    totem->fightTotemBoss();
    closeBubble();
    views.clear();
    pick(rt::Value::array({four[0]}));
    EXPECT_TRUE(views.empty());
    EXPECT_EQ(GlobalGold::gold(), 100000);
}

TEST_F(ManorNpcsTest, TheTopLevelAndTheManorWithoutATotem) {
    auto totem = std::make_shared<TownTotem>();
    TownTotem::inst = totem;
    auto town = CTown::getTownData(101);
    TownTotem::currentTown = [&town] { return town; };
    totem->setTotemExpAdd(101, 3 << TownTotem::LVL_SHIFT);
    totem->fightTotemBoss();
    EXPECT_EQ(lastToast(), TownTotem::TEXT_TOP);
    EXPECT_TRUE(bubbles.empty());
    // Manor 104: the dialogue, the test passes (no bar), the pick, then the
    // top toast without a charge.
    town = CTown::getTownData(104);
    GlobalGold::gold(600000);
    auto one = pet();
    totem->fightTotemBoss();
    closeBubble();
    ASSERT_EQ(pops.size(), 1u);
    pick(rt::Value::array({rt::Value(one)}));
    EXPECT_EQ(lastToast(), TownTotem::TEXT_TOP);
    EXPECT_EQ(GlobalGold::gold(), 600000);
    EXPECT_TRUE(views.empty());
    // No manor: nothing.
    town = nullptr;
    bubbles.clear();
    totem->fightTotemBoss();
    EXPECT_TRUE(bubbles.empty());
}

// ---- the manor enchanter -------------------------------------------------------

TEST_F(ManorNpcsTest, TheManorScreenStartsTheEnchanterWithItsGreetingAndMenu) {
    auto npc = TownNpcCenter::getNpc(104);
    ASSERT_TRUE(npc);
    npc->start(rt::Value(104));
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles[0], "#32 " + Global::player->nickname + " 0 0");
    closeBubble();
    ASSERT_EQ(menu.length(), 2u);
    EXPECT_EQ(menu[0]["lb"].toString(), "合成毒爪");
    EXPECT_EQ(menu[1]["lb"].toString(), "升级NPC");
    press("升级NPC");
    ASSERT_EQ(bubbles.size(), 2u);
    EXPECT_EQ(bubbles[1], "#33 0 NPC 目前等级 Lv.0\n升级需要: \n" + CItem::getName(CItem::Poi_Npc_1) + " x1000\n" +
                              CItem::getName(CItem::TOWN_GOLD4) + " x1000");
    press("合成毒爪");
    EXPECT_EQ(bubbles.back(), "#34");
    closeBubble();
    ASSERT_FALSE(pops.empty());
    EXPECT_EQ(pops.back().id, PopIds::EQP_SELECT);
}

// Only unlocked weapons with the poison-mist or advanced poison skill are
// offered; a mist of level 30 becomes an advanced skill of level 1 to 5.
TEST_F(ManorNpcsTest, AMistWeaponBecomesAnAdvancedPoisonForThirtyShellCoins) {
    auto mist = bagPiece(1, TownNpcPoiEqp::SKILL_MIST, 30);
    auto low = bagPiece(1, TownNpcPoiEqp::SKILL_MIST, 29);
    auto poison = bagPiece(1, TownNpcPoiEqp::SKILL_POISON, 3);
    bagPiece(1, TownNpcPoiEqp::SKILL_MIST, 30, 1);   // locked
    bagPiece(2, TownNpcPoiEqp::SKILL_MIST, 30);      // not a weapon
    bagPiece(1, 5, 30);                              // another skill
    const auto offered = TownNpcPoiEqp::weapons();
    EXPECT_EQ(offered, (std::vector<std::shared_ptr<Equip>>{mist, low, poison}));

    auto npc = std::make_shared<TownNpcPoiEqp>();
    shells(100);
    npc->forgePicked(low);
    EXPECT_EQ(lastToast(), TownNpcPoiEqp::TEXT_MIST_LOW);
    EXPECT_EQ(shellCount(), 100);
    rt::scriptRandom({0.999});
    npc->forgePicked(mist);
    EXPECT_EQ(mist->skill(), TownNpcPoiEqp::SKILL_POISON);
    EXPECT_EQ(mist->skill_lvl(), 5);
    EXPECT_EQ(shellCount(), 70);
    EXPECT_EQ(lastToast(), TownNpcPoiEqp::TEXT_DONE);
    // At NPC level 0 no advanced skill can be raised: dialogue 37.
    npc->forgePicked(poison);
    EXPECT_EQ(bubbles.back(), "#37 0 0 3");
    EXPECT_EQ(shellCount(), 70);
    // Too few shell coins: the bank's refusal, nothing changes.
    auto other = bagPiece(1, TownNpcPoiEqp::SKILL_MIST, 40);
    ShellBank::getInst()->checkConsume(shellCount());
    npc->forgePicked(other);
    EXPECT_EQ(other->skill(), TownNpcPoiEqp::SKILL_MIST);
}

// The NPC level caps the advanced skill: at level 1 a level-5 skill is
// refused with [1, 5, 5]; at level 2 it succeeds with chance 10%; a failed
// roll still costs 30 shell coins and says "成功附魔毒爪".
TEST_F(ManorNpcsTest, TheEnchanterLevelCapsTheAdvancedSkill) {
    auto weapon = bagPiece(1, TownNpcPoiEqp::SKILL_POISON, 5);
    shells(100);
    storeLvl(1);
    auto npc = std::make_shared<TownNpcPoiEqp>();
    EXPECT_EQ(npc->lvl(), 1);
    npc->forgePicked(weapon);
    EXPECT_EQ(bubbles.back(), "#37 1 5 5");
    EXPECT_EQ(shellCount(), 100);
    storeLvl(2);
    npc = std::make_shared<TownNpcPoiEqp>();
    rt::scriptRandom({0.1});
    npc->forgePicked(weapon);
    EXPECT_EQ(weapon->skill_lvl(), 5) << "50 / 5 is not above 10";
    EXPECT_EQ(shellCount(), 70);
    EXPECT_EQ(lastToast(), TownNpcPoiEqp::TEXT_DONE);
    rt::scriptRandom({0.0999});
    npc->forgePicked(weapon);
    EXPECT_EQ(weapon->skill_lvl(), 6);
    EXPECT_EQ(shellCount(), 40);
}

// Level 0 to 1 for 1000 + 1000 items (a shortage of either takes nothing);
// 1 to 2 by the boss within 30 rounds, free; 3 is the top.
TEST_F(ManorNpcsTest, TheEnchanterRisesByMaterialsAndByItsBoss) {
    auto npc = std::make_shared<TownNpcPoiEqp>();
    held(CItem::Poi_Npc_1, 1000);
    held(CItem::TOWN_GOLD4, 999);
    npc->upgradeNpc();
    EXPECT_EQ(npc->lvl(), 0);
    EXPECT_EQ(has(CItem::Poi_Npc_1), 1000);
    held(CItem::TOWN_GOLD4, 1000);
    npc->upgradeNpc();
    EXPECT_EQ(npc->lvl(), 1);
    EXPECT_EQ(has(CItem::Poi_Npc_1), 0);
    EXPECT_EQ(has(CItem::TOWN_GOLD4), 0);
    EXPECT_EQ(lastToast(), TownNpcPoiEqp::TEXT_LEVELLED);
    EXPECT_EQ(std::make_shared<TownNpcPoiEqp>()->lvl(), 1) << "stored";
    EXPECT_EQ(npc->requirementText(), TownNpcPoiEqp::TEXT_BOSS_STEP);
    // The boss step: the battle screen, nothing charged.
    const int32_t gold = GlobalGold::gold();
    npc->upgradeNpc();
    EXPECT_EQ(viewIds(), std::vector<int>{GameUi::VIEW_FIGHT});
    EXPECT_EQ(GlobalGold::gold(), gold);
    npc->onBossEnd(false, 1);
    EXPECT_EQ(npc->lvl(), 1);
    npc->onBossEnd(true, 1);
    EXPECT_EQ(npc->lvl(), 2);
    EXPECT_EQ(backs, 1);
    npc->onBossEnd(true, 1);
    EXPECT_EQ(npc->lvl(), 2) << "one level per fight";
    storeLvl(3);
    npc = std::make_shared<TownNpcPoiEqp>();
    npc->_alertItem(rt::Value(1), 2);
    EXPECT_EQ(lastToast(), "目前最高等级Lv.3 不能继续升级!");
    npc->upgradeNpc();
    EXPECT_EQ(npc->lvl(), 3);
}

// The boss fight's aura on the first fighter: the poison land's attack,
// dexterity and critical rate, a 50% base hit and the poison-land mark.
TEST_F(ManorNpcsTest, ThePoisonLandAuraMarksTheFirstFighter) {
    auto p = pet();
    p->f_atk.v(1000);
    p->f_dex.v(500);
    p->f_crit_rate.v(100);
    const BaseAttr& a = AttrCenter::getInst()->land_poi_attr();
    TownNpcPoiEqp::poisonAura({p.get()});
    EXPECT_EQ(p->f_atk.v(), 1000 + a.atk());
    EXPECT_EQ(p->f_dex.v(), 500 + a.dex());
    EXPECT_EQ(p->f_crit_rate.v(), 100 + a.crit_rate());
    EXPECT_EQ(p->f_base_hit.v(), 50);
    EXPECT_EQ(p->buff_state_count[3003], 1);
    TownNpcPoiEqp::poisonAura({});
}

}  // namespace
