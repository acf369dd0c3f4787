// Advertising on the game side, in a running game: the energy and its
// ticks, the pacing of rewards, the driver end to end over the stand-in
// network, and the network configuration fetched from a local peer and used
// from the next launch on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "App.h"
#include "GdtAne/GdtMobSDK.h"
#include "GameRun.h"
#include "HttpPeer.h"
#include "PeerPump.h"
#include "TempDir.h"
#include "db/CDbExt.h"
#include "dragon/core/DgCache.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/mob/AdConfig.h"
#include "mod/mob/BaseAds.h"
#include "mod/mob/VelqAdsIOS.h"
#include "rt/core/Clock.h"
#include "rt/io/ByteArray.h"
#include "rt/net/Net.h"
#include "mod/shop/ShellBank.h"
#include "rt/platform/Extension.h"
#include "so/Xvelq/platform/ad/AdManager.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

class AdsTest : public ::testing::Test {
protected:
    peers::TempDir dir;
    std::unique_ptr<shell2::GameRun> game = std::make_unique<shell2::GameRun>(dir.path());

    // A played save, opened in a launch after the agreement (advertising
    // starts only in such a launch).
    void playedGame() {
        game->newGame();
        game->relaunch();
        game->enterSlot(1);
        ASSERT_TRUE(Global::_inited);
        ASSERT_TRUE(BaseAds::one);
    }
    VelqAdsIOS& driver() { return dynamic_cast<VelqAdsIOS&>(*BaseAds::one); }
    // No shipped network entry: nothing but the test pays.
    void withoutNetwork() {
        std::ofstream conf(dir.path() + "/settings.conf");
        conf << std::string(AdConfig::DEFAULT_PREFIX) << "gdt =\n";
    }
    static void storeGdt(const rt::Value& rate) {
        auto entry = rt::Value::object({{"Appid", "1105"}, {"Banner", "b-7"}, {"Interstitial", "i-7"}, {"Video", "v-7"}});
        if (!rate.isUndefined()) entry.asObject()->set("Rate", rate);
        AdConfig::_save(std::string(AdConfig::KEY_PREFIX) + "Gdt", entry);
    }
};

TEST_F(AdsTest, VideoRewardsArePacedAndEnergyNeverGoesNegative) {
    playedGame();
    // The first video right after start is accepted although the screen
    // still counts down.
    EXPECT_GT(BaseAds::video_cd.v(), TimeHelp::getTimeStampSec());
    BaseAds::one->onRewardVideo();
    const int32_t first = BaseAds::energy();
    EXPECT_GE(first, 1000);
    EXPECT_LE(first, 3499);
    EXPECT_EQ(BaseAds::energy_ready, 3000);
    // The day's first advertisement also pays the shell bank's bonus, which
    // counts one more.
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::ADS_TODAY), 2);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 3);
    EXPECT_EQ(game->toasts().back(), "获得" + std::to_string(first) + "活力");
    // 20 minutes later: refused, nothing counted; 25 minutes: accepted.
    game->frame(20 * 60 * 1000);
    BaseAds::one->onRewardVideo();
    EXPECT_EQ(BaseAds::energy(), first);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::ADS_TODAY), 2);
    game->frame(5 * 60 * 1000);
    BaseAds::one->onRewardVideo();
    EXPECT_GT(BaseAds::energy(), first);
    EXPECT_EQ(DailyLogic::checkTodayTimes(CDbExt::ADS_TODAY), 3);
    EXPECT_EQ(ShellBank::getInst()->shell_gold(), 3);
    // Spending: refused with a toast when short, never below 0.
    const int32_t held = BaseAds::energy();
    EXPECT_FALSE(BaseAds::consumeEnergy(held + 1));
    EXPECT_EQ(game->toasts().back(), "活力不足");
    EXPECT_EQ(BaseAds::energy(), held);
    EXPECT_TRUE(BaseAds::consumeEnergy(held));
    EXPECT_EQ(BaseAds::energy(), 0);
    BaseAds::addEnergy(-50);
    EXPECT_EQ(BaseAds::energy(), 0);
}

