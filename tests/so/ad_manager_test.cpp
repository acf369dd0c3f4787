// The advertisement manager over recording adapters: the weighted choice,
// bounded retry chains, banner rotation, forwarding and disposal.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Reset.h"
#include "rt/platform/Extension.h"
#include "so/Xvelq/platform/ad/AdManager.h"

namespace tw::ad {
namespace {

// An adapter that serves all three kinds and records what it is asked.
class FakeAdapter : public IBanner, public IInterstitial, public IVideo {
public:
    explicit FakeAdapter(std::string n) : name(std::move(n)) {}
    std::string className() const override { return "FakeAdapter"; }
    bool supportDevice() const override { return device; }
    void setTesting(const std::string& id) override { calls.push_back("testing:" + id); }
    void dispose() override { calls.push_back("dispose"); }
    // Counts start at zero for a kind not seen before, and the getter answers 0 for it without
    // adding an entry.
    void setFailCount(const std::string& t) override { ++fails[t]; }
    int getFailCount(const std::string& t) const override { return fails.count(t) ? fails.at(t) : 0; }
    void setSucCount(const std::string& t) override { ++sucs[t]; }
    int getSucCount(const std::string& t) const override { return sucs.count(t) ? sucs.at(t) : 0; }
    bool isSDKReady() const override { return sdkReady; }
    void createBanner(const AdSize& s, int position) override {
        // The log keeps type, size and position in one string: type -1, 375x58 at position 8 reads
        // "createBanner:-1:375x58@8".
        calls.push_back("createBanner:" + std::to_string(s.type()) + ":" + std::to_string(s.w) + "x" +
                        std::to_string(s.h) + "@" + std::to_string(position));
    }
    void createBannerAbsolute(const AdSize& s, double x, double y) override {
        calls.push_back("createBannerAbsolute:" + std::to_string(s.type()) + "@" + std::to_string(int(x)) + "," +
                        std::to_string(int(y)));
    }
    void hideBanner() override { calls.push_back("hideBanner"); }
    void showBanner() override { calls.push_back("showBanner"); }
    void removeBanner() override { calls.push_back("removeBanner"); }
    int getSizeType(const AdSize&) const override { return 0; }
    bool supportedBanner() const override { return banner; }
    void cacheInterstitial() override { calls.push_back("cacheInterstitial"); }
    void showInterstitial() override { calls.push_back("showInterstitial"); }
    // Readiness is a flag the test sets; asking for a load does not change it.
    bool isInterstitialReady() override { return interstitialReady; }
    bool supportedInterstitial() const override { return true; }
    void cacheVideo() override { calls.push_back("cacheVideo"); }
    void showVideo() override { calls.push_back("showVideo"); }
    bool isVideoReady() override { return videoReady; }
    bool supportedVideo() const override { return true; }

    // Plays the part of the ad network: the event goes out from the adapter itself, so the manager
    // handles it as that adapter's outcome before this call returns.
    void status(const std::string& code, const std::string& level = "status") {
        dispatchEvent(std::make_shared<rt::StatusEvent>(code, level));
    }
    // Matches the whole string, so a call logged with arguments must be given with them.
    int count(const std::string& call) const {
        int n = 0;
        for (const auto& c : calls) n += c == call;
        return n;
    }

    std::string name;
    bool device = true, sdkReady = true, banner = true, interstitialReady = false, videoReady = false;
    std::map<std::string, int> fails, sucs;
    std::vector<std::string> calls;
};

// With tracing on, one adapter status leaves two entries here: a "debug" line first, then the
// forwarded status with its level as data.
struct ManagerEvents : rt::NativeObject {
    std::vector<std::string> seen;  // eventType/eventData
    void on(AdMangerEvent& e) { seen.push_back(e.eventType.toString() + "/" + e.eventData.toString()); }
};

class AdManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The reset comes before getInstance() so that lists, counters and flags of an earlier
        // test do not carry over into this manager.
        rt::resetProgram();
        manager = AdManager::getInstance();
        manager->addEventListener(AdMangerEvent::onADEvent, rt::Handler(&events, &ManagerEvents::on));
    }
    void TearDown() override { rt::resetProgram(); }
    // Builds the list in the order given, which matters because ties and first loads go to the
    // earliest entry. A null adapter may be passed to test that it is skipped.
    std::shared_ptr<AdManager::ItemList> config(std::initializer_list<std::pair<std::shared_ptr<FakeAdapter>, int>> l) {
        auto list = std::make_shared<AdManager::ItemList>();
        for (auto& [a, rate] : l) list->push_back(std::make_shared<AdItem>(a, rate, -1));
        return list;
    }
    std::shared_ptr<AdManager> manager;
    ManagerEvents events;
};

