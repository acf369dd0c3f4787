// Local stand-in for the advertising network's client library, which does
// not exist on this system. It keeps the library's call shapes (a banner
// view, an interstitial ad and a rewarded-video ad, each loading for a
// placement id and answering a delegate with notifications) and a minimal
// window of views with frames, hidden and touch flags over a main screen of
// a configurable size. Notifications never run inside the call that causes
// them: they are queued and delivered by the frame loop (rt::pollServices).
// What a placement does (loads or fails with an error code) is the outcome
// set for it; by default every placement loads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Reset.h"

namespace tw::gdt {

struct Rect {
    double x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Rect&) const = default;
};

// A view: placed by its frame, shown unless hidden, taking touches or not.
class View {
public:
    virtual ~View() = default;
    Rect frame;
    bool hidden = false;
    bool userInteractionEnabled = true;
    void addSubview(const std::shared_ptr<View>& child);
    void removeFromSuperview();
    View* superview() const { return parent_; }
    const std::vector<std::shared_ptr<View>>& subviews() const { return children_; }

private:
    View* parent_ = nullptr;
    std::vector<std::shared_ptr<View>> children_;
};

// The main screen's bounds and the application's window (the views shown
// over the game's stage).
class Screen {
public:
    static inline double width = 375;
    static inline double height = 667;
    static View& window();
};

struct Error {
    int64_t code = 0;
    std::string localizedFailureReason;
};

// What loading a placement gives.
struct Outcome {
    bool loads = true;
    int64_t errorCode = 5004;
};

class Network {
public:
    Network() = delete;
    static void setOutcome(const std::string& placementId, Outcome outcome);
    static Outcome outcome(const std::string& placementId);
    // Queues a notification for the next frame.
    static void post(std::function<void()> notification);
    // Delivers the notifications queued before the call.
    static void pump();
    static size_t pending();
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};
};

// The library's start-up configuration.
class GDTSDKConfig {
public:
    static bool initWithAppId(const std::string& appId);
    static void startWithCompletionHandler(std::function<void(bool, const Error*)> completion);
    static void setChannel(int channel) { channel_ = channel; }
    static void forbiddenIDFA(bool forbidden) { forbiddenIdfa_ = forbidden; }
    static const std::string& appId() { return appId_; }
    static int channel() { return channel_; }
    static bool idfaForbidden() { return forbiddenIdfa_; }

private:
    friend class Network;
    static inline std::string appId_;
    static inline int channel_ = 0;
    static inline bool forbiddenIdfa_ = false;
};

class UnifiedBannerViewDelegate {
public:
    virtual ~UnifiedBannerViewDelegate() = default;
    virtual void unifiedBannerViewDidLoad() = 0;
    virtual void unifiedBannerViewFailedToLoad(const Error& error) = 0;
    virtual void unifiedBannerViewWillExpose() = 0;
    virtual void unifiedBannerViewClicked() = 0;
    virtual void unifiedBannerViewWillPresentFullScreenModal() = 0;
    virtual void unifiedBannerViewDidPresentFullScreenModal() = 0;
    virtual void unifiedBannerViewWillDismissFullScreenModal() = 0;
    virtual void unifiedBannerViewDidDismissFullScreenModal() = 0;
    virtual void unifiedBannerViewWillLeaveApplication() = 0;
    virtual void unifiedBannerViewWillClose() = 0;
};

class UnifiedBannerView : public View, public std::enable_shared_from_this<UnifiedBannerView> {
public:
    UnifiedBannerView(Rect frame, std::string placementId);
    const std::string placementId;
    std::weak_ptr<UnifiedBannerViewDelegate> delegate;
    bool animated = false;
    void loadAdAndShow();
    // The player clicks the loaded banner: its full-screen page opens and
    // closes again.
    void click();
};

class UnifiedInterstitialAdDelegate {
public:
    virtual ~UnifiedInterstitialAdDelegate() = default;
    virtual void unifiedInterstitialSuccessToLoadAd() = 0;
    virtual void unifiedInterstitialRenderSuccess() = 0;
    virtual void unifiedInterstitialFailToLoadAd(const Error& error) = 0;
    virtual void unifiedInterstitialWillPresentScreen() = 0;
    virtual void unifiedInterstitialDidPresentScreen() = 0;
    virtual void unifiedInterstitialDidDismissScreen() = 0;
    virtual void unifiedInterstitialWillLeaveApplication() = 0;
    virtual void unifiedInterstitialWillExposure() = 0;
    virtual void unifiedInterstitialClicked() = 0;
};

class UnifiedInterstitialAd : public std::enable_shared_from_this<UnifiedInterstitialAd> {
public:
    explicit UnifiedInterstitialAd(std::string placementId) : placementId(std::move(placementId)) {}
    const std::string placementId;
    std::weak_ptr<UnifiedInterstitialAdDelegate> delegate;
    void loadAd();
    void presentAdFromRootViewController();
    bool presented() const { return presented_; }
    // The player closes the shown ad, or clicks it.
    void dismiss();
    void click();

private:
    bool loaded_ = false;
    bool presented_ = false;
};

class RewardVideoAdDelegate {
public:
    virtual ~RewardVideoAdDelegate() = default;
    virtual void gdt_rewardVideoAdDidLoad() = 0;
    virtual void gdt_rewardVideoAdVideoDidLoad() = 0;
    virtual void gdt_rewardVideoAdWillVisible() = 0;
    virtual void gdt_rewardVideoAdDidExposed() = 0;
    virtual void gdt_rewardVideoAdDidClose() = 0;
    virtual void gdt_rewardVideoAdDidClicked() = 0;
    virtual void gdt_rewardVideoAdDidRewardEffective() = 0;
    virtual void gdt_rewardVideoAdDidPlayFinish() = 0;
    virtual void gdt_rewardVideoAdDidFailWithError(const Error& error) = 0;
};

class RewardVideoAd : public std::enable_shared_from_this<RewardVideoAd> {
public:
    explicit RewardVideoAd(std::string placementId) : placementId(std::move(placementId)) {}
    const std::string placementId;
    std::weak_ptr<RewardVideoAdDelegate> delegate;
    void loadAd();
    bool isAdValid() const { return loaded_ && !expired_ && !shown_; }
    // Plays the video to its end (reward reached, then finished).
    void showAdFromRootViewController();
    bool playing() const { return playing_; }
    // The loaded ad runs out of time; the player clicks; the player closes.
    void expire() { expired_ = true; }
    void click();
    void close();

private:
    bool loaded_ = false;
    bool expired_ = false;
    bool shown_ = false;
    bool playing_ = false;
};

}  // namespace tw::gdt
