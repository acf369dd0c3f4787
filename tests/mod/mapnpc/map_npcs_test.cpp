// The map NPCs of the world map in a loaded game, against recording fakes
// (pop-ups with their pick callbacks, alerts, bubbles, button menus) and the
// manual clock: the hat enchanter, the ball totem, the ball wish, the seal
// wish, the airline, the ring maker, the exchange shop and the profession
// NPCs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameRun.h"
#include "TempDir.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/advanture/map/MapLogic.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/base/VShopItem.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CSoul.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/daily/DailyLogic.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/mapnpc/BallWish.h"
#include "mod/mapnpc/MapNpcBallTotem.h"
#include "mod/mapnpc/MapNpcBlack.h"
#include "mod/mapnpc/MapNpcEqpSkill.h"
#include "mod/mapnpc/MapNpcPetTalent.h"
#include "mod/mapnpc/MapNpcProfessionAdvance.h"
#include "mod/mapnpc/MapNpcSealWish.h"
#include "mod/mapnpc/MapNpcUi.h"
#include "mod/mapnpc/MapNpcXLandJump.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/Bag.h"
#include "mod/player/PetsBag.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/rebirth/VSealTask.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/NpcShop.h"
#include "mod/shop/ShellBank.h"
#include "mod/task/TaskLogic.h"
#include "mod/task/VTask.h"
#include "rt/core/Clock.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"

using namespace tw;

namespace {

class MapNpcsTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    struct Popped {
        int id;
        rt::Value param;
    };
    std::vector<Popped> pops;
    std::vector<std::string> alerts;
    std::function<void()> alertOk;
    std::vector<std::string> bubbles;
    std::function<void()> bubbleClose;
    rt::Value menu;
    std::vector<int> views;

    void SetUp() override {
        game->newGame();
        ASSERT_TRUE(Global::_inited);
        game->readDialogues();
        install();
    }
    void install() {
        GameUi::callPop = [this](int id, const rt::Value& p) {
            pops.push_back({id, p});
            return true;
        };
        GameUi::alert = [this](const std::string& text, std::function<void()> ok) {
            alerts.push_back(text);
            alertOk = std::move(ok);
        };
        GameUi::switchView = [this](int id, const rt::Value&) { views.push_back(id); };
        MapNpcUi::dialogue = [this](int32_t id, std::vector<std::string> texts, std::function<void()> close) {
            std::string line = "#" + std::to_string(id);
            for (const auto& t : texts) line += " " + t;
            bubbles.push_back(line);
            bubbleClose = std::move(close);
        };
        MapNpcUi::speak = [this](int32_t icon, const std::string& text, std::function<void()> close) {
            bubbles.push_back(std::to_string(icon) + ":" + text);
            bubbleClose = std::move(close);
        };
        MapNpcUi::buttons = [this](const rt::Value& entries) { menu = entries; };
    }
    void confirm() {
        auto ok = std::move(alertOk);
        alertOk = nullptr;
        if (ok) ok();
    }
    void closeBubble() {
        auto c = std::move(bubbleClose);
        bubbleClose = nullptr;
        if (c) c();
    }
    // Presses the menu entry labelled lb.
    void press(const std::string& lb) {
        for (size_t i = 0; i < menu.length(); ++i)
            if (menu[i]["lb"].toString() == lb) {
                menu[i]["cb"].call({rt::Value(1), menu[i]["dy"]});
                return;
            }
        ADD_FAILURE() << "no entry " << lb;
    }
    // The last pick list's callback, answered with v.
    void pick(const rt::Value& v) {
        ASSERT_FALSE(pops.empty());
        pops.back().param["cb"].call({v});
    }
    std::string lastToast() const {
        auto t = game->toasts();
        return t.empty() ? "" : t.back();
    }
    bool toasted(const std::string& text) const {
        auto t = game->toasts();
        return std::find(t.begin(), t.end(), text) != t.end();
    }
    static void shells(int32_t n) {
        GameDb::ext_obj->updateXInt(CDbExt::SHELL_BANK_LVL, 13, CDbExt::SHELL_BANK_LVL);
        ShellBank::create();
        ShellBank::getInst()->addGold(n);
    }
    static int32_t shellCount() { return ShellBank::getInst()->shell_gold(); }
    static std::shared_ptr<Pet> pet(int32_t lvl, int32_t age = 0, int32_t mid = 3, int32_t color = 2) {
        auto p = std::make_shared<Pet>(mid, color);
        p->init();
        p->age(age);
        p->lvl(lvl);
        PetsBag::addPet(p, true, true);
        return p;
    }
    static std::shared_ptr<VPetEgg> egg(int32_t lvl, int32_t eggid = 10001, int32_t exp = 0) {
        auto e = std::make_shared<VPetEgg>();
        e->color = 3;
        e->ext_val = rt::Value::array({1, 2, 3});
        e->initFromEggConfig(eggid);
        e->lvl(lvl);
        e->exp(exp);
        PetsBag::addEgg(e, true, true);
        return e;
    }
    static std::shared_ptr<Equip> piece(int32_t part, int32_t skill, int32_t skillLvl, const std::string& name = "",
                                        int32_t lock = 0) {
        auto e = std::make_shared<Equip>();
        e->part(part);
        e->glvl(1);
        e->color(2);
        e->skill(skill);
        e->skill_lvl(skillLvl);
        e->eqplock(lock);
        e->flushName();
        e->calculateAtt();
        Bag::aquireEquip(e, true, true);
        if (!name.empty()) e->changeNickname(name);
        return e;
    }
    static bool inBag(const std::shared_ptr<Equip>& e) {
        const auto& d = Bag::data.ref();
        return std::find(d.begin(), d.end(), e) != d.end();
    }
    static bool petInBag(const std::shared_ptr<Pet>& p) {
        const auto& d = PetsBag::pets.ref();
        return std::find(d.begin(), d.end(), p) != d.end();
    }
};

