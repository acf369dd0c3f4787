// The energy screen in a running game: draws charged before they run (ten
// at a time too), the lock after a request, the pump text, the banner
// switch and the video count-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "InGameTest.h"
#include "dragon/core/DgCache.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/advanture/Advanture.h"
#include "mod/core/Global.h"
#include "mod/mob/BaseAds.h"
#include "mod/shop/AdsEnergyShop.h"
#include "so/Xvelq/platform/ad/AdManager.h"
#include "ui/view/frame/AdsViews.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/frame/ViewControl.h"
#include "utl/TimeHelp.h"

using namespace tw;

namespace {

// The game starts in each test, in the launch after a new save.
class AdsViewsTest : public test::InGameTest {
protected:
    void SetUp() override {}
    std::shared_ptr<AdsViews> open() {
        game->newGame();
        game->relaunch();
        game->enterSlot(1);
        ViewControl::switchView(ViewControl::VIEW_ADS);
        auto v = std::dynamic_pointer_cast<AdsViews>(ViewControl::current());
        return v;
    }
    static void press(const std::shared_ptr<Button>& b) { b->dispatchEvent(std::make_shared<rt::Event>(rt::Event::SELECT)); }
};

TEST_F(AdsViewsTest, DrawsAreChargedFirstAndTenAtATime) {
    auto v = open();
    ASSERT_TRUE(v);
    game->frames(3);
    EXPECT_EQ(v->rand1->label(), "活力 50");
    EXPECT_EQ(v->rand2->label(), "活力 100");
    v->chk_mult->setSelected(true);
    BaseAds::addEnergy(499);
    game->frame();
    EXPECT_EQ(v->adscount->text(), "499");
    press(v->rand1);
    EXPECT_EQ(game->toasts().back(), "活力不足");
    EXPECT_EQ(BaseAds::energy(), 499);
    BaseAds::addEnergy(1);
    const size_t before = game->toasts().size();
    press(v->rand1);
    EXPECT_EQ(BaseAds::energy(), 0);
    EXPECT_GE(game->toasts().size(), before + 1);  // each draw says what it gave
    // The screen's own coin stream runs only while it is shown (a coin rain
    // one of the draws may have started runs out on its own first).
    ViewControl::switchView(ViewControl::VIEW_BASIC);
    game->frames(120);
    EXPECT_LE(AdsEnergyShop::getInst()->_quick_tick.v(), 0);
    // The map's fights, which pay their own coins, are held meanwhile.
    Advanture::setPause(true);
    const int32_t gold = Global::gold();
    game->frames(120);
    EXPECT_EQ(Global::gold(), gold);
}

TEST_F(AdsViewsTest, ARequestLocksTheButtonsForOneSecond) {
    auto v = open();
    ASSERT_TRUE(v);
    game->frames(3);
    BaseAds::video_cd.v(0);
    v->cdChkBox();
    EXPECT_TRUE(v->rand1->disabled());
    game->frames(3);
    EXPECT_EQ(v->rand1->label(), "00:00:09");
    game->frames(8 * 3);
    EXPECT_EQ(v->rand2->label(), "00:00:01");
    // The video button shows at least the lock's count-down.
    EXPECT_EQ(v->addBall2->label(), "00:00:01");
    game->frames(3);
    EXPECT_EQ(v->rand1->label(), "活力 50");
    EXPECT_FALSE(v->rand1->disabled());
}

TEST_F(AdsViewsTest, PumpTextSwitchAndVideoCountDown) {
    auto v = open();
    ASSERT_TRUE(v);
    // Advertising's first 15 s: the switch is locked behind the count-down.
    game->frames(3);
    EXPECT_TRUE(v->chk_enable_ads->disabled());
    game->frames(16 * 30);
    EXPECT_EQ(BaseAds::ads_cd, 0);
    BaseAds::energy_ready = 0;
    game->frames(3);
    EXPECT_EQ(v->adlife_cd->text(), "活力泵好像坏了");
    BaseAds::energy_ready = 5;
    game->frames(3);
    EXPECT_EQ(v->adlife_cd->text(), "活力泵努力工作ing");
    EXPECT_FALSE(v->chk_enable_ads->disabled());
    // Off: stored and the banner hidden; on: stored, shown, one second lock.
    auto manager = ad::AdManager::getInstance();
    v->chk_enable_ads->setSelected(false);
    press(v->chk_enable_ads);
    EXPECT_FALSE(DgCache::cGetData("enable_ads").toBoolean());
    EXPECT_FALSE(manager->bannerState.isBannerVisible);
    v->chk_enable_ads->setSelected(true);
    press(v->chk_enable_ads);
    EXPECT_TRUE(DgCache::cGetData("enable_ads").toBoolean());
    EXPECT_TRUE(manager->bannerState.isBannerVisible);
    EXPECT_EQ(v->_rand_btn_cd, AdsViews::LOCK_REFRESHES);
    // A locked switch refuses a full-screen offer.
    v->callFull();
    EXPECT_EQ(game->toasts().back(), "老板又来骗钱了");
    // The video button counts down to the stamp, then offers the video.
    game->frames(40);
    BaseAds::video_cd.v(TimeHelp::getTimeStampSec() + 65);
    game->frames(3);
    EXPECT_TRUE(v->addBall2->disabled());
    EXPECT_EQ(v->addBall2->label().substr(0, 6), "00:01:");
    game->frames(70 * 30);
    EXPECT_FALSE(v->addBall2->disabled());
    EXPECT_EQ(v->addBall2->label(), "激励广告");
    press(v->addBall2);
    EXPECT_EQ(game->toasts().back(), "请稍后,一大波活力正在路上");
}

// The pump's count-down after a full-screen advertisement (900 ms per unit
// of its reward) runs across 2^31 and 2^32 ms of the game's timer as
// anywhere: a game left open for weeks shows the seconds left, then the
// pump at work. Cut to 32 bits, its end wrapped below zero and the pump
// showed at once.
TEST_F(AdsViewsTest, ThePumpsCountDownRunsAcrossAWrapOfTheTimer) {
    auto v = open();
    ASSERT_TRUE(v);
    for (int64_t wrap : {int64_t{1} << 31, int64_t{1} << 32}) {
        SCOPED_TRACE(wrap);
        game->frame(wrap - 5000 - static_cast<int64_t>(TimeHelp::schedulerMs()));
        BaseAds::energy_ready = 1;
        BaseAds::one->_api_showFull(1);
        BaseAds::one->onFullPresent();
        game->frames(3);
        EXPECT_EQ(v->adlife_cd->text().substr(0, 6), "00:00:") << v->adlife_cd->text();
        EXPECT_GE(v->adlife_cd->text(), "00:00:40");
        game->frames(46 * 30);
        EXPECT_EQ(v->adlife_cd->text(), "活力泵努力工作ing");
    }
}

TEST_F(AdsViewsTest, AFailedDrawOffersAnAdOnlyWhenTheSwitchIsFree) {
    auto v = open();
    ASSERT_TRUE(v);
    game->frames(16 * 30);
    ASSERT_FALSE(v->chk_enable_ads->disabled());
    press(v->rand2);
    ASSERT_FALSE(AlertView::queue.empty());
    EXPECT_EQ(AlertView::queue.front().text, "没活力了, 要不要看个广告?");
    AlertView::confirm();
    EXPECT_EQ(game->toasts().back(), "请稍后,一大波活力正在路上");
    EXPECT_TRUE(v->chk_enable_ads->disabled());
    EXPECT_GE(BaseAds::_full_add.v(), 12 * 50);
    EXPECT_LE(BaseAds::_full_add.v(), 31 * 50);
}

// The first launch of a new installation runs without advertising: the
// privacy agreement is given after the advertising driver was made, and
// takes effect at the next launch. The energy screen's video button and the
// full-screen offer of a failed draw then say that no advertisement can be
// shown, promise no energy and ask for nothing; from the next launch on
// they ask and promise again.
TEST_F(AdsViewsTest, WithoutAdvertisingTheButtonsSaySoAndPromiseNothing) {
    game->newGame();
    game->frames(3);
    // The notice for players abroad, confirmed.
    for (int i = 0; i < 5 && AlertView::panel().shown(); ++i) AlertView::confirm();
    ASSERT_FALSE(BaseAds::canShowAd()) << "the first launch runs without advertising";
    ViewControl::switchView(ViewControl::VIEW_ADS);
    auto v = std::dynamic_pointer_cast<AdsViews>(ViewControl::current());
    ASSERT_TRUE(v);
    game->frames(16 * 30);
    EXPECT_EQ(v->adlife_cd->text(), "活力泵好像坏了");
    BaseAds::video_cd.v(0);
    game->frames(3);
    ASSERT_FALSE(v->addBall2->disabled());
    ASSERT_EQ(v->addBall2->label(), "激励广告");
    auto manager = ad::AdManager::getInstance();
    const auto promised = [&] {
        const auto t = game->toasts();
        return std::count(t.begin(), t.end(), std::string(AdsViews::TEXT_ON_ITS_WAY));
    };
    struct Press {
        const char* what;
        std::function<void()> act;
    };
    const std::vector<Press> presses = {
        {"the video", [&] { press(v->addBall2); }},
        {"the offer of a failed draw", [&] {
             press(v->rand2);
             ASSERT_FALSE(AlertView::queue.empty());
             EXPECT_EQ(AlertView::queue.front().text, "没活力了, 要不要看个广告?");
             AlertView::confirm();
         }},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        p.act();
        EXPECT_EQ(game->toasts().back(), AdsViews::TEXT_NO_AD);
        EXPECT_EQ(promised(), 0) << "no energy promised";
        EXPECT_EQ(BaseAds::_full_add.v(), 0) << "no full-screen reward pending";
        EXPECT_FALSE(manager->curVideo) << "no video asked for";
        EXPECT_FALSE(manager->curInterstitial) << "no full-screen ad asked for";
        EXPECT_FALSE(v->chk_enable_ads->disabled()) << "nothing asked for, nothing locked";
        game->frames(60);
    }
    // The next launch has advertising: the video is asked for and promised.
    game->relaunch();
    game->enterSlot(1);
    ASSERT_TRUE(BaseAds::canShowAd());
    ViewControl::switchView(ViewControl::VIEW_ADS);
    v = std::dynamic_pointer_cast<AdsViews>(ViewControl::current());
    ASSERT_TRUE(v);
    BaseAds::video_cd.v(0);
    game->frames(3);
    press(v->addBall2);
    EXPECT_EQ(game->toasts().back(), AdsViews::TEXT_ON_ITS_WAY);
}

}  // namespace
