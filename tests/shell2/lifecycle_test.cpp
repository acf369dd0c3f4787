// The game from start-up to a running save: consent, the first-start and
// save-slot screens, the age gate, the load sequence, suspend and resume,
// the clock and online rules, the back key and fatal errors.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <functional>

#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/LoginView.h"
#include "ui/view/character/PlayerNameView.h"
#include "ui/view/frame/PopViewControll.h"
#include "mod/core/GameNet.h"
#include "mod/role/Player.h"
#include "dragon/core/DgCache.h"
#include "mod/conf/PlayerSet.h"
#include "GameRun.h"
#include "OtherGame.h"
#include "Shell2Fixture.h"
#include "db/CDbExt.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "db/XGameDbSysSolid.h"
#include "db/SaveEnv.h"
#include "dragon/core/DgSqlite.h"
#include "mod/log/Pop.h"
#include "rt/sql/SQLConnection.h"
#include "mod/advanture/map/MapAdventure.h"
#include "mod/advanture/pvp/PvpHillLogc.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/ddata/ServerData.h"
#include "mod/mob/AdConfig.h"
#include "mod/mob/BaseAds.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/managers/TimerManager.h"
#include "so/Xvelq/platform/ad/AdManager.h"
#include "mod/role/Player.h"
#include "rt/core/Error.h"
#include "rt/display/Events.h"
#include "rt/display/TextField.h"
#include "rt/platform/Capabilities.h"
#include "rt/platform/Extension.h"
#include "ui/view/frame/BasicView.h"

using namespace tw;
namespace fs = std::filesystem;

namespace {

class LifecycleTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());
    rt::NativeApplication& app() { return *rt::NativeApplication::nativeApplication(); }
    void pressKey(uint32_t code) {
        app().dispatchEvent(rt::KeyboardEvent::make(rt::KeyboardEvent::KEY_DOWN, code, 0, false, false, false));
    }
};

TEST_F(LifecycleTest, FirstLaunchAsksForConsentThenOpensTheFirstStartLogin) {
    game->boot();
    auto doc = game->agreement();
    ASSERT_NE(doc, nullptr);
    EXPECT_EQ(ViewControl::cur_view(), 0);
    doc->agree();  // no tick yet
    EXPECT_EQ(game->toasts().back(), "请勾选同意协议后继续游戏");
    EXPECT_EQ(ViewControl::cur_view(), 0);
    doc->toggleTick();
    doc->agree();
    EXPECT_EQ(game->agreement(), nullptr);
    EXPECT_TRUE(DgCache::cGetData("priDoc").toBoolean());
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN_2);
    // On a first start the advertising configuration is fetched 6 s later.
    const TimerKey fetch{rt::Handler(&AdConfig::loadFromNet)};
    EXPECT_NE(App::timer->find(fetch), nullptr);
    game->frames(6000 / 33 + 2);
    EXPECT_EQ(App::timer->find(fetch), nullptr);
    // Accepted once per device: a new launch goes straight on.
    game->relaunch();
    EXPECT_EQ(game->agreement(), nullptr);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN_2);
}

TEST_F(LifecycleTest, RefusingTheAgreementStopsSavingAndExits) {
    game->boot();
    game->agreement()->refuse();
    EXPECT_TRUE(app().exitRequested());
    EXPECT_TRUE(GameDb::ban);
    EXPECT_FALSE(DgCache::cGetData("priDoc").toBoolean());
}

TEST_F(LifecycleTest, ANewCharacterPassesTheAgeGateAndTheSaveLoads) {
    game->boot();
    game->acceptAgreement();
    auto first = std::dynamic_pointer_cast<Login2View>(ViewControl::current());
    ASSERT_NE(first, nullptr);
    first->nick1->setText("");
    first->getTextAndLogin();
    EXPECT_EQ(game->toasts().back(), "输入任意昵称自动创建角色");
    first->nick1->setText("a?b");
    first->getTextAndLogin();
    EXPECT_EQ(game->toasts().back(), "禁止使用以下字符\n'%?*=");
    game->createFirstCharacter("阿宝");
    ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_TRUE(Global::_inited);
    ASSERT_NE(Global::player, nullptr);
    EXPECT_EQ(Global::player->nickname, "阿宝");
    EXPECT_TRUE(Global::game_db->new_create_db);
    EXPECT_TRUE(DgCache::cGetData("age18").toBoolean());
    EXPECT_EQ(DgCache::getUid(1).toString(), "阿宝");
    // The service was asked for this installation, with the client id.
    ASSERT_EQ(game->fakes.tap->authorisedIds.size(), 1u);
    EXPECT_EQ(game->fakes.tap->authorisedIds[0], TapAntiAddiction::installId());
    EXPECT_EQ(game->fakes.tap->inits, 1);
    // The modules of the save are in place.
    EXPECT_NE(Global::core_gold, nullptr);
    EXPECT_NE(Global::server_data, nullptr);
    EXPECT_NE(ExtBuffsLogic::inst, nullptr);
    EXPECT_NE(Global::player_age_attr_plug, nullptr);
    // The adventure logged in and runs on the first map.
    EXPECT_EQ(Advanture::cur_type(), Advanture::ADV_TYPE_MAP);
    ASSERT_NE(MapAdventure::map_obj(), nullptr);
    EXPECT_EQ(MapAdventure::map_obj()->index, 100);
    EXPECT_TRUE(PlayerSet::ENABLE_EXP);
    EXPECT_FALSE(std::isnan(DailyLogic::today()));
}