// The arguments are the rate sum, the tries so far, the list and the kind. Scores follow the
// rates, 3 to 1, and fall with past outcomes; one failure costs a more (60 to 10) than two
// successes do (60 to 20).
TEST_F(AdManagerTest, WeightedChoiceFollowsScoresAndTiesGoToTheFirst) {
    auto a = std::make_shared<FakeAdapter>("a"), b = std::make_shared<FakeAdapter>("b");
    auto list = config({{a, 3}, {b, 1}});
    const std::string kind = AdType::TYPE_INTERSTITIAL;
    // Scores 60 and 20; with 2 successes on a: 20 and 20 (tie); with one
    // failure on a and no success: 10 and 20.
    EXPECT_EQ(manager->nextPlatform(4, 8, list.get(), kind), a);
    a->sucs[kind] = 2;
    EXPECT_EQ(manager->nextPlatform(4, 8, list.get(), kind), a);
    a->sucs[kind] = 0;
    a->fails[kind] = 1;
    EXPECT_EQ(manager->nextPlatform(4, 8, list.get(), kind), b);
    // The first load of a kind (no tries yet) takes the first entry.
    EXPECT_EQ(manager->nextPlatform(4, 0, list.get(), kind), a);
    // No list, an empty list, a zero rate sum.
    EXPECT_EQ(manager->nextPlatform(4, 8, nullptr, kind), nullptr);
    AdManager::ItemList empty;
    EXPECT_EQ(manager->nextPlatform(4, 8, &empty, kind), nullptr);
    // A zero sum cannot weigh anything, so the choice falls back to the first entry instead of
    // returning null.
    EXPECT_EQ(manager->nextPlatform(0, 8, list.get(), kind), a);
}

TEST_F(AdManagerTest, ConfigurationSortsByKindAndSkipsUnsupportedAdapters) {
    auto a = std::make_shared<FakeAdapter>("a"), b = std::make_shared<FakeAdapter>("b"),
         off = std::make_shared<FakeAdapter>("off");
    b->banner = false;
    off->device = false;
    // The id is set before the configuration because the adapters receive it while they are being
    // configured.
    manager->setTestingDevice("dev1");
    manager->configPlatforms(config({{a, 3}, {b, 2}, {off, 9}, {nullptr, 5}}));
    EXPECT_EQ(manager->bannerPlatforms.size(), 1u);
    EXPECT_EQ(manager->interstitialPlatforms.size(), 2u);
    EXPECT_EQ(manager->videoPlatforms.size(), 2u);
    // Each total sums only the adapters kept for that kind: banners count a alone, 3, the other
    // two kinds 3 + 2 = 5. The rates 9 and 5 of the skipped entries must stay out, or they would
    // distort the weights.
    EXPECT_EQ(manager->totalBannerRate, 3);
    EXPECT_EQ(manager->totalInstialRate, 5);
    EXPECT_EQ(manager->totalVideoRate, 5);
    // Automatic caching is on when the second argument is left out.
    EXPECT_TRUE(manager->autuCache);
    EXPECT_EQ(a->count("testing:dev1"), 1);
    EXPECT_TRUE(off->calls.empty());
    // One subscription per adapter: one status gives one forwarded event.
    events.seen.clear();
    // Adapter a sits in all three lists, so subscribing once per list would forward this status
    // three times.
    a->status(AdEvent::onRewardVideoReceive);
    EXPECT_EQ(events.seen, (std::vector<std::string>{
                               "debug/AdManager.onAdEvent: platform:[FakeAdapter] event:onRewardVideoReceive/status",
                               "onRewardVideoReceive/status"}));
}