// ---- the hat enchanter "eskill1" --------------------------------------------

TEST_F(MapNpcsTest, TheEnchantersLevelsNeedTheGivenExperienceAndPackIntoOneValue) {
    const int32_t need[] = {5, 14, 50, 141, 331, 696, 1388, 2731, 5451, 11192, 23713};
    for (int32_t lv = 0; lv <= 10; ++lv) {
        GameDb::ext_obj->updateObj(CDbExt::MAPNPC_EQP_SKILL4, DBValueHelp::encodeInt(lv, CDbExt::MAPNPC_EQP_SKILL4));
        EXPECT_EQ(std::make_shared<MapNpcEqpSkill>()->getExpMax(), need[lv]) << lv;
    }
    GameDb::ext_obj->updateObj(CDbExt::MAPNPC_EQP_SKILL4, DBValueHelp::encodeInt(12803, CDbExt::MAPNPC_EQP_SKILL4));
    auto npc = std::make_shared<MapNpcEqpSkill>();
    EXPECT_EQ(npc->getLv(), 3);
    EXPECT_EQ(npc->getExp(), 100);
    EXPECT_EQ(npc->getlevelupPrice(), 400);
}

TEST_F(MapNpcsTest, TheEnchantersLevelUpRefusesInItsOrder) {
    struct Row {
        int32_t lv, exp, shells;
        const char* toast;
        int32_t lvAfter;
    };
    const Row rows[] = {
        {0, 4, 10, MapNpcEqpSkill::TEXT_NO_EXP, 0},      // the bar first
        {10, 0, 2000, MapNpcEqpSkill::TEXT_NO_EXP, 10},  // at the top with a short bar: still the bar
        {10, 23713, 2000, MapNpcEqpSkill::TEXT_MAX, 10},
        {3, 141, 399, MapNpcEqpSkill::TEXT_NO_MONEY, 3},
        {3, 141, 400, MapNpcEqpSkill::TEXT_LEVELLED, 4},
    };
    for (const Row& r : rows) {
        ShellBank::getInst()->checkConsume(shellCount());
        shells(r.shells);
        GameDb::ext_obj->updateObj(CDbExt::MAPNPC_EQP_SKILL4,
                                   DBValueHelp::encodeInt(r.lv | (r.exp << 7), CDbExt::MAPNPC_EQP_SKILL4));
        auto npc = std::make_shared<MapNpcEqpSkill>();
        npc->levelUpCb_();
        EXPECT_EQ(lastToast(), r.toast) << r.lv << " " << r.exp;
        EXPECT_EQ(npc->getLv(), r.lvAfter);
        if (r.lvAfter != r.lv) {
            EXPECT_EQ(npc->getExp(), 0);
            EXPECT_EQ(shellCount(), 0);
            EXPECT_EQ(std::make_shared<MapNpcEqpSkill>()->getLv(), r.lvAfter);  // saved
        } else {
            EXPECT_EQ(shellCount(), r.shells);
        }
    }
}

TEST_F(MapNpcsTest, TheFirstForgeOfABareHatCostsFiveCoralAndNamesTheHat) {
    auto hat = piece(0, 0, 0);
    auto locked = piece(0, 0, 0, "", 1);
    auto other = piece(0, 601, 3);
    auto boots = piece(3, 0, 0);
    auto npc = MapNpcEqpSkill::getInst();
    auto offered = MapNpcEqpSkill::forgeableHats();
    EXPECT_NE(std::find(offered.begin(), offered.end(), hat), offered.end());
    for (const auto& e : {locked, other, boots}) EXPECT_EQ(std::find(offered.begin(), offered.end(), e), offered.end());

    Material::addMaterial(CItem::L5_STONE1, 5, false);
    npc->forgeSkill();
    ASSERT_EQ(pops.back().id, PopIds::EQP_SELECT);
    pick(rt::Value::array({rt::Value(hat)}));
    ASSERT_EQ(alerts.back(), "合成消耗材料: " + CItem::getName(CItem::L5_STONE1) + " x5");
    // experience r 0.6: int(2.2 / 2) = 1; r 0.05: skill 623; level 0 is drawn
    // again, r 0.5: int(0.5 x 5 + 1) = 3.
    rt::scriptRandom({0.6, 0.05, 0.5});
    confirm();
    EXPECT_EQ(Material::getItemNum(CItem::L5_STONE1), 0);
    EXPECT_EQ(npc->getExp(), 1);
    EXPECT_EQ(hat->skill(), 623);
    EXPECT_EQ(hat->skill_lvl(), 3);
    // The hat is named after its skill (the name cut to the equipment name's length).
    const std::string name = CSkill::getName(623) + CEquip::getName(0, 0).value_or("");
    EXPECT_EQ(name.rfind(hat->nnickname, 0), 0u);
    EXPECT_FALSE(hat->nnickname.empty());
    EXPECT_EQ(lastToast(), "成功获得 " + name + "Lv.3");

    // Skill level 6 is above level 0 + 5: confirmed, nothing taken.
    hat->skill_lvl(6);
    Material::addMaterial(CItem::L5_STONE1, 20, false);
    Material::addMaterial(CItem::L5_STONE12, 10, false);
    npc->forgeSkillCb_(hat);
    EXPECT_EQ(Material::getItemNum(CItem::L5_STONE1), 20);
    EXPECT_EQ(hat->skill_lvl(), 6);
    // The costs by skill level.
    auto m10 = MapNpcEqpSkill::getForgeItemType(10);
    ASSERT_EQ(m10.size(), 2u);
    EXPECT_EQ(m10[1].second, 30);
    auto m11 = MapNpcEqpSkill::getForgeItemType(11);
    ASSERT_EQ(m11.size(), 3u);
    EXPECT_EQ(m11[2].first, CItem::L5_STONE31);
    EXPECT_EQ(m11[2].second, 10);
}

