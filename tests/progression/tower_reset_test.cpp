// The towers' resets and sweeps on the hand-set game clock: the dojo
// tower's reset helper (one reset per 7200 s up to the cap, the three ways
// of spending one, the diamond refresh and the energy shop's shortening)
// and the egg tower with its helper (floors, enemies, blueprints, sweeps,
// one reset per 21600 s, resuming a save in the egg tower). Alerts are
// answered by the test; the server check runs its continuation at once.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ProgFixture.h"
#include "db/CDbExt.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbPetEgg.h"
#include "mod/advanture/eggtower/EggTowerAdvanture.h"
#include "mod/advanture/eggtower/EggTowerHelper.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPetEgg.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Fight.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/daily/DailyLogic.h"
#include "mod/ddata/ServerData.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Equip.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/role/Player.h"
#include "mod/shop/AdsEnergyShop.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

using namespace tw;
using progtest::hasToast;
using progtest::ProgTest;

namespace {

// The network check of the paid sweeps, passed at once.
struct TowerResetServerData : ServerData {
    int checks = 0;
    void checkLoginTime(std::function<void()> cb, const std::string&) override {
        ++checks;
        if (cb) cb();
    }
};

class TowerResetTest : public ProgTest {
protected:
    void SetUp() override {
        ProgTest::SetUp();
        CPetEgg::classInit();
        GameDb::petEgg->checkTable();
        PetsBag::init(rt::Value::array());
        DailyLogic::init();
        Global::server_data = std::make_shared<TowerResetServerData>();
        GameUi::alert = [this](const std::string& text, std::function<void()> ok) {
            alerts.push_back(text);
            pending = std::move(ok);
        };
        shown.clear();
        TowerHelper::showTower = [this](const std::string& kind, int32_t a, int32_t b, int32_t level) {
            shown.push_back(kind + " " + std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(level));
        };
        Pop::_insts_list.clear();
    }
    // Game time in seconds, set by hand.
    static double now() { return TimeHelp::now() / 1000; }
    static void setNow(double sec) { Global::start_time = sec * 1000 - static_cast<double>(App::timer->getTime()); }
    static void later(double sec) { setNow(now() + sec); }
    // The reset stamp saved in the slot.
    static int32_t savedStamp(int32_t id) {
        return DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(id), id);
    }
    std::shared_ptr<TowerHelper> dojo() {
        Global::tower_reset_helper = std::make_shared<TowerHelper>();
        return Global::tower_reset_helper.ref();
    }
    std::shared_ptr<EggTowerHelper> egg() {
        Global::eggtower_reset_helper = std::make_shared<EggTowerHelper>();
        return Global::eggtower_reset_helper.ref();
    }
    // Confirms the last alert; false when none is pending.
    bool confirm() {
        if (!pending) return false;
        auto cb = std::move(pending);
        pending = nullptr;
        cb();
        return true;
    }
    int32_t sweepsToday() { return DailyLogic::checkTodayTimes(CDbExt::ADV_TOWER_LVL_REDUCE); }
    static int32_t eggRows() { return static_cast<int32_t>(GameDb::petEgg->selectEquipsArr(0).length()); }

    std::vector<std::string> alerts;
    std::function<void()> pending;
    std::vector<std::string> shown;
};

// ---- the dojo tower ------------------------------------------------------------------

