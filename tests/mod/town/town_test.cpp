// The manor in a loaded game, on the manual clock: the record's progress
// and its storage, joining and leaving for tickets, the shop's prices and
// daily limits, pet training against a scripted server clock (and the fake
// game server), timed tasks and the automatic-task raise.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "GamePeer.h"
#include "PeerPump.h"
#include "RecordedUiTest.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbTown.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMstObj.h"
#include "mod/conf/CSkill.h"
#include "mod/conf/CTown.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/ddata/ServerData.h"
#include "mod/items/Material.h"
#include "mod/items/MaterialLogic.h"
#include "mod/log/Pop.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/pet/PetTotem.h"
#include "mod/town/Town.h"
#include "mod/town/VTown.h"
#include "rt/core/Random.h"
#include "rt/core/Uncaught.h"
#include "rt/io/Json.h"
#include "rt/net/Net.h"
#include "ui/SUIHelp.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// The server's clock, scripted: each check answers at once with `remote`.
struct TownServerData : ServerData {
    int checks = 0;
    int32_t remote = 0;
    void checkLoginTime(std::function<void()> cb, const std::string&) override {
        ++checks;
        if (cb) cb();
    }
    int32_t getRemoteTime() const override { return remote; }
};

class TownTest : public test::RecordedUiTest {
protected:
    std::shared_ptr<TownServerData> server;

    void SetUp() override {
        RecordedUiTest::SetUp();
        if (HasFatalFailure()) return;
        server = std::make_shared<TownServerData>();
        Global::server_data = server;
        Global::player.ref()->age(200);
        Pop::_insts_list.clear();
    }
    void record() override {
        recordAlerts();
        recordViews();
        recordBacks();
        recordPops();
    }
    // Game time in seconds, set by hand.
    static double now() { return TimeHelp::now() / 1000; }
    static void later(double sec) { Global::start_time += sec * 1000; }
    static int32_t ext(int32_t key) { return VTown::readExt(key); }
    // Joined to manor tid with its tickets paid.
    std::shared_ptr<VTown> joined(int32_t tid) {
        auto t = CTown::getTownData(tid);
        Material::addMaterial(t->ticket, Town::TICKET_COUNT, false);
        Town::getInst().checkTown(tid);
        EXPECT_TRUE(confirm());
        return Town::getInst().town();
    }
    static void setReput(const std::shared_ptr<VTown>& t, int32_t r) {
        VTown::saveExt(CDbExt::TOWN_EXP, r);
        reload(t);
    }
    // The record as a fresh load reads it.
    static std::shared_ptr<VTown> reload(const std::shared_ptr<VTown>& t) {
        CTown::clearData(t);
        Town::getInst().getCurrentTown();
        return Town::getInst().town();
    }
    static std::shared_ptr<Pet> pet(int32_t mid = 3, int32_t lvl = 10) {
        auto p = std::make_shared<Pet>(mid, 2);
        p->init();
        p->lvl(lvl);
        PetsBag::addPet(p, true, true);
        return p;
    }
    static std::shared_ptr<VTownShopBase> good(const std::shared_ptr<VTown>& t, const ItemObject* item, int32_t lvl) {
        for (const auto& g : t->item_shop)
            if (auto i = std::dynamic_pointer_cast<VTownShopItem>(g); i && i->item() == item && i->reqLvl() == lvl)
                return g;
        return nullptr;
    }
};

// ---- the record ---------------------------------------------------------------

TEST_F(TownTest, ARecordWithoutARowStartsAtLevelOneAndAnIdZeroIsRefusedWithAMessage) {
    auto t = CTown::getTownData(101);
    ASSERT_TRUE(t->initFromDb());
    EXPECT_EQ(t->lvl(), 1);
    EXPECT_EQ(t->task_lvl(), 0);
    EXPECT_EQ(t->getAutoTaskLvl(1), 0);
    // No manor has id 0: refused at run time, nothing loaded, the save goes on.
    VTown none(0);
    EXPECT_FALSE(none.initFromDb());
    EXPECT_FALSE(none.loaded());
    EXPECT_TRUE(toasted(VTown::TEXT_NO_ID));
    EXPECT_TRUE(Global::_inited);
}

TEST_F(TownTest, EveryShopGoodOfTheTableHasAnIdOfTheCounterRangeAndAnOtherIdIsRefused) {
    std::vector<int32_t> ids;
    for (int32_t tid : {101, 102, 103, 104}) {
        auto t = CTown::getTownData(tid);
        ASSERT_TRUE(t);
        EXPECT_FALSE(t->item_shop.empty()) << tid;
        for (const auto& g : t->item_shop) {
            EXPECT_GE(g->id(), VTownShopBase::ID_MIN) << tid;
            EXPECT_LE(g->id(), VTownShopBase::ID_MAX) << tid;
            ids.push_back(g->id());
        }
        for (const auto& g : t->pet_shop) ids.push_back(g->id());
    }
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "ids key the counters: unique";
    Pop::_insts_list.clear();
    struct Case {
        int32_t id;
        bool ok;
    } cases[] = {{11049, false}, {11050, true}, {13000, true}, {13001, false}, {0, false}, {-5, false}};
    for (const auto& c : cases) {
        VTownShopItem g(CItem::TOWN_GOLD1, 1, 1, true, 1, nullptr, 10, nullptr, 0);
        EXPECT_EQ(g.id(c.id), c.ok) << c.id;
        EXPECT_EQ(g.id(), c.ok ? c.id : 0) << c.id;
    }
    EXPECT_TRUE(toasted(VTownShopBase::TEXT_BAD_ID));
}