TEST_F(LifecycleTest, TheInstallIdStaysTheSameAcrossAttemptsAndLaunches) {
    game->fakes.tap->code = 1030;  // refused
    game->boot();
    game->acceptAgreement();
    game->createFirstCharacter();
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN_2);
    EXPECT_EQ(game->toasts().back(), "当前身份信息无法继续游戏, 请关闭游戏早点休息");
    // A second try within 5 s is throttled, whatever the gate's state.
    game->frames(60);  // about 2 s
    LoginView::enterGame();
    EXPECT_EQ(game->toasts().back(), "太快了, 2秒后再试试");  // 10 + 60 frames since the try
    game->frames(120);
    game->fakes.tap->code = 500;
    game->createFirstCharacter();
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    ASSERT_EQ(game->fakes.tap->authorisedIds.size(), 2u);
    EXPECT_EQ(game->fakes.tap->authorisedIds[0], game->fakes.tap->authorisedIds[1]);
    std::string id = game->fakes.tap->authorisedIds[0];
    // Passed once: a later launch enters without asking the service.
    game->relaunch();
    game->enterSlot(1);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_TRUE(game->fakes.tap->authorisedIds.empty());
    EXPECT_EQ(TapAntiAddiction::installId(), id);
}

TEST_F(LifecycleTest, TheGateReadsOnlyResultEvents) {
    game->boot();
    game->acceptAgreement();
    int passes = 0;
    auto ane = TapAne::create();
    // Result codes come as decimal text; "tapEvent" counts like the result.
    TapAntiAddiction t([&] { ++passes; });
    t.init();
    ane->dispatchEvent(std::make_shared<rt::StatusEvent>("logmsg", "500"));
    ane->dispatchEvent(std::make_shared<rt::StatusEvent>("other", "500"));
    EXPECT_EQ(passes, 0);
    ane->dispatchEvent(std::make_shared<rt::StatusEvent>("tapEvent", "500"));
    EXPECT_EQ(passes, 1);
    ane->dispatchEvent(std::make_shared<rt::StatusEvent>("onTapTapResultEvent", "-7"));
    EXPECT_EQ(passes, 1);
    EXPECT_EQ(game->toasts().back(), "当前身份信息无法继续游戏, 请关闭游戏早点休息");
}

// The age-verification extension's tracing, and the wrapper's trace of each
// status it re-sends, go to the game's log at debug level; nothing reaches
// standard output or standard error.
TEST_F(LifecycleTest, TheAgeGatesTracingGoesToTheGamesDebugLog) {
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    game->newGame();
    game->frames(2);
    const std::string out = testing::internal::GetCapturedStdout();
    const std::string err = testing::internal::GetCapturedStderr();
    ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    ASSERT_TRUE(App::log);
    for (const std::string line : {"Extension Initializer", "Called FREtapInit", "Called FREtapAuth",
                                   "onTapTapResultEvent,500", "logmsg,Called FREtapInit"}) {
        EXPECT_EQ(out.find(line), std::string::npos) << line;
        EXPECT_EQ(err.find(line), std::string::npos) << line;
        bool logged = false;
        for (const std::string& l : App::log->lines())
            if (l.find("[debug]") != std::string::npos && l.find(line) != std::string::npos) logged = true;
        EXPECT_TRUE(logged) << line;
    }
}

TEST_F(LifecycleTest, OverseasHint) {
    game->boot();
    game->acceptAgreement();
    struct Case {
        const char* lang;
        const char* tz;
        bool hint;
    };
    // An empty language is a device whose locale names none (the C locale):
    // the time zone decides.
    std::string oldLcAll = std::getenv("LC_ALL") ? std::getenv("LC_ALL") : "";
    for (const Case& c : {Case{"en", "Asia/Shanghai", true}, Case{"zh-CN", "Asia/Shanghai", false},
                          Case{"zh-CN", "Asia/Tokyo", true}, Case{"", "Asia/Shanghai", false},
                          Case{"", "Asia/Tokyo", true}}) {
        shell2::ScopedTz tz(c.tz);
        rt::Capabilities::overrideLanguage(c.lang);
        setenv("LC_ALL", "C.UTF-8", 1);
        AlertView::queue.clear();
        TapAntiAddiction::resetAll();
        TapAntiAddiction::check([] {});
        EXPECT_EQ(!AlertView::queue.empty(), c.hint) << c.lang << " " << c.tz;
        if (c.hint) {
            EXPECT_EQ(AlertView::queue.front().text, "如果是海外玩家, 请前往应用商店搜索下载海外版");
        }
    }
    rt::Capabilities::overrideLanguage("");
    if (oldLcAll.empty())
        unsetenv("LC_ALL");
    else
        setenv("LC_ALL", oldLcAll.c_str(), 1);
}