TEST_F(TowerResetTest, DojoResetsAreEarnedOneEvery7200SecondsUpToTheCap) {
    setNow(1.8e9);
    auto h = dojo();
    // Nothing saved: the stamp 0 is long ago, the cap is available.
    EXPECT_EQ(h->last_sec(), 0);
    EXPECT_EQ(h->getLeftTimes(), 1);
    EXPECT_EQ(h->getLeftSec(), 0);
    struct Row {
        double since;  // seconds since the stamp
        int32_t plus;  // extra resets that can be stored
        int32_t left, leftSec;
    };
    for (const Row& r : {Row{0, 0, 0, 7200}, Row{7199.0, 0, 0, 1}, Row{7200.0, 0, 1, 0},
                         Row{14400, 0, 1, 0}, Row{14400, 2, 2, 0}, Row{3 * 7200 + 1, 2, 3, 0},
                         Row{5 * 7200, 2, 3, 0}, Row{-100, 0, 0, 7300}}) {
        SCOPED_TRACE(std::to_string(r.since) + " plus " + std::to_string(r.plus));
        Global::solid_global->tower_reset_time_plus.v(r.plus);
        h->_last_sec.v(static_cast<int32_t>(now() - r.since));
        EXPECT_EQ(h->getMaxTimes(), r.plus + 1);
        EXPECT_EQ(h->getLeftTimes(), r.left);
        EXPECT_EQ(h->getLeftSec(), r.leftSec);
    }
}

TEST_F(TowerResetTest, SpendingAResetMovesTheStampByOnePeriodOrLeavesOneLessWhenFull) {
    setNow(1.8e9);
    auto h = dojo();
    TowerAdvanture::set_cur_level(40, false);
    TowerAdvanture::failed(5);
    struct Row {
        int32_t plus;
        int32_t periodsBack;
        int32_t leftAfter;
        double stampAfter;  // seconds before now
    };
    for (const Row& r : {Row{1, 5, 1, 7200}, Row{1, 1, 0, 0}, Row{0, 3, 0, 0}, Row{3, 2, 1, 7200}}) {
        SCOPED_TRACE(std::to_string(r.plus) + "/" + std::to_string(r.periodsBack));
        Global::solid_global->tower_reset_time_plus.v(r.plus);
        const int32_t stamp = static_cast<int32_t>(now()) - r.periodsBack * 7200;
        h->_last_sec.v(stamp);
        h->_rest();
        EXPECT_EQ(h->getLeftTimes(), r.leftAfter);
        EXPECT_EQ(h->last_sec(), static_cast<int32_t>(now() - r.stampAfter));
        EXPECT_EQ(savedStamp(CDbExt::ADV_TOWER_RESET), h->last_sec()) << "saved";
        EXPECT_EQ(TowerAdvanture::failed(), 0);
    }
    EXPECT_TRUE(hasToast(toasts(), TowerHelper::TEXT_RESET));
    // One reset every 7200 s, up to the cap of 3: spending each as it comes
    // keeps none; waiting fills the store and no further.
    Global::solid_global->tower_reset_time_plus.v(2);
    h->_last_sec.v(static_cast<int32_t>(now()));
    for (int i = 1; i <= 5; ++i) {
        later(7200);
        EXPECT_EQ(h->getLeftTimes(), std::min(i, 3)) << i;
    }
    for (int i = 3; i >= 1; --i) {
        EXPECT_EQ(h->getLeftTimes(), i);
        h->_rest();
    }
    EXPECT_EQ(h->getLeftTimes(), 0);
    EXPECT_EQ(h->getLeftSec(), 7200);
}

