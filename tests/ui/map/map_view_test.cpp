// The map screen over the whole game in-process: the zone map of the zone
// shown (zone 0's for values outside 0 to 6), the marker on the map being
// explored, zone buttons' tags, taps on marks, NPCs and the background,
// dragging the map, the map choice and entering a map, the three-choice tip,
// the quick-entry menu; "野外冒险" opens it.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "kit_ui/Golden.h"

#include "Config.h"

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "game/ui/maps/mA1UI.h"
#include "game/ui/maps/mA2UI.h"
#include "game/ui/maps/mA4UI.h"
#include "game/ui/maps/mX2UI.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Image.h"
#include "kit/core/components/Label.h"
#include "kit/core/components/ScrollBar.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/eggtower/EggTowerAdvanture.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/advanture/map/MapScreenModel.h"
#include "mod/core/Global.h"
#include "mod/role/Player.h"
#include "mod/core/GlobalGold.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/BasicView.h"
#include "ui/view/map/MapSelectView.h"
#include "ui/view/map/MapTip2View.h"
#include "ui/view/map/MapView.h"
#include "ui/view/frame/PopBtnView.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewControl.h"
#include "rt/render/Surface.h"
#include "ui/SUIHelp.h"

using namespace tw;

namespace {

class MapViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The generated pictures: marks and NPCs have their sizes.
        Config::resPath = TW_RES_DIR "/";
        game->newGame("阿宝");
        for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
        game->readDialogues();
        ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    }
    void TearDown() override {
        game.reset();
        Config::resPath.clear();
    }
    // Home, then "野外冒险".
    std::shared_ptr<MapView> openMap() {
        auto home = std::dynamic_pointer_cast<BasicView>(ViewControl::view(ViewControl::VIEW_BASIC));
        EXPECT_TRUE(home);
        if (!home) return nullptr;
        home->map2->dispatchEvent("select");
        game->frame();
        game->readDialogues();
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_MAP);
        return std::dynamic_pointer_cast<MapView>(ViewControl::view(ViewControl::VIEW_MAP));
    }
    // A finger's tap on the stage at the centre of o.
    void tap(const rt::DisplayObject& o) {
        rt::Point at = o.localToGlobal({o.width() / 2, o.height() / 2});
        tapAt(at.x, at.y);
    }
    void tapAt(double x, double y) {
        game->stage->mouseMove(x, y);
        game->stage->mouseDown(x, y);
        game->stage->mouseUp(x, y);
        game->frame();
    }
    static std::shared_ptr<rt::DisplayObject> child(const MapView& v, const std::string& name) {
        return v.box ? v.box->getChildByName(name) : nullptr;
    }
    static std::shared_ptr<MapSelectView> choice() {
        auto v = std::dynamic_pointer_cast<MapSelectView>(PopViewControll::cached(PopIds::MAP_SELECT));
        return v && v->stage() ? v : nullptr;
    }
    std::string lastToast() const {
        auto t = shell2::GameRun::toasts();
        return t.empty() ? "" : t.back();
    }

    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
};

TEST_F(MapViewTest, OpensOnTheZoneOfTheMapExploredWithTheMarkerOnIt) {
    auto map = openMap();
    ASSERT_TRUE(map);
    EXPECT_TRUE(std::dynamic_pointer_cast<mA1UI>(map->box));
    EXPECT_EQ(map->box->x(), 5);
    EXPECT_EQ(map->box->y(), 320);
    EXPECT_EQ(map->map_name->text(), "1.马瑞斯渔岛");
    // The marker stands on map 100, whose mark is hidden under it.
    EXPECT_TRUE(map->role->visible());
    EXPECT_EQ(map->role->parent(), map->box.get());
    EXPECT_EQ(map->box->getChildIndex(map->role), 1);
    auto m100 = child(*map, "m100");
    ASSERT_TRUE(m100);
    EXPECT_FALSE(m100->visible());
    EXPECT_DOUBLE_EQ(map->role->x() + map->role->width() / 2, m100->x() + m100->width() / 2);
    EXPECT_DOUBLE_EQ(map->role->y() + map->role->height(), m100->y() + m100->height());
    // Zone 0 leads only onwards: "b1" with tag 2.
    EXPECT_FALSE(child(*map, "b0"));
    auto b1 = std::dynamic_pointer_cast<Button>(child(*map, "b1"));
    ASSERT_TRUE(b1);
    EXPECT_EQ(b1->tag().toNumber(), 2);
    // No zone boss beaten: no quick entry. The statistics of the running map.
    EXPECT_FALSE(map->btnQuick->visible());
    EXPECT_NE(map->fight_speed->text().find("/小时\n胜率："), std::string::npos);
    // The scroll bar stays invisible; the map scrolls over its width less 600.
    EXPECT_FALSE(map->scroll->visible() && map->scroll->alpha() > 0);
    EXPECT_EQ(map->scroll->max(), static_cast<int>(map->box->width()) - 600);
    EXPECT_EQ(map->scroll->target(), map->box);
    // An event map (no spot of its own) leaves the marker where it was.
    auto mode = std::dynamic_pointer_cast<MapAdventure>(Advanture::selected());
    ASSERT_TRUE(mode);
    const CMap::MapObj* event = CMap::getDynamicMapObj(CMap::XLAND1);
    ASSERT_TRUE(event);
    ASSERT_FALSE(event->normal);
    mode->set_map_obj(event, false);
    EXPECT_EQ(map->role->tag().toInt32(), 100);
    EXPECT_TRUE(map->role->visible());
    EXPECT_FALSE(m100->visible());
}

