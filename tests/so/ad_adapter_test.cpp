/*
 * Drives the advertisement adapter against the simulated ad network and checks sizes, counters and
 * the events that come back. The fixture registers the native extension, builds one adapter on it
 * and records the status codes the adapter dispatches. Requests made through the adapter report
 * their outcome when rt::pollServices() runs, so a test loads, polls, and only then looks at
 * readiness or events. Network and singleton state is shared between tests, so it is reset on both
 * sides of each one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "GdtAne/GdtAne.h"
#include "GdtAne/GdtControllers.h"
#include "GdtAne/GdtMobSDK.h"
#include "com/adsqv/gtd/XAdsBase.h"
#include "rt/core/Handler.h"
#include "rt/platform/Extension.h"
#include "rt/platform/Services.h"
#include "so/Xvelq/platform/ad/AdTypes.h"
#include "so/Xvelq/platform/ad/xadapters/XGdtAdapter.h"

namespace tw::ad {
namespace {

// Equality looks at the type alone: a carries 10x20 and b no dimensions, yet both have type 3 and
// match. A null argument compares unequal.
TEST(AdTypesTest, Vocabulary) {
    AdSize a(3, 10, 20), b(3), c(4);
    EXPECT_TRUE(a.equals(&b));
    EXPECT_FALSE(a.equals(&c));
    EXPECT_FALSE(a.equals(nullptr));
    AdItem item(nullptr);
    EXPECT_EQ(item.rate, 10);
    EXPECT_EQ(item.maxShowCount, -1);
    EXPECT_EQ(item.showCount, 0);
    AdMangerEvent e(AdMangerEvent::onADEvent);
    EXPECT_EQ(e.platform, nullptr);
    EXPECT_TRUE(e.eventType.isNull());
    EXPECT_TRUE(e.eventData.isUndefined());
    EXPECT_STREQ(AdEvent::onRewardVideoReward, "onRewardVideoReward");
}

struct AdapterEvents : rt::NativeObject {
    std::vector<std::string> codes;
    void on(rt::StatusEvent& e) {
        // Log messages travel on the same STATUS event as ad outcomes, so they are dropped to keep
        // the expected sequences exact.
        if (e.code != "logmsg") codes.push_back(e.code);
    }
};

class XGdtAdapterTest : public ::testing::Test {
protected:
    void SetUp() override {
        XGDTAd::resetInst();
        gdt::Network::resetAll();
        gdt::GdtAne::registerExtension();
        adapter = std::make_shared<XGdtAdapter>(rt::Value("app"), rt::Value("ban"), rt::Value("int"),
                                                rt::Value("vid"));
        adapter->addEventListener(rt::StatusEvent::STATUS, rt::Handler(&events, &AdapterEvents::on));
    }
    void TearDown() override {
        // The handler points at events, which is destroyed before the adapter member, so the
        // fixture gives up its adapter here, while events is still alive.
        adapter.reset();
        XGDTAd::resetInst();
        gdt::GdtAne::unregisterExtension();
        gdt::Network::resetAll();
    }
    // Throws when no banner is stored under this key, so call it only between a create and the
    // matching remove.
    std::shared_ptr<gdt::GdtBanner> banner() { return gdt::gdtState().storedBanners.at("gdt"); }
    std::shared_ptr<XGdtAdapter> adapter;
    AdapterEvents events;
};

TEST_F(XGdtAdapterTest, BannerSizesAndPositions) {
    struct Case {
        AdSize size;
        double w, h;
    };
    // Type -1 takes its own dimensions, 320x50; types 5 and 0 come out as 375x58.
    for (const Case& c : {Case{AdSize(5), 375, 58}, Case{AdSize(-1, 320, 50), 320, 50}, Case{AdSize(0), 375, 58}}) {
        adapter->createBanner(c.size, AdPosition::BOTTOM_CENTER);
        auto b = banner();
        EXPECT_EQ(b->adMobWidth, c.w);
        EXPECT_EQ(b->adMobHeight, c.h);
        EXPECT_FALSE(b->bannerView()->hidden);  // created and shown
        adapter->removeBanner();
    }
    // Fractions are cut, not rounded: 10.9 becomes 10 and 3.2 becomes 3.
    adapter->createBannerAbsolute(AdSize(-1, 320, 50), 10.9, 3.2);
    EXPECT_EQ(banner()->viewFrame, (gdt::Rect{10, 3, 320, 50}));
}

TEST_F(XGdtAdapterTest, SizeTypesAndCounters) {
    for (auto [type, code] : std::vector<std::pair<int, int>>{{0, 0}, {1, 1}, {2, 0}, {3, 2}, {7, 0}, {-1, 0}}) {
        EXPECT_EQ(adapter->getSizeType(AdSize(type)), code) << type;
    }
    EXPECT_EQ(adapter->getFailCount(AdType::TYPE_VIDEO), 0);
    adapter->setFailCount(AdType::TYPE_VIDEO);
    // An unknown kind is ignored when counted and reads back as -1, which sets it apart from a
    // known kind with no failures, 0.
    adapter->setFailCount("Type_Other");
    adapter->setSucCount(AdType::TYPE_BANNER);
    EXPECT_EQ(adapter->getFailCount(AdType::TYPE_VIDEO), 1);
    EXPECT_EQ(adapter->getFailCount(AdType::TYPE_BANNER), 0);
    EXPECT_EQ(adapter->getSucCount(AdType::TYPE_BANNER), 1);
    EXPECT_EQ(adapter->getFailCount("Type_Other"), -1);
    EXPECT_EQ(adapter->getSucCount("Type_Other"), -1);
}

TEST_F(XGdtAdapterTest, OutcomesComeBackAsAdapterEventsAndDisposeEndsThem) {
    adapter->cacheVideo();
    adapter->cacheInterstitial();
    rt::pollServices();
    EXPECT_TRUE(adapter->isVideoReady());
    EXPECT_TRUE(adapter->isInterstitialReady());
    adapter->showVideo();
    rt::pollServices();
    EXPECT_EQ(events.codes, (std::vector<std::string>{"onRewardVideoReceive", "onInterstitialReceive",
                                                      "onVideoPresent", "onRewardVideoStart",
                                                      "onRewardVideoReward", "onRewardVideoFinish"}));
    // The interstitial was loaded but not shown, so its readiness can only have ended through
    // dispose.
    adapter->dispose();
    EXPECT_FALSE(adapter->isVideoReady());
    EXPECT_FALSE(adapter->isInterstitialReady());
}

}  // namespace
}  // namespace tw::ad