TEST_F(TowerResetTest, TheSweepsOfFloor100AndTheirPrices) {
    setNow(1.8e9);
    auto h = dojo();
    TowerAdvanture::set_cur_level(100, true);
    EXPECT_EQ(h->_saodang_price(), 200000);
    Global::gold(2000000);
    // The 85 % sweep: a fifth of the price, floor 85.
    h->reset(1);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts.back(), "扫荡85层收费40000G");
    ASSERT_TRUE(confirm());
    EXPECT_EQ(TowerAdvanture::cur_level(), 85);
    EXPECT_EQ(Global::gold(), 1960000);
    EXPECT_EQ(h->getLeftTimes(), 0) << "the reset is spent";
    // The close sweep: three times a day three floors down, then the floor
    // stays.
    const std::vector<int32_t> lands = {97, 97, 97, 100, 100};
    for (size_t i = 0; i < lands.size(); ++i) {
        SCOPED_TRACE(i);
        TowerAdvanture::set_cur_level(100, true);
        later(7200);
        const int32_t before = Global::gold();
        h->reset(3);
        const std::string ask = i < 3 ? "扫荡97层收费200000G\n\n<font size=\"20\">今天已扫荡" + std::to_string(i) +
                                            "次,3次后扫荡不会降低层数</font>"
                                      : "扫荡<font color=\"#00dd00\">100</font>层收费200000G\n\n<font "
                                        "size=\"20\">已扫荡3次,扫荡不会降低层数</font>";
        EXPECT_EQ(alerts.back(), ask);
        ASSERT_TRUE(confirm());
        EXPECT_EQ(TowerAdvanture::cur_level(), lands[i]);
        EXPECT_EQ(before - Global::gold(), 200000);
        EXPECT_EQ(sweepsToday(), static_cast<int32_t>(i + 1));
    }
    // Bonus floors and a price cut.
    Global::solid_global->tower_saodanglvl_add(4);
    ExtGlobal::tower_gold_reduce.ref().v(25);
    TowerAdvanture::set_cur_level(100, true);
    EXPECT_EQ(h->_saodang_price(), 150000);
    h->resetTower();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "tower 89 100 0") << "85 % plus 4; the close sweep keeps the floor after three";
}

TEST_F(TowerResetTest, LowFloorsNoResetNoCoinsAndTheWayBackToFloorOne) {
    setNow(1.8e9);
    auto h = dojo();
    // Floor 1, no bonus floors: the 85 % sweep stays on floor 1.
    TowerAdvanture::set_cur_level(1, true);
    Global::gold(100);
    h->reset(1);
    EXPECT_EQ(alerts.back(), "扫荡1层收费4G");
    ASSERT_TRUE(confirm());
    EXPECT_EQ(TowerAdvanture::cur_level(), 1);
    EXPECT_EQ(Global::gold(), 96);
    // No reset left: no question at all.
    alerts.clear();
    for (int k = 1; k <= 3; ++k) h->reset(k);
    EXPECT_TRUE(alerts.empty());
    // Too few coins: the coin toast, nothing else changes, no reset spent.
    later(7200);
    TowerAdvanture::set_cur_level(50, true);
    Pop::_insts_list.clear();
    h->reset(3);
    ASSERT_TRUE(confirm());
    EXPECT_EQ(TowerAdvanture::cur_level(), 50);
    EXPECT_EQ(Global::gold(), 96);
    EXPECT_EQ(h->getLeftTimes(), 1);
    EXPECT_FALSE(toasts().empty());
    EXPECT_EQ(toasts().front().rfind("石币不足", 0), 0u);
    // Back to floor 1: free.
    TowerAdvanture::failed(4);
    h->reset(2);
    EXPECT_EQ(alerts.back(), TowerHelper::TEXT_SAO_0);
    ASSERT_TRUE(confirm());
    EXPECT_EQ(TowerAdvanture::cur_level(), 1);
    EXPECT_EQ(TowerAdvanture::failed(), 0);
    EXPECT_EQ(h->getLeftTimes(), 0);
    EXPECT_EQ(Global::gold(), 96);
}

