/*
 * Simulates the ad network: loading, showing, clicking and closing an ad turn into queued delegate
 * notifications. A load reads the outcome stored for its placement at that moment and posts either
 * the success steps or one failure. The queue is process-wide and runs in posting order through
 * Network::pump(), which the first post() registers. State that handlers rely on is set at once or
 * queued ahead of the notification that announces it.
 */
#include "GdtAne/GdtMobSDK.h"

#include <algorithm>
#include <utility>

#include "rt/platform/Services.h"

namespace tw::gdt {

namespace {

std::map<std::string, Outcome>& gdtOutcomes() {
    static std::map<std::string, Outcome> outcomes;
    return outcomes;
}

std::vector<std::function<void()>>& gdtQueue() {
    static std::vector<std::function<void()>> queue;
    return queue;
}

// resetAll() does not clear the flag, so the registration is made once per process.
void gdtEnsurePump() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    rt::setNativePump("gdt", &Network::pump);
}

// Runs f with the delegate when it still exists (held for the call).
template <class D, class F>
void gdtNotify(const std::weak_ptr<D>& delegate, F f) {
    // The weak pointer is copied at posting time, so a later delegate.reset() does not call back
    // what is already queued; once the delegate is destroyed, the queued item does nothing.
    Network::post([delegate, f] {
        if (auto d = delegate.lock()) f(*d);
    });
}

}  // namespace

void View::addSubview(const std::shared_ptr<View>& child) {
    if (!child || child.get() == this) return;
    // Detaching first keeps a view in one parent's list at a time; adding a child again moves it
    // to the end of the list.
    child->removeFromSuperview();
    child->parent_ = this;
    children_.push_back(child);
}

void View::removeFromSuperview() {
    if (!parent_) return;
    auto& siblings = parent_->children_;
    // siblings is bound before this line because it is reached through parent_.
    parent_ = nullptr;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](const auto& v) { return v.get() == this; });
    if (it != siblings.end()) {
        auto keep = *it;  // this view may be owned only by the list
        siblings.erase(it);
    }
}

View& Screen::window() {
    static View window;
    return window;
}

void Network::setOutcome(const std::string& placementId, Outcome outcome) { gdtOutcomes()[placementId] = outcome; }

Outcome Network::outcome(const std::string& placementId) {
    auto it = gdtOutcomes().find(placementId);
    // An unset placement gets the default outcome, which loads; find() keeps the lookup from
    // adding an entry.
    return it == gdtOutcomes().end() ? Outcome{} : it->second;
}

void Network::post(std::function<void()> notification) {
    gdtEnsurePump();
    gdtQueue().push_back(std::move(notification));
}

void Network::pump() {
    std::vector<std::function<void()>> due;
    // The swap lets handlers post while the batch runs: their items land in the emptied queue and
    // wait for the next pump. With three items queued and the first posting one more, this call
    // runs three and pending() is then 1.
    due.swap(gdtQueue());
    for (auto& n : due) n();
}

size_t Network::pending() { return gdtQueue().size(); }

void Network::resetAll() {
    gdtOutcomes().clear();
    // Drops undelivered notifications; a batch that pump() has already swapped out is not
    // affected.
    gdtQueue().clear();
    while (!Screen::window().subviews().empty()) Screen::window().subviews().back()->removeFromSuperview();
    Screen::width = 375;
    Screen::height = 667;
    GDTSDKConfig::appId_.clear();
    GDTSDKConfig::channel_ = 0;
    GDTSDKConfig::forbiddenIdfa_ = false;
}

bool GDTSDKConfig::initWithAppId(const std::string& appId) {
    appId_ = appId;
    return !appId.empty();
}

void GDTSDKConfig::startWithCompletionHandler(std::function<void(bool, const Error*)> completion) {
    if (!completion) return;
    // Decided at the time of the call, so setting an app id before the next pump does not change
    // the result.
    bool ok = !appId_.empty();
    Network::post([completion, ok] {
        if (ok) {
            completion(true, nullptr);
        } else {
            // Lives only for the callback; the completion must copy what it wants to keep.
            Error e{-1, "app id missing"};
            completion(false, &e);
        }
    });
}

UnifiedBannerView::UnifiedBannerView(Rect f, std::string id) : placementId(std::move(id)) { frame = f; }