// ---- the ball totem "ballt" ---------------------------------------------------

TEST_F(MapNpcsTest, TheBallTotemClimbsToFifteenPayingItsGiftsAndItsRebirthRefunds) {
    const int32_t age = 1400;
    Global::player->age(age);
    auto totem = MapNpcBallTotem::getInst();
    const int32_t bonus[] = {0, 10, 20, 30, 40, 50, 80, 110, 140, 170, 200, 250, 300, 350, 400, 450};
    EXPECT_EQ(totem->getAddSoulItem(), 0);
    for (int32_t w = 0; w < MapNpcBallTotem::MAX_LVL; ++w) {
        const auto step = MapNpcBallTotem::STEPS[w];
        const int32_t before = Material::getItemNum(CSoul::getSoulItemIdByType(1));
        alerts.clear();
        totem->levelUp();
        ASSERT_EQ(alerts.size(), 1u) << w;
        EXPECT_EQ(alerts[0], "提交1只任意" + std::to_string(step.level) +
                                 (step.kind == MapNpcBallTotem::KIND_PET ? "级宠物" : "级幻化石图纸"));
        confirm();
        if (step.kind == MapNpcBallTotem::KIND_PET) {
            ASSERT_EQ(pops.back().id, PopIds::PET_SELECT);
            pick(rt::Value(pet(step.level, w >= 5 ? 4 : 0)));
        } else {
            ASSERT_EQ(pops.back().id, PopIds::EGG_SELECT);
            pick(rt::Value::array({rt::Value(egg(step.level))}));
        }
        EXPECT_EQ(totem->getLv(), w + 1);
        EXPECT_EQ(lastToast(), MapNpcBallTotem::TEXT_LEVELLED);
        for (int32_t k = 1; k <= 4; ++k)
            EXPECT_EQ(Material::getItemNum(CSoul::getSoulItemIdByType(k)), before + age * 10) << w << " " << k;
        EXPECT_EQ(totem->getAddSoulItem(), bonus[w + 1]);
        // What every rebirth refunds follows the level.
        EXPECT_EQ(RebirthPlug::ballTotemRefund(), bonus[w + 1]);
    }
    totem->levelUp();
    EXPECT_EQ(lastToast(), MapNpcBallTotem::TEXT_FULL);
    // Saved: a new totem of this save reads 15.
    EXPECT_EQ(std::make_shared<MapNpcBallTotem>()->getLv(), 15);
}

TEST_F(MapNpcsTest, TheBallTotemsGatesAndRefusals) {
    auto totem = MapNpcBallTotem::getInst();
    // Rebirth gates by level.
    const int32_t gates[] = {0, 20, 40, 60, 80, 200, 250, 300, 350, 400, 600, 800, 1000, 1200, 1400};
    for (int32_t w = 0; w < 15; ++w) EXPECT_EQ(MapNpcBallTotem::ageGate(w), gates[w]) << w;
    GameDb::ext_obj->updateObj(CDbExt::AGE_BALL_TOTEM_LV, DBValueHelp::encodeInt(32768 + 5, CDbExt::AGE_BALL_TOTEM_LV));
    auto five = std::make_shared<MapNpcBallTotem>();
    EXPECT_EQ(five->getLv(), 5);
    Global::player->age(199);
    five->levelUp();
    EXPECT_EQ(lastToast(), "该功能需要主角200转后开放");
    EXPECT_TRUE(alerts.empty());

    // Level 0: a reborn level-130 pet is precious; kind 122 of quality 5
    // always; a named pet must lose its name first; too low a level.
    Global::player->age(0);
    struct Row {
        std::shared_ptr<Pet> p;
        const char* toast;
    };
    auto named = pet(130);
    named->nnickname = "小白";
    const Row rows[] = {{pet(130, 1), MapNpcBallTotem::TEXT_PRECIOUS},
                        {pet(160, 4, 122, 5), MapNpcBallTotem::TEXT_PRECIOUS},
                        {named, MapNpcBallTotem::TEXT_NAMED},
                        {pet(129), MapNpcBallTotem::TEXT_NOT_MET}};
    for (const Row& r : rows) {
        totem->levelUp();
        confirm();
        pick(rt::Value(r.p));
        EXPECT_EQ(lastToast(), r.toast);
        EXPECT_TRUE(petInBag(r.p));
        EXPECT_EQ(totem->getLv(), 0);
    }
    // The wish needs 200 rebirths.
    totem->wishView();
    EXPECT_EQ(lastToast(), "该功能需要主角200转后开放");
    Global::player->age(200);
    totem->wishView();
    EXPECT_EQ(pops.back().id, PopIds::BALL_WISH);
}

// Mend: two questions of one step accepted one after the other; the second
// offering is tested before it is taken and stays in the bag.
TEST_F(MapNpcsTest, ASecondOfferingForAStepAlreadyPassedKeepsItsPet) {
    auto totem = MapNpcBallTotem::getInst();
    totem->levelUp();
    totem->levelUp();
    ASSERT_EQ(alerts.size(), 2u);
    confirm();
    const size_t firstPicker = pops.size() - 1;
    totem->levelUp();  // a third question, its picker opened at once
    confirm();
    auto first = pet(130);
    auto second = pet(140);
    pops[firstPicker].param["cb"].call({rt::Value(first)});
    EXPECT_EQ(totem->getLv(), 1);
    EXPECT_FALSE(petInBag(first));
    pick(rt::Value(second));
    EXPECT_EQ(lastToast(), MapNpcBallTotem::TEXT_NOT_MET);
    EXPECT_EQ(totem->getLv(), 1);
    EXPECT_TRUE(petInBag(second));
}