// On the low floors both towers' sweeps land on floor 1 or above: the
// dialog's buttons and the questions name that floor (they used to offer
// "扫荡0层" and "扫荡-2层" and land on floor 1), and the sweep lands there.
TEST_F(TowerResetTest, TheButtonsAndQuestionsNameTheFloorASweepLandsOn) {
    setNow(1.8e9);
    Global::gold(10000000);
    struct Row {
        bool eggTower;
        int32_t floor;
        int kind;           // 1 the reduced sweep, 3 the close sweep
        int32_t reduced;    // the first button's floor
        int32_t close;      // the third button's floor
        const char* ask;
    };
    // The dojo's first three close sweeps of the day go three floors down,
    // later ones keep the floor.
    for (const Row& r : {Row{false, 1, 1, 1, 1, "扫荡1层收费4G"}, Row{false, 1, 3, 1, 1, nullptr},
                         Row{false, 3, 3, 2, 1, nullptr}, Row{false, 5, 3, 4, 2, nullptr},
                         Row{false, 4, 1, 3, 4, "扫荡3层收费64G"}, Row{false, 2, 1, 1, 2, "扫荡1层收费16G"},
                         Row{true, 1, 1, 1, 1, "扫荡1层收费4G"}, Row{true, 1, 3, 1, 1, "扫荡1层收费20G"},
                         Row{true, 2, 1, 1, 1, "扫荡1层收费16G"}, Row{true, 3, 3, 2, 2, "扫荡2层收费180G"},
                         Row{true, 10, 1, 7, 9, "扫荡7层收费400G"}}) {
        SCOPED_TRACE(std::string(r.eggTower ? "egg tower" : "dojo") + " floor " + std::to_string(r.floor) +
                     " kind " + std::to_string(r.kind));
        shown.clear();
        alerts.clear();
        ITowerHelp* help;
        if (r.eggTower) {
            EggTowerAdvanture::set_cur_level(r.floor, true);
            auto h = egg();
            h->_last_sec.v(0);
            h->resetTower();
            help = h.get();
        } else {
            TowerAdvanture::set_cur_level(r.floor, true);
            auto h = dojo();
            h->_last_sec.v(0);
            h->resetTower();
            help = h.get();
        }
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown.back(), std::string(r.eggTower ? "eggtower " : "tower ") + std::to_string(r.reduced) + " " +
                                    std::to_string(r.close) + " " + std::to_string(r.eggTower ? r.floor : 0));
        help->reset(r.kind);
        ASSERT_EQ(alerts.size(), 1u);
        const int32_t named = r.kind == 1 ? r.reduced : r.close;
        if (r.ask)
            EXPECT_EQ(alerts.back(), r.ask);
        else
            EXPECT_EQ(alerts.back().rfind("扫荡" + std::to_string(named) + "层收费", 0), 0u) << alerts.back();
        ASSERT_TRUE(confirm());
        EXPECT_EQ(r.eggTower ? EggTowerAdvanture::cur_level() : TowerAdvanture::cur_level(), named);
    }
}

// The device clock set back after the question was asked: the confirmed
// sweep does nothing and takes no coins (the coins used to be taken first);
// the way back to floor 1 does nothing either.
TEST_F(TowerResetTest, ASweepWithTheClockSetBackChargesNothing) {
    setNow(1.8e9);
    auto h = dojo();
    h->_last_sec.v(static_cast<int32_t>(now() - 7200));
    TowerAdvanture::set_cur_level(60, true);
    Global::gold(1000000);
    for (int kind : {1, 3, 2}) {
        SCOPED_TRACE(kind);
        h->reset(kind);
        ASSERT_TRUE(pending);
        h->_rest();  // the stamp saved now
        const int32_t stamp = savedStamp(CDbExt::ADV_TOWER_RESET);
        later(-3 * 3600.0);
        EXPECT_TRUE(confirm());
        EXPECT_EQ(Global::gold(), 1000000) << alerts.back();
        EXPECT_EQ(TowerAdvanture::cur_level(), 60);
        EXPECT_EQ(savedStamp(CDbExt::ADV_TOWER_RESET), stamp);
        later(3 * 3600.0 + 2 * 7200);
        h->_last_sec.v(static_cast<int32_t>(now() - 7200));
        GameDb::ext_obj->updateObj(CDbExt::ADV_TOWER_RESET,
                                   DBValueHelp::encodeInt(h->last_sec(), CDbExt::ADV_TOWER_RESET));
    }
    // A fight stamp ahead of game time (the clock went back since the last
    // fight) refuses the same way.
    later(600);
    TimeHelp::saveStampByAdv();
    later(-600);
    h->reset(3);
    if (pending) confirm();
    EXPECT_EQ(Global::gold(), 1000000);
    EXPECT_EQ(TowerAdvanture::cur_level(), 60);
    alerts.clear();
    h->reset(2);
    EXPECT_TRUE(alerts.empty()) << "the way back to floor 1 is not even offered";
}