TEST_F(TownTest, ALevelAttemptBanksTheReputationHeldAndLevelsWhenEnoughIsPaid) {
    auto t = joined(101);
    ASSERT_TRUE(t);
    // Level 1 costs 14.
    EXPECT_EQ(CTown::getTownExpNeed(1), 14);
    EXPECT_EQ(t->lvl_exp(), 14);
    setReput(t, 10);
    t = Town::getInst().town();
    t = reload(t);
    t->levelupTown();
    EXPECT_TRUE(toasted("还差4声望才能升级庄园"));
    EXPECT_EQ(t->reput(), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_LVL_EXP), 10);
    EXPECT_EQ(ext(CDbExt::TOWN_EXP), 0);
    Pop::_insts_list.clear();
    t->levelupTown();  // nothing to bank: the same text
    EXPECT_TRUE(toasted("还差4声望才能升级庄园"));
    EXPECT_EQ(ext(CDbExt::TOWN_LVL_EXP), 10);
    VTown::saveExt(CDbExt::TOWN_EXP, 30);
    t = reload(t);
    t->levelupTown();
    EXPECT_EQ(t->lvl(), 2);
    EXPECT_EQ(t->reput(), 26);
    EXPECT_EQ(ext(CDbExt::TOWN_EXP), 26);
    EXPECT_EQ(ext(CDbExt::TOWN_LVL_EXP), 0);
    EXPECT_TRUE(toasted("庄园当前等级 : 2"));
    // The level is the manor's row: a fresh load reads it.
    EXPECT_EQ(reload(t)->lvl(), 2);
}

TEST_F(TownTest, TheManorAtLevelNineIsFull) {
    GameDb::town->updateTown(101, 9, 0);
    auto t = joined(101);
    EXPECT_EQ(t->lvl(), 9);
    t->levelupTown();
    EXPECT_TRUE(toasted(VTown::TEXT_MAX_LVL));
}

TEST_F(TownTest, AutomaticLevelsArePackedThreeBitsATaskAndPayAtMostThreeDays) {
    GameDb::town->updateTown(101, 5, 0);
    auto t = joined(101);
    ASSERT_EQ(t->lvl(), 5);
    // The first load stamped today and paid nothing.
    EXPECT_EQ(t->reput(), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_CHECK_TIME), VTown::todayMinutes());
    t->upgradeAutoLevel(2);
    EXPECT_EQ(t->task_lvl(), 8);
    EXPECT_EQ(t->getAutoTaskLvl(2), 1);
    t->upgradeAutoLevel(1);
    EXPECT_EQ(t->getAutoTaskLvl(1), 1);
    // The table's rate: task 1 at 1 gives 12 a day, task 2 at 1 gives 24.
    EXPECT_EQ(t->getAutoTaskExp(), 36);
    // Five days later: three are paid.
    game->clock->setWall(game->clock->wallMs() + 5 * 86400000.0);
    t = reload(t);
    EXPECT_EQ(t->reput(), 108);
    EXPECT_EQ(ext(CDbExt::TOWN_CHECK_TIME), VTown::todayMinutes());
    // Level 5 is the top: no change, no pay.
    GameDb::town->updateTown(101, 5, 5);
    t = reload(t);
    const int32_t before = t->reput();
    game->clock->setWall(game->clock->wallMs() + 86400000.0);
    t->upgradeAutoLevel(1);
    EXPECT_EQ(t->task_lvl(), 5);
    EXPECT_EQ(t->reput(), before);
}

// ---- joining and leaving ------------------------------------------------------------

