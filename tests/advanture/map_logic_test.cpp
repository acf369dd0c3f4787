// Map logic: crossing to a sea zone past its zone boss or for the ferry
// fee, and the drop texts of the map screens.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "AdvFixture.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/conf/CBoss.h"
#include "mod/conf/CPetEgg.h"
#include "mod/core/GlobalGold.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "ui/view/frame/AlertView.h"
#include "rt/display/Sprite.h"
#include "ui/view/frame/ViewControl.h"

using namespace tw;

namespace {

class MapLogicTest : public advtest::AdvRunTest {
protected:
    void SetUp() override {
        AdvRunTest::SetUp();
        CPetEgg::classInit();
        CBoss::classInit();
        // The screens as plain stand-ins: the map screen under the fight.
        for (int id : {ViewControl::VIEW_BASIC, ViewControl::VIEW_FIGHT})
            ViewControl::registerView(id, [] { return std::make_shared<rt::Sprite>(); });
        MapLogic::showDialogue = [this](int32_t id, std::function<void()> next) {
            dialogues.push_back(id);
            next();
        };
    }
    std::vector<int32_t> dialogues;
};

TEST_F(MapLogicTest, ZoneBossThenFerry) {
    MapLogic& m = MapLogic::getInst();
    EXPECT_EQ(m.map_zone(), 0);  // no saved map: the first zone
    GlobalGold::gold(100000);
    int reached = 0;
    // Step 0, zone 1 ("2.英雄岛", boss step 1): the overlord's challenge, then
    // the boss fight is asked for.
    m.changeZone(1, [&] { ++reached; });
    EXPECT_EQ(dialogues, std::vector<int32_t>{3});
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_BOSS);
    EXPECT_TRUE(AlertView::queue.empty());
    // A lost fight changes nothing; a win raises the step, saves it and shows
    // the zone without a fee (and without the callback).
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_FIGHT);
    std::shared_ptr<BossFightDes> desc = MapLogic::zoneBossDesc(1);
    ASSERT_TRUE(desc);
    EXPECT_EQ(desc->name, "海主人");
    ASSERT_TRUE(desc->enemy);
    EXPECT_EQ(desc->enemy->size(), CBoss::getBoss(3).size());
    EXPECT_EQ(desc->lvl(), 250);
    EXPECT_EQ(desc->fix, 1.2);
    EXPECT_EQ(desc->fail, 0);
    desc->win_cb(false);
    EXPECT_EQ(m.map_zone(), 0);
    EXPECT_EQ(m.map_zone(), 0);
    m.onZoneBoss(1, true);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_EQ(m.boss_flag(), 1);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_BOSS_STEP), 1);
    EXPECT_EQ(m.map_zone(), 1);
    EXPECT_EQ(GlobalGold::gold(), 100000);
    EXPECT_EQ(reached, 0);
    // Back to zone 0: the ferry (boss step 0), 2W.
    dialogues.clear();
    m.changeZone(0, [&] { ++reached; });
    EXPECT_EQ(dialogues, std::vector<int32_t>{4});
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "渡海小费2W");
    AlertView::queue.front().cb();
    AlertView::resetAll();
    EXPECT_EQ(m.map_zone(), 0);
    EXPECT_EQ(GlobalGold::gold(), 80000);
    EXPECT_EQ(reached, 1);
    // Zone 1 again, step reached: the ferry for 8W.
    m.changeZone(1, [&] { ++reached; });
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "渡海小费8W");
    AlertView::queue.front().cb();
    AlertView::resetAll();
    EXPECT_EQ(m.map_zone(), 1);
    EXPECT_EQ(GlobalGold::gold(), 0);
    EXPECT_EQ(reached, 2);
    // Short of coins: the zone stays.
    m.changeZone(0, nullptr);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    AlertView::queue.front().cb();
    AlertView::resetAll();
    EXPECT_EQ(m.map_zone(), 1);
    // The zone shown: the callback at once, nothing asked or charged.
    dialogues.clear();
    m.changeZone(1, [&] { ++reached; });
    EXPECT_EQ(reached, 3);
    EXPECT_TRUE(dialogues.empty());
    EXPECT_TRUE(AlertView::queue.empty());
    // The valley (type 11) and unknown zones: nothing.
    m.changeZone(5, [&] { ++reached; });
    m.changeZone(9, [&] { ++reached; });
    EXPECT_EQ(reached, 3);
    EXPECT_TRUE(dialogues.empty());
    EXPECT_EQ(m.getMapZoneObj(), CMap::getMapZoneObj(1));
    EXPECT_EQ(m.getMapZoneObj()->name, "2.英雄岛");
}