TEST_F(TowerResetTest, CoolDownDiamondRefreshAndTheEnergyShopsRoll) {
    setNow(1.8e9);
    auto h = dojo();
    // 50 s left: 100 s back, one reset available.
    h->_last_sec.v(static_cast<int32_t>(now()) - 7150);
    EXPECT_EQ(h->getLeftSec(), 50);
    EXPECT_TRUE(h->coolDown(100));
    EXPECT_EQ(h->last_sec(), static_cast<int32_t>(now()) - 7250);
    EXPECT_EQ(h->getLeftTimes(), 1);
    // While a reset is available: false, the stamp stays.
    EXPECT_FALSE(h->coolDown(100));
    EXPECT_EQ(h->last_sec(), static_cast<int32_t>(now()) - 7250);
    // A stamp that would go below 0 becomes now - 7200.
    h->_last_sec.v(50);
    later(-now() + 100);
    EXPECT_TRUE(h->coolDown(100));
    EXPECT_EQ(h->last_sec(), static_cast<int32_t>(now() - 7200));
    setNow(1.8e9);

    // The diamond refresh: exactly one reset, the failures cleared, and the
    // day's close sweeps keep the floor.
    h->_last_sec.v(static_cast<int32_t>(now()));
    TowerAdvanture::failed(3);
    h->_cb_cool_down();
    EXPECT_EQ(h->getLeftTimes(), 1);
    EXPECT_EQ(TowerAdvanture::failed(), 0);
    EXPECT_TRUE(hasToast(toasts(), TowerHelper::TEXT_CD_DONE));
    EXPECT_EQ(sweepsToday(), 3);
    TowerAdvanture::set_cur_level(30, true);
    Global::gold(1000000);
    h->reset(3);
    ASSERT_TRUE(confirm());
    EXPECT_EQ(TowerAdvanture::cur_level(), 30);

    // The energy shop's rolls 0-8 shorten a wait of more than 600 s by
    // 100 s; with 600 s or less they fall through to the quick fight.
    auto shop = AdsEnergyShop::getInst();
    h->_last_sec.v(static_cast<int32_t>(now()) - 100);
    Pop::_insts_list.clear();
    shop->randBuffWith(5);
    EXPECT_EQ(h->last_sec(), static_cast<int32_t>(now()) - 200);
    EXPECT_TRUE(hasToast(toasts(), AdsEnergyShop::TEXT_DOJO_COOL_DOWN));
    h->_last_sec.v(static_cast<int32_t>(now()) - 6600);
    Pop::_insts_list.clear();
    shop->randBuffWith(5);
    EXPECT_EQ(h->last_sec(), static_cast<int32_t>(now()) - 6600);
    EXPECT_FALSE(hasToast(toasts(), AdsEnergyShop::TEXT_DOJO_COOL_DOWN));
    shop->randBuffWith(9);
    EXPECT_EQ(h->last_sec(), static_cast<int32_t>(now()) - 6600) << "roll 9 is past the row";
}

TEST_F(TowerResetTest, TheHelperRestoresTheWeakDefenceFloorAndTheStamp) {
    setNow(1.8e9);
    GameDb::ext_obj->updateXInt(CDbExt::MAPNPC_DEF2_TOWER_LVL, 250, CDbExt::MAPNPC_DEF2_TOWER_LVL);
    GameDb::ext_obj->updateObj(CDbExt::ADV_TOWER_RESET, DBValueHelp::encodeInt(123456, CDbExt::ADV_TOWER_RESET));
    ExtGlobal::tower_def_reduce_lvl.ref().v(0);
    auto h = dojo();
    EXPECT_EQ(ExtGlobal::tower_def_reduce_lvl.ref().v(), 250);
    EXPECT_EQ(h->last_sec(), 123456);
    // The start button: the dojo mode and the battle screen.
    h->startAdv();
    ASSERT_FALSE(views.empty());
    EXPECT_EQ(views.back(), GameUi::VIEW_FIGHT);
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_TOWER);
}