void UnifiedBannerView::loadAdAndShow() {
    Outcome o = Network::outcome(placementId);
    if (o.loads) {
        gdtNotify(delegate, [](UnifiedBannerViewDelegate& d) { d.unifiedBannerViewDidLoad(); });
        gdtNotify(delegate, [](UnifiedBannerViewDelegate& d) { d.unifiedBannerViewWillExpose(); });
    } else {
        Error e{o.errorCode, "no ad for this placement"};
        gdtNotify(delegate, [e](UnifiedBannerViewDelegate& d) { d.unifiedBannerViewFailedToLoad(e); });
    }
}

void UnifiedBannerView::click() {
    gdtNotify(delegate, [](UnifiedBannerViewDelegate& d) { d.unifiedBannerViewClicked(); });
    gdtNotify(delegate, [](UnifiedBannerViewDelegate& d) { d.unifiedBannerViewWillPresentFullScreenModal(); });
    gdtNotify(delegate, [](UnifiedBannerViewDelegate& d) { d.unifiedBannerViewDidPresentFullScreenModal(); });
    gdtNotify(delegate, [](UnifiedBannerViewDelegate& d) { d.unifiedBannerViewWillDismissFullScreenModal(); });
    gdtNotify(delegate, [](UnifiedBannerViewDelegate& d) { d.unifiedBannerViewDidDismissFullScreenModal(); });
}

void UnifiedInterstitialAd::loadAd() {
    loaded_ = false;
    Outcome o = Network::outcome(placementId);
    std::weak_ptr<UnifiedInterstitialAd> self = weak_from_this();
    if (o.loads) {
        // Posted ahead of the success notification, so a handler that presents at once finds
        // loaded_ true. The weak self keeps the queue from prolonging the ad's life.
        Network::post([self] {
            if (auto ad = self.lock()) ad->loaded_ = true;
        });
        gdtNotify(delegate, [](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialSuccessToLoadAd(); });
        gdtNotify(delegate, [](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialRenderSuccess(); });
    } else {
        Error e{o.errorCode, "no ad for this placement"};
        gdtNotify(delegate, [e](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialFailToLoadAd(e); });
    }
}

void UnifiedInterstitialAd::presentAdFromRootViewController() {
    if (!loaded_ || presented_) return;
    // Set at once, so a second call in the same frame is ignored although nothing has been
    // delivered yet.
    presented_ = true;
    gdtNotify(delegate, [](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialWillPresentScreen(); });
    gdtNotify(delegate, [](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialWillExposure(); });
    gdtNotify(delegate, [](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialDidPresentScreen(); });
}

void UnifiedInterstitialAd::dismiss() {
    if (!presented_) return;
    presented_ = false;
    // A dismissed ad needs another loadAd() before it can be presented again.
    loaded_ = false;
    gdtNotify(delegate, [](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialDidDismissScreen(); });
}

void UnifiedInterstitialAd::click() {
    if (!presented_) return;
    gdtNotify(delegate, [](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialClicked(); });
    gdtNotify(delegate, [](UnifiedInterstitialAdDelegate& d) { d.unifiedInterstitialWillLeaveApplication(); });
}

void RewardVideoAd::loadAd() {
    loaded_ = false;
    expired_ = false;
    shown_ = false;
    Outcome o = Network::outcome(placementId);
    std::weak_ptr<RewardVideoAd> self = weak_from_this();
    if (o.loads) {
        gdtNotify(delegate, [](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdDidLoad(); });
        // Makes isAdValid() turn true between the two notifications: still false when the first
        // one runs, true by the second.
        Network::post([self] {
            if (auto ad = self.lock()) ad->loaded_ = true;
        });
        gdtNotify(delegate, [](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdVideoDidLoad(); });
    } else {
        Error e{o.errorCode, "no ad for this placement"};
        gdtNotify(delegate, [e](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdDidFailWithError(e); });
    }
}

void RewardVideoAd::showAdFromRootViewController() {
    if (!isAdValid()) return;
    // Stays set until the next loadAd(), so one load plays once. The four stages below are queued
    // together and arrive in one pump, while playing_ stays true until close().
    shown_ = true;
    playing_ = true;
    gdtNotify(delegate, [](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdWillVisible(); });
    gdtNotify(delegate, [](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdDidExposed(); });
    gdtNotify(delegate, [](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdDidRewardEffective(); });
    gdtNotify(delegate, [](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdDidPlayFinish(); });
}

void RewardVideoAd::click() {
    if (playing_) gdtNotify(delegate, [](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdDidClicked(); });
}

void RewardVideoAd::close() {
    if (!playing_) return;
    playing_ = false;
    gdtNotify(delegate, [](RewardVideoAdDelegate& d) { d.gdt_rewardVideoAdDidClose(); });
}

}  // namespace tw::gdt