TEST_F(MapViewTest, OtherZonesOutOfRangeZonesAndTheMarkerAway) {
    auto map = openMap();
    ASSERT_TRUE(map);
    // Zone 1 (announced by the flight NPC's move): the marker away, every
    // mark shown, the egg tower's floor over its picture, both buttons.
    MapLogic::getInst().changeZoneX(1);
    auto zone1 = std::dynamic_pointer_cast<mA2UI>(map->box);
    ASSERT_TRUE(zone1);
    EXPECT_FALSE(map->role->visible());
    for (const char* m : {"m213", "m214", "m215", "m216", "m217", "m218"}) EXPECT_TRUE(child(*map, m)->visible()) << m;
    EXPECT_EQ(zone1->egglb->text(), "1");
    // The egg tower's live floor, written each time the screen shows.
    EggTowerAdvanture::set_cur_level(35, false);
    map->show(rt::Value(nullptr));
    EXPECT_EQ(zone1->egglb->text(), "35");
    EXPECT_EQ(std::dynamic_pointer_cast<Component>(child(*map, "b0"))->tag().toNumber(), 1);
    EXPECT_EQ(std::dynamic_pointer_cast<Component>(child(*map, "b1"))->tag().toNumber(), 3);
    EXPECT_EQ(map->map_name->text(), "2.英雄岛");
    // Zone 6: no buttons; its manor picture is no NPC; its marks have no map.
    MapLogic::getInst().changeZoneX(6);
    EXPECT_TRUE(std::dynamic_pointer_cast<mX2UI>(map->box));
    EXPECT_FALSE(child(*map, "b0"));
    EXPECT_FALSE(child(*map, "b1"));
    Pop::_insts_list.clear();
    tap(*child(*map, "town12"));
    EXPECT_TRUE(shell2::GameRun::toasts().empty());
    EXPECT_FALSE(choice());
    tap(*child(*map, "m1201"));
    EXPECT_EQ(lastToast(), "map err");
    EXPECT_FALSE(choice());
    // Zone 7: zone 0's map, never an empty screen.
    MapLogic::getInst().changeZoneX(7);
    EXPECT_TRUE(std::dynamic_pointer_cast<mA1UI>(map->box));
    EXPECT_EQ(map->box->parent(), map.get());
    EXPECT_EQ(map->map_name->text(), "");
    // Back on the zone of the map explored, the marker returns.
    MapLogic::getInst().changeZoneX(0);
    EXPECT_TRUE(map->role->visible());
    EXPECT_FALSE(child(*map, "m100")->visible());
}