TEST_F(TowerResetTest, AHighFloorSweepAdvancesTheSealTasksByTheAgeEffect) {
    auto h = dojo();
    // Floors up to 300 and players without the effect give nothing; no draw.
    rt::seedRandom(4);
    const double draw = rt::random();
    for (int32_t floor : {1, 300}) {
        rt::seedRandom(4);
        h->saodangOtherPrise(floor);
        EXPECT_EQ(rt::random(), draw) << floor;
    }
    ExtGlobal::setLowData("poi268441606", 0);
    rt::seedRandom(4);
    h->saodangOtherPrise(301);
    EXPECT_EQ(rt::random(), draw);
    ExtGlobal::setLowData("poi268441606", 35);
    rt::seedRandom(4);
    h->saodangOtherPrise(301);
    EXPECT_NE(rt::random(), draw) << "the chance of one more step is drawn";
}

// ---- the egg tower -----------------------------------------------------------------

TEST_F(TowerResetTest, EggTowerEnemiesByFloor) {
    auto f15 = EggTourMst::getNewInst(115, 15, 0);
    EXPECT_EQ(f15->nickname, "【精英】15层");
    EXPECT_EQ(f15->lvl(), 115);
    EXPECT_EQ(f15->hp(), 109764) << "int(int(304.75 x 200.1) x 9/5)";
    EXPECT_EQ(f15->atk(), static_cast<int32_t>(static_cast<int32_t>(304.75 * 18.7) * (8.0 / 5)));
    EXPECT_EQ(f15->crit_size(), 351);
    EXPECT_EQ(f15->crit_rate(), 381);
    EXPECT_EQ(f15->crit_def(), 345);
    EXPECT_EQ(f15->win_exp, 10) << "the prefix's raise of the reward does not count";
    EXPECT_EQ(f15->mid(), 9001);
    EXPECT_EQ(f15->rtype, 4);
    EXPECT_EQ(f15->f_eqp_skill_miss.v(), 70);
    EXPECT_EQ(f15->special, 15);
    auto f16 = EggTourMst::getNewInst(116, 0, 3);
    EXPECT_EQ(f16->nickname, "16层");
    const double scale16 = 116 + 116 * 11 * 3 / 20.0;
    EXPECT_EQ(f16->hp(), static_cast<int32_t>(scale16 * 200.1));
    EXPECT_EQ(f16->def(), static_cast<int32_t>(scale16 * 15.3));
    struct Name {
        int32_t floor;
        const char* name;
    };
    for (const Name& n : {Name{1, "【肉】1层"}, Name{3, "【肉.猛】3层"}, Name{7, "【精英】7层"}, Name{12, "【硬.敏】12层"},
                          Name{32, "32层"}}) {
        EggTowerAdvanture::set_cur_level(n.floor, false);
        EggTowerAdvanture mode;
        auto e = mode.getEnermy(2);
        ASSERT_TRUE(e);
        EXPECT_EQ(e->nickname, n.name);
        EXPECT_EQ(mode.map_name(), "米娜幻境" + std::to_string(n.floor) + "层");
    }
}