TEST_F(LifecycleTest, SuspendAndResume) {
    game->newGame();
    // Advertising runs from the launch after the agreement.
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    app().simulateSuspend(15000);
    EXPECT_TRUE(game->fakes.offLineFight->credited.empty());
    EXPECT_FALSE(Advanture::paused());
    EXPECT_FALSE(Global::_sleep);
    EXPECT_FALSE(BaseAds::one->_pauseing);
    EXPECT_EQ(test::StandInFakes::advanturePlus().sleptMs, 15000);
    // While away the adventure, quick fight and ads are paused.
    app().deactivate();
    EXPECT_TRUE(Advanture::paused());
    EXPECT_TRUE(AdvanturePlus::inst->paused);
    EXPECT_TRUE(BaseAds::one->_pauseing);
    EXPECT_TRUE(Global::_sleep);
    game->clock->advance(15001);
    ViewControl::switchView(ViewControl::VIEW_FIGHT);
    app().activate();
    EXPECT_EQ(game->fakes.offLineFight->credited, std::vector<int32_t>{15001});
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
    EXPECT_FALSE(Advanture::paused());
    EXPECT_FALSE(AdvanturePlus::inst->paused);
}

TEST_F(LifecycleTest, GoingToTheBackgroundCommitsTheSave) {
    game->newGame();
    TimeHelp::saveStampByAdv();
    double stamp = TimeHelp::fight_time2();
    Global::gold(12345);
    app().deactivate();
    // Killed in the background: whatever was not committed is lost.
    GameDb::stop();
    GameDb::ban = false;
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(TimeHelp::fight_time2(), stamp);
    EXPECT_EQ(Global::gold(), 12345);
}

TEST_F(LifecycleTest, TheClockSetBackFreezesTheGameAndStopsTheSave) {
    game->newGame();
    game->frames(10);
    TimeHelp::forceSaveStamp();
    // The next launch finds the device clock a day earlier than the fight.
    game->relaunch(-86400000.0);
    game->enterSlot(1);
    EXPECT_TRUE(GameDb::ban);
    // The screens go; the notice stands on the game's own background (not
    // on a white stage).
    ASSERT_EQ(game->stage->numChildren(), 2);
    EXPECT_EQ(game->stage->getChildAt(0)->name(), "bg3");
    EXPECT_GE(game->stage->getChildAt(0)->width(), game->stage->stageWidth());
    EXPECT_GE(game->stage->getChildAt(0)->height(), game->stage->stageHeight());
    auto pop = std::dynamic_pointer_cast<Pop>(game->stage->getChildAt(1));
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(pop->t->text(), "系统时间错误,请检查手机时间");
    EXPECT_EQ(Advanture::cur_type(), 0);
    // Nothing is written any more, and the scheduler is stopped.
    int64_t frame0 = App::timer->currentFrame();
    game->frames(100);
    EXPECT_EQ(App::timer->currentFrame(), frame0);
    EXPECT_FALSE(GameDb::isOpen());
}

TEST_F(LifecycleTest, TheTimerFarBehindTheSuspendFreezesToo) {
    game->newGame();
    game->clock->advance(600000);
    app().deactivate();
    // 299999 ms behind: not yet a clock error.
    game->clock->setMonotonic(game->clock->monotonicMs() - 299999);
    app().activate();
    EXPECT_FALSE(GameDb::ban);
    app().deactivate();
    game->clock->setMonotonic(game->clock->monotonicMs() - 300000);
    app().activate();
    EXPECT_TRUE(GameDb::ban);
}

TEST_F(LifecycleTest, TheOnlineRule) {
    game->newGame();
    ServerData& sd = *Global::server_data;
    // Last heard from the server exactly three days ago: still allowed.
    double lastMs = 1000.0 * sd._login_time_remote.v();
    double now = Global::start_time + static_cast<double>(rt::getTimer());
    game->clock->advance(static_cast<int64_t>(lastMs + 259200000.0 - now));
    EXPECT_EQ(sd.server_time_offset_offline(), 259200000.0);
    EXPECT_TRUE(Global::checkEnableFight());
    game->clock->advance(1);
    EXPECT_FALSE(Global::checkEnableFight());
    EXPECT_FALSE(PlayerSet::ENABLE_EXP);
    EXPECT_EQ(Advanture::cur_type(), 0);
    VIPLogic::SUPER_VIP.v(1);
    EXPECT_TRUE(Global::checkEnableFight());
    VIPLogic::SUPER_VIP.v(0);
    // With DEBUG_TEST the resume goes on without the alert.
    PlayerSet::DEBUG_TEST = true;
    app().simulateSuspend(20000);
    EXPECT_TRUE(AlertYesNoView::queue.empty());
    EXPECT_EQ(game->fakes.offLineFight->credited.size(), 1u);
    PlayerSet::DEBUG_TEST = false;
    // Otherwise the resume stops at the alert; "yes" polls every 5 s with a
    // locked stage; once the server has answered, the resume goes on.
    app().simulateSuspend(20000);
    game->frame();
    ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
    EXPECT_EQ(AlertYesNoView::queue.front().text, "每3天至少需要打开狩猎场联网1次才能继续战斗");
    EXPECT_TRUE(Advanture::paused());
    AlertYesNoView::answer(true);
    EXPECT_EQ(test::StandInFakes::serverData().reloads, 1);
    game->frames(20);
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_EQ(SUIHelp::lockText(), "请稍后0秒");
    EXPECT_FALSE(game->stage->mouseChildren());
    game->frames(5000 / 33 + 1);
    EXPECT_EQ(SUIHelp::lockText(), "请稍后5秒");
    sd._updateTimeDiamond(
        rt::Value::object({{"timestamp", std::floor(TimeHelp::now() / 1000)}, {"diamond", 0}, {"vip_time", 0}}));
    game->frames(5000 / 33 + 1);
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_TRUE(game->stage->mouseChildren());
    EXPECT_TRUE(PlayerSet::ENABLE_EXP);
    EXPECT_FALSE(Advanture::paused());
    EXPECT_FALSE(Global::_sleep);
    EXPECT_EQ(game->fakes.offLineFight->credited.size(), 2u);
}