// Zone 3 begins with two pictures and the second lies under the marks of
// its half: the marker on one of those marks stands above both pictures.
TEST_F(MapViewTest, InZoneThreeTheMarkerStandsAboveBothPictures) {
    auto map = openMap();
    ASSERT_TRUE(map);
    auto mode = std::dynamic_pointer_cast<MapAdventure>(Advanture::selected());
    ASSERT_TRUE(mode);
    const CMap::MapObj* far = CMap::getMapObj(429);
    ASSERT_TRUE(far);
    ASSERT_EQ(far->zone.v(), 3);
    mode->set_map_obj(far, false);
    MapLogic::getInst().changeZoneX(3);
    ASSERT_TRUE(std::dynamic_pointer_cast<mA4UI>(map->box));
    ASSERT_TRUE(map->role->visible());
    EXPECT_FALSE(child(*map, "m429")->visible());
    EXPECT_EQ(map->box->getChildIndex(map->role), 2);
    auto second = std::dynamic_pointer_cast<Image>(map->box->getChildAt(1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->url(), "png.nmp.map4");
    // Elsewhere it is the second child, directly above the zone's picture.
    mode->set_map_obj(CMap::getMapObj(100), false);
    MapLogic::getInst().changeZoneX(0);
    ASSERT_TRUE(map->role->visible());
    EXPECT_EQ(map->box->getChildIndex(map->role), 1);
}

TEST_F(MapViewTest, ChoosingAMapEntersItAndShowsTheBattle) {
    auto map = openMap();
    ASSERT_TRUE(map);
    tap(*child(*map, "m103"));
    auto pop = choice();
    ASSERT_TRUE(pop);
    EXPECT_EQ(pop->y(), 310);
    EXPECT_EQ(pop->nickname->text(), "Lv.30 鲁鲁塔村");
    EXPECT_EQ(pop->mapdes->text(), "");
    EXPECT_NE(pop->drop->text().find("掉落材料:"), std::string::npos);
    EXPECT_NE(pop->drop->text().find("角色31级后可能抓到1级宠物"), std::string::npos);
    pop->btn1->dispatchEvent("select");
    EXPECT_FALSE(choice());
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_FIGHT);
    EXPECT_EQ(GameDb::ext_int->getValue(CDbExt::ADV_MAP_LVL), 103);
    for (int i = 0; i < 300 && MapAdventure::map_obj()->index != 103; ++i) game->frame();
    ASSERT_EQ(MapAdventure::map_obj()->index, 103);
    // The guide speaks on the first battle.
    game->readDialogues();
    // Back on the map: the marker moved to map 103, map 100's mark shows.
    ViewControl::switchView(ViewControl::VIEW_MAP);
    game->readDialogues();
    EXPECT_FALSE(child(*map, "m103")->visible());
    EXPECT_TRUE(child(*map, "m100")->visible());
    EXPECT_TRUE(map->role->visible());
    // The marker opens the choice of the map it stands on.
    tap(*map->role);
    ASSERT_TRUE(choice());
    EXPECT_EQ(choice()->nickname->text(), "Lv.30 鲁鲁塔村");
    // A tap beside the pop-up closes it without entering.
    tapAt(320, 100);
    EXPECT_FALSE(choice());
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_MAP);
}

// A drag scrolls the map. Released over the mark it started on (the mark
// moved with the finger), it is also a click on that mark, as the toolkit's
// click is: the same object under the press and the release.
TEST_F(MapViewTest, DraggingTheMapScrollsItAndAReleaseOnTheSameMarkIsATap) {
    auto map = openMap();
    ASSERT_TRUE(map);
    auto m105 = child(*map, "m105");
    rt::Point at = m105->localToGlobal({m105->width() / 2, m105->height() / 2});
    game->stage->mouseMove(at.x, at.y);
    game->stage->mouseDown(at.x, at.y);
    game->frame();
    for (int i = 1; i <= 10; ++i) {
        game->stage->mouseMove(at.x - 20 * i, at.y);
        game->frame();
    }
    EXPECT_FALSE(choice()) << "nothing opens while the finger is down";
    // Released where the dragged mark now lies: its map's choice opens.
    rt::Point now = m105->localToGlobal({m105->width() / 2, m105->height() / 2});
    game->stage->mouseMove(now.x, now.y);
    game->stage->mouseUp(now.x, now.y);
    game->frames(5);
    EXPECT_GE(map->scroll->value(), 150);
    ASSERT_TRUE(map->box->scrollRect());
    EXPECT_EQ(map->box->scrollRect()->x, map->scroll->value());
    ASSERT_TRUE(choice());
    EXPECT_EQ(choice()->_map_conf, CMap::getMapObj(105));
    // Coasting stops at the end of the map.
    game->frames(120);
    EXPECT_LE(map->scroll->value(), map->scroll->max());
    // Released over another mark, the drag opens nothing.
    tapAt(320, 100);
    EXPECT_FALSE(choice());
    at = m105->localToGlobal({m105->width() / 2, m105->height() / 2});
    game->stage->mouseMove(at.x, at.y);
    game->stage->mouseDown(at.x, at.y);
    game->stage->mouseMove(at.x - 200, at.y);
    game->stage->mouseUp(at.x - 200, at.y);
    game->frames(5);
    EXPECT_FALSE(choice());
}