// ---- the ball wish ------------------------------------------------------------

TEST_F(MapNpcsTest, TheBallWishSharesAndCountsItsFiveWishesADay) {
    auto wish = BallWish::getInst();
    // The given example: earth 6 doubled against fire 3 + 2; water 1.
    wish->setRequest({CItem::ITEM_SOUL1, CItem::ITEM_SOUL3, CItem::ITEM_JOB1});
    EXPECT_EQ(wish->getSoulType(), (std::array<int32_t, 4>{1, 1, 0, 0}));
    wish->getPrise(1);
    EXPECT_EQ(lastToast(), "需要" + CItem::getName(CItem::ITEM_SOUL1) + " x25");

    // A request whose shares cancel pays every element half of W; the bonus
    // element (minute 45: earth) gets W.
    Global::player->age(0);
    const int m = rt::toLocalTime(rt::dateNow()).minutes;
    game->clock->advance(static_cast<int64_t>((45 - m + 60) % 60) * 60 * 1000);
    ASSERT_EQ(BallWish::getTimeBonusType(), 0);
    for (auto* item : {CItem::ITEM_JOB_ADV1, CItem::ITEM_JOB_ADV2, CItem::ITEM_JOB_ADV3})
        Material::addMaterial(item, 25 * 5, false);
    const int32_t earth = Material::getItemNum(CItem::ITEM_SOUL1);
    const int32_t water = Material::getItemNum(CItem::ITEM_SOUL2);
    // JOB_ADV1 water 3 (x2 = 6); JOB_ADV2 earth 3 wind 1; JOB_ADV3 fire 1 wind 3:
    // earth 3 - fire 1 = 2, water 6 - wind 4 = 2.
    wish->setRequest({CItem::ITEM_JOB_ADV1, CItem::ITEM_JOB_ADV2, CItem::ITEM_JOB_ADV3});
    EXPECT_EQ(wish->getSoulType(), (std::array<int32_t, 4>{2, 2, 0, 0}));
    // C = 3 + 4 + 4 = 11; A = int(11 x 6 + 20 + 25 x 0.4) = 96; Q = 4; earth
    // gets the bonus: 96 x 3 / 4 = 72, water 96 x 2 / 4 = 48.
    rt::scriptRandom({0.4});
    wish->getPrise(1);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL1) - earth, 72);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL2) - water, 48);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_JOB_ADV1), 100);
    EXPECT_EQ(wish->getCount(), 1);
    ASSERT_EQ(wish->getWishType().size(), 3u);  // drawn anew for free
    for (int i = 2; i <= 5; ++i) {
        wish->setRequest({CItem::ITEM_JOB_ADV1, CItem::ITEM_JOB_ADV2, CItem::ITEM_JOB_ADV3});
        wish->getPrise(1);
        EXPECT_EQ(wish->getCount(), i);
    }
    wish->setRequest({CItem::ITEM_JOB_ADV1, CItem::ITEM_JOB_ADV2, CItem::ITEM_JOB_ADV3});
    Material::addMaterial(CItem::ITEM_JOB_ADV1, 25, false);
    Material::addMaterial(CItem::ITEM_JOB_ADV2, 25, false);
    Material::addMaterial(CItem::ITEM_JOB_ADV3, 25, false);
    wish->getPrise(1);
    EXPECT_EQ(lastToast(), BallWish::TEXT_TOMORROW);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_JOB_ADV1), 25);
    // A refresh draws three different items and costs a shell coin.
    shells(3);
    for (int i = 0; i < 3; ++i) {
        auto req = wish->refreshReq(false);
        ASSERT_EQ(req.size(), 3u);
        EXPECT_NE(req[0], req[1]);
        EXPECT_NE(req[1], req[2]);
        EXPECT_NE(req[0], req[2]);
    }
    EXPECT_EQ(shellCount(), 0);
    auto kept = wish->getWishType();
    wish->refreshReq(false);
    EXPECT_EQ(wish->getWishType(), kept);
}

// ---- the airline "xland1" -----------------------------------------------------

TEST_F(MapNpcsTest, AFlightCostsTwoShellCoinsAndAddsMileage) {
    auto air = MapNpcXLandJump::getInst();
    const std::string zone2 = CMap::getMapZoneObj(2)->name;
    const std::string zone5 = CMap::getMapZoneObj(5)->name;
    air->start(rt::Value("xland1"));
    EXPECT_EQ(bubbles.back(), "#30");
    closeBubble();
    EXPECT_EQ(bubbles.back(), "82:注意每次飞行消费2贝壳币\n\n当前里程: 0万里");
    closeBubble();
    ASSERT_EQ(menu.length(), 1u);
    EXPECT_EQ(menu[0]["lb"].toString(), zone5);
    // Not open yet: the task offer, the task and the task screen.
    press(zone5);
    EXPECT_EQ(alerts.back(), MapNpcXLandJump::TEXT_TASK_ASK);
    confirm();
    EXPECT_EQ(lastToast(), MapNpcXLandJump::TEXT_TASK_ADDED);
    EXPECT_EQ(views.back(), ViewIds::VIEW_TASK);
    auto task = TaskLogic::inst()->getTaskByType(107, 6001);
    ASSERT_TRUE(task);
    air->_selectTargetLand(5);
    EXPECT_EQ(lastToast(), MapNpcXLandJump::TEXT_CLOSED);
    // The task handed in opens the route.
    GameEventCenter::inst().createEvent(VGameEvent::ETYPE_TASK_SUC, rt::Value(task));
    EXPECT_EQ(air->activeTag(), 1);
    EXPECT_EQ(lastToast(), "成功激活地图路线: " + zone5);
    // A flight: two shell coins, one mileage, zone 5 and the map screen.
    shells(3);
    air->_alertMenu();
    closeBubble();
    press(zone5);
    EXPECT_EQ(shellCount(), 1);
    EXPECT_EQ(air->mileage(), 1);
    EXPECT_EQ(MapLogic::getInst().map_zone(), 5);
    EXPECT_EQ(views.back(), ViewIds::VIEW_MAP);
    EXPECT_EQ(lastToast(), "成功抵达： " + zone5 + "\n欢迎下次再来");
    // In zone 5 the entry flies back to zone 2: one coin short.
    air->_alertMenu();
    closeBubble();
    ASSERT_EQ(menu.length(), 1u);
    EXPECT_EQ(menu[0]["lb"].toString(), zone2);
    const size_t shown = views.size();
    press(zone2);
    EXPECT_EQ(MapLogic::getInst().map_zone(), 5);
    shells(2);
    press(zone2);
    EXPECT_EQ(MapLogic::getInst().map_zone(), 2);
    EXPECT_EQ(air->mileage(), 1);  // the way back counts no mileage
    EXPECT_EQ(views.size(), shown);
    // Saved: the next start reads the route and the mileage.
    game->relaunch();
    game->enterSlot(1);
    auto again = MapNpcXLandJump::getInst();
    EXPECT_EQ(again->activeTag(), 1);
    EXPECT_EQ(again->mileage(), 1);
}