// A permanent VIP whose device clock runs ten days fast plays: the server's
// clock, ten days behind the device's, is taken, so the online rule (15
// days for a permanent VIP) measures ten days. Past 15 days since the last
// answer the rule asks again, and the next answer lifts "请稍后N秒".
TEST_F(LifecycleTest, APermanentVipWhoseDeviceIsTenDaysFastPlays) {
    game->newGame();
    ServerData& sd = *Global::server_data;
    VIPLogic::SUPER_VIP.v(1);
    const auto answer = [&sd] {
        const double server = std::floor(TimeHelp::now() / 1000) - 10 * 86400.0;
        sd._updateTimeDiamond(rt::Value::object({{"timestamp", server}, {"diamond", 0}, {"vip_time", 2147483647}}));
        return server;
    };
    const double server = answer();
    EXPECT_EQ(sd.getRemoteTime(), server);
    for (const auto& t : game->toasts()) EXPECT_EQ(t.find(ServerData::TEXT_BAD_REPLY), std::string::npos) << t;
    EXPECT_NEAR(sd.server_time_offset_offline(), 10 * 86400000.0, 1000);
    EXPECT_TRUE(Global::checkEnableFight());
    // Six days later the last answer is 16 days old: the rule asks.
    game->clock->advance(6LL * 24 * 3600000);
    EXPECT_FALSE(Global::checkEnableFight());
    app().simulateSuspend(20000);
    game->frame();
    ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
    AlertYesNoView::answer(true);
    game->frames(20);
    EXPECT_TRUE(SUIHelp::locked());
    // The answer first, then the time it left (one expression would leave
    // their order to the compiler).
    const double later = answer();
    EXPECT_EQ(sd.getRemoteTime(), later);
    game->frames(5000 / 33 + 1);
    EXPECT_FALSE(SUIHelp::locked());
    EXPECT_TRUE(PlayerSet::ENABLE_EXP);
    EXPECT_FALSE(Advanture::paused());
}

TEST_F(LifecycleTest, SayingNoToTheOnlineCheckLocksTheStage) {
    game->newGame();
    game->clock->advance(4LL * 24 * 3600000);
    app().simulateSuspend(1000);
    ASSERT_EQ(AlertYesNoView::queue.size(), 1u);
    AlertYesNoView::answer(false);
    EXPECT_EQ(SUIHelp::lockText(), "请重新启动游戏");
    EXPECT_FALSE(game->stage->mouseChildren());
    // An outdated build asks for the update instead of counting.
    AlertYesNoView::queue.clear();
    app().simulateSuspend(1000);
    PlayerSet::NEED_UPDATE = true;
    AlertYesNoView::answer(true);
    game->frames(20);
    EXPECT_EQ(SUIHelp::lockText(), "版本过低\n请更新版本" + GameSettings::get("update_contact"));
}

TEST_F(LifecycleTest, TheHillHintAfter3000Fights) {
    game->newGame();
    AlertView::queue.clear();  // the overseas hint of the age gate, by the machine's locale
    Global::fight_count = 3000;
    app().simulateSuspend(100);
    EXPECT_TRUE(AlertView::queue.empty());
    Global::fight_count = 3001;
    app().simulateSuspend(100);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "提示: 前往狩猎场占领坑位获得积分后可以用于兑换各种资源");
    game->frames(40);  // past the request layer's one-second guard
    AlertView::confirm();
    // The hill asks the server for its seats (command 201): the stage waits.
    EXPECT_TRUE(SUIHelp::locked());
    EXPECT_EQ(SUIHelp::lockText(), GameNet::TEXT_BUSY);
    app().simulateSuspend(100);
    EXPECT_EQ(AlertView::queue.size(), 1u);  // every resume until the save has a network id
}