// A zone map narrower than the window (a scroll range below 0) does not
// scroll into nothing, whichever way it is dragged.
TEST_F(MapViewTest, AMapNarrowerThanTheWindowDoesNotScroll) {
    auto map = openMap();
    ASSERT_TRUE(map);
    map->scroll->setScroll(0, MapScreenModel::scrollMax(500), 0);
    EXPECT_EQ(map->scroll->max(), 0);
    auto m105 = child(*map, "m105");
    for (double dx : {-20.0, 20.0}) {
        rt::Point at = m105->localToGlobal({m105->width() / 2, m105->height() / 2});
        game->stage->mouseMove(at.x, at.y);
        game->stage->mouseDown(at.x, at.y);
        game->frame();
        for (int i = 1; i <= 10; ++i) {
            game->stage->mouseMove(at.x + dx * i, at.y);
            game->frame();
        }
        game->stage->mouseUp(at.x + dx * 10, at.y);
        game->frames(60);
        EXPECT_EQ(map->scroll->value(), 0) << dx;
        ASSERT_TRUE(map->box->scrollRect());
        EXPECT_EQ(map->box->scrollRect()->x, 0) << dx;
    }
}

TEST_F(MapViewTest, TheTrialCaveAsksWithTheThreeChoiceTip) {
    auto map = openMap();
    ASSERT_TRUE(map);
    MapLogic::getInst().changeZoneX(1);
    tap(*child(*map, "pettower"));
    auto tip = std::dynamic_pointer_cast<MapTip2View>(PopViewControll::cached(PopIds::MAP_TIP2));
    ASSERT_TRUE(tip);
    ASSERT_TRUE(tip->stage());
    EXPECT_EQ(tip->nickname->text(), "宠物试练洞窟 当前处在第1层（1~10层）");
    EXPECT_EQ(tip->drop->text(), "");
    EXPECT_EQ(tip->btn0->tag().toNumber(), 1);
    EXPECT_EQ(tip->btn1->tag().toNumber(), 2);
    EXPECT_EQ(tip->btn2->tag().toNumber(), 3);
    // "进入": the cave's mode is asked for.
    tip->btn1->dispatchEvent("select");
    EXPECT_FALSE(tip->stage());
    EXPECT_EQ(Advanture::delay_type(), Advanture::ADV_TYPE_PETTOWER);
    // Any caller's choice reaches its callback; without one the buttons only close.
    std::vector<int> got;
    PopViewControll::call(PopIds::MAP_TIP2,
                          rt::Value::array({rt::Value(rt::Handler::fn([&got](int c) { got.push_back(c); })),
                                            rt::Value("<b>标题</b>"), rt::Value("说明")}));
    EXPECT_EQ(tip->nickname->text(), "<b>标题</b>");
    tip->btn2->dispatchEvent("select");
    EXPECT_EQ(got, std::vector<int>{3});
}

TEST_F(MapViewTest, QuickEntriesAfterTheFirstZoneBoss) {
    GameDb::ext_int->updateObj(CDbExt::ADV_BOSS_STEP, 1);
    game->relaunch(60000);
    game->enterSlot(1);
    for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
    game->readDialogues();
    auto map = openMap();
    ASSERT_TRUE(map);
    EXPECT_TRUE(map->btnQuick->visible());
    map->btnQuick->dispatchEvent("select");
    game->frame();
    EXPECT_EQ(lastToast(), "快捷入口每次使用收费2W石币");
    auto menu = shell2::GameRun::findOnStage<PopBtnView>(game->stage);
    ASSERT_TRUE(menu);
    EXPECT_TRUE(shell2::GameRun::onStage(menu.get(), "天赋boss"));
    EXPECT_TRUE(shell2::GameRun::onStage(menu.get(), "伐木"));
    EXPECT_FALSE(shell2::GameRun::onStage(menu.get(), "庄园"));
    // "庄园" before the manor is built: the toast, and no fee.
    MapNpcCenter::services.currentTown = nullptr;
    GlobalGold::gold(30000);
    map->quickCb(rt::Value(1), "town");
    EXPECT_EQ(lastToast(), "该功能暂未开放");
    EXPECT_EQ(GlobalGold::gold(), 30000);
    // A built one with too few stone coins: the purse says so, nothing opens.
    int started = 0;
    MapNpcCenter::services.currentTown = [&started] { ++started; };
    GlobalGold::gold(100);
    map->quickCb(rt::Value(1), "town");
    EXPECT_EQ(lastToast().rfind("石币不足", 0), 0u);
    EXPECT_EQ(GlobalGold::gold(), 100);
    EXPECT_EQ(started, 0);
}