TEST_F(TownTest, JoiningTakesThirtyTicketsAndLeavingResetsTheMembershipButNotTheLevel) {
    auto t = CTown::getTownData(101);
    Material::addMaterial(t->ticket, 29, false);
    Town::getInst().checkTown(101);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], "是否消费30x" + CItem::getName(t->ticket) + "加入 凯瑟琳庄园?");
    confirm();
    EXPECT_EQ(ext(CDbExt::TOWN_ID), 0);
    EXPECT_EQ(Material::getItemNum(t->ticket), 29);
    EXPECT_TRUE(views.empty());
    Material::addMaterial(t->ticket, 1, false);
    Town::getInst().checkTown(101);
    confirm();
    EXPECT_EQ(ext(CDbExt::TOWN_ID), 101);
    EXPECT_EQ(Material::getItemNum(t->ticket), 0);
    ASSERT_EQ(viewIds(), std::vector<int>{GameUi::VIEW_TOWN});
    EXPECT_TRUE(toasted("成功加入凯瑟琳庄园"));
    ASSERT_TRUE(Town::getInst().town());
    EXPECT_EQ(Town::getInst().getTownId(), 101);
    // The joined manor's NPC opens its screen without asking or charging.
    alerts.clear();
    Town::getInst().checkTown(101);
    EXPECT_TRUE(alerts.empty());
    EXPECT_EQ(views.size(), 2u);
    // Another manor's NPC: leave first.
    Town::getInst().checkTown(103);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(toasted(Town::TEXT_OTHER));
    // Leaving keeps the task time; a level reached stays with the manor.
    GameDb::town->updateTown(101, 3, 0);
    Town::getInst().town()->setTask(1, 12345);
    VTown::saveExt(CDbExt::TOWN_EXP, 50);
    Town::getInst().exitTown();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(toasted(Town::TEXT_LEFT));
    EXPECT_EQ(ext(CDbExt::TOWN_ID), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_EXP), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TASKID), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TASKTIME), 12345);
    EXPECT_FALSE(Town::getInst().town());
    EXPECT_EQ(Town::getInst().getTownId(), 0);
    Town::getInst().getCurrentTown();
    EXPECT_TRUE(toasted(Town::TEXT_NONE));
    auto again = joined(101);
    EXPECT_EQ(again->lvl(), 3);
    EXPECT_EQ(ext(CDbExt::TOWN_TASKTIME), 0);
}

TEST_F(TownTest, TooFewRebirthsAreRefusedBeforeAnyQuestion) {
    Global::player.ref()->age(39);
    Town::getInst().checkTown(103);
    EXPECT_TRUE(alerts.empty());
    EXPECT_TRUE(toasted("该庄园需要主角 40转 后才可以加入"));
}

TEST_F(TownTest, ReputationFromAnItemOnlyInItsManor) {
    auto t = joined(101);
    Town::getInst().addExpByItem(103);
    EXPECT_EQ(t->reput(), 0);
    Town::getInst().addExpByItem(101);
    EXPECT_EQ(t->reput(), 1);
    EXPECT_EQ(ext(CDbExt::TOWN_EXP), 1);
    // The item code's seams read the joined manor.
    ASSERT_TRUE(MaterialLogic::townId);
    EXPECT_EQ(MaterialLogic::townId(), 101);
}

// ---- the shop -----------------------------------------------------------------------

TEST_F(TownTest, ADailyGoodRisesAQuarterPerPurchaseAndIsSoldAgainTheNextDay) {
    auto t = joined(101);
    auto g = good(t, CItem::TOWN_GOLD1, 1);
    ASSERT_TRUE(g);
    ASSERT_TRUE(g->daily());
    EXPECT_EQ(g->dayMaxCount(), 3);
    setReput(t, 1000);
    t = Town::getInst().town();
    Material::addMaterial(CItem::L5_M1, 100, false);
    const int32_t gold = Material::getItemNum(CItem::TOWN_GOLD1);
    std::vector<int32_t> paid;
    for (int i = 0; i < 3; ++i) {
        const int32_t before = t->reput();
        EXPECT_EQ(g->price2(), 10);  // item prices never change
        Town::getInst().buyItem(g);
        paid.push_back(before - t->reput());
    }
    EXPECT_EQ(paid, (std::vector<int32_t>{10, 12, 15}));
    EXPECT_EQ(Material::getItemNum(CItem::TOWN_GOLD1), gold + 30);
    EXPECT_EQ(Material::getItemNum(CItem::L5_M1), 70);
    EXPECT_EQ(DailyLogic::checkTodayTimes(g->id()), 3);
    Town::getInst().buyItem(g);
    EXPECT_TRUE(toasted(Town::TEXT_SOLD_OUT));
    EXPECT_EQ(Material::getItemNum(CItem::L5_M1), 70);
    // The next local day.
    game->clock->setWall(game->clock->wallMs() + 86400000.0);
    DailyLogic::refresh();
    EXPECT_EQ(g->dayCount(), 0);
    EXPECT_EQ(g->price1(), 10);
    Town::getInst().buyItem(g);
    EXPECT_EQ(Material::getItemNum(CItem::L5_M1), 60);
}

