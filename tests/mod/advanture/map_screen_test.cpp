// The map screen's rules and texts, and the map choice, in a loaded game:
// zone maps by zone, zone-button tags, tapped names, the marker, the
// statistics line, the quick-entry menu, the drop text of a map, and
// entering a map (kept over a restart).
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "InGameTest.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "mod/advanture/AdvCount.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/map/MapChoice.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/advanture/map/MapScreenModel.h"
#include "mod/conf/CMap.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/role/Player.h"

using namespace tw;

namespace {

class MapScreenTest : public test::InGameTest {};

TEST_F(MapScreenTest, ZoneMapsAndZoneButtons) {
    struct Row {
        int32_t zone;
        const char* layout;
    };
    for (const Row& r : std::vector<Row>{{0, "mA1UI"},
                                         {1, "mA2UI"},
                                         {2, "mA3UI"},
                                         {3, "mA4UI"},
                                         {4, "mA5UI"},
                                         {5, "mX1UI"},
                                         {6, "mX2UI"},
                                         {7, "mA1UI"},
                                         {-1, "mA1UI"},
                                         {1000, "mA1UI"}})
        EXPECT_STREQ(MapScreenModel::zoneLayout(r.zone), r.layout) << r.zone;
    // Zone 0's "b1" leads to zone 1; zone 1's "b0" to 0 and "b1" to 2.
    EXPECT_EQ(MapScreenModel::zoneButtonTag(0, true), 2);
    EXPECT_EQ(MapScreenModel::zoneButtonTag(1, false), 1);
    EXPECT_EQ(MapScreenModel::zoneButtonTag(1, true), 3);
    struct Tag {
        rt::Value tag;
        std::optional<int32_t> zone;
    };
    for (const Tag& t : std::vector<Tag>{{rt::Value(2.0), 1},
                                         {rt::Value(1.0), 0},
                                         {rt::Value(3.0), 2},
                                         {rt::Value(0.0), std::nullopt},
                                         {rt::Value(-1.0), std::nullopt},
                                         {rt::Value(), std::nullopt},
                                         {rt::Value(nullptr), std::nullopt},
                                         {rt::Value("x"), std::nullopt},
                                         {rt::Value("4"), 3}})
        EXPECT_EQ(MapScreenModel::zoneOfTag(t.tag), t.zone) << t.tag.toString();
}

TEST_F(MapScreenTest, TappedNamesAndTheMarker) {
    struct Name {
        const char* name;
        std::optional<int32_t> id;
    };
    for (const Name& n : std::vector<Name>{{"m100", 100},
                                           {"m1201", 1201},
                                           {"m", 0},
                                           {"mxyz", 0},
                                           {"role", std::nullopt},
                                           {"", std::nullopt},
                                           {"M100", std::nullopt},
                                           {"town12", std::nullopt}})
        EXPECT_EQ(MapScreenModel::spotMapId(n.name), n.id) << n.name;
    // Zone 6's marks have no row in the map table: "map err" for the screen.
    EXPECT_EQ(CMap::getMapObj(*MapScreenModel::spotMapId("m1201")), nullptr);
    struct Marker {
        int32_t type, zone, last;
        bool shown;
    };
    for (const Marker& m : std::vector<Marker>{{Advanture::ADV_TYPE_MAP, 0, 0, true},
                                               {Advanture::ADV_TYPE_MAP, 1, 0, false},
                                               {Advanture::ADV_TYPE_BOSS, 0, 0, false},
                                               {Advanture::ADV_TYPE_PETTOWER, 1, 1, false},
                                               {Advanture::ADV_TYPE_NONE, 0, 0, false}})
        EXPECT_EQ(MapScreenModel::markerShown(m.type, m.zone, m.last), m.shown) << m.type << " " << m.zone;
    // A zone map narrower than the window scrolls nowhere.
    EXPECT_EQ(MapScreenModel::scrollMax(1200), 600);
    EXPECT_EQ(MapScreenModel::scrollMax(500.7), -100);
}

TEST_F(MapScreenTest, StatisticsText) {
    EXPECT_EQ(MapScreenModel::fightSpeedText(nullptr, 1), "");
    AdvCount count;
    EXPECT_EQ(MapScreenModel::fightSpeedText(&count, 1), "经验: 0 /小时\n胜率：0%");
    // 6000 rounds of 600 ms are an hour: the experience is the hourly rate.
    count.round = 6000;
    count.exp = 123456;
    count.total_fight = 3;
    count.win_fight = 2;
    EXPECT_EQ(MapScreenModel::fightSpeedText(&count, 1), "经验: 12W /小时\n胜率：66%");
    EXPECT_EQ(MapScreenModel::fightSpeedText(&count, 3), "经验: 12W x3  /小时\n胜率：66%");
    count.exp = 9999;
    EXPECT_EQ(MapScreenModel::fightSpeedText(&count, 1), "经验: 9999 /小时\n胜率：66%");
    count.exp = 250000000;
    EXPECT_EQ(MapScreenModel::fightSpeedText(&count, 1), "经验: 2Y /小时\n胜率：66%");
    // The running adventure's counters, zeroed by the map just entered.
    EXPECT_EQ(MapScreenModel::fightSpeedText(), "经验: 0 /小时\n胜率：0%");
}

TEST_F(MapScreenTest, QuickEntriesByBossStepAndRebirths) {
    using E = MapScreenModel::QuickEntry;
    const E talent{"天赋boss", "PetTExp1"}, wood{"伐木", "petadv1"}, manor{"庄园", "town"};
    struct Row {
        int32_t step, age;
        std::vector<E> entries;
    };
    for (const Row& r : std::vector<Row>{{0, 30, {}},
                                         {1, 0, {talent, wood}},
                                         {1, 19, {talent, wood}},
                                         {2, 19, {talent, wood, manor}},
                                         {1, 20, {talent, wood, {"米娜幻境35", "petegg0"}}},
                                         {5, 25, {talent, wood, {"米娜幻境35", "petegg0"}, manor}}})
        EXPECT_EQ(MapScreenModel::quickEntries(r.step, r.age, 35), r.entries) << r.step << " " << r.age;
    // The save's values as loaded: no boss step and the egg tower's first
    // floor; a step won shows from the next start.
    EXPECT_EQ(MapScreenModel::bossStep(), 0);
    EXPECT_EQ(MapScreenModel::eggTowerLevel(), 1);
    GameDb::ext_int->updateObj(CDbExt::ADV_BOSS_STEP, 2);
    EXPECT_EQ(MapScreenModel::bossStep(), 0);
    game->relaunch(60000);
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(MapScreenModel::bossStep(), 2);
}

TEST_F(MapScreenTest, DropTexts) {
    using D = MapChoice::Drops;
    const std::string mat = MapChoice::HEAD_MATERIALS, egg = MapChoice::HEAD_EGGS, pet = MapChoice::HEAD_PETS;
    struct Row {
        D drops;
        const char* type;
        int32_t mapLvl, playerLvl;
        std::string text;
    };
    const std::vector<Row> rows = {
        {D{}, "f1", 0, 1, "未知"},
        {D{"", std::nullopt, "", ""}, "f1", 0, 1, "未知"},
        {D{std::nullopt, "蛋. ", "狼. ", "7阶套装"}, "f5", 10, 1, "未知\n" + egg + "蛋. \n" + pet + "狼. \n7阶套装"},
        {D{"石. ", std::nullopt, "狼. ", std::nullopt}, "f1", 30, 30, mat + "石. \n角色31级后可能抓到1级宠物"},
        {D{"石. ", std::nullopt, "狼. ", std::nullopt}, "f1", 30, 31, mat + "石. \n" + pet + "狼. "},
        {D{"石. ", std::nullopt, "狼. ", std::nullopt}, "f2", 100, 99, mat + "石. \n角色101级后可能抓到1级宠物"},
        {D{"石. ", std::nullopt, "狼. ", std::nullopt}, "f3", 122, 1, mat + "石. \n角色123级后可能抓到1级宠物"},
        {D{"石. ", std::nullopt, "狼. ", std::nullopt}, "N05", 140, 1, mat + "石. \n" + pet + "狼. "},
        {D{"石. ", std::nullopt, "狼. ", std::nullopt}, "f4", 10, 1, mat + "石. \n" + pet + "狼. "},
        // Names from the tables are text, never markup.
        {D{"<b>a&b</b>", "<i>", "<u>", "<br>"}, "f4", 0, 1,
         mat + "&lt;b&gt;a&amp;b&lt;/b&gt;\n" + egg + "&lt;i&gt;\n" + pet + "&lt;u&gt;\n&lt;br&gt;"},
    };
    for (const Row& r : rows)
        EXPECT_EQ(MapChoice::dropText(r.drops, r.type, r.mapLvl, r.playerLvl), r.text) << r.text;
    // A real map: 鲁鲁塔村 (f1, level 30) for a player of level 30 and 31.
    const CMap::MapObj* m103 = CMap::getMapObj(103);
    ASSERT_TRUE(m103);
    EXPECT_EQ(MapChoice::title(m103), "Lv.30 鲁鲁塔村");
    EXPECT_EQ(MapChoice::title(nullptr), "bad");
    EXPECT_EQ(MapChoice::typeText(CMap::getMapObj(213)), CMap::getTypeDes("f3"));
    EXPECT_EQ(MapChoice::dropText(m103, 30),
              mat + *MapLogic::getDropItemDes(m103) + "\n角色31级后可能抓到1级宠物");
    EXPECT_EQ(MapChoice::dropText(m103, 31),
              mat + *MapLogic::getDropItemDes(m103) + "\n" + pet + *MapLogic::getDropPetDes(m103));
}

// A tap on the map screen: NPCs first, then zone buttons through the map
// logic (the zone boss, then the ferry fee), then map spots.
TEST_F(MapScreenTest, TapsReachNpcsZonesAndMaps) {
    using Tap = MapScreenModel::Tap;
    std::vector<std::string> pops;
    GameUi::callPop = [&](int id, const rt::Value& p) {
        pops.push_back(std::to_string(id) + " " + p.toString());
        return true;
    };
    std::vector<int32_t> dialogues;
    MapLogic::showDialogue = [&](int32_t id, std::function<void()> next) {
        dialogues.push_back(id);
        next();
    };
    std::vector<std::string> alerts;
    std::function<void()> ok;
    GameUi::alert = [&](const std::string& text, std::function<void()> onOk) {
        alerts.push_back(text);
        ok = std::move(onOk);
    };
    MapNpcCenter npcs;
    int changed = 0;
    auto onZone = [&] { ++changed; };
    const rt::Value none;
    // The marker and NPCs go to the dispatcher.
    EXPECT_EQ(MapScreenModel::tap(npcs, "role", false, none, onZone), Tap::Npc);
    EXPECT_EQ(pops, std::vector<std::string>{"14 100"});
    // Map spots: a known map opens its choice; one the table lacks says so.
    pops.clear();
    EXPECT_EQ(MapScreenModel::tap(npcs, "m103", false, none, onZone), Tap::MapChoice);
    EXPECT_EQ(pops, std::vector<std::string>{"14 103"});
    EXPECT_EQ(MapScreenModel::tap(npcs, "m1201", false, none, onZone), Tap::MapErr);
    EXPECT_EQ(lastToast(), "map err");
    // Names of nothing, and buttons without a positive tag, do nothing.
    for (const char* n : {"town12", "btnClose", "", "b1"})
        EXPECT_EQ(MapScreenModel::tap(npcs, n, true, rt::Value(0.0), onZone), Tap::Ignored) << n;
    EXPECT_EQ(MapScreenModel::tap(npcs, "b1", true, rt::Value(-2.0), onZone), Tap::Ignored);
    EXPECT_EQ(MapScreenModel::tap(npcs, "b1", true, rt::Value(), onZone), Tap::Ignored);
    // "ptot3" opens its screen (the rune slots) and is not taken.
    Pop::_insts_list.clear();
    EXPECT_EQ(MapScreenModel::tap(npcs, "ptot3", false, none, onZone), Tap::Ignored);
    EXPECT_NE(lastToast(), MapNpcCenter::TEXT_NOT_OPEN);
    EXPECT_EQ(GameUi::shownView(), GameUi::VIEW_EQUIP_TOTEM);
    // Zone 0's "b1" (tag 2): the zone boss first.
    ASSERT_EQ(MapLogic::getInst().map_zone(), 0);
    EXPECT_EQ(MapScreenModel::tap(npcs, "b1", true, rt::Value(MapScreenModel::zoneButtonTag(0, true)), onZone),
              Tap::Zone);
    EXPECT_EQ(dialogues, std::vector<int32_t>{MapLogic::DIA_ZONE_BOSS});
    // The boss mode takes over at the adventure's next tick.
    EXPECT_EQ(Advanture::delay_type(), Advanture::ADV_TYPE_BOSS);
    MapLogic::getInst().onZoneBoss(1, true);
    EXPECT_EQ(MapLogic::getInst().map_zone(), 1);
    // Back over the sea: the ferry fee, paid on confirming.
    GlobalGold::gold(50000);
    dialogues.clear();
    EXPECT_EQ(MapScreenModel::tap(npcs, "b0", true, rt::Value(MapScreenModel::zoneButtonTag(1, false)), onZone),
              Tap::Zone);
    EXPECT_EQ(dialogues, std::vector<int32_t>{MapLogic::DIA_FERRY});
    EXPECT_EQ(alerts, std::vector<std::string>{"渡海小费2W"});
    EXPECT_EQ(changed, 0);
    ASSERT_TRUE(ok);
    ok();
    EXPECT_EQ(GlobalGold::gold(), 30000);
    EXPECT_EQ(MapLogic::getInst().map_zone(), 0);
    EXPECT_EQ(changed, 1);
}

TEST_F(MapScreenTest, AQuickEntryChargesFirst) {
    std::vector<std::string> pops;
    GameUi::callPop = [&](int id, const rt::Value& p) {
        pops.push_back(std::to_string(id) + " " + p.toString());
        return true;
    };
    GameUi::popBuilt = [](int) { return true; };
    MapNpcCenter npcs;
    GlobalGold::gold(30000);
    MapScreenModel::quickEnter(npcs, "petadv1");
    EXPECT_EQ(GlobalGold::gold(), 10000);
    EXPECT_EQ(pops, std::vector<std::string>{"23 1001"});
    MapScreenModel::quickEnter(npcs, "petadv1");
    EXPECT_EQ(GlobalGold::gold(), 10000);
    EXPECT_EQ(pops.size(), 1u);
    EXPECT_EQ(lastToast().rfind("石币不足", 0), 0u);
}

// Mend: an entry whose NPC is not built yet says so and takes no fee (the
// fee bought nothing but the toast); once built, the fee is taken.
TEST_F(MapScreenTest, AQuickEntryNotBuiltYetCostsNothing) {
    // The pet expedition's pop-up and the manor's screen not built.
    GameUi::popBuilt = [](int) { return false; };
    MapNpcCenter::services.currentTown = nullptr;
    MapNpcCenter npcs;
    GlobalGold::gold(100000);
    for (const char* dy : {"petadv1", "town"}) {
        Pop::_insts_list.clear();
        MapScreenModel::quickEnter(npcs, dy);
        EXPECT_EQ(GlobalGold::gold(), 100000) << dy;
        EXPECT_EQ(lastToast(), MapNpcCenter::TEXT_NOT_OPEN) << dy;
    }
    std::vector<std::string> started;
    MapNpcCenter::services.currentTown = [&] { started.push_back("town"); };
    MapScreenModel::quickEnter(npcs, "town");
    EXPECT_EQ(GlobalGold::gold(), 80000);
    EXPECT_EQ(started, std::vector<std::string>{"town"});
}

// Entering a map keeps it and moves the adventure there at its next tick;
// the next start resumes on it.
TEST_F(MapScreenTest, EnteringAMapMovesTheAdventureAndSurvivesARestart) {
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_MAP);
    ASSERT_EQ(MapAdventure::map_obj()->index, 100);
    Global::player->lvl(5);
    MapChoice::enter(CMap::getMapObj(103));
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_MAP_LVL), 103);
    EXPECT_EQ(lastToast(), MapLogic::TEXT_LOW_LEVEL);
    EXPECT_EQ(Advanture::delay_type(), Advanture::ADV_TYPE_MAP);
    for (int i = 0; i < 600 && MapAdventure::map_obj()->index != 103; ++i) game->frame();
    EXPECT_EQ(MapAdventure::map_obj()->index, 103);
    EXPECT_EQ(MapLogic::getInst().map_zone(), 0);
    game->relaunch(60000);
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    ASSERT_TRUE(MapAdventure::map_obj());
    EXPECT_EQ(MapAdventure::map_obj()->index, 103);
}

// A map row without index is entered without being kept.
TEST_F(MapScreenTest, AMapWithoutIndexIsNotKept) {
    CMap::MapObj blank = *CMap::getMapObj(101);
    blank.index = 0;
    const int32_t kept = GameDb::ext_int->getValue(CDbExt::ADV_MAP_LVL);
    MapChoice::enter(&blank);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_MAP_LVL), kept);
    EXPECT_EQ(Advanture::delay_type(), Advanture::ADV_TYPE_MAP);
}

}  // namespace
