/*
 * Checks the advertising wrapper XGDTAd from both of its ends. The first fixture registers a
 * native side that only records, and compares the native calls, their arguments and the refusals
 * logged in their place. The second puts the wrapper on top of the gdt extension, sets the
 * network's outcomes by ad id and reads the status events that arrive once rt::pollServices() has
 * run. The wrapper is a shared instance, so both fixtures reset it before registering an extension
 * and again before unregistering it.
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

namespace tw {
namespace {

// One recorded native call. Arguments are kept as text so that numbers and strings compare alike:
// a width of 320 is "320".
struct XadsSent {
    std::string name;
    std::vector<std::string> args;  // each argument as text
};

// Listener for both fixtures: onLog gathers the wrapper's own messages, onStatus the events from
// the native side. It derives from NativeObject so that its methods can be bound through
// rt::Handler.
struct XadsLogs : rt::NativeObject {
    std::vector<std::string> msgs;
    std::vector<std::string> codes;
    void onLog(XAdsEventn& e) { msgs.push_back(e.msg); }
    void onStatus(rt::StatusEvent& e) {
        // Log texts also travel as status events, under the code "logmsg"; they are left out so
        // that tests compare outcomes only. The rest is joined as code:level, for example
        // "onBannerPresent:gdt".
        if (e.code != "logmsg") codes.push_back(e.code + ":" + e.level);
    }
};

// Registers a native side under the wrapper's id that records every call.
class XAdsWrapperTest : public ::testing::Test {
protected:
    // The extension has to be registered before the wrapper opens its context. The initializer and
    // the functions capture this fixture, so TearDown must unregister them before it is destroyed.
    void SetUp() override {
        XGDTAd::resetInst();
        rt::NativeExtension ext;
        ext.contextInitializer = [this](const std::string&, rt::NativeExtensionContext&) {
            rt::ExtensionFunctionTable t;
            // These are the only functions the context knows. Debugging is not among them, which
            // the dispos test relies on.
            for (const char* n : {"gdtcreateBanner", "gdtcreateBannerAbsolute", "gdtshowBanner", "gdthideBanner",
                                  "gdtremoveBanner", "gdtcreateInterstitial", "gdtremoveInterstitial",
                                  "gdtshowInterstitial", "gdtisInterstitialLoaded", "gdtcreateRewardVideo",
                                  "gdtremoveRewardVideo", "gdtshowRewardVideo", "gdtisRewardVideoLoaded",
                                  "gdtsetTestDeviceId", "gdtsetAppId"}) {
                // Copied into a string of its own because the lambda keeps it beyond this loop.
                std::string name = n;
                t.emplace_back(name, [this, name](rt::NativeExtensionContext&, const rt::Args& args) {
                    XadsSent s{name, {}};
                    for (auto& a : args) s.args.push_back(a.toString());
                    sent.push_back(s);
                    return rt::Value(true);
                });
            }
            return t;
        };
        rt::registerExtension("com.xads.gdt", std::move(ext));
        ads = XGDTAd::getInst();
        ads->addEventListener(XAdsEventn::TYPE, rt::Handler(&logs, &XadsLogs::onLog));
    }
    void TearDown() override {
        XGDTAd::resetInst();
        rt::unregisterExtension("com.xads.gdt");
    }
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (auto& s : sent) out.push_back(s.name);
        return out;
    }
    std::shared_ptr<XGDTAd> ads;
    std::vector<XadsSent> sent;
    XadsLogs logs;
};

TEST_F(XAdsWrapperTest, GuardsRefuseWithTheirTexts) {
    struct Case {
        const char* app;
        const char* banner;
        const char* inter;
        const char* refusal;  // null: sent
    };
    // Before init there is no context: each of the three calls logs the same refusal, and the two
    // queries answer false.
    EXPECT_FALSE(ads->isVideoLoaded());
    EXPECT_FALSE(ads->isInterstitialLoaded());
    ads->createVideo();
    EXPECT_EQ(logs.msgs, (std::vector<std::string>{"context null", "context null", "context null"}));
    // Each of the first three rows empties one id. An interstitial is refused even when it is the
    // banner id that is missing, so the guard covers all three ids and not just the one in use.
    for (const Case& c : {Case{"", "b", "i", "App Id null"}, Case{"a", "", "i", "banner id null"},
                          Case{"a", "b", "", "interstitial id null"}, Case{"a", "b", "i", nullptr}}) {
        // A wrapper keeps the ids of its first init, so every case needs a new instance, and the
        // listener has to be added to it again.
        XGDTAd::resetInst();
        ads = XGDTAd::getInst();
        ads->addEventListener(XAdsEventn::TYPE, rt::Handler(&logs, &XadsLogs::onLog));
        logs.msgs.clear();
        sent.clear();
        // An empty video id refuses nothing.
        ads->init(rt::Value(c.app), rt::Value(c.banner), rt::Value(c.inter), rt::Value(""));
        ads->createInterstitial();
        // A refusal is one message and no native call; a success is one call with just the
        // interstitial id and no message.
        if (c.refusal) {
            EXPECT_EQ(logs.msgs, std::vector<std::string>{c.refusal});
            EXPECT_TRUE(sent.empty());
        } else {
            EXPECT_TRUE(logs.msgs.empty());
            ASSERT_EQ(sent.size(), 1u);
            EXPECT_EQ(sent[0].name, "gdtcreateInterstitial");
            EXPECT_EQ(sent[0].args, std::vector<std::string>{"i"});
        }
    }
}

TEST_F(XAdsWrapperTest, BannerRuleAndArguments) {
    ads->init(rt::Value("app"), rt::Value("ban"), rt::Value("int"), rt::Value("vid"));
    // A second init keeps the first ids.
    ads->init(rt::Value("app2"), rt::Value("ban2"), rt::Value("int2"), rt::Value("vid2"));
    // Showing needs a created banner, so this call is only logged and is missing from the recorded
    // names.
    ads->showBanner();
    EXPECT_EQ(logs.msgs.back(), "Banner 还没有初始化");
    // Creating marks the banner as initialised. The next create is refused whichever variant is
    // used, until removeBanner() clears the mark.
    ads->createBannerABS(320, 50, 10, 20);
    ads->createBanner(320, 50, 5);
    EXPECT_EQ(logs.msgs.back(), "Banner 已经初始化");
    ads->showBanner();
    ads->removeBanner();
    ads->createBanner(320, 50, 5);
    ads->setAppId();
    ads->createVideo();
    ASSERT_EQ(names(), (std::vector<std::string>{"gdtcreateBannerAbsolute", "gdtshowBanner", "gdtremoveBanner",
                                                 "gdtcreateBanner", "gdtsetAppId", "gdtcreateRewardVideo"}));
    // After slot, banner id, width and height comes a flag: "1" is followed by x and y, "0" by a
    // single position code.
    EXPECT_EQ(sent[0].args, (std::vector<std::string>{"gdt", "ban", "320", "50", "1", "10", "20"}));
    EXPECT_EQ(sent[1].args, std::vector<std::string>{"gdt"});
    EXPECT_EQ(sent[3].args, (std::vector<std::string>{"gdt", "ban", "320", "50", "0", "5"}));
    EXPECT_EQ(sent[4].args, std::vector<std::string>{"app"});
    EXPECT_EQ(sent[5].args, std::vector<std::string>{"vid"});
}

TEST_F(XAdsWrapperTest, NegativePositionsAreClampedToZero) {
    ads->init(rt::Value("app"), rt::Value("ban"), rt::Value("int"));
    // Only the coordinates, arguments 5 and 6, are clamped: -10 and -1 both arrive as "0".
    ads->createBannerABS(320, 50, -10, -1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].args[5], "0");
    EXPECT_EQ(sent[0].args[6], "0");
}

TEST_F(XAdsWrapperTest, DisposRemovesEverythingThenReleasesTheContext) {
    ads->init(rt::Value("app"), rt::Value("ban"), rt::Value("int"));
    // The three removals are sent even though nothing was created. They must go out before the
    // context is released, because they are called through it.
    ads->dispos();
    EXPECT_EQ(names(), (std::vector<std::string>{"gdtremoveBanner", "gdtremoveInterstitial", "gdtremoveRewardVideo"}));
    EXPECT_EQ(ads->context(), nullptr);
    // After dispos, init works again and takes new ids, unlike a second init on a live wrapper.
    ads->init(rt::Value("app3"), rt::Value("ban"), rt::Value("int"));
    ads->setAppId();
    EXPECT_EQ(sent.back().args, std::vector<std::string>{"app3"});
    // No native function for it: reported, not thrown.
    EXPECT_NO_THROW(ads->enableDebug(true));
    EXPECT_NE(ads->calFun(), nullptr);
}

// End to end: the wrapper over the native advertising extension.
class XAdsEndToEndTest : public ::testing::Test {
protected:
    // Network state is cleared first so that outcomes set by an earlier test cannot leak in. The
    // listener is added before init so that no status event is missed.
    void SetUp() override {
        XGDTAd::resetInst();
        gdt::Network::resetAll();
        gdt::GdtAne::registerExtension();
        ads = XGDTAd::getInst();
        ads->addEventListener(rt::StatusEvent::STATUS, rt::Handler(&logs, &XadsLogs::onStatus));
        ads->init(rt::Value("app"), rt::Value("ban"), rt::Value("int"), rt::Value("vid"));
    }
    void TearDown() override {
        XGDTAd::resetInst();
        gdt::GdtAne::unregisterExtension();
        gdt::Network::resetAll();
    }
    std::shared_ptr<XGDTAd> ads;
    XadsLogs logs;
};

TEST_F(XAdsEndToEndTest, AFailedBannerCanBeCreatedAgain) {
    gdt::Network::setOutcome("ban", gdt::Outcome{false, 5004});
    ads->createBanner(320, 50, 5);
    // The outcome is read only after polling; the banner request itself does not wait for it.
    rt::pollServices();
    EXPECT_EQ(logs.codes, std::vector<std::string>{"onBannerFailedReceive:gdt"});
    // The failure has to clear the mark, otherwise the second createBanner() would be refused as
    // already initialised.
    EXPECT_FALSE(ads->bannerInited());
    // A default Outcome is a success.
    gdt::Network::setOutcome("ban", gdt::Outcome{});
    ads->createBanner(320, 50, 5);
    rt::pollServices();
    EXPECT_EQ(logs.codes.back(), "onBannerPresent:gdt");
    auto banner = gdt::gdtState().storedBanners.at("gdt");
    // Width and height are the requested 320 x 50; the origin 27, 308 results from position code
    // 5.
    EXPECT_EQ(banner->viewFrame, (gdt::Rect{27, 308, 320, 50}));
    // Exactly one subview: the failed attempt left none behind.
    ASSERT_EQ(gdt::Screen::window().subviews().size(), 1u);
    ads->showBanner();
    EXPECT_FALSE(banner->bannerView()->hidden);
}

TEST_F(XAdsEndToEndTest, VideoOutcomesComeBackAsWrapperEvents) {
    ads->createVideo();
    // Creating only starts the request, so the video counts as loaded after the poll and not
    // before.
    EXPECT_FALSE(ads->isVideoLoaded());
    rt::pollServices();
    EXPECT_TRUE(ads->isVideoLoaded());
    ads->showVideo();
    rt::pollServices();
    // Video events carry "GDTRewardVideo" as their level, where banner events carry the slot name
    // "gdt".
    EXPECT_EQ(logs.codes.back(), "onRewardVideoFinish:GDTRewardVideo");
}

}  // namespace
}  // namespace tw