TEST_F(TownTest, ANonDailyGoodStaysSoldOutAndALevelOrAPriceShortPaysNothing) {
    auto t = joined(101);
    // The totem item: level 3, 100 reputation and 500 pictures, once.
    auto g = good(t, CItem::TOWN_PETTOTEM11, 3);
    ASSERT_TRUE(g);
    setReput(t, 1000);
    t = Town::getInst().town();
    Town::getInst().buyItem(g);
    EXPECT_TRUE(toasted("需要庄园等级>=3"));
    GameDb::town->updateTown(101, 3, 0);
    t = reload(t);
    Town::getInst().exitTown();
    t = joined(101);
    setReput(t, 1000);
    t = Town::getInst().town();
    ASSERT_EQ(t->lvl(), 3);
    Material::addMaterial(CItem::TOWN_PETTOTEM1_PIC1, 499, false);
    Town::getInst().buyItem(g);
    EXPECT_EQ(t->reput(), 1000);  // the item price was short: no reputation paid either
    Material::addMaterial(CItem::TOWN_PETTOTEM1_PIC1, 1, false);
    Town::getInst().buyItem(g);
    EXPECT_EQ(t->reput(), 900);
    EXPECT_EQ(Material::getItemNum(CItem::TOWN_PETTOTEM1_PIC1), 0);
    // A totem activation item goes to the totems, not the store: the pet
    // totems switch the manor's totem on.
    EXPECT_EQ(Material::getItemNum(CItem::TOWN_PETTOTEM11), 0);
    EXPECT_TRUE(toasted(PetTotem::TEXT_ACTIVATED));
    game->clock->setWall(game->clock->wallMs() + 2 * 86400000.0);
    DailyLogic::refresh();
    Pop::_insts_list.clear();
    Town::getInst().buyItem(g);
    EXPECT_TRUE(toasted(Town::TEXT_SOLD_OUT));
}

TEST_F(TownTest, TwoReputationPricesArePaidOnlyWhenTheirSumIsHeld) {
    auto t = joined(101);
    auto g = std::make_shared<VTownShopItem>(CItem::TOWN_GOLD1, 1, 5, false, 1, nullptr, 60, nullptr, 50);
    ASSERT_TRUE(g->id(12999));
    setReput(t, 100);
    t = Town::getInst().town();
    const int32_t gold = Material::getItemNum(CItem::TOWN_GOLD1);
    Town::getInst().buyItem(g);
    EXPECT_EQ(t->reput(), 100);
    EXPECT_TRUE(toasted(VTown::TEXT_REPUT_SHORT));
    EXPECT_EQ(Material::getItemNum(CItem::TOWN_GOLD1), gold);
    EXPECT_EQ(g->dayCount(), 0);
    VTown::saveExt(CDbExt::TOWN_EXP, 110);
    t = reload(t);
    Town::getInst().buyItem(g);
    EXPECT_EQ(t->reput(), 0);
    EXPECT_EQ(Material::getItemNum(CItem::TOWN_GOLD1), gold + 1);
}

// ---- pet training --------------------------------------------------------------------

class TownTrainTest : public TownTest {
protected:
    std::shared_ptr<VTown> t;
    std::shared_ptr<VTownShopPet> vp;
    std::shared_ptr<Pet> p;
    std::vector<std::shared_ptr<VTownShopPet>> started;

    void SetUp() override {
        TownTest::SetUp();
        GameDb::town->updateTown(101, 3, 0);
        t = joined(101);
        vp = t->pet_shop.front();  // level 3: skill 10102 up to 2, needs skills 23 and 41 at 2
        ASSERT_EQ(vp->reqLvl(), 3);
        p = pet();
        p->skills = {{vp->reqSkill1(), vp->reqSkill1Lv()}, {vp->reqSkill2(), vp->reqSkill2Lv()}};
        Material::addMaterial(vp->priceType(), vp->price(), false);
        server->remote = static_cast<int32_t>(now());
    }
    void start() {
        Town::getInst().trainPet(p, vp, [this](const std::shared_ptr<VTownShopPet>& g) { started.push_back(g); });
    }
    bool hasSkill(int32_t id) const {
        for (const auto& s : p->skills)
            if (s.first == id) return true;
        return false;
    }
};

TEST_F(TownTrainTest, TrainingStartsOnTheServersClockAndIsCollectedOnlyWhenThatHasPassed) {
    start();
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(static_cast<int32_t>(p->out), 8);
    EXPECT_EQ(Material::getItemNum(vp->priceType()), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_ID), vp->id());
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_PETID), p->id());
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_PETTIME), server->remote);
    rt::Value s = Town::getInst().getTrainPetState();
    ASSERT_FALSE(s.isNullish());
    EXPECT_EQ(s["time"].toInt32(), server->remote + 1800);
    EXPECT_EQ(s["skill"].toInt32(), vp->skill());
    const int checks = server->checks;
    // Ten seconds after the end by the game clock: nothing, not even a question.
    later(1810);
    Town::getInst().endTrainPet();
    EXPECT_EQ(server->checks, checks);
    // Sixteen seconds after: the server is asked; its clock says not yet.
    later(6);
    Town::getInst().endTrainPet();
    EXPECT_EQ(server->checks, checks + 1);
    EXPECT_TRUE(toasted(Town::TEXT_LATER));
    EXPECT_EQ(static_cast<int32_t>(p->out), 8);
    EXPECT_FALSE(hasSkill(vp->skill()));
    // The server's clock has passed the end.
    server->remote += 1800;
    Town::getInst().endTrainPet();
    EXPECT_EQ(static_cast<int32_t>(p->out), 0);
    EXPECT_TRUE(hasSkill(vp->skill()));
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_ID), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_PETID), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_PETTIME), server->remote);
    EXPECT_TRUE(Town::getInst().getTrainPetState().isNullish());
}