TEST_F(LifecycleTest, TheBackKey) {
    game->newGame();
    AlertView::queue.clear();  // the overseas hint of the age gate, by the machine's locale
    pressKey(65);
    EXPECT_TRUE(AlertView::queue.empty());
    pressKey(Global::KEY_BACK);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "退出游戏");
    pressKey(Global::KEY_BACK);  // closes the alert, nothing else
    EXPECT_TRUE(AlertView::queue.empty());
    EXPECT_FALSE(app().exitRequested());
    Global::gold(777);
    pressKey(Global::KEY_BACK);
    AlertView::confirm();
    EXPECT_TRUE(app().exitRequested());
    EXPECT_EQ(app().exitCode(), 0);
    // What was played was committed before the exit.
    game->relaunch();
    game->enterSlot(1);
    EXPECT_EQ(Global::gold(), 777);
}

// Every way out writes what the back key's "退出游戏" -> "确定" writes: the
// coins and the stamp of the last fight, also after a fight that changed
// nothing of the player (a lost one). The window closed from outside used to
// leave that stamp behind, so the next start counted the time since an older
// fight as time away.
TEST_F(LifecycleTest, EveryWayOutWritesWhatTheBackKeysExitWrites) {
    const std::pair<const char*, std::function<void()>> ways[] = {
        {"the back key", [this] {
             pressKey(Global::KEY_BACK);
             AlertView::confirm();
         }},
        {"the window closed", [this] { app().requestExitFromSystem(); }},
        {"the window destroyed", [this] { app().exit(0); }},
    };
    game->newGame();
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        // Fights: the player's row is written on the way, with the stamp.
        game->frames(250);
        AlertView::queue.clear();
        game->clock->advance(5000);
        TimeHelp::saveStampByAdv();
        const double stamp = TimeHelp::fight_time2();
        const double gold = Global::gold();
        leave();
        ASSERT_TRUE(app().exitRequested());
        game->relaunch();
        game->enterSlot(1);
        ASSERT_TRUE(Global::_inited);
        EXPECT_EQ(Global::gold(), gold);
        EXPECT_EQ(TimeHelp::fight_time2(), stamp);
    }
}

TEST_F(LifecycleTest, AnUncaughtErrorFreezesTheGameAndRollsBack) {
    game->newGame();
    Global::gold(555);
    GameDb::flushUpdate();
    Global::gold(999);  // not yet committed
    rt::uncaughtErrorEvents().dispatchEvent(std::make_shared<rt::UncaughtErrorEvent>());
    EXPECT_TRUE(GameDb::ban);
    EXPECT_FALSE(GameDb::isOpen());
    // The stage is emptied and then holds exactly the notice, as a steady
    // text: no toast panel, nothing that fades.
    auto holdsOnlyTheNotice = [&] {
        if (game->stage->numChildren() != 1) return false;
        auto tf = std::dynamic_pointer_cast<rt::TextField>(game->stage->getChildAt(0));
        return tf && tf->text() == GameDb::TEXT_SAVING_STOPPED && tf->visible() && tf->alpha() == 1;
    };
    EXPECT_TRUE(holdsOnlyTheNotice());
    int64_t frame0 = App::timer->currentFrame();
    game->frames(100);
    EXPECT_EQ(App::timer->currentFrame(), frame0);
    EXPECT_TRUE(holdsOnlyTheNotice()) << "still there, unchanged, frames later";
    // The save was rolled back: the uncommitted 999 is gone, 555 remains.
    game->relaunch();
    game->enterSlot(1);
    EXPECT_EQ(Global::gold(), 555);
}

TEST_F(LifecycleTest, LoadOrderDetails) {
    game->newGame();
    GameDb::ext_int->updateObj(CDbExt::ADV_COUNT, 42);
    DailyLogic::setTodayTimes(CDbExt::ESCAPE_MST_TODAY, 21);
    int32_t lvl1 = ExtGlobal::ex_mst_lvl_1();
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(Global::fight_count, 42);  // "fcount" 0: the per-save counter
    EXPECT_EQ(ExtGlobal::ex_mst_lvl_1(), lvl1 - 21);
    EXPECT_FALSE(Global::game_db->new_create_db);
    // The save-slot screen is the first screen once a slot has a name.
    // The first banner of a launch is asked for half a second after consent.
    EXPECT_EQ(App::timer->find(TimerKey(rt::Handler(&AdConfig::loadFromNet))), nullptr);
    EXPECT_FALSE(ad::AdManager::getInstance()->bannerState.isBannerVisible);
    game->frames(20);
    EXPECT_TRUE(ad::AdManager::getInstance()->bannerState.isBannerVisible);
    EXPECT_TRUE(DgCache::cGetData("enable_ads").toBoolean());
}