TEST_F(AdManagerTest, InterstitialFailureChainsStopAfterFourteenReloads) {
    auto a = std::make_shared<FakeAdapter>("a");
    manager->configPlatforms(config({{a, 1}}));
    manager->cacheInterstitial();
    EXPECT_EQ(a->count("cacheInterstitial"), 1);
    // Each of the first 14 failures triggers a reload; the fifteenth only adds to the failure
    // count. Without the limit an adapter that keeps failing would be asked forever.
    for (int i = 0; i < 15; ++i) a->status(AdEvent::onInterstitialFailedReceive);
    EXPECT_EQ(a->count("cacheInterstitial"), 1 + 14);
    EXPECT_EQ(a->getFailCount(AdType::TYPE_INTERSTITIAL), 15);
    // A success starts the chain again.
    a->status(AdEvent::onInterstitialReceive);
    EXPECT_EQ(manager->interstitialFailTry, 0);
    a->status(AdEvent::onInterstitialFailedReceive);
    // The success cleared the chain, so this failure reloads again: 15 loads so far plus one.
    EXPECT_EQ(a->count("cacheInterstitial"), 16);
    // A dismissal reloads only with automatic caching, and counts nothing.
    a->status(AdEvent::onInterstitialDismiss);
    EXPECT_EQ(a->count("cacheInterstitial"), 17);
    // Still 1 from the failure above: the reload after a dismissal is not a retry and must not use
    // up the chain.
    EXPECT_EQ(manager->interstitialFailTry, 1);
    manager->configPlatforms(config({{a, 1}}), false);
    a->status(AdEvent::onInterstitialDismiss);
    EXPECT_EQ(a->count("cacheInterstitial"), 17);
}

TEST_F(AdManagerTest, BannerFailuresRetryFourTimesAndNothingAfterHide) {
    auto a = std::make_shared<FakeAdapter>("a"), b = std::make_shared<FakeAdapter>("b");
    manager->configPlatforms(config({{a, 1}, {b, 1}}));
    // A size given as width and height reaches the adapter as type -1.
    manager->showBannerWH(375, 58, AdPosition::BOTTOM_CENTER);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"createBanner:-1:375x58@8"}));
    EXPECT_EQ(manager->totalBannerTry, 1);
    int requests = 0;
    for (int i = 0; i < 5; ++i) {
        // Both logs are added up because a retry may go to either adapter. A move logs a removal
        // as well as a creation, so the loop counts the rounds that caused calls, not the calls.
        const auto before = a->calls.size() + b->calls.size();
        // The failure is sent from the adapter that holds the banner at that moment, since the
        // holder can change from round to round.
        manager->curBanner == a ? a->status(AdEvent::onBannerFailedReceive) : b->status(AdEvent::onBannerFailedReceive);
        requests += (a->calls.size() + b->calls.size()) > before;
    }
    EXPECT_EQ(requests, 4);
    // The failures moved the banner to the other adapter, the old one removed.
    EXPECT_GE(a->count("removeBanner") + b->count("removeBanner"), 1);
    manager->hideBanner();
    const auto before = a->calls.size() + b->calls.size();
    // With the retry count back at 0 the limit cannot be what stops the request, so the silence
    // must come from the hide.
    manager->bannerFailTry = 0;
    a->status(AdEvent::onBannerFailedReceive);
    EXPECT_EQ(a->calls.size() + b->calls.size(), before);
}

// An adapter whose banner failed to load holds none to show: the next
// request (a retry, or a later one) asks it for a new banner; once one
// loaded, requests only show it again.
TEST_F(AdManagerTest, AFailedBannerIsAskedForAnew) {
    auto a = std::make_shared<FakeAdapter>("a");
    manager->configPlatforms(config({{a, 1}}));
    manager->showBannerWH(375, 58, AdPosition::BOTTOM_CENTER);
    // With one adapter the retries have nowhere else to go: four failures each bring a new
    // creation, and the fifth brings none.
    for (int i = 0; i < 5; ++i) a->status(AdEvent::onBannerFailedReceive);
    EXPECT_EQ(a->count("createBanner:-1:375x58@8"), 5) << "the first and four retries";
    EXPECT_EQ(a->count("showBanner"), 0);
    a->calls.clear();
    manager->showBannerWH(375, 58, AdPosition::BOTTOM_CENTER);
    // The used-up chain does not block a new request. The failed banner is removed first, then a
    // new one is created.
    EXPECT_EQ(a->calls, (std::vector<std::string>{"removeBanner", "createBanner:-1:375x58@8"}));
    a->status(AdEvent::onBannerReceive);
    a->calls.clear();
    manager->showBannerWH(375, 58, AdPosition::BOTTOM_CENTER);
    EXPECT_EQ(a->calls, std::vector<std::string>{"showBanner"});
}