TEST_F(TownTrainTest, ABusyPetAMissingSkillOrAShortPriceStartsNothing) {
    p->out = 1;
    start();
    EXPECT_TRUE(toasted(Town::TEXT_NOT_IDLE));
    p->out = 0;
    p->skills = {{vp->reqSkill1(), vp->reqSkill1Lv() - 1}};
    start();
    EXPECT_TRUE(toasted("不满足要求: 已学习技能 " + CSkill::getName(vp->reqSkill1()) + "不低于Lv." +
                        std::to_string(vp->reqSkill1Lv())));
    p->skills = {{vp->reqSkill1(), vp->reqSkill1Lv()}, {vp->reqSkill2(), vp->reqSkill2Lv()}};
    Material::removeMaterial(vp->priceType(), 1);
    start();
    EXPECT_TRUE(started.empty());
    EXPECT_EQ(server->checks, 0);
    EXPECT_EQ(static_cast<int32_t>(p->out), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_ID), 0);
}

TEST_F(TownTrainTest, LeavingTheManorReturnsTheTrainingPetToIdle) {
    start();
    ASSERT_EQ(static_cast<int32_t>(p->out), 8);
    Town::getInst().exitTown();
    EXPECT_EQ(static_cast<int32_t>(p->out), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_ID), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_PETID), 0);
}

TEST_F(TownTrainTest, APaidFinishIsOfferedUntilTwentySecondsBeforeTheEnd) {
    start();
    later(1800 - 30);
    Town::getInst().quickResult(nullptr);
    ASSERT_EQ(alerts.back(), Town::TEXT_QUICK_ASK);
    alertOk = nullptr;
    later(20);  // ten seconds left
    Town::getInst().quickResult(nullptr);
    EXPECT_TRUE(toasted(Town::TEXT_NO_QUICK));
}

// A server clock no training could end by (beyond 32 bits it would have
// wrapped; far from the device's it would lock the pet) is refused where the
// manor reads it: nothing is paid, the pet stays idle, nothing is stored;
// at the collection the pet stays in school and nothing is learned.
TEST_F(TownTrainTest, AServerClockFarFromTheDevicesIsRefusedAndNothingIsTaken) {
    const int32_t price = Material::getItemNum(vp->priceType());
    for (int32_t remote : {2147483647, -5, static_cast<int32_t>(now() + 121 * 3600),
                           static_cast<int32_t>(now() - 15 * 86400 - 1)}) {
        Pop::_insts_list.clear();
        server->remote = remote;
        start();
        EXPECT_TRUE(toasted(std::string(ServerData::TEXT_BAD_REPLY) + "\n#302")) << remote;
        EXPECT_TRUE(started.empty()) << remote;
        EXPECT_EQ(static_cast<int32_t>(p->out), 0) << remote;
        EXPECT_EQ(Material::getItemNum(vp->priceType()), price) << remote;
        EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_ID), 0) << remote;
        EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_PETTIME), 0) << remote;
    }
    server->remote = static_cast<int32_t>(now());
    start();
    ASSERT_EQ(started.size(), 1u);
    later(1800 + 16);
    server->remote = 2147483647;
    Pop::_insts_list.clear();
    Town::getInst().endTrainPet();
    EXPECT_TRUE(toasted(std::string(ServerData::TEXT_BAD_REPLY) + "\n#302"));
    EXPECT_EQ(static_cast<int32_t>(p->out), 8);
    EXPECT_FALSE(hasSkill(vp->skill()));
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_ID), vp->id());
}

// A start stored from a broken answer before such answers were refused
// (2147483647: its end wrapped below zero, so no collection ever came) is
// ended at load as a collection ends it: the pet is back and has learned.
TEST_F(TownTrainTest, AStoredStartNoClockReachesIsEndedAtLoad) {
    // The crash log's lines of handled errors and notes, while the test runs.
    struct Sink {
        std::vector<std::string> lines;
        Sink() {
            rt::setHandledErrorSink([this](const std::string& line) { lines.push_back(line); });
        }
        ~Sink() { rt::setHandledErrorSink({}); }
    } sink;
    const auto& logged = sink.lines;
    start();
    ASSERT_EQ(started.size(), 1u);
    const int32_t petId = p->id();
    VTown::saveExt(CDbExt::TOWN_TRAIN_PETTIME, 2147483647);
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    auto back = PetsBag::getPetById(petId);
    ASSERT_TRUE(back);
    EXPECT_EQ(static_cast<int32_t>(back->out), 0);
    bool learned = false;
    for (const auto& sk : back->skills) learned = learned || sk.first == vp->skill();
    EXPECT_TRUE(learned);
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_ID), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_PETID), 0);
    EXPECT_LE(std::abs(ext(CDbExt::TOWN_TRAIN_PETTIME) - ServerData::deviceNowSec()), 2);
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].rfind("manor training: the stored start 2147483647", 0), 0u) << logged[0];
    // A start merely in the past is left for the usual collection (the
    // tables are built anew by the launch: the good of the new record).
    vp = Town::getInst().town()->pet_shop.front();
    auto again = pet();
    again->skills = {{vp->reqSkill1(), vp->reqSkill1Lv()}, {vp->reqSkill2(), vp->reqSkill2Lv()}};
    p = again;
    Material::addMaterial(vp->priceType(), vp->price(), false);
    Global::server_data = server;
    record();
    server->remote = static_cast<int32_t>(now());
    start();
    ASSERT_EQ(static_cast<int32_t>(again->out), 8) << ::testing::PrintToString(toasts());
    const int32_t againId = again->id();
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(static_cast<int32_t>(PetsBag::getPetById(againId)->out), 8);
}