TEST_F(LifecycleTest, ASaveThatCannotBeLoadedReturnsToTheSlots) {
    game->newGame();
    game->quit();
    // The file is damaged behind the game's back.
    std::string path = dir.path() + "/os1.m";
    ASSERT_TRUE(fs::exists(path));
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out << std::string(4096, 'x');
    }
    game->boot();
    game->enterSlot(1);
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN);
    EXPECT_FALSE(Global::_inited);
    EXPECT_EQ(game->toasts().back(), GameDb::TEXT_DAMAGED);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, DeletingASlotAsksWithItsNameAndForgetsItOnlyWhenTheFileIsGone) {
    game->newGame("<b>阿宝</b>");
    game->quit();
    game->boot();
    auto v = std::dynamic_pointer_cast<LoginView>(ViewControl::current());
    ASSERT_TRUE(v);
    const std::string path = dir.path() + "/os1.m";
    ASSERT_TRUE(fs::exists(path));
    v->deleteSlot(2);  // a free slot: nothing
    EXPECT_TRUE(AlertView::queue.empty());

    // Cancelled: nothing changes.
    v->deleteSlot(1);
    ASSERT_EQ(AlertView::queue.size(), 1u);
    EXPECT_EQ(AlertView::queue.front().text, "确定删除：【&lt;b&gt;阿宝&lt;/b&gt;】?") << "named, escaped";
    EXPECT_TRUE(AlertView::cancel());
    EXPECT_TRUE(fs::exists(path));
    EXPECT_EQ(DgCache::getUid(1).toString(), "<b>阿宝</b>");

    // A file that cannot go keeps its name: a directory in its place cannot
    // be removed as a file.
    fs::rename(path, path + ".keep");
    fs::create_directories(path + "/x");
    v->deleteSlot(1);
    EXPECT_TRUE(AlertView::confirm());
    EXPECT_EQ(DgCache::getUid(1).toString(), "<b>阿宝</b>");
    EXPECT_EQ(game->toasts().back(), "删除失败");
    fs::remove_all(path);
    fs::rename(path + ".keep", path);

    v->deleteSlot(1);
    EXPECT_TRUE(AlertView::confirm());
    EXPECT_FALSE(fs::exists(path)) << "the file is gone from the data directory";
    EXPECT_TRUE(DgCache::getUid(1).isNullish());
    EXPECT_TRUE(v->nick1->editable()) << "the slot shows as free";
    EXPECT_EQ(v->nick1->text(), "");
}

}  // namespace

namespace {

// ---- a slot another game of the player has open --------------------------------

// The files the slot's names name now (device and inode of the save, its
// -wal and its -shm; 0 for a name that names nothing).
std::vector<unsigned long long> slotFiles(const std::string& save) {
    std::vector<unsigned long long> ids;
    for (const char* x : {"", "-wal", "-shm"}) {
        struct stat st {};
        const bool there = ::lstat((save + x).c_str(), &st) == 0;
        ids.push_back(there ? static_cast<unsigned long long>(st.st_dev) : 0);
        ids.push_back(there ? static_cast<unsigned long long>(st.st_ino) : 0);
    }
    return ids;
}

// The player's name in a save file, read as an outside reader (read only).
std::string playerIn(const std::string& save) {
    auto c = DgSqlite::inspect(save, SaveEnv::currentKey);
    if (!c) return "(no save)";
    auto st = rt::SQLStatement::make();
    st->sqlConnection = c;
    st->text = "SELECT nnickname FROM XGameDbPlayer;";
    st->execute();
    auto r = st->getResult();
    std::string name = r && r->data.isArray() && r->data.length() == 1 ? r->data[0]["nnickname"].toString() : "(none)";
    st.reset();
    c->close();
    return name;
}

int toldInUse(shell2::GameRun& game) {
    int n = 0;
    for (const auto& t : game.toasts()) n += t == GameDb::TEXT_IN_USE;
    return n;
}

// Another game of the player has slot 1 open: 删除 says the slot is in use
// and asks nothing; a question that was up when that game opened the slot
// deletes nothing when confirmed. The other game plays on and keeps what it
// writes; once it has ended, 删除 deletes as before.
TEST_F(LifecycleTest, ASlotAnotherGameHasOpenIsNotDeletedTillThatGameEnds) {
    game->newGame("阿宝");
    game->quit();
    game->boot();
    auto v = std::dynamic_pointer_cast<LoginView>(ViewControl::current());
    ASSERT_TRUE(v);
    const std::string path = dir.path() + "/os1.m";
    for (const bool openedFirst : {true, false}) {
        SCOPED_TRACE(openedFirst ? "opened before 删除" : "opened while the question was up");
        Pop::resetAll();
        test::OtherGame other;
        if (openedFirst) {
            ASSERT_TRUE(other.open(1));
            v->deleteSlot(1);
            EXPECT_TRUE(AlertView::queue.empty()) << "nothing is asked";
        } else {
            v->deleteSlot(1);
            ASSERT_EQ(AlertView::queue.size(), 1u);
            ASSERT_TRUE(other.open(1));
        }
        const auto held = slotFiles(path);
        if (!openedFirst) {
            EXPECT_TRUE(AlertView::confirm());
        }
        EXPECT_EQ(toldInUse(*game), 1);
        EXPECT_EQ(slotFiles(path), held) << "the save and its journals are the other game's, where they were";
        EXPECT_EQ(DgCache::getUid(1).toString(), "阿宝");
        EXPECT_FALSE(v->nick1->editable()) << "the slot still shows its save";
        ASSERT_TRUE(other.rename(openedFirst ? "玩着的" : "还玩着的"));
        ASSERT_TRUE(other.close());
        EXPECT_EQ(playerIn(path), openedFirst ? "玩着的" : "还玩着的") << "what the other game wrote is kept";
    }
    // That game has ended.
    v->deleteSlot(1);
    ASSERT_TRUE(AlertView::confirm());
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(path + "-wal"));
    EXPECT_TRUE(DgCache::getUid(1).isNullish());
    EXPECT_TRUE(v->nick1->editable());
}