TEST_F(TowerResetTest, EggTowerWinsClimbPayBlueprintsAndTheTenthLossStops) {
    EggTowerAdvanture::set_cur_level(9, true);
    EggTowerAdvanture mode;
    // The win event carries the floor just won.
    struct Probe : rt::ListenerOwner {
        std::vector<int32_t> floors;
        void on(rt::Event& e) {
            auto* g = dynamic_cast<VGameEvent*>(&e);
            if (g && g->etype == VGameEvent::ETYPE_EGGTOWER_WIN) floors.push_back(g->data["lv"].toInt32());
        }
    } probe;
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_NAME, rt::Handler(&probe, &Probe::on));
    struct Row {
        int32_t floor;
        int32_t rowsAfter;
    };
    // Floors 9 to 11: only the tenth pays a blueprint (row in the save).
    for (const Row& r : {Row{9, 0}, Row{10, 1}, Row{11, 1}}) {
        SCOPED_TRACE(r.floor);
        ASSERT_EQ(EggTowerAdvanture::cur_level(), r.floor);
        EXPECT_TRUE(mode.endFight(true, AdvFightInfo{}));
        EXPECT_EQ(EggTowerAdvanture::cur_level(), r.floor + 1);
        EXPECT_EQ(mode.map_name(), "米娜幻境" + std::to_string(r.floor + 1) + "层");
        EXPECT_EQ(eggRows(), r.rowsAfter);
        EXPECT_EQ(Log::msg.back(), "挑战幻境成功,通过: " + std::to_string(r.floor) + " 层");
    }
    EXPECT_EQ(probe.floors, (std::vector<int32_t>{9, 10, 11}));
    GameEventCenter::inst().removeEventListener(VGameEvent::EVENT_NAME, rt::Handler(&probe, &Probe::on));
    ASSERT_EQ(PetsBag::show_egg_list.ref().size(), 1u);
    const auto& bp = PetsBag::show_egg_list.ref()[0];
    EXPECT_EQ(bp->color, 3) << "quality 3 below floor 100";
    EXPECT_EQ(bp->eggid(), EggTowerAdvanture::EGG_KIND);
    // The floor is saved.
    EXPECT_EQ(DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::ADV_EGG_TOWER_LVL),
                                     CDbExt::ADV_EGG_TOWER_LVL),
              12);
    // Nine losses go on; the tenth stops the climb; the floor stays.
    Advanture::login();
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_EGGTOWER);
    Advanture::fightLogic();  // the waiting switch
    ASSERT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_EGGTOWER);
    for (int i = 1; i <= 9; ++i) mode.endFight(false, AdvFightInfo{});
    EXPECT_EQ(EggTowerAdvanture::failed(), 9);
    EXPECT_FALSE(hasToast(toasts(), EggTowerAdvanture::TEXT_TEN_FAILED));
    mode.endFight(false, AdvFightInfo{});
    EXPECT_EQ(EggTowerAdvanture::failed(), 0);
    EXPECT_TRUE(hasToast(toasts(), EggTowerAdvanture::TEXT_TEN_FAILED));
    EXPECT_EQ(Advanture::delay_type(), Advanture::ADV_TYPE_MAP);
    EXPECT_EQ(EggTowerAdvanture::cur_level(), 12);
}

TEST_F(TowerResetTest, EggTowerSweepsPayTheFloorsBelowTheTarget) {
    rt::seedRandom(8);
    EggTowerAdvanture::saodang(1);
    EXPECT_EQ(EggTowerAdvanture::cur_level(), 1);
    EXPECT_EQ(eggRows(), 0);
    EXPECT_TRUE(Bag::data.ref().empty());
    EggTowerAdvanture::saodang(25);
    EXPECT_EQ(EggTowerAdvanture::cur_level(), 25);
    EXPECT_EQ(eggRows(), 2) << "floors 10 and 20";
    EXPECT_LE(Bag::data.ref().size(), 24u);
    for (const auto& piece : Bag::data.ref()) {
        EXPECT_TRUE(piece->skill() == 508 || piece->skill() == 509) << piece->skill();
        EXPECT_GE(piece->skill_lvl(), 1);
        EXPECT_LE(piece->skill_lvl(), 2);
    }
}