// Route 1 flies to zone 6, which the zone table does not hold. Its task
// still sets and saves the route's bit, but nothing shows an empty zone
// name: no announcement, no menu entry, and no flight to the missing zone.
TEST_F(MapNpcsTest, RouteOneToAZoneWithoutARecordIsKeptButNeverOfferedOrFlown) {
    ASSERT_EQ(CMap::getMapZoneObj(6), nullptr) << "zone 6 has no record";
    const std::string zone2 = CMap::getMapZoneObj(2)->name;
    const std::string zone5 = CMap::getMapZoneObj(5)->name;
    // A save whose airline is at level 1 would offer both routes.
    GameDb::ext_obj->updateObj(CDbExt::NPC_LAND_TRAFFIC_LV, DBValueHelp::encodeInt(1, CDbExt::NPC_LAND_TRAFFIC_LV));
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    install();
    auto air = MapNpcXLandJump::getInst();
    ASSERT_EQ(air->npc_lv(), 1);
    // Task 6002 handed in: the bit is set and saved, and no route is announced.
    TaskLogic::inst()->appendTask(107, 6002);
    auto task = TaskLogic::inst()->getTaskByType(107, 6002);
    ASSERT_TRUE(task);
    const size_t toastsBefore = game->toasts().size();
    GameEventCenter::inst().createEvent(VGameEvent::ETYPE_TASK_SUC, rt::Value(task));
    EXPECT_EQ(air->activeTag(), 2);
    auto t = game->toasts();
    for (size_t i = toastsBefore; i < t.size(); ++i)
        EXPECT_EQ(t[i].find("成功激活地图路线"), std::string::npos) << t[i];
    // The menu offers route 0 only: no entry without a name.
    air->_alertMenu();
    closeBubble();
    ASSERT_EQ(menu.length(), 1u);
    EXPECT_EQ(menu[0]["lb"].toString(), zone5);
    EXPECT_EQ(menu[0]["dy"].toInt32(), 0) << "route 0's task offer";
    // Asked for directly, route 1 neither flies nor offers its task; nothing is paid.
    shells(4);
    const size_t alertsBefore = alerts.size();
    const int32_t zoneBefore = MapLogic::getInst().map_zone();
    air->_selectTargetLand(6);
    air->_activeTargetLand(1);
    EXPECT_EQ(MapLogic::getInst().map_zone(), zoneBefore);
    EXPECT_EQ(shellCount(), 4);
    EXPECT_EQ(air->mileage(), 0);
    EXPECT_EQ(alerts.size(), alertsBefore);
    // A player somewhere in zone 6 (an old save) is still offered the way home.
    MapLogic::getInst().changeZoneX(6);
    air->_alertMenu();
    closeBubble();
    ASSERT_EQ(menu.length(), 2u);
    EXPECT_EQ(menu[0]["lb"].toString(), zone2);
    EXPECT_EQ(menu[1]["lb"].toString(), zone5);
    press(zone2);
    EXPECT_EQ(MapLogic::getInst().map_zone(), 2);
    EXPECT_EQ(shellCount(), 2);
    // The bit stays in the save.
    game->relaunch();
    game->enterSlot(1);
    EXPECT_EQ(MapNpcXLandJump::getInst()->activeTag(), 2);
}

// ---- the seal wish --------------------------------------------------------------