// Every caption of the seven zone maps with the mark or hotspot it names,
// as the zone maps' design pairs them.
struct MapViewCaption {
    int zone;
    const char* text;
    const char* owner;
};
const MapViewCaption kMapViewCaptions[] = {
    {0, "Lv.80", "m108"}, {0, "Lv.1", "m100"}, {0, "Lv.10", "m101"}, {0, "Lv.20", "m102"},
    {0, "Lv.50", "m105"}, {0, "Lv.30", "m103"}, {0, "Lv.40", "m104"}, {0, "Lv.70", "m107"},
    {0, "Lv.100", "m110"}, {0, "Lv.60", "m106"}, {0, "Lv.90", "m109"}, {0, "Lv.110", "m111"},
    {0, "Lv.120", "m112"}, {0, "小豆丁", "npcExp1"}, {0, "杉木图腾", "neqp0"}, {0, "新手指引", "nnman"},
    {1, "Lv.122", "m213"}, {1, "苍绿洞窟", "m215"}, {1, "深红洞窟", "m216"}, {1, "Lv.123", "m214"},
    {1, "天赋试炼", "PetTExp1"}, {1, "天赋洞窟", "pettower"}, {1, "奇怪商人", "material"},
    {1, "米娜的幻境", "petegg0"}, {1, "黑精灵", "boss_rebirth"}, {1, "伐木场", "petadv1"},
    {1, "乌之森1", "m217"}, {1, "大海贝", "ballt"}, {1, "乌之森2", "m218"},
    {2, "格雷顿山", "m318"}, {2, "霍恩山谷", "m319"}, {2, "矿坑", "m320"}, {2, "鱼场", "m321"},
    {2, "黑魔法师", "black"}, {2, "玄黄洞窟", "m323"}, {2, "职业进阶", "protalent"}, {2, "虎岭", "m322"},
    {2, "木造匠人", "woodball"}, {2, "流浪苦修者", "petc"}, {2, "流浪商人", "material2"},
    {2, "木匠庄园", "town02"}, {2, "红龙航空", "xland1"},
    {3, "毒蛙森林", "m424"}, {3, "岩洞", "m425"}, {3, "湿地", "m426"}, {3, "Lv.160", "m429"},
    {3, "银水湾", "m430"}, {3, "Lv.170", "m432"}, {3, "银水湾2", "m431"}, {3, "大漩涡", "m433"},
    {3, "凯瑟琳庄园", "town03"}, {3, "废弃通道", "m428"}, {3, "废弃通道口", "m427"}, {3, "勇者图腾", "ptot3"},
    {3, "漩涡洞窟", "m434"},
    {4, "暗流洞窟", "m538"}, {4, "礁石洞窟", "m537"}, {4, "Lv.190", "m535"}, {4, "水怪乱礁", "m536"},
    {4, "尼斯庄园", "town04"}, {4, "水下石殿", "m540"}, {4, "Lv.205", "m539"}, {4, "石殿密室", "m541"},
    {4, "尼斯附魔", "eskill1"}, {4, "海底怪石", "m542"}, {4, "升级便利店", "gshopup"},
    {5, "Lv. 121", "m1101"}, {5, "Lv. 122", "m1102"}, {5, "Lv. 124", "m1103"}, {5, "Lv. 125", "m1104"},
    {5, "Lv. 127", "m1105"}, {5, "Lv. 129", "m1106"}, {5, "乌鲁鲁庄园", "town11"}, {5, "Lv. 131", "m1107"},
    {5, "Lv. 132", "m1108"}, {5, "乌鲁多", "jobf21"}, {5, "红龙航空", "xland1"}, {5, "乌鲁鲁地精", "ageNpc1"},
    {5, "Lv. 134", "m1109"}, {5, "Lv. 135", "m1110"}, {5, "Lv. 137", "m1111"}, {5, "修克", "ageNpc2"},
    {5, "Lv. 138", "m1112"}, {5, "Lv. 139", "m1113"}, {5, "Lv. 140", "m1114"},
    {6, "Lv. 211", "m1201"}, {6, "Lv. 215", "m1202"}, {6, "Lv. 220", "m1203"}, {6, "Lv. 225", "m1204"},
    {6, "Lv. 230", "m1205"}, {6, "Lv. 235", "m1206"}, {6, "佛格顿庄园", "town12"},
};