TEST_F(MapLogicTest, ZoneFromTheSavedMapAndAnnouncedChanges) {
    GameDb::ext_int->updateObj(CDbExt::ADV_MAP_LVL, 429);
    db.reset();
    GameDb::close();
    db = openSlot();
    EXPECT_EQ(MapLogic::getInst().map_zone(), 3);
    int heard = 0;
    auto h = rt::Handler::fn([&](rt::Event&) { ++heard; });
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_MAP_LAND, h);
    MapLogic::getInst().changeZoneX(2);
    GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_MAP_LAND, h);
    EXPECT_EQ(MapLogic::getInst().map_zone(), 2);
    EXPECT_EQ(heard, 1);
}

TEST_F(MapLogicTest, DropTexts) {
    const CMap::MapObj* first = CMap::getMapObj(100);
    EXPECT_EQ(MapLogic::getDropItemDes(first),
              CItem::getName(CItem::ITEM_PET_LOYAL) + ". " + CItem::getName(CItem::ITAG_EQUIP) + ". ");
    // The same item twice is named once.
    const CMap::MapObj* cave = CMap::getMapObj(434);
    std::string caveText = *MapLogic::getDropItemDes(cave);
    const std::string m4 = CItem::getName(CItem::L5_M4);
    EXPECT_EQ(caveText.find(m4), caveText.rfind(m4));
    EXPECT_EQ(MapLogic::getDropItemDes(nullptr), std::nullopt);
    // Eggs: the named blueprints of egg maps, duplicates kept.
    const CMap::MapObj* poison = CMap::getMapObj(1107);
    EXPECT_EQ(MapLogic::getDropEggDes(poison),
              *CPetEgg::getConfig(30112).n + ". " + *CPetEgg::getConfig(30113).n + ". ");
    EXPECT_EQ(MapLogic::getDropEggDes(first), std::nullopt);
    // Pets of the catch maps; the poison land's stones.
    std::string pets = *MapLogic::getDropPetDes(first);
    EXPECT_EQ(pets.find(*CMst::getPetCfg(1)->nickname + ". "), 0u);
    EXPECT_EQ(MapLogic::getDropPetDes(poison), std::optional<std::string>("乌鲁鲁石"));
    EXPECT_EQ(MapLogic::getDropPetDes(CMap::getMapObj(1106)), std::optional<std::string>("乌鲁晶石"));
    EXPECT_EQ(MapLogic::getDropPetDes(cave), std::nullopt);
    EXPECT_EQ(MapLogic::getDropExt(CMap::getMapObj(1106)), std::optional<std::string>("7阶套装"));
    EXPECT_EQ(MapLogic::getDropExt(first), std::nullopt);
    EXPECT_EQ(MapLogic::getDropExt(CMap::getMapObj(1114)), std::nullopt);
}

TEST_F(MapLogicTest, LowLevelWarning) {
    struct Case {
        int32_t map, playerLvl;
        bool warned;
    };
    // N05 maps want level 100 whatever their own; caves never warn.
    const Case cases[] = {{101, 9, true}, {101, 10, false}, {429, 99, true}, {429, 100, false}, {434, 1, false}};
    for (const Case& c : cases) {
        Pop::resetAll();
        Global::player->lvl(c.playerLvl);
        MapLogic::tipCatchPetLv(CMap::getMapObj(c.map));
        std::vector<std::string> t = toasts();
        bool warned = !t.empty() && t.back() == " 玩家等级低于地图等级, 怪物实力加强";
        EXPECT_EQ(warned, c.warned) << c.map << " " << c.playerLvl;
    }
}

}  // namespace