// The points are the open save's and are granted once per local day,
// whatever the restarts in between.
TEST_F(MapNpcsTest, WishPointsCountOncePerLocalDayAcrossARestart) {
    int32_t level = 250;
    auto relaunchAfter = [&](double ms) {
        game->relaunch(ms);
        game->enterSlot(1);
        ASSERT_TRUE(Global::_inited);
        install();
        MapNpcSealWish::totemSumLv = [&level] { return level; };
    };
    MapNpcSealWish::totemSumLv = [&level] { return level; };
    EXPECT_EQ(MapNpcSealWish::getInst()->wishPoint(), 3);
    relaunchAfter(60 * 1000);
    EXPECT_EQ(MapNpcSealWish::getInst()->wishPoint(), 3);  // the same day
    relaunchAfter(60 * 1000);
    EXPECT_EQ(MapNpcSealWish::getInst()->wishPoint(), 3);
    level = 270;
    relaunchAfter(24.0 * 3600 * 1000);
    EXPECT_EQ(MapNpcSealWish::getInst()->wishPoint(), 7);
    relaunchAfter(8 * 24.0 * 3600 * 1000);  // eight days away: five days' points
    EXPECT_EQ(MapNpcSealWish::getInst()->wishPoint(), 27);
    level = 290;
    relaunchAfter(24.0 * 3600 * 1000);
    EXPECT_EQ(MapNpcSealWish::getInst()->wishPoint(), 30);  // at most 30
    // Below 250 at the first look of a run: nothing is read, and the points
    // stay 0 for the rest of that run, also once the totems reach 250 and the
    // pop-up opens. Nothing is written, so the next start finds them.
    level = 100;
    relaunchAfter(24.0 * 3600 * 1000);
    auto wish = MapNpcSealWish::getInst();
    EXPECT_EQ(wish->wishPoint(), 0);
    level = 250;
    Global::player->age(5);
    wish->start(rt::Value(nullptr));
    EXPECT_EQ(pops.back().id, PopIds::SEAL_WISH);
    EXPECT_EQ(wish->wishPoint(), 0);
    relaunchAfter(60 * 1000);  // the same day, at 250 from the first look
    EXPECT_EQ(MapNpcSealWish::getInst()->wishPoint(), 30) << "the saved points, and the day's grant capped at 30";
    EXPECT_EQ(GameDb::ext_obj->getXInt(CDbExt::MAPNPC_SEAL_WISH_POINT,
                                       CDbExt::MAPNPC_SEAL_WISH_POINT + MapNpcSealWish::SALT_OFFSET),
              30);
}

TEST_F(MapNpcsTest, SealWishesAreDrawnForTasksThatLackMoreThanTenAndHandedInWithABlueprint) {
    MapNpcSealWish::totemSumLv = [] { return 250; };
    Global::player->age(7);
    auto wish = MapNpcSealWish::getInst();
    wish->start(rt::Value(nullptr));
    EXPECT_EQ(lastToast(), "别太心急了, 等玩家10转再来吧!");
    Global::player->age(0);
    wish->start(rt::Value(nullptr));
    EXPECT_EQ(lastToast(), "别太心急了, 等玩家5转再来吧!");
    Global::player->age(5);
    SealBlack::inst().clear();
    const auto& tasks = SealBlack::inst().getTaskData();
    ASSERT_GE(tasks.size(), 3u);
    // The tasks' kinds compute their demands from the stored one.
    for (const auto& t : tasks) t->demand_max(100000);
    const int32_t dm = tasks[0]->demand_max();
    ASSERT_GT(dm, 10);
    tasks[0]->count(0);
    tasks[1]->count(tasks[1]->demand_max() - 10);  // lacks exactly 10: no request
    tasks[2]->count(tasks[2]->demand_max() - 5);
    EXPECT_TRUE(wish->hasDemand());
    // An empty list asks before the paid refresh.
    EXPECT_TRUE(wish->getReqs().empty());
    EXPECT_EQ(alerts.back(), MapNpcSealWish::TEXT_EMPTY_ASK);
    shells(3);
    // r = int(dm x 15 x 100 / 10000 + 0 + 1) (at most dm); k = 1; the first
    // refresh (f 1) with u4 0 asks int(37 x 9 x 100 / 1000) = 33 plus int(10 x 0.5).
    const int32_t r = std::min(static_cast<int32_t>(dm * 15.0 / 100 + 1), dm);
    rt::scriptRandom({0.0, 0.0, 0.0, 0.0, 0.5, 0.0});
    confirm();
    EXPECT_EQ(shellCount(), 0);
    ASSERT_EQ(wish->reqs().size(), 1u);
    const auto req = wish->reqs()[0];
    EXPECT_EQ(req.task, tasks[0]);
    EXPECT_EQ(req.wish, 1);
    EXPECT_EQ(req.cnt, r);
    EXPECT_EQ(req.eggexp, 38);
    EXPECT_EQ(req.egg, 10001);
    // Three points, one spent: a blueprint with more experience keeps the rest.
    auto e = egg(1, 10001, 50);
    wish->trySubmitReq(0);
    ASSERT_EQ(pops.back().id, PopIds::EGG_SELECT);
    auto low = egg(1, 10001, 37);
    pick(rt::Value(low));
    EXPECT_EQ(lastToast(), MapNpcSealWish::TEXT_LOW_EXP);
    pick(rt::Value(e));
    EXPECT_EQ(tasks[0]->count(), r);
    EXPECT_EQ(wish->wishPoint(), 2);
    EXPECT_TRUE(wish->reqs().empty());
    // The picker's answer after the list changed: a bad index.
    pick(rt::Value(e));
    EXPECT_EQ(lastToast(), MapNpcSealWish::TEXT_BAD_INDEX);
    // Every task within 10 of its demand: no demand.
    tasks[0]->count(dm - 10);
    EXPECT_FALSE(wish->hasDemand());
}

// ---- the ring maker "black" ------------------------------------------------------