// The unnamed captions of the zone map shown.
std::vector<std::shared_ptr<Label>> mapViewCaptionsOf(const MapView& map) {
    std::vector<std::shared_ptr<Label>> out;
    for (int i = 0; i < map.box->numChildren(); ++i)
        if (auto l = std::dynamic_pointer_cast<Label>(map.box->getChildAt(i)))
            if (l->name().empty()) out.push_back(l);
    return out;
}

// A caption lets a touch through; where nothing but the zone's ground lies
// beneath it (the captions of the manors stand above their houses), the
// touch is still its mark's or hotspot's, in every zone map.
TEST_F(MapViewTest, ATouchOnACaptionIsATouchOnItsMarkOrHotspot) {
    auto map = openMap();
    ASSERT_TRUE(map);
    // Brings the caption into the window and gives its centre on the stage.
    auto centre = [&](const Label& l) {
        map->scroll->setValue(std::clamp(l.x() - 200, 0.0, static_cast<double>(map->scroll->max())));
        return l.localToGlobal({l.width() / 2, l.height() / 2});
    };
    for (int zone = 0; zone <= 6; ++zone) {
        MapLogic::getInst().changeZoneX(zone);
        size_t rows = 0;
        for (const auto& c : kMapViewCaptions) rows += c.zone == zone ? 1 : 0;
        const auto captions = mapViewCaptionsOf(*map);
        EXPECT_EQ(captions.size(), rows) << "zone " << zone;
        for (const auto& l : captions) {
            const MapViewCaption* row = nullptr;
            for (const auto& c : kMapViewCaptions)
                if (c.zone == zone && l->text() == c.text) row = &c;
            ASSERT_TRUE(row) << "zone " << zone << ": " << l->text();
            const rt::Point at = centre(*l);
            EXPECT_EQ(map->captionOwnerAt(at.x, at.y), row->owner) << l->text();
        }
    }
    // Through the stage: the captions that stand clear of their pictures.
    std::vector<int32_t> offers;
    int eggTower = 0;
    MapNpcCenter::services.checkTown = [&offers](int32_t town) { offers.push_back(town); };
    MapNpcCenter::services.resetEggTower = [&eggTower] { ++eggTower; };
    Global::player->age(MapNpcCenter::EGG_AGE);
    auto tapCaption = [&](int zone, const std::string& text) {
        MapLogic::getInst().changeZoneX(zone);
        for (const auto& l : mapViewCaptionsOf(*map))
            if (l->text() == text) {
                const rt::Point at = centre(*l);
                tapAt(at.x, at.y);
                return;
            }
        ADD_FAILURE() << "no caption " << text;
    };
    tapCaption(1, "米娜的幻境");
    EXPECT_EQ(eggTower, 1) << "the egg tower's offer";
    tapCaption(2, "木匠庄园");
    tapCaption(3, "凯瑟琳庄园");
    tapCaption(4, "尼斯庄园");
    EXPECT_EQ(offers.size(), 3u) << "each manor's offer";
    // The ground beside a caption is still nothing.
    MapLogic::getInst().changeZoneX(0);
    map->scroll->setValue(0);
    const size_t before = shell2::GameRun::toasts().size();
    tapAt(map->box->x() + 20, map->box->y() + 20);
    EXPECT_FALSE(choice());
    EXPECT_EQ(shell2::GameRun::toasts().size(), before);
}

// The gallery: the map screen on the zone of the map explored, on zone 1
// scrolled to its end, and with the map choice open (fights paused, so the
// pictures hold still).
TEST_F(MapViewTest, GalleryOfTheMapScreen) {
    auto map = openMap();
    ASSERT_TRUE(map);
    Advanture::setPause(true);
    // The new game's gift toasts fade first.
    game->frames(150);
    auto shoot = [&](const std::string& name) {
        game->frames(40);
        rt::render::Surface shot(640, 960, false);
        game->stage->drawTo(shot);
        expectGolden(shot, name, "game");
    };
    shoot("MapView.png");
    MapLogic::getInst().changeZoneX(1);
    map->scroll->setValue(map->scroll->max());
    shoot("MapView-zone1-end.png");
    map->scroll->setValue(0);
    EXPECT_EQ(map->box->scrollRect()->x, 0);
    tap(*child(*map, "m214"));
    ASSERT_TRUE(choice());
    shoot("MapSelectView.png");
}

}  // namespace