TEST_F(TownTrainTest, APetGoneFromTheBagForgetsTheTraining) {
    start();
    PetsBag::removePet(p, true);
    EXPECT_TRUE(Town::getInst().getTrainPetState().isNullish());
    EXPECT_EQ(ext(CDbExt::TOWN_TRAIN_PETID), 0);
}

// ---- tasks ---------------------------------------------------------------------------

TEST_F(TownTest, ATaskPaysByWholeHoursAfterStrictlyMoreThanTwoHours) {
    GameDb::town->updateTown(101, 3, 0);
    auto t = joined(101);
    Town& town = Town::getInst();
    town.startTask(4);
    EXPECT_TRUE(toasted(Town::TEXT_TASK_LVL));
    EXPECT_EQ(t->taskid.v(), 0);
    town.startTask(3);
    EXPECT_EQ(t->taskid.v(), 3);
    EXPECT_EQ(ext(CDbExt::TOWN_TASKID), 3);
    EXPECT_EQ(ext(CDbExt::TOWN_TASKTIME), t->tasktime.v());
    const int32_t left = town.getTaskTimeLeftSec();
    EXPECT_TRUE(left == 21600 || left == 21599) << left;
    // A second start while one runs is ignored.
    town.startTask(1);
    EXPECT_EQ(t->taskid.v(), 3);
    // Exactly 7200 s: nothing yet (the screen then asks about giving up).
    later(t->tasktime.v() + 7200 - now());
    town.endTownTask();
    EXPECT_EQ(t->taskid.v(), 3);
    EXPECT_EQ(t->reput(), 0);
    EXPECT_EQ(t->getTaskPrise(), 0);
    later(1);
    EXPECT_EQ(t->getTaskPrise(), 8);  // 2^(3-1) x 2 hours
    town.endTownTask();
    EXPECT_EQ(t->reput(), 8);
    EXPECT_EQ(ext(CDbExt::TOWN_EXP), 8);
    EXPECT_TRUE(toasted("声望: +8"));
    EXPECT_EQ(t->taskid.v(), 0);
    EXPECT_EQ(town.getTaskTimeLeftSec(), -1);
    // After seven hours: six hours' worth; the cap holds.
    VTown::saveExt(CDbExt::TOWN_EXP, 99990);
    t = reload(t);
    town.startTask(3);
    later(7 * 3600);
    EXPECT_EQ(t->getTaskPrise(), 24);
    town.endTownTask();
    EXPECT_EQ(t->reput(), CTown::getMaxExp());
    // Giving up pays nothing and keeps the start time.
    town.startTask(2);
    const int32_t stamp = t->tasktime.v();
    town.stopTask();
    EXPECT_EQ(t->taskid.v(), 0);
    EXPECT_EQ(ext(CDbExt::TOWN_TASKTIME), stamp);
}