TEST_F(AdsTest, TicksPayOnlyWhatAdsOweWhileRunningUnlessVip) {
    withoutNetwork();
    playedGame();
    BaseAds::energy_ready = 0;
    game->frames(200);
    EXPECT_EQ(BaseAds::energy(), 0);  // nothing owed: nothing paid
    BaseAds::one->onBannerReceived();
    EXPECT_EQ(BaseAds::energy_ready, 500);
    game->frames(75);
    EXPECT_EQ(BaseAds::energy(), 2);
    EXPECT_EQ(BaseAds::energy_ready, 499);
    // In the background nothing is paid.
    BaseAds::adfun_pause(true);
    game->frames(150);
    EXPECT_EQ(BaseAds::energy(), 2);
    // VIP mode pays 3 a tick, paused or not, owed or not.
    const int timers = App::timer->count();
    BaseAds::one->configSubFunctions();  // a second call starts no second tick
    EXPECT_EQ(App::timer->count(), timers);
    BaseAds::vip_energy_bonus(3);
    BaseAds::energy_ready = 0;
    game->frames(75);
    EXPECT_EQ(BaseAds::energy(), 5);
}

TEST_F(AdsTest, FullScreenRewardsAndTheBannerSwitch) {
    playedGame();
    const int64_t cd = BaseAds::ads_cd;
    BaseAds::one->_api_showFull(3);
    BaseAds::one->onFullPresent();
    EXPECT_EQ(BaseAds::energy(), 150);
    EXPECT_EQ(BaseAds::energy_ready, 300);
    EXPECT_EQ(BaseAds::ads_cd, std::max(cd, BaseAds::frameTime()) + 150 * 900);
    EXPECT_EQ(BaseAds::_full_add.v(), 0);
    // The banner follows the player's switch; a missing switch counts as on.
    auto manager = ad::AdManager::getInstance();
    DgCache::cSetData("enable_ads", rt::Value(false));
    BaseAds::auto_banner();
    EXPECT_FALSE(manager->bannerState.isBannerVisible);
    DgCache::cSetData("enable_ads", rt::Value(true));
    BaseAds::auto_banner();
    EXPECT_TRUE(manager->bannerState.isBannerVisible);
    BaseAds::auto_hide_banner();  // switched on: stays
    EXPECT_TRUE(manager->bannerState.isBannerVisible);
    DgCache::cSetData("enable_ads", rt::Value(false));
    BaseAds::auto_hide_banner();
    EXPECT_FALSE(manager->bannerState.isBannerVisible);
}

TEST_F(AdsTest, BannerSizesFollowTheScreenWidth) {
    struct Case {
        int width, w, h;
    };
    for (const Case& c : {Case{1242, 414, 64}, Case{750, 375, 58}, Case{1000, 500, 78}, Case{640, 320, 50}}) {
        int w = 0, h = 0;
        VelqAdsIOS::bannerSizeFor(c.width, w, h);
        EXPECT_EQ(w, c.w) << c.width;
        EXPECT_EQ(h, c.h) << c.width;
    }
}

TEST_F(AdsTest, AVideoGoesThroughTheStandInNetworkAndPaysOnce) {
    game->newGame();
    storeGdt(rt::Value());
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    auto cfg = AdConfig::getCfg("gdt");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->Rate, 2);
    EXPECT_EQ(AdConfig::getCfg("Gdt"), nullptr);
    game->frames(5);
    const int32_t gold = Global::gold();
    // Requested while none is loaded: loaded, then shown when it arrives.
    BaseAds::adfun_video_show(1);
    EXPECT_TRUE(driver()._init);
    EXPECT_TRUE(driver()._wait_for_video);
    for (int i = 0; i < 10 && BaseAds::energy_ready != 3000; ++i) game->frame();
    EXPECT_FALSE(driver()._wait_for_video);
    EXPECT_EQ(BaseAds::energy_ready, 3000);
    EXPECT_GE(BaseAds::energy(), 1000);
    EXPECT_LE(BaseAds::energy(), 3499);
    // The network repeats its reward and click events: paid once each.
    auto manager = ad::AdManager::getInstance();
    ASSERT_EQ(manager->videoPlatforms.size(), 1u);
    auto adapter = manager->videoPlatforms[0]->platform;
    const int32_t energy = BaseAds::energy();
    adapter->dispatchEvent(std::make_shared<rt::StatusEvent>(ad::AdEvent::onRewardVideoReward, "status"));
    EXPECT_EQ(BaseAds::energy(), energy);
    adapter->dispatchEvent(std::make_shared<rt::StatusEvent>(ad::AdEvent::onRewardVideoClicked, "status"));
    adapter->dispatchEvent(std::make_shared<rt::StatusEvent>(ad::AdEvent::onRewardVideoClicked, "status"));
    EXPECT_EQ(Global::gold(), gold + 5000);
    EXPECT_EQ(BaseAds::energy_ready, 13000);
    // The banner is asked for at the bottom centre, sized from the screen.
    BaseAds::adfun_banner_show();
    ASSERT_TRUE(manager->bannerState.adSize);
    EXPECT_EQ(manager->bannerState.adSize->w, driver()._ad_w);
    EXPECT_EQ(manager->bannerState.relationPosition, ad::AdPosition::BOTTOM_CENTER);
}