// A slot this game shows free while another game has a save open in it
// (made there after this game started): a new character for that slot is
// refused with the in-use text, on the first-start screen and on the slot
// screen alike, and nothing of it is recorded (the slot stays free here, the
// other game's save stays as it was). Once that game has ended, the slot is
// entered as before.
TEST_F(LifecycleTest, ANewCharacterIsNotMadeOverASlotAnotherGameHasOpen) {
    game->boot();
    game->acceptAgreement();
    ASSERT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN_2);
    struct Screen {
        const char* what;
        int slot;
        int view;
    };
    for (const Screen& c : {Screen{"the first-start screen", 1, ViewControl::VIEW_LOGIN_2},
                            Screen{"the slot screen", 2, ViewControl::VIEW_LOGIN}}) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(ViewControl::cur_view(), c.view);
        const std::string path = dir.path() + "/os" + std::to_string(c.slot) + ".m";
        Pop::resetAll();
        test::OtherGame other;
        ASSERT_TRUE(other.open(c.slot));
        ASSERT_TRUE(other.rename("别处的"));
        const auto held = slotFiles(path);
        auto enter = [&] {
            if (c.view == ViewControl::VIEW_LOGIN_2) {
                auto first = std::dynamic_pointer_cast<Login2View>(ViewControl::current());
                ASSERT_TRUE(first);
                first->nick1->setText("新人");
                first->getTextAndLogin();
            } else {
                auto slots = std::dynamic_pointer_cast<LoginView>(ViewControl::current());
                ASSERT_TRUE(slots);
                slots->nick2->setText("新人");
                game->enterSlot(2);
            }
            game->frames(5);
        };
        enter();
        EXPECT_EQ(toldInUse(*game), 1);
        EXPECT_EQ(ViewControl::cur_view(), c.view) << "no game is entered";
        EXPECT_FALSE(Global::_inited);
        EXPECT_TRUE(DgCache::getUid(c.slot).isNullish()) << "the typed name is not recorded for the slot";
        EXPECT_EQ(slotFiles(path), held);
        ASSERT_TRUE(other.close());
        EXPECT_EQ(playerIn(path), "别处的");
        // That game has ended: the slot is entered, with its save.
        enter();
        ASSERT_TRUE(Global::_inited);
        EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_BASIC);
        EXPECT_FALSE(Global::game_db->new_create_db);
        EXPECT_EQ(Global::player->nickname, "别处的");
        game->quit();
        game->boot();
    }
}

// The name of this game's save passes to another game's newer save: the
// file removed behind this game's back (as a build that deleted open saves
// did) and made again by the other game, which commits. This game's exit
// leaves the newer save's journal files alone, so a kill of the other game
// after it loses none of that save's commits: it does not come back as a
// new player.
TEST_F(LifecycleTest, AnExitLeavesTheJournalsOfAnotherGamesNewerSaveOfTheSameName) {
    game->newGame("阿宝");
    game->quit();
    game->boot();
    test::OtherGame other;  // made while no slot is open here
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    game->frames(100);
    const std::string path = dir.path() + "/os1.m";
    for (const char* x : {"", "-wal", "-shm"}) fs::remove(path + x);
    ASSERT_TRUE(other.open(1));
    ASSERT_TRUE(other.rename("新档"));
    const auto newer = slotFiles(path);
    ASSERT_NE(newer[2], 0u) << "the newer save's commits are in its journal";
    game->quit();
    EXPECT_EQ(slotFiles(path), newer) << "the newer save's journal files are where they were";
    other.kill();
    game->boot();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_FALSE(Global::game_db->new_create_db) << "the newer save, not a new one";
    EXPECT_EQ(Global::player->nickname, "新档");
}

}  // namespace