TEST_F(TownTest, TheAutomaticRaiseChecksEveryPetBeforeGivingUpAny) {
    GameDb::town->updateTown(101, 4, 0);
    auto t = joined(101);
    Town& town = Town::getInst();
    const int32_t species = t->taskpet_midO->v();
    const int32_t minLvl = CTown::getAutoTaskCostPetLvl(1);
    EXPECT_EQ(minLvl, 137);
    // Task 4 at manor level 4 is not automatic.
    town.levelupAutoTask(4, nullptr);
    EXPECT_TRUE(toasted(Town::TEXT_AUTO_BELOW));
    // No qualifying pet: busy, other species, too low.
    auto busy = pet(species, 150);
    busy->out = 1;
    pet(species == 3 ? 4 : 3, 150);
    auto low = pet(species, 136);
    town.levelupAutoTask(1, nullptr);
    EXPECT_TRUE(pops.empty());
    EXPECT_NE(toasts().back().find("需要:1只"), std::string::npos) << toasts().back();
    // The first raise needs one pet.
    auto good1 = pet(species, 140);
    int raised = 0;
    town.levelupAutoTask(1, [&] { ++raised; });
    ASSERT_EQ(pops.size(), 1u);
    EXPECT_EQ(pops[0].id, PopIds::PET_SELECT);
    EXPECT_EQ(pops[0].param["cnt"].toInt32(), 1);
    EXPECT_EQ(pops[0].param["arr"].length(), 1u);
    pops[0].param["cb"].call({rt::Value(good1)});
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(t->getAutoTaskLvl(1), 1);
    EXPECT_FALSE(PetsBag::getPetById(good1->id()));
    EXPECT_TRUE(toasted("当前庄园任务自动执行效率 +12"));
    // The next raise needs two; a choice with one pet below the level loses none.
    auto a = pet(species, 140);
    auto b = pet(species, 140);
    town.levelupAutoTask(1, [&] { ++raised; });
    ASSERT_EQ(pops.size(), 2u);
    EXPECT_EQ(pops[1].param["cnt"].toInt32(), 2);
    b->lvl(100);  // fell below meanwhile
    pops[1].param["cb"].call({rt::Value::array({rt::Value(a), rt::Value(b)})});
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(PetsBag::getPetById(a->id()));
    EXPECT_TRUE(PetsBag::getPetById(b->id()));
    EXPECT_EQ(t->getAutoTaskLvl(1), 1);
    // Too few chosen.
    pops[1].param["cb"].call({rt::Value::array({rt::Value(a)})});
    EXPECT_TRUE(toasted(Town::TEXT_TOO_FEW));
    b->lvl(140);
    pops[1].param["cb"].call({rt::Value::array({rt::Value(a), rt::Value(b)})});
    EXPECT_EQ(raised, 2);
    EXPECT_EQ(t->getAutoTaskLvl(1), 2);
    (void)low;
}

// ---- the fake game server --------------------------------------------------------------

// The game starts in each test, once the server is up.
class TownPeerTest : public test::InGameTest {
protected:
    std::function<void()> alertOk;

    void SetUp() override {}
    // The fake server with these options, and a new game that reaches it
    // (an alert's 确定 kept in alertOk), past the request guard and asking
    // for its session.
    void start(const std::vector<std::string>& options) {
        peer = std::make_unique<peers::GamePeer>(test::gameServerKeys(), options);
        ASSERT_TRUE(peer->up());
        ServerData::maker = nullptr;
        GameSettings::set("web_api_host", peer->webApiHost());
        startNewGame();
        if (HasFatalFailure()) return;
        GameUi::alert = [this](const std::string&, std::function<void()> ok) { alertOk = std::move(ok); };
        game->frames(40);
        Global::server_data->check_inited();
    }

    // Frames until done; what the game awaits from the peer comes between
    // two frames, in real time, with the game's clock still.
    bool pump(const std::function<bool()>& done, int frames = 600) {
        return peers::pumpFrames(done, [this] { game->frame(); }, frames);
    }
};