TEST_F(AdsTest, ANetworkWithoutAPositiveRateIsNotConfigured) {
    game->newGame();
    storeGdt(rt::Value(-1));
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(AdConfig::getCfg("gdt"));
    EXPECT_EQ(AdConfig::getCfg("gdt")->Rate, -1);
    BaseAds::adfun_video_show(1);
    EXPECT_FALSE(driver()._init);
    EXPECT_TRUE(ad::AdManager::getInstance()->videoPlatforms.empty());
}

// The start-up's one-shot banner request leaves the driver's repeating one
// (every 80 s) in place, launch after launch.
TEST_F(AdsTest, TheBannerIsAskedForEveryEightySecondsAfterEveryLaunch) {
    playedGame();
    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        if (launch) {
            game->relaunch();
            game->enterSlot(1);
            ASSERT_TRUE(Global::_inited);
        }
        game->frames(60);  // the start-up's request has run
        int asked = 0;
        BaseAds::adfun_banner_show = [&asked] { ++asked; };
        game->frames(2 * VelqAdsIOS::BANNER_FRAMES + 2);
        EXPECT_GE(asked, 2);
    }
}

// A banner whose load failed is made anew once the network is back, and the
// ticks it owes are paid again.
TEST_F(AdsTest, AFailedBannerIsMadeAgainWhenTheNetworkIsBack) {
    game->newGame();
    storeGdt(rt::Value());
    // The next launch meets a network that fails the banner placement.
    const double wall = game->clock->wallMs() + 60000;
    game->quit();
    game->clock = std::make_shared<rt::ManualClock>(0, wall);
    rt::setClock(game->clock);
    gdt::Network::setOutcome("b-7", gdt::Outcome{false, 5004});
    game->boot();
    game->enterSlot(1);
    ASSERT_TRUE(Global::_inited);
    game->frames(60);
    auto manager = ad::AdManager::getInstance();
    ASSERT_TRUE(manager->curBanner) << "the start-up asked for a banner";
    EXPECT_GT(manager->bannerFailTry, 0);
    EXPECT_EQ(BaseAds::energy_ready, 0);
    // The network is back: the driver's next request brings a banner.
    gdt::Network::setOutcome("b-7", gdt::Outcome{});
    BaseAds::auto_banner();
    for (int i = 0; i < 10 && BaseAds::energy_ready == 0; ++i) game->frame();
    EXPECT_EQ(BaseAds::energy_ready, 500);
    const int32_t energy = BaseAds::energy();
    game->frames(BaseAds::TICK_FRAMES + 1);
    EXPECT_GT(BaseAds::energy(), energy);
}

// Before any configuration was fetched, the shipped entries name the local
// stand-in network: a fresh installation earns energy from its second
// launch on (the first one asks for the agreement).
TEST_F(AdsTest, AFreshInstallationEarnsEnergyFromTheShippedEntries) {
    playedGame();
    EXPECT_TRUE(DgCache::cGetData(std::string(AdConfig::KEY_PREFIX) + "Gdt").isNullish()) << "nothing stored";
    auto cfg = AdConfig::getCfg("gdt");
    ASSERT_TRUE(cfg);
    EXPECT_GT(cfg->Rate, 0);
    for (int i = 0; i < 100 && BaseAds::energy_ready == 0; ++i) game->frame();
    EXPECT_EQ(BaseAds::energy_ready, 500) << "a banner arrived";
    game->frames(2 * BaseAds::TICK_FRAMES + 1);
    EXPECT_GT(BaseAds::energy(), 0);
}

