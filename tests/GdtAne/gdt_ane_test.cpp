/*
 * Drives the ad extension by function name through an extension context, with a scripted network
 * and a model screen behind it. A call changes the native state at once, but its events and log
 * lines wait until frame() polls the services, which is why many tests check both before and after
 * a frame. The fixture collects the events, while the tests also look straight into gdtState(),
 * where banners are stored by tag and the interstitial and the reward video have one shared slot
 * each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GdtAne/GdtAne.h"
#include "GdtAne/GdtControllers.h"
#include "GdtAne/GdtMobSDK.h"
#include "rt/core/Handler.h"
#include "rt/platform/Extension.h"
#include "rt/platform/Services.h"

namespace tw::gdt {
namespace {

// Log lines go to a list of their own, so that got holds the ad events alone and can be compared
// exactly or expected to be empty.
struct GdtEvents : rt::NativeObject {
    std::vector<std::pair<std::string, std::string>> got;
    void on(rt::StatusEvent& e) {
        if (e.code != "logmsg") got.emplace_back(e.code, e.level);
        else logs.push_back(e.level);
    }
    std::vector<std::string> logs;
    // Finds the exact pair anywhere in the list, so a wrong order or a repeated event does not
    // show here; a test that cares about those compares got itself.
    bool has(const std::string& code, const std::string& level) const {
        for (auto& [c, l] : got)
            if (c == code && l == level) return true;
        return false;
    }
};

class GdtAneTest : public ::testing::Test {
protected:
    // The extension is registered before its context is created by id. A failed ASSERT here skips
    // the test body but TearDown still runs, which is why that tests ctx for null.
    void SetUp() override {
        Network::resetAll();
        GdtAne::registerExtension();
        ctx = rt::ExtensionContext::createExtensionContext(GdtAne::EXTENSION_ID, "");
        ASSERT_NE(ctx, nullptr);
        ctx->addEventListener(rt::StatusEvent::STATUS, rt::Handler(&events, &GdtEvents::on));
    }
    // Disposes the context while its listener still exists: members are destroyed in reverse
    // order, so events would go before ctx. A test may have disposed it already, hence the second
    // check.
    void TearDown() override {
        if (ctx && !ctx->disposed()) ctx->dispose();
        GdtAne::unregisterExtension();
        Network::resetAll();
    }
    void frame() { rt::pollServices(); }
    // The placement id is the tag with "pid-" in front, so an outcome set for "pid-x" decides the
    // load of the banner tagged "x".
    void createBanner(const std::string& tag, uint32_t w, uint32_t h, uint32_t anchor) {
        ctx->call("gdtcreateBanner", {rt::Value(tag), rt::Value("pid-" + tag), rt::Value(double(w)),
                                      rt::Value(double(h)), rt::Value(0.0), rt::Value(double(anchor))});
    }
    // Uses find because operator[] would add an empty entry for an unknown tag and so change the
    // map under test.
    std::shared_ptr<GdtBanner> banner(const std::string& tag) {
        auto it = gdtState().storedBanners.find(tag);
        return it == gdtState().storedBanners.end() ? nullptr : it->second;
    }
    bool loaded(const char* fn) { return ctx->call(fn).toBoolean(); }

    rt::ExtensionContextPtr ctx;
    GdtEvents events;
};

// For a 320 by 50 banner the right edge gives x = 375 - 320 = 55 and the centre 27.5, cut to 27;
// the bottom gives y = 667 - 50 = 617 and the middle 308.5, cut to 308. At width 400 the right
// edge would be -25, hence 0. Anchor 10 falls back to the top left, and 261 must land where 5
// does.
TEST_F(GdtAneTest, BannerOriginByAnchor) {
    struct Case {
        uint32_t anchor, w;
        uint16_t x, y;
    };
    // 375 by 667 points; halves are truncated; a banner wider than the
    // screen is clamped to 0.
    for (const Case& c : {Case{0, 320, 0, 0}, Case{1, 320, 0, 0}, Case{2, 320, 27, 0}, Case{3, 320, 55, 0},
                          Case{4, 320, 0, 308}, Case{5, 320, 27, 308}, Case{6, 320, 55, 308}, Case{7, 320, 0, 617},
                          Case{8, 320, 27, 617}, Case{9, 320, 55, 617}, Case{10, 320, 0, 0}, Case{3, 400, 0, 0},
                          Case{5, 400, 0, 308}, Case{256 + 5, 320, 27, 308}}) {
        // Anchor and width together make the tag unique, so no case replaces the banner of an
        // earlier one.
        std::string tag = "b" + std::to_string(c.anchor) + "_" + std::to_string(c.w);
        createBanner(tag, c.w, 50, c.anchor);
        auto b = banner(tag);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->viewFrame, (Rect{double(c.x), double(c.y), double(c.w), 50})) << c.anchor << " " << c.w;
    }
}

TEST_F(GdtAneTest, AbsoluteBannerTakesLow16Bits) {
    // 65536 + 12 is 65548, whose low 16 bits are 12, the x expected below; the last argument, 40,
    // is the y.
    ctx->call("gdtcreateBannerAbsolute", {rt::Value("abs"), rt::Value("p"), rt::Value(320.0), rt::Value(50.0),
                                          rt::Value(1.0), rt::Value(65536.0 + 12), rt::Value(40.0)});
    EXPECT_EQ(banner("abs")->viewFrame, (Rect{12, 40, 320, 50}));
}

TEST_F(GdtAneTest, BannerLifeThroughTheBridge) {
    createBanner("main", 320, 50, 8);
    auto b = banner("main");
    ASSERT_NE(b->bannerView(), nullptr);
    EXPECT_EQ(b->view()->superview(), &Screen::window());
    EXPECT_TRUE(b->bannerView()->hidden);
    EXPECT_TRUE(events.got.empty());  // nothing inside the call
    frame();
    EXPECT_TRUE(events.has("onBannerReceive", "main"));
    EXPECT_TRUE(events.has("onBannerPresent", "main"));
    EXPECT_TRUE(b->bannerView()->hidden);  // hidden until shown
    ctx->call("gdtshowBanner", {rt::Value("main")});
    EXPECT_FALSE(b->bannerView()->hidden);
    EXPECT_TRUE(b->view()->userInteractionEnabled);
    // A click opens the network's page; closing it puts the frame back.
    b->view()->frame = Rect{0, 0, 375, 667};
    b->bannerView()->click();
    frame();
    EXPECT_TRUE(events.has("onBannerDismiss", "main"));
    // The frame was set to the full screen by hand before the click, so equality here shows that
    // the dismissal restored it, not that it never changed.
    EXPECT_EQ(b->view()->frame, b->viewFrame);
    ctx->call("gdthideBanner", {rt::Value("main")});
    EXPECT_TRUE(b->bannerView()->hidden);
    ctx->call("gdtremoveBanner", {rt::Value("main")});
    EXPECT_EQ(banner("main"), nullptr);
    EXPECT_TRUE(Screen::window().subviews().empty());
    // An unknown tag only writes its lines.
    frame();
    // The frame before this delivers the lines still queued from the earlier calls; clearing
    // without it would let them mix with those of the next call.
    events.logs.clear();
    ctx->call("gdtshowBanner", {rt::Value("none")});
    frame();
    // The closing "Showing the Banner..." is written even for an unknown tag, so that line in a
    // log does not prove that a banner was shown.
    EXPECT_EQ(events.logs, (std::vector<std::string>{"Called FREShowBanner", "Given Banner Id: none",
                                                     "Called showBanner", "Given Banner Id: none",
                                                     "getStoredBanner", "Got something?", "Showing the Banner..."}));
}

TEST_F(GdtAneTest, FailedBannerReportsAndStaysRegistered) {
    // Set before the creation, which starts the load. The failure event carries the tag and not
    // the code, and the banner stays stored, unlike a failed interstitial or video, which empties
    // its slot.
    Network::setOutcome("pid-x", Outcome{false, 5004});
    createBanner("x", 320, 50, 1);
    frame();
    EXPECT_TRUE(events.has("onBannerFailedReceive", "x"));
    EXPECT_NE(banner("x"), nullptr);
}

TEST_F(GdtAneTest, CreatingUnderAStoredTagRemovesTheOldBannerFirst) {
    createBanner("t", 320, 50, 1);
    // The different width tells the two banners apart: 300 in the map shows the new one is stored,
    // and a single subview shows the old one left the window.
    createBanner("t", 300, 50, 1);
    ASSERT_EQ(Screen::window().subviews().size(), 1u);
    EXPECT_EQ(banner("t")->adMobWidth, 300);
    ctx->call("gdtremoveBanner", {rt::Value("t")});
    EXPECT_TRUE(Screen::window().subviews().empty());
}

TEST_F(GdtAneTest, FinalizerRemovesEveryBannerAndEndsEvents) {
    for (const char* t : {"a", "b", "c"}) createBanner(t, 320, 50, 1);
    // Disposed before any frame, so the load results of the three banners are still pending; the
    // later frame must neither throw nor report them.
    ctx->dispose();
    EXPECT_TRUE(gdtState().storedBanners.empty());
    EXPECT_TRUE(Screen::window().subviews().empty());
    EXPECT_NO_THROW(frame());
    EXPECT_TRUE(events.got.empty());
}

TEST_F(GdtAneTest, InterstitialLoadsShowsAndClearsOnDismissal) {
    EXPECT_FALSE(loaded("gdtisInterstitialLoaded"));
    ctx->call("gdtcreateInterstitial", {rt::Value("i1")});
    ctx->call("gdtshowInterstitial");  // still loading: nothing
    frame();
    EXPECT_TRUE(events.has("onInterstitialReceive", "GDTInterstitialAd"));
    EXPECT_TRUE(loaded("gdtisInterstitialLoaded"));
    // Fetched while the controller exists, because the dismissal empties the shared slot and the
    // ad could no longer be reached through it.
    auto ad = gdtState().sharedInterstitial->ad();
    // Shows that the early show call was dropped, not remembered until the load finished.
    EXPECT_FALSE(ad->presented());
    ctx->call("gdtshowInterstitial");
    frame();
    EXPECT_TRUE(events.has("onInterstitialPresent", "GDTInterstitialAd"));
    EXPECT_TRUE(loaded("gdtisInterstitialLoaded"));  // until dismissed
    ad->dismiss();
    frame();
    EXPECT_TRUE(events.has("onInterstitialDismiss", "GDTInterstitialAd"));
    EXPECT_FALSE(loaded("gdtisInterstitialLoaded"));
    EXPECT_EQ(gdtState().sharedInterstitial, nullptr);
    // A fresh one after the clearing; a failing one clears itself.
    Network::setOutcome("i2", Outcome{false, 5004});
    ctx->call("gdtcreateInterstitial", {rt::Value("i2")});
    frame();
    // The level is a fixed name, the same for i1 and i2, so the events cannot tell which placement
    // they belong to.
    EXPECT_TRUE(events.has("onInterstitialFailedReceive", "GDTInterstitialAd"));
    EXPECT_EQ(gdtState().sharedInterstitial, nullptr);
    EXPECT_TRUE(Screen::window().subviews().empty());
}

TEST_F(GdtAneTest, VideoPlaysOnceAndAFirstCreateWins) {
    ctx->call("gdtcreateRewardVideo", {rt::Value("v1")});
    ctx->call("gdtcreateRewardVideo", {rt::Value("v2")});
    // The slot was taken by v1, so the second create changed nothing; a new video needs the slot
    // to be emptied first.
    EXPECT_EQ(gdtState().sharedVideo->ad()->placementId, "v1");
    ctx->call("gdtremoveRewardVideo");  // still loading: stays
    ASSERT_NE(gdtState().sharedVideo, nullptr);
    frame();
    EXPECT_TRUE(events.has("onRewardVideoReceive", "GDTRewardVideo"));
    EXPECT_TRUE(loaded("gdtisRewardVideoLoaded"));
    ctx->call("gdtshowRewardVideo");
    frame();
    std::vector<std::string> codes;
    for (auto& [c, l] : events.got) codes.push_back(c);
    // Compares the whole list, so an event that is missing, repeated (a second reward, say) or out
    // of order fails the test.
    EXPECT_EQ(codes, (std::vector<std::string>{"onRewardVideoReceive", "onVideoPresent", "onRewardVideoStart",
                                               "onRewardVideoReward", "onRewardVideoFinish"}));
    gdtState().sharedVideo->ad()->close();
    frame();
    EXPECT_TRUE(events.has("onRewardVideoDismiss", "GDTRewardVideo"));
    EXPECT_EQ(gdtState().sharedVideo, nullptr);
    EXPECT_FALSE(loaded("gdtisRewardVideoLoaded"));
}

TEST_F(GdtAneTest, VideoFailureSendsTheCodeAndClears) {
    // Here the level is the error code as decimal text, not the fixed name of the other video
    // events. The second pass also relies on the first failure having emptied the slot, since a
    // create on a taken slot is ignored.
    for (int64_t code : {int64_t{5004}, int64_t{1234}}) {
        std::string id = "f" + std::to_string(code);
        Network::setOutcome(id, Outcome{false, code});
        ctx->call("gdtcreateRewardVideo", {rt::Value(id)});
        frame();
        EXPECT_TRUE(events.has("onRewardVideoFailedReceive", std::to_string(code)));
        EXPECT_EQ(gdtState().sharedVideo, nullptr);
    }
}

TEST_F(GdtAneTest, AnExpiredVideoReleasesItsController) {
    ctx->call("gdtcreateRewardVideo", {rt::Value("v1")});
    frame();
    // Expires after a successful load, so the show call is what discovers it; the slot is empty
    // straight after that call, with no frame between.
    gdtState().sharedVideo->ad()->expire();
    ctx->call("gdtshowRewardVideo");
    EXPECT_FALSE(loaded("gdtisRewardVideoLoaded"));
    EXPECT_EQ(gdtState().sharedVideo, nullptr);
    ctx->call("gdtcreateRewardVideo", {rt::Value("v3")});
    frame();
    EXPECT_TRUE(loaded("gdtisRewardVideoLoaded"));
    EXPECT_EQ(gdtState().sharedVideo->ad()->placementId, "v3");
}

TEST_F(GdtAneTest, AppIdStartsTheLibraryAndEveryFunctionExists) {
    ctx->call("gdtsetAppId", {rt::Value("app-1")});
    EXPECT_EQ(GDTSDKConfig::channel(), 3);
    EXPECT_TRUE(GDTSDKConfig::idfaForbidden());
    frame();
    // The start's completion line arrives with the frame and must be the last one; the comparison
    // includes its leading space.
    EXPECT_EQ(events.logs.back(), " startWithCompletionHandler 初始化成功");
    ctx->call("gdtcreateBanner", {rt::Value("t"), rt::Value("p"), rt::Value(1.0), rt::Value(1.0),
                                  rt::Value(0.0), rt::Value(1.0)});
    // The banner picks up the app id set earlier, so the id has to be set before banners are
    // created.
    EXPECT_EQ(banner("t")->gdtAppId, "app-1");
    // Checks merely that each name can be called without throwing. Banner "t" exists for the show
    // and hide calls and is gone after the third; the spare argument goes to functions that need
    // none as well.
    for (const char* fn : {"gdtshowBanner", "gdthideBanner", "gdtremoveBanner", "gdtremoveInterstitial",
                           "gdtshowInterstitial", "gdtcacheInterstitial", "gdtremoveRewardVideo",
                           "gdtshowRewardVideo", "gdtcacheRewardVideo", "gdtsetTestDeviceId"}) {
        EXPECT_NO_THROW(ctx->call(fn, {rt::Value("t")})) << fn;
    }
}

}  // namespace
}  // namespace tw::gdt