TEST_F(TowerResetTest, EggTowerResetsOnePer21600SecondsAndItsThreeKinds) {
    setNow(1.8e9);
    auto h = egg();
    // A new save: one reset at once.
    EXPECT_EQ(h->getLeftTimes(), 1);
    EXPECT_EQ(h->getLeftSec(), 0);
    EXPECT_EQ(h->getMaxTimes(), 1);
    Global::gold(1000000);
    struct Row {
        int kind;
        int32_t floor;
        const char* ask;  // empty: the kind-2 question
        int32_t landed;
        int32_t paid;
    };
    for (const Row& r : {Row{3, 30, "扫荡29层收费18000G", 29, 18000}, Row{1, 30, "扫荡21层收费3600G", 21, 3600},
                         Row{3, 1, "扫荡1层收费20G", 1, 20}, Row{1, 1, "扫荡1层收费4G", 1, 4},
                         Row{2, 30, "", 1, 0}}) {
        SCOPED_TRACE(std::to_string(r.kind) + " at " + std::to_string(r.floor));
        EggTowerAdvanture::set_cur_level(r.floor, true);
        EggTowerAdvanture::failed(4);
        const int32_t gold = Global::gold();
        h->reset(r.kind);
        EXPECT_EQ(alerts.back(), *r.ask ? std::string(r.ask) : std::string(EggTowerHelper::TEXT_SAO_0));
        ASSERT_TRUE(confirm());
        EXPECT_EQ(EggTowerAdvanture::cur_level(), r.landed);
        EXPECT_EQ(gold - Global::gold(), r.paid);
        EXPECT_EQ(EggTowerAdvanture::failed(), 0);
        // Spent: none left, the next one 21600 s away, and never two.
        EXPECT_EQ(h->getLeftTimes(), 0);
        EXPECT_EQ(h->getLeftSec(), 21600);
        alerts.clear();
        h->reset(r.kind);
        EXPECT_TRUE(alerts.empty());
        later(21599);
        EXPECT_EQ(h->getLeftTimes(), 0);
        later(1);
        EXPECT_EQ(h->getLeftTimes(), 1);
        later(5 * 21600.0);
        EXPECT_EQ(h->getLeftTimes(), 1);
        h->_last_sec.v(static_cast<int32_t>(now()) - 21600);
    }
    EXPECT_TRUE(hasToast(toasts(), EggTowerHelper::TEXT_RESET));
    // The diamond refresh while a reset waits: still one.
    h->_cb_cool_down();
    EXPECT_EQ(h->last_sec(), static_cast<int32_t>(now() - 21600));
    EXPECT_EQ(h->getLeftTimes(), 1);
    EXPECT_EQ(savedStamp(CDbExt::ADV_EGG_TOWER_RESET), h->last_sec());
    // The dialog gets the egg tower's floors.
    EggTowerAdvanture::set_cur_level(37, true);
    h->resetTower();
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.back(), "eggtower 25 36 37");
    // The clock set back after the question: nothing taken, nothing swept.
    EggTowerAdvanture::set_cur_level(30, true);
    h->reset(3);
    h->_rest();
    const int32_t gold = Global::gold();
    later(-3 * 3600.0);
    ASSERT_TRUE(confirm());
    EXPECT_EQ(Global::gold(), gold);
    EXPECT_EQ(EggTowerAdvanture::cur_level(), 30);
}

TEST_F(TowerResetTest, ASaveInTheEggTowerResumesThereAndKeepsItsFloor) {
    GameDb::ext_obj->updateObj(CDbExt::ADV_EGG_TOWER_LVL, DBValueHelp::encodeInt(57, CDbExt::ADV_EGG_TOWER_LVL));
    GameDb::ext_int->updateObj(CDbExt::ADV_TYPE, Advanture::ADV_TYPE_EGGTOWER);
    reopen();
    EggTowerAdvanture::load();
    EXPECT_EQ(EggTowerAdvanture::cur_level(), 57);
    Advanture::login();
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_EGGTOWER);
    ASSERT_TRUE(std::dynamic_pointer_cast<EggTowerAdvanture>(Advanture::selected()));
    EXPECT_EQ(Advanture::map_name(), "米娜幻境57层");
    // Nothing saved (and a damaged negative value) start on floor 1.
    for (int32_t saved : {0, -4}) {
        GameDb::ext_obj->updateObj(CDbExt::ADV_EGG_TOWER_LVL, DBValueHelp::encodeInt(saved, CDbExt::ADV_EGG_TOWER_LVL));
        EggTowerAdvanture::load();
        EXPECT_EQ(EggTowerAdvanture::cur_level(), 1) << saved;
    }
}

}  // namespace