namespace {

// The name fields take whatever is typed; a name of 17 characters or more is
// refused when it is confirmed, with "名字太长了", on the first-start screen,
// the slot screen and the rename pop-up alike.
TEST_F(LifecycleTest, ANameTypedPastSixteenCharactersIsRefusedWhenConfirmed) {
    const std::string twenty = "一二三四五六七八九十一二三四五六七八九十";
    game->boot();
    game->acceptAgreement();
    auto first = std::dynamic_pointer_cast<Login2View>(ViewControl::current());
    ASSERT_NE(first, nullptr);
    auto typeInto = [this](const std::shared_ptr<TextInput>& input) {
        input->setText("");
        game->stage->setFocus(input->textField());
        for (const char* c : {"一", "二", "三", "四", "五", "六", "七", "八", "九", "十"}) game->stage->textInput(c);
        game->stage->textInput("一二三四五六七八九十");
        return input->text();
    };
    EXPECT_EQ(typeInto(first->nick1), twenty);
    first->getTextAndLogin();
    game->frame();
    EXPECT_EQ(game->toasts().back(), "名字太长了");
    EXPECT_EQ(ViewControl::cur_view(), ViewControl::VIEW_LOGIN_2) << "no character is made";
    EXPECT_FALSE(Global::_inited);
    // Seventeen characters are refused too; sixteen make the character.
    game->createFirstCharacter("一二三四五六七八九十一二三四五六七");
    EXPECT_FALSE(Global::_inited);
    EXPECT_EQ(game->toasts().back(), "名字太长了");
    game->createFirstCharacter("阿宝");
    ASSERT_TRUE(Global::_inited);
    PopViewControll::call(PopViewControll::PLAYER_NAME, rt::Value(1));
    auto rename = std::dynamic_pointer_cast<PlayerNameView>(PopViewControll::cached(PopViewControll::PLAYER_NAME));
    ASSERT_TRUE(rename);
    EXPECT_EQ(typeInto(rename->_nickname), twenty);
    rename->btn_sure->dispatchEvent("select");
    EXPECT_EQ(game->toasts().back(), "名字太长了");
    EXPECT_EQ(Global::player->nickname, "阿宝");
    game->relaunch();
    auto slots = std::dynamic_pointer_cast<LoginView>(ViewControl::current());
    ASSERT_NE(slots, nullptr);
    for (const auto& input : {slots->nick2, slots->nick3})
        EXPECT_EQ(typeInto(input), twenty) << input->name();
    slots->getTextAndLogin(2);
    game->frame();
    EXPECT_EQ(game->toasts().back(), "名字太长了");
    EXPECT_FALSE(Global::_inited) << "the slot is not entered";
}

TEST_F(LifecycleTest, RenamingChecksCharactersAndLengthOnly) {
    game->newGame("阿宝");
    ASSERT_TRUE(Global::_inited);
    DgCache::cSetData("2", rt::Value("别人"));
    PopViewControll::call(PopViewControll::PLAYER_NAME, rt::Value(1));
    auto v = std::dynamic_pointer_cast<PlayerNameView>(PopViewControll::cached(PopViewControll::PLAYER_NAME));
    ASSERT_TRUE(v);
    EXPECT_TRUE(v->stage());
    EXPECT_EQ(v->_nickname->text(), "阿宝");
    EXPECT_FALSE(v->btn_clear->visible());
    struct Case {
        std::string name;
        std::string toast;
    };
    const Case refused[] = {
        {"", "名字太长了"},  // too short, told by the length check's text
        {"阿'宝", "禁止使用以下字符\n'%?*="},
        {"阿=宝", "禁止使用以下字符\n'%?*="},
        {"阿\"宝", "禁止使用以下字符\n'%?*="},
        {"一二三四五六七八九十一二三四五六七", "名字太长了"},
        // Counted before cleaning: an emoji is two characters.
        {"一二三四五六七八九十一二三四五\xF0\x9F\x98\x80", "名字太长了"},
    };
    for (const Case& c : refused) {
        v->_nickname->setText(c.name);
        v->btn_sure->dispatchEvent("select");
        EXPECT_EQ(game->toasts().back(), c.toast) << c.name;
        EXPECT_EQ(Global::player->nickname, "阿宝") << c.name;
        EXPECT_TRUE(v->stage()) << "the pop-up stays";
    }
    // Another slot's name is accepted (no same-name check), and the clock is
    // not looked at: a device date before the reference date still renames.
    const double wall = game->clock->wallMs();
    game->clock->setWall(PlayerSet::N_DATE() - 86400000.0);
    PopViewControll::call(PopViewControll::PLAYER_NAME, rt::Value(1));
    v->_nickname->setText("别人");
    v->btn_sure->dispatchEvent("select");
    game->clock->setWall(wall);
    EXPECT_EQ(game->toasts().back(), "改名成功");
    EXPECT_EQ(Global::player->nickname, "别人");
    EXPECT_EQ(DgCache::getUid(1).toString(), "别人");
    EXPECT_EQ(DgCache::getUid(2).toString(), "别人");
    EXPECT_FALSE(v->stage());
    // An emoji is cleaned after the checks; sixteen characters fit.
    for (const auto& [typed, stored] : std::vector<std::pair<std::string, std::string>>{
             {"阿\xF0\x9F\x98\x80", "阿oo"}, {"一二三四五六七八九十一二三四五六", "一二三四五六七八九十一二三四五六"}}) {
        PopViewControll::call(PopViewControll::PLAYER_NAME, rt::Value(1));
        v->_nickname->setText(typed);
        v->btn_sure->dispatchEvent("select");
        EXPECT_EQ(game->toasts().back(), "改名成功");
        EXPECT_EQ(Global::player->nickname, stored);
        EXPECT_EQ(DgCache::getUid(1).toString(), stored);
        EXPECT_FALSE(v->stage());
    }
    // The save has the new name.
    game->quit();
    game->boot();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    EXPECT_EQ(Global::player->nickname, "一二三四五六七八九十一二三四五六");
}

}  // namespace