TEST_F(MapNpcsTest, TheRingMakerRefusesLockedOrMisnamedPieces) {
    GlobalGold::gold(100000);
    MapNpcBlack black;
    black.start(rt::Value(nullptr));
    EXPECT_EQ(GlobalGold::gold(), 98000);
    EXPECT_EQ(bubbles.back(), "#14");
    closeBubble();
    ASSERT_EQ(menu.length(), 4u);
    Material::addMaterial(CItem::ITEM_SOUL_UP, 50, false);
    auto lockedRing = piece(6, 0, 0, "BLACK", 1);
    struct Row {
        std::vector<std::shared_ptr<Equip>> pieces;
        std::string toast;
    };
    // Without an unlocked ring named "BLACK".
    black._cbBlack();
    EXPECT_EQ(lastToast(), MapNpcBlack::TEXT_NO_BLACK_RING);
    auto ring = piece(6, 0, 0, "Black");
    auto p1 = piece(1, 1, 24, "BLACK");
    auto p2 = piece(2, 2, 25, "black");
    auto p3 = piece(3, 3, 20, "BLACK");
    auto p5wrong = piece(4, 5, 19, "BLACK");       // one level above the demand
    auto p5locked = piece(5, 5, 18, "BLACK", 1);  // locked
    auto p5named = piece(5, 5, 18, "BLACKS");     // another name
    black._cbBlack();
    EXPECT_EQ(lastToast(), "缺少带有“" + CSkill::getName(5) + "”且改名为“BLACK”、未锁定的装备");
    for (const auto& e : {ring, p1, p2, p3, p5wrong, p5locked, p5named}) EXPECT_TRUE(inBag(e));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL_UP), 50);
    auto p5 = piece(5, 5, 18, "BLACK");
    black._cbBlack();
    EXPECT_EQ(lastToast(), "成功获得[嗜血精灵]·嗜血之戒");
    EXPECT_EQ(ring->skill(), MapNpcBlack::SKILL_BLACK);
    EXPECT_EQ(ring->nnickname, "嗜血之戒");
    for (const auto& e : {p1, p2, p3, p5}) EXPECT_FALSE(inBag(e));
    for (const auto& e : {lockedRing, p5wrong, p5locked, p5named}) EXPECT_TRUE(inBag(e));
    EXPECT_EQ(lockedRing->skill(), 0);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_SOUL_UP), 0);
}

// The A/B switch lists every scavenger ring, locked or not; the scavenger
// ring's own list leaves locked rings out.
TEST_F(MapNpcsTest, TheRingSwitchListsLockedRingsToo) {
    auto a = piece(6, MapNpcBlack::SKILL_SOUL_A, 3);
    auto locked = piece(6, MapNpcBlack::SKILL_SOUL_B, 3, "", 1);
    auto bare = piece(6, 0, 0);
    auto switchable = MapNpcBlack::switchRings();
    EXPECT_EQ(switchable, (std::vector<std::shared_ptr<Equip>>{a, locked}));
    auto soul = MapNpcBlack::soulRings();
    EXPECT_EQ(soul, (std::vector<std::shared_ptr<Equip>>{a, bare}));
    // The locked ring switches from B to A, keeping its level and its lock.
    shells(5);
    {
        MapNpcBlack black;
        black._cbChangeDropItem();
        pick(rt::Value::array({rt::Value(locked)}));
    }
    EXPECT_EQ(locked->skill(), MapNpcBlack::SKILL_SOUL_A);
    EXPECT_EQ(locked->skill_lvl(), 3);
    EXPECT_NE(locked->eqplock(), 0);
    EXPECT_EQ(lastToast(), "成功获得 拾荒指环A");
    EXPECT_EQ(shellCount(), 0);
    shells(5);
    MapNpcBlack black;
    black._cbChangeDropItem();
    pick(rt::Value::array({rt::Value(a)}));
    EXPECT_EQ(a->skill(), MapNpcBlack::SKILL_SOUL_B);
    EXPECT_EQ(a->skill_lvl(), 3);
    EXPECT_EQ(lastToast(), "成功获得 拾荒指环B");
    EXPECT_EQ(shellCount(), 0);
    // The scavenger ring needs the ascetic's advance.
    black._cbSoul();
    EXPECT_EQ(lastToast(), MapNpcBlack::TEXT_ASCETIC);
}

// ---- the exchange shop ------------------------------------------------------------

TEST_F(MapNpcsTest, TheExchangeShopDrawsFifteenUnitsSellsAndRedraws) {
    GlobalGold::gold(1000000);
    auto& shop = NpcShop::getInst();
    shop.openShop(9001);
    EXPECT_EQ(GlobalGold::gold(), 1000000 - 20000);  // the first stock is paid
    EXPECT_EQ(pops.back().id, PopIds::NPC_SHOP);
    int32_t units = 0;
    for (const auto& item : shop.getRandList()) {
        units += item->left_count();
        for (int32_t p : item->item_prices) {
            EXPECT_GE(p, 1000);
            EXPECT_LT(p, 11000);
        }
    }
    EXPECT_EQ(units, 15);
    // A redraw whose fifteen rolls all fall on the wood offer (above 3200):
    // one offer of 15 units at 500 x (0 + 2 + 20 x 0.1) = 2000.
    std::vector<double> draws;
    for (int i = 0; i < 15; ++i) draws.insert(draws.end(), {0.4, 0.1});
    rt::scriptRandom(draws);
    EXPECT_TRUE(shop.randList(false));
    EXPECT_EQ(GlobalGold::gold(), 1000000 - 40000);
    ASSERT_EQ(shop.getRandList().size(), 1u);
    auto wood = shop.getRandList()[0];
    EXPECT_EQ(wood->si->tar_item, CItem::ITEM_WOOD3);
    EXPECT_EQ(wood->left_count(), 15);
    EXPECT_EQ(wood->gold(), 2000);
    // 10 黑木3 for 200 杉木2, a shell coin and the unit's price.
    Material::addMaterial(CItem::ITEM_WOOD2, 200, false);
    shells(1);
    EXPECT_TRUE(shop.buy(wood));
    EXPECT_EQ(wood->left_count(), 14);
    EXPECT_EQ(GlobalGold::gold(), 1000000 - 42000);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD3), 10);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD2), 0);
    EXPECT_EQ(shellCount(), 0);
    EXPECT_EQ(DailyLogic::checkTodayTimes(9001), 1);
    // No second shell coin: refused, nothing taken.
    Material::addMaterial(CItem::ITEM_WOOD2, 200, false);
    EXPECT_FALSE(shop.buy(wood));
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD2), 200);
    EXPECT_EQ(GlobalGold::gold(), 1000000 - 42000);
    // Sold out; an offer of no stock of the shop.
    wood->item_prices.clear();
    EXPECT_FALSE(shop.buy(wood));
    EXPECT_EQ(lastToast(), NpcShop::TEXT_SOLD_OUT);
    EXPECT_FALSE(shop.buy(std::make_shared<VNpcShopItem>(CShop::NPC_SHOP(9001)->items[0].second)));
    EXPECT_EQ(shop.desText().rfind("兑换物品可能是:\n ", 0), 0u);
}