TEST_F(AdManagerTest, TheAdapterHoldingTheBannerOnlyShowsItAgain) {
    auto a = std::make_shared<FakeAdapter>("a");
    manager->configPlatforms(config({{a, 1}}));
    manager->showBanner(AdSize::SMART_BANNER, AdPosition::TOP_CENTER);
    // Size and placement differ from the first request, yet the held banner is only shown. No load
    // result has arrived, so a banner still loading counts as held; only a reported failure makes
    // the manager ask anew.
    manager->showBannerAbsolute(AdSize::IAB_MRECT, 10.9, 20.2);
    EXPECT_EQ(a->calls, (std::vector<std::string>{"createBanner:5:0x0@2", "showBanner"}));
    EXPECT_EQ(manager->totalBannerTry, 1);
    // The requested place is still recorded, with 10.9 cut to 10, although the adapter was not
    // asked to move.
    EXPECT_EQ(manager->bannerState.x, 10);
    EXPECT_EQ(manager->bannerState.positionType, AdManager::BannerState::ABS);
    // An adapter whose SDK is not ready serves nothing and says so.
    auto late = std::make_shared<FakeAdapter>("late");
    late->sdkReady = false;
    // Without a current holder the manager has to choose from the new list, which leads it to the
    // adapter that is not ready.
    manager->curBanner = nullptr;
    manager->configPlatforms(config({{late, 1}}));
    events.seen.clear();
    manager->showBanner(0, 8);
    EXPECT_TRUE(late->calls.empty());
    EXPECT_EQ(events.seen, std::vector<std::string>{"debug/sdk not ready"});
}

TEST_F(AdManagerTest, LoadsShowsCountingAndForwarding) {
    auto a = std::make_shared<FakeAdapter>("a");
    // Without configuration loads only count and shows do nothing.
    manager->cacheVideo();
    // With no adapter to show or load, this still counts as a load try, which makes the total 2.
    manager->showVideoOrCache();
    EXPECT_EQ(manager->totalVideoTry, 2);
    EXPECT_FALSE(manager->isVideoReady());
    EXPECT_FALSE(manager->isInterstitialReady());
    manager->configPlatforms(config({{a, 1}}));
    manager->showVideoOrCache();  // not ready: loads
    a->videoReady = true;
    manager->showVideoOrCache();  // ready: shows
    EXPECT_EQ(a->calls, (std::vector<std::string>{"cacheVideo", "showVideo"}));
    events.seen.clear();
    a->status(AdEvent::onVideoPresent);
    a->status(AdEvent::onRewardVideoFailedReceive);
    a->status("logmsg", "native trace");
    // For the video kind a presentation counts as the success, and the failed load that follows
    // counts separately.
    EXPECT_EQ(a->getSucCount(AdType::TYPE_VIDEO), 1);
    EXPECT_EQ(a->getFailCount(AdType::TYPE_VIDEO), 1);
    EXPECT_EQ(a->count("cacheVideo"), 1);  // a failed video is not retried
    // Three statuses with two entries each. Log messages take the same path as outcomes, so
    // entries 4 and 5 belong to the "logmsg" status.
    ASSERT_EQ(events.seen.size(), 6u);
    EXPECT_EQ(events.seen[4], "debug/AdManager.onAdEvent: platform:[FakeAdapter] event:logmsg/native trace");
    EXPECT_EQ(events.seen[5], "logmsg/native trace");
    // Traces can be switched off; the status itself is still forwarded.
    manager->enableTrace = false;
    events.seen.clear();
    a->status(AdEvent::onRewardVideoReceive);
    EXPECT_EQ(events.seen, std::vector<std::string>{"onRewardVideoReceive/status"});
}

TEST_F(AdManagerTest, DisposeReleasesTheAdaptersOnce) {
    manager->dispose();  // nothing configured: nothing happens
    auto a = std::make_shared<FakeAdapter>("a");
    manager->configPlatforms(config({{a, 1}}));
    manager->dispose();
    // The adapter is listed under three kinds but must be released a single time.
    EXPECT_EQ(a->count("dispose"), 1);
    EXPECT_TRUE(manager->platforms->empty());
    EXPECT_TRUE(manager->bannerPlatforms.empty());
    EXPECT_TRUE(manager->interstitialPlatforms.empty());
    EXPECT_TRUE(manager->videoPlatforms.empty());
    events.seen.clear();
    // The manager no longer listens to a released adapter, so a late status gives neither a trace
    // nor a forwarded event.
    a->status(AdEvent::onBannerReceive);
    EXPECT_TRUE(events.seen.empty());
}

}  // namespace
}  // namespace tw::ad