// The verification's own reply brings the clock a training starts on. A
// hostile one (far in the future, negative, beyond 32 bits, wrapping to the
// device's clock, missing, text, 1e400) is left out alone: the verification
// failed, and the player is told so; nothing is paid, the pet stays idle,
// nothing is stored and no login time uploaded. A clock with a fraction, in
// a reply whose balance has one too, is read as its integer and starts it.
TEST_F(TownPeerTest, AHostileServerClockStartsNoTraining) {
    const std::string clock = std::to_string(peers::GamePeer::kClockStart);
    const std::string wrapped = std::to_string(peers::GamePeer::kClockStart + 4294967296LL);
    struct Case {
        std::string name;
        std::string stamp;  // the reply's "timestamp" member, or nothing
        bool starts;
    };
    const std::vector<Case> cases = {
        {"far-future", R"("timestamp":2147483647,)", false},
        {"negative", R"("timestamp":-5,)", false},
        {"1e20", R"("timestamp":1e20,)", false},
        {"2^32 + the clock", R"("timestamp":)" + wrapped + ",", false},
        {"missing", "", false},
        {"text", R"("timestamp":"soon",)", false},
        {"1e400", R"("timestamp":1e400,)", false},
        {"a fraction", R"("timestamp":)" + clock + ".5,", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        peer.reset();
        game.reset();
        game = std::make_unique<shell2::GameRun>(dir.path() + "/" + c.name);
        const std::string hostile = "{\"body\":{" + c.stamp + R"("diamond":55.5,"vip_time":0}})";
        const std::string script = R"({"302":[{"mode":"normal"},)" + hostile + "," + hostile + "," + hostile + "]}";
        ASSERT_NO_FATAL_FAILURE(start({"--script", script}));
        ASSERT_TRUE(pump([] { return Global::server_data->_inited && !SUIHelp::locked(); }));
        const int32_t remote = Global::server_data->getRemoteTime();
        game->frames(40);
        Global::player.ref()->age(200);
        GameDb::town->updateTown(101, 3, 0);
        auto town = CTown::getTownData(101);
        Material::addMaterial(town->ticket, Town::TICKET_COUNT, false);
        Town::getInst().checkTown(101);
        ASSERT_TRUE(alertOk);
        std::exchange(alertOk, nullptr)();
        auto vp = Town::getInst().town()->pet_shop.front();
        auto p = std::make_shared<Pet>(3, 2);
        p->init();
        PetsBag::addPet(p, true, true);
        p->skills = {{vp->reqSkill1(), vp->reqSkill1Lv()}, {vp->reqSkill2(), vp->reqSkill2Lv()}};
        Material::addMaterial(vp->priceType(), vp->price(), false);
        const int32_t price = Material::getItemNum(vp->priceType());
        bool started = false;
        Pop::_insts_list.clear();
        Town::getInst().trainPet(p, vp, [&](const std::shared_ptr<VTownShopPet>&) { started = true; });
        ASSERT_TRUE(alertOk);
        std::exchange(alertOk, nullptr)();
        if (c.starts) {
            ASSERT_TRUE(pump([&] { return started; }));
            EXPECT_NE(static_cast<int32_t>(p->out), 0);
            EXPECT_EQ(Material::getItemNum(vp->priceType()), price - vp->price());
            EXPECT_EQ(VTown::readExt(CDbExt::TOWN_TRAIN_PETTIME), peers::GamePeer::kClockStart);
            EXPECT_EQ(Global::server_data->rgold(), 55);
            continue;
        }
        ASSERT_TRUE(pump([&] {
            auto v = shell2::GameRun::toasts();
            return std::find(v.begin(), v.end(), ServerData::TEXT_VERIFY_FAILED) != v.end();
        }));
        game->frames(10);
        EXPECT_FALSE(started);
        EXPECT_EQ(static_cast<int32_t>(p->out), 0);
        EXPECT_EQ(Material::getItemNum(vp->priceType()), price);
        EXPECT_EQ(VTown::readExt(CDbExt::TOWN_TRAIN_ID), 0);
        EXPECT_EQ(VTown::readExt(CDbExt::TOWN_TRAIN_PETTIME), 0);
        EXPECT_EQ(Global::server_data->getRemoteTime(), remote);
        EXPECT_EQ(Global::server_data->rgold(), 55) << "the rest of the reply is taken";
        bool uploaded = false;
        while (peer->hasLine()) {
            rt::Value l = rt::json::parse(peer->nextLine());
            uploaded = uploaded || l["cmd"].toNumber() == GameNet::CMD_UPLOAD;
        }
        EXPECT_FALSE(uploaded);
        // The player may ask again at once.
        EXPECT_FALSE(Global::server_data->_tmp_cb);
        EXPECT_FALSE(Global::server_data->_inited_cb);
    }
}

TEST_F(TownPeerTest, TheTrainingEndsByTheServersClockNotTheDevicesOne) {
    // The server's clock stays at the start: however long the device waits,
    // the training is not collected.
    const auto t0 = static_cast<long long>(std::floor(game->clock->wallMs() / 1000));
    ASSERT_NO_FATAL_FAILURE(start({"--timestamp", std::to_string(t0)}));
    ASSERT_TRUE(pump([] { return Global::server_data->_inited; }));
    game->frames(100);
    Global::player.ref()->age(200);
    GameDb::town->updateTown(101, 3, 0);
    auto town = CTown::getTownData(101);
    Material::addMaterial(town->ticket, Town::TICKET_COUNT, false);
    Town::getInst().checkTown(101);
    ASSERT_TRUE(alertOk);
    auto ok = std::move(alertOk);
    ok();
    auto t = Town::getInst().town();
    ASSERT_TRUE(t);
    auto vp = t->pet_shop.front();
    auto p = std::make_shared<Pet>(3, 2);
    p->init();
    PetsBag::addPet(p, true, true);
    p->skills = {{vp->reqSkill1(), vp->reqSkill1Lv()}, {vp->reqSkill2(), vp->reqSkill2Lv()}};
    Material::addMaterial(vp->priceType(), vp->price(), false);
    bool started = false;
    Town::getInst().trainPet(p, vp, [&](const std::shared_ptr<VTownShopPet>&) { started = true; });
    ASSERT_TRUE(alertOk);  // the network round trip is asked for
    ok = std::move(alertOk);
    ok();
    ASSERT_TRUE(pump([&] { return started; }));
    EXPECT_EQ(VTown::readExt(CDbExt::TOWN_TRAIN_PETTIME), t0);
    EXPECT_EQ(static_cast<int32_t>(p->out), 8);
    // An hour later on the device.
    Global::start_time += 3600 * 1000.0;
    game->frames(100, 100);
    Pop::_insts_list.clear();
    Town::getInst().endTrainPet();
    ASSERT_TRUE(alertOk);
    ok = std::move(alertOk);
    ok();
    ASSERT_TRUE(pump([] {
        auto v = shell2::GameRun::toasts();
        return std::find(v.begin(), v.end(), Town::TEXT_LATER) != v.end();
    }));
    EXPECT_EQ(static_cast<int32_t>(p->out), 8);
}

}  // namespace