TEST(AdConfigScramble, TouchesEveryThirdByteFromTheEndAndUndoesItself) {
    struct Case {
        std::vector<uint8_t> in, out;
    };
    for (const Case& c : {Case{{7}, {7}}, Case{{1, 3}, {1, 2}}, Case{{1, 2, 3, 4, 5}, {1, 3, 3, 4, 1}}}) {
        std::vector<uint8_t> b = c.in;
        AdConfig::scramble(b);
        EXPECT_EQ(b, c.out);
        EXPECT_EQ(AdConfig::unscramble(b), c.in);
    }
    for (size_t len = 0; len < 40; ++len) {
        std::vector<uint8_t> b(len);
        for (size_t i = 0; i < len; ++i) b[i] = static_cast<uint8_t>(i * 37 + 11);
        std::vector<uint8_t> s = b;
        AdConfig::scramble(s);
        EXPECT_EQ(AdConfig::unscramble(s), b) << len;
    }
}

TEST_F(AdsTest, AFetchedConfigurationIsStoredForTheNextLaunchAndSetsOnlyNetworkKeys) {
    ASSERT_TRUE(peers::HttpPeer::get().up()) << "python3 HTTP peer could not start";
    {
        std::ofstream conf(dir.path() + "/settings.conf");
        conf << "ads_config_url = " << peers::HttpPeer::get().url("/ads/beta") << "\n";
    }
    game->boot();
    game->acceptAgreement();
    // Damaged or foreign stored values read as nothing.
    DgCache::cSetData("adcfg.Admob", rt::Value("text"));
    EXPECT_TRUE(AdConfig::_load("adcfg.Admob").isNull());
    EXPECT_TRUE(AdConfig::_load("adcfg.none").isNull());
    AdConfig::loadFromNet();
    const std::string key = std::string(AdConfig::KEY_PREFIX) + "Gdt";
    peers::pumpFrames([&] { return !DgCache::cGetData(key).isNullish(); }, [&] { game->frame(); }, 400);
    ASSERT_FALSE(DgCache::cGetData(key).isNullish());
    // Only the networks the game reads, and none too large.
    EXPECT_TRUE(DgCache::cGetData("age18").isNullish());
    EXPECT_TRUE(DgCache::cGetData("priDoc").toBoolean());
    EXPECT_TRUE(DgCache::cGetData(std::string(AdConfig::KEY_PREFIX) + "Csj").isNullish());
    // In use from the next launch on (this one keeps the shipped entry).
    ASSERT_TRUE(AdConfig::getCfg("gdt"));
    EXPECT_EQ(AdConfig::getCfg("gdt")->AppId.toString(), "tw-local");
    game->relaunch();
    auto cfg = AdConfig::getCfg("gdt");
    ASSERT_TRUE(cfg);
    EXPECT_EQ(cfg->Rate, 2);
    EXPECT_EQ(cfg->AppId.toString(), "1105");
    EXPECT_EQ(cfg->VideoId.toString(), "v-7");
}

}  // namespace

namespace {

// The real executable, twice on one data folder after a configuration was
// served by the peer and stored: the banner it configures is shown, and the
// program exits with status 0 (it crashed in its static destructors, exit
// status 139, at every exit once a banner had been shown).
TEST_F(AdsTest, TheExecutableExitsCleanlyWithAStoredConfiguration) {
    ASSERT_TRUE(peers::HttpPeer::get().up()) << "python3 HTTP peer could not start";
    const std::string exe = TW_BINARY_DIR "/app/tarnwick";
    {
        std::ofstream conf(dir.path() + "/settings.conf");
        conf << "ads_config_url = " << peers::HttpPeer::get().url("/ads/beta") << "\n";
    }
    game->newGame();
    ASSERT_TRUE(Global::_inited);
    AdConfig::loadFromNet();
    const std::string key = std::string(AdConfig::KEY_PREFIX) + "Gdt";
    peers::pumpFrames([&] { return !DgCache::cGetData(key).isNullish(); }, [&] { game->frame(); }, 400);
    ASSERT_FALSE(DgCache::cGetData(key).isNullish());
    game->quit();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        const std::string log = dir.path() + "/run.log";
        std::string cmd = "'" + exe + "' --headless --frames 100 --data-dir '" + dir.path() + "' > '" + log + "' 2>&1";
        int status = std::system(cmd.c_str());
        std::ifstream in(log);
        std::string out((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status) << "\n" << out;
        EXPECT_EQ(WEXITSTATUS(status), 0) << out;
        // The wrapper's tracing (which showed the stored configuration in
        // use) goes to the game's debug log: nothing reaches the terminal.
        EXPECT_EQ(out, "");
    }
}

}  // namespace