// ---- the profession NPCs -------------------------------------------------------

TEST_F(MapNpcsTest, TheProfessionNpcsRefuseAndTheWarriorBenefitClimbsByDojoFloors) {
    Global::player->profession = nullptr;
    MapNpcProfessionAdvance().start(rt::Value(nullptr));
    EXPECT_EQ(bubbles.back(), "#15");
    closeBubble();
    EXPECT_EQ(lastToast(), MapNpcProfessionAdvance::TEXT_NO_PRO);
    // A warrior of level 0 is no warrior for "jobf21".
    Global::player->profession = CProfession::getInst(2, 0, true);
    MapNpcProFight2().start(rt::Value(nullptr));
    closeBubble();
    EXPECT_EQ(bubbles.back(), std::string("0:") + MapNpcProFight2::TEXT_NOT_WARRIOR);
    // The benefit: level 4 is floor 600; the step needs floor 650.
    ExtGlobal::tower_def_reduce_lvl.ref().v(600);
    MapNpcProFight2 npc;
    EXPECT_EQ(npc.npc_lv(), 4);
    Material::addMaterial(CItem::ITEM_WOOD2, 100, false);
    TowerAdvanture::set_cur_level(649, false);
    npc._updateTowerBonus();
    EXPECT_EQ(lastToast(), "当前百人道场层数需要大于650");
    EXPECT_EQ(npc.npc_lv(), 4);
    TowerAdvanture::set_cur_level(650, false);
    npc._updateTowerBonus();
    EXPECT_EQ(npc.npc_lv(), 5);
    EXPECT_EQ(ExtGlobal::tower_def_reduce_lvl.ref().v(), 650);
    EXPECT_EQ(Material::getItemNum(CItem::ITEM_WOOD2), 0);
    // Wuluru warriors at the top get dialogue 42 with the floor.
    Global::player->profession = CProfession::getInst(6, 0, true);
    MapNpcProFight2 top;
    top._cbTower();
    EXPECT_EQ(bubbles.back(), "#42 650");
    // Saved: the next start reads the floor back.
    game->relaunch();
    game->enterSlot(1);
    EXPECT_EQ(ExtGlobal::tower_def_reduce_lvl.ref().v(), 650);
}

TEST_F(MapNpcsTest, ThePetSealManNeedsTheAsceticsAdvance) {
    MapNpcProSealMan().start(rt::Value(nullptr));
    EXPECT_EQ(bubbles.back(), "#17");
    closeBubble();
    EXPECT_EQ(lastToast(), MapNpcProSealMan::TEXT_ASCETIC);
}

// ---- the talent NPC "PetTExp1" (the talent service a recording fake) --------------

TEST_F(MapNpcsTest, TheTalentNpcShowsThePendingBossOrOffersARefresh) {
    std::vector<std::string> calls;
    std::optional<std::string> boss;
    auto& svc = MapNpcPetTalent::service;
    svc.fightingLock = [] { return false; };
    svc.changeConfig = [&] { calls.push_back("config"); };
    svc.nextBossName = [&] { return boss; };
    svc.flushExpBoss = [&] {
        calls.push_back("flush");
        boss = "黑豹";
        return true;
    };
    svc.fightName = [] { return std::string("(火)"); };
    svc.fightFailed = [] { return 1; };
    svc.fight = [&](const std::shared_ptr<Pet>&) { calls.push_back("fight"); };
    auto npc = std::make_shared<MapNpcPetTalent>();
    // Only the config for an id with both names; nothing for "PetTEft" alone.
    npc->start(rt::Value("PetTEftPetTExp1"));
    npc->start(rt::Value("PetTEft1"));
    EXPECT_EQ(calls, std::vector<std::string>{"config"});
    EXPECT_TRUE(bubbles.empty());
    // No boss: the refresh question with today's count; its price is 10
    // pearls of a drawn element, asked by the material service.
    npc->start(rt::Value("PetTExp1"));
    ASSERT_EQ(bubbles.size(), 1u);
    EXPECT_EQ(bubbles.back(), "96:当前没有boss，是否需要刷新 ?\n今天已经刷新0 / 10次");
    rt::scriptRandom({0.3});  // element int(0.3 x 4 + 1) = 2
    closeBubble();
    EXPECT_EQ(npc->lastItem(), CSoul::getSoulItemIdByType(2));
    // A pending boss: the challenge, then the pet picker and the fight.
    boss = "黑豹";
    npc->start(rt::Value("PetTExp1"));
    EXPECT_EQ(bubbles.back(), "96:是否挑战: 黑豹(火) 1/3");
    closeBubble();
    ASSERT_EQ(pops.back().id, PopIds::PET_SELECT);
    pick(rt::Value(pet(10)));
    EXPECT_EQ(calls.back(), "fight");
    // Today's ten refreshes used: no price is asked.
    DailyLogic::setTodayTimes(CDbExt::PET_TALENT_BOSS_TODAY, 10);
    boss.reset();
    npc->start(rt::Value("PetTExp1"));
    closeBubble();
    EXPECT_EQ(lastToast(), MapNpcPetTalent::TEXT_USED_UP);
}

}  // namespace
