/*
 * Turns show and cache requests into calls on one chosen adapter per ad kind and reacts to the
 * statuses that come back. configPlatforms fills the per-kind lists and weight sums, and has to
 * run before a request can find an adapter; it also reads the testing device ID, so that is set
 * earlier. Each load goes through nextPlatform, whose scores depend on the counts that onAdEvent
 * records in the adapters. A failed banner or interstitial load leads from onAdEvent back to
 * another choice, up to a limit, and every status is finally sent on to the manager's own
 * listeners.
 */
#include "so/Xvelq/platform/ad/AdManager.h"

#include "rt/core/Handler.h"
#include "rt/core/Int32.h"
#include "rt/platform/Extension.h"

namespace tw::ad {

namespace {

const char* const kAdManagerStatus = rt::StatusEvent::STATUS;

std::string adManagerNameOf(const std::shared_ptr<IAdapter>& p) { return p ? "[" + p->className() + "]" : "null"; }

}  // namespace

AdManager::~AdManager() {
    // Adapters outlive the manager only in tests; leave none pointing here.
    auto drop = [this](const ItemList& list) {
        for (const auto& item : list)
            if (item && item->platform) item->platform->removeListenersOf(this);
    };
    drop(bannerPlatforms);
    drop(interstitialPlatforms);
    drop(videoPlatforms);
    // Items that updateShowCount took out of the interstitial list may still be in the full
    // configuration, so that list is walked as well.
    if (platforms) drop(*platforms);
}

std::shared_ptr<AdManager> AdManager::getInstance() {
    if (!inst) inst = std::make_shared<AdManager>();
    return inst;
}

// Drops only the static reference: other holders keep their manager alive, while the next
// getInstance call makes a new, unconfigured one.
void AdManager::resetInst() { inst.reset(); }

// Rebuilds the lists, sums and try counters from zero. An adapter that supports several kinds
// enters several lists, and its weight counts in each of those sums.
void AdManager::configPlatforms(const std::shared_ptr<ItemList>& config, bool autoCache) {
    totalBannerRate = totalInstialRate = totalVideoRate = 0;
    totalBannerTry = totalInstialTry = totalVideoTry = 0;
    bannerPlatforms.clear();
    interstitialPlatforms.clear();
    videoPlatforms.clear();
    // Shares the caller's list instead of copying it, so the clear in dispose empties it for the
    // caller too.
    platforms = config;
    autuCache = autoCache;
    if (!config) return;
    const rt::Handler listener(this, &AdManager::onAdEvent);
    for (const auto& item : *config) {
        if (!item) continue;
        const auto& p = item->platform;
        if (!p || !p->supportDevice()) continue;
        if (!testingDeviceID.empty()) p->setTesting(testingDeviceID);
        if (auto b = std::dynamic_pointer_cast<IBanner>(p); b && b->supportedBanner()) {
            totalBannerRate += item->rate;
            bannerPlatforms.push_back(item);
            p->addEventListener(kAdManagerStatus, listener);
        }
        if (auto i = std::dynamic_pointer_cast<IInterstitial>(p); i && i->supportedInterstitial()) {
            totalInstialRate += item->rate;
            interstitialPlatforms.push_back(item);
            // An adapter already subscribed for banners is not subscribed again, so one status
            // does not arrive twice.
            if (!p->hasEventListener(kAdManagerStatus)) p->addEventListener(kAdManagerStatus, listener);
        }
        if (auto v = std::dynamic_pointer_cast<IVideo>(p); v && v->supportedVideo()) {
            totalVideoRate += item->rate;
            videoPlatforms.push_back(item);
            if (!p->hasEventListener(kAdManagerStatus)) p->addEventListener(kAdManagerStatus, listener);
        }
    }
}

// Begins a new chain of attempts. Retries call docacheInterstitial directly, because resetting the
// failure counter here would make the retry limit ineffective.
void AdManager::cacheInterstitial() {
    interstitialFailTry = 0;
    docacheInterstitial();
}

void AdManager::docacheInterstitial() {
    // The choice uses the count before this request. On the first request it is 0, all scores are
    // 0, and the first adapter in the list is taken.
    const int t = totalInstialTry;
    totalInstialTry = t + 1;
    curInterstitial = std::dynamic_pointer_cast<IInterstitial>(
        nextPlatform(totalInstialRate, t, &interstitialPlatforms, AdType::TYPE_INTERSTITIAL));
    if (!curInterstitial) return;
    logTrace("AdManager.cacheInterstitial:" + adManagerNameOf(curInterstitial));
    if (!curInterstitial->isInterstitialReady()) curInterstitial->cacheInterstitial();
}

bool AdManager::isInterstitialReady() const { return curInterstitial && curInterstitial->isInterstitialReady(); }

void AdManager::setTestingDevice(const std::string& deviceID) { testingDeviceID = deviceID; }

void AdManager::hideBanner() {
    if (curBanner) curBanner->hideBanner();
    // Also ends pending retries: nextAdBanner returns at once while this is false, so a late load
    // failure does not bring the banner back.
    bannerState.isBannerVisible = false;
}

void AdManager::showBannerWH(int adWidth, int adHeight, int position) {
    bannerFailTry = 0;
    bannerState.isBannerVisible = true;
    // Type -1 marks a custom size, for which the adapter reads the width and height given here.
    bannerState.adSize = std::make_shared<AdSize>(-1, adWidth, adHeight);
    bannerState.relationPosition = position;
    bannerState.positionType = BannerState::RELATION;
    nextAdBanner();
}

// Stores the request in bannerState before asking for an adapter, since a retry after a failure
// calls nextAdBanner without arguments and reads everything from there.
void AdManager::showBanner(int adSizeType, int position) {
    bannerFailTry = 0;
    bannerState.isBannerVisible = true;
    bannerState.adSize = std::make_shared<AdSize>(adSizeType, 0, 0);
    bannerState.relationPosition = position;
    bannerState.positionType = BannerState::RELATION;
    nextAdBanner();
}

void AdManager::showBannerAbsolute(int adSizeType, double x, double y) {
    bannerFailTry = 0;
    bannerState.isBannerVisible = true;
    bannerState.adSize = std::make_shared<AdSize>(adSizeType, 0, 0);
    bannerState.positionType = BannerState::ABS;
    bannerState.x = rt::toInt32(x);
    bannerState.y = rt::toInt32(y);
    nextAdBanner();
}

void AdManager::nextAdBanner() {
    if (!bannerState.isBannerVisible) return;
    auto p = nextPlatform(totalBannerRate, totalBannerTry, &bannerPlatforms, AdType::TYPE_BANNER);
    if (!p) return;
    if (!p->isSDKReady()) {
        logTrace("sdk not ready");
        return;
    }
    auto banner = std::dynamic_pointer_cast<IBanner>(p);
    if (!banner) return;
    // When the choice falls on the current adapter and its load has not failed, its banner is just
    // shown again. After a failure the same adapter goes through removal and creation once more.
    if (banner == curBanner && !curBannerFailed) {
        curBanner->showBanner();
        return;
    }
    // Counts only newly created banners; showing the current one again leaves the scores' try
    // factor unchanged.
    totalBannerTry += 1;
    if (curBanner) curBanner->removeBanner();
    curBanner = banner;
    // Cleared before the create call, so that a failure reported during that call is not wiped out
    // afterwards.
    curBannerFailed = false;
    const AdSize size = bannerState.adSize ? *bannerState.adSize : AdSize(0);
    if (bannerState.positionType == BannerState::ABS)
        curBanner->createBannerAbsolute(size, bannerState.x, bannerState.y);
    else
        curBanner->createBanner(size, bannerState.relationPosition);
}

void AdManager::showInterstitial() {
    if (!curInterstitial) return;
    curInterstitial->showInterstitial();
    updateShowCount();
}

void AdManager::updateShowCount() {
    for (size_t i = 0; i < interstitialPlatforms.size(); ++i) {
        // Copies the shared pointer on purpose: the item is still read for the trace after its
        // list entry has been erased.
        const auto item = interstitialPlatforms[i];
        if (!item || item->platform != std::static_pointer_cast<IAdapter>(curInterstitial)) continue;
        // A cap of 0 or less never removes an adapter.
        if (item->maxShowCount > 0 && item->showCount >= item->maxShowCount) {
            interstitialPlatforms.erase(interstitialPlatforms.begin() + static_cast<std::ptrdiff_t>(i));
            logTrace(std::to_string(item->maxShowCount) + "remove platform:" + adManagerNameOf(item->platform) +
                     std::to_string(item->showCount));
        }
        break;
    }
    // nextPlatform divides by this sum, so it must match the remaining items: with weights 10 and
    // 30, removing the second leaves 10.
    totalInstialRate = 0;
    for (const auto& item : interstitialPlatforms) totalInstialRate += item->rate;
}

// Shows an ad that is ready, otherwise only starts a load. Nothing shows the ad when that load
// completes, so the caller has to ask again.
void AdManager::showInterstitialOrCache() {
    interstitialFailTry = 0;
    if (!curInterstitial || !curInterstitial->isInterstitialReady())
        docacheInterstitial();
    else
        showInterstitial();
}

bool AdManager::isVideoReady() const { return curVideo && curVideo->isVideoReady(); }

// Works like docacheInterstitial, but a failed video load is only counted in onAdEvent and not
// requested again.
void AdManager::cacheVideo() {
    const int t = totalVideoTry;
    totalVideoTry = t + 1;
    curVideo = std::dynamic_pointer_cast<IVideo>(nextPlatform(totalVideoRate, t, &videoPlatforms, AdType::TYPE_VIDEO));
    if (!curVideo) return;
    logTrace("AdManager.cachVideo:" + adManagerNameOf(curVideo));
    if (!curVideo->isVideoReady()) curVideo->cacheVideo();
}

void AdManager::showVideo() {
    if (curVideo) curVideo->showVideo();
}

void AdManager::showVideoOrCache() {
    if (!curVideo || !curVideo->isVideoReady())
        cacheVideo();
    else
        showVideo();
}

// Picks the highest score; ties go to the earlier item, and if no score exceeds 0 the first item
// is used. With weights 10 and 30, a try count of 2 and no history, the scores are 5 and 15, so
// the second wins. After one failure its score is 15 / 6 = 2.5 and the first wins.
std::shared_ptr<IAdapter> AdManager::nextPlatform(int totalRate, int totalTry, const ItemList* config,
                                                  const std::string& adType) const {
    if (!config || config->empty()) return nullptr;
    size_t best = 0;
    int bestScore = 0;
    for (size_t i = 0; i < config->size(); ++i) {
        const auto& item = (*config)[i];
        const auto& p = item->platform;
        const double s = p ? p->getSucCount(adType) : 0;
        const double f = p ? p->getFailCount(adType) : 0;
        // The 10.0 makes the whole calculation floating point; integer division would lose the
        // weight shares. One failure weighs as much as five successes.
        const double score = (10.0 * totalTry * item->rate / totalRate) / (s + 1 + 5 * f);
        // A rate sum of 0 gives a score that is not finite: toInt32 makes it 0.
        const int whole = rt::toInt32(score);
        if (whole > bestScore) {
            bestScore = whole;
            best = i;
        }
    }
    return (*config)[best]->platform;
}

void AdManager::dispose() {
    if (!platforms) return;
    for (const auto& item : *platforms) {
        if (!item || !item->platform) continue;
        // Unsubscribes before disposing, so statuses sent by an adapter while it shuts down do not
        // reach onAdEvent.
        item->platform->removeEventListener(kAdManagerStatus, rt::Handler(this, &AdManager::onAdEvent));
        item->platform->dispose();
    }
    platforms->clear();
    bannerPlatforms.clear();
    interstitialPlatforms.clear();
    videoPlatforms.clear();
}

// Finds the adapter by comparing addresses as EventDispatcher pointers, the type the event's
// target has. The full configuration is the fallback for adapters no longer in a per-kind list.
std::shared_ptr<IAdapter> AdManager::adapterOf(const rt::Event& e) const {
    const rt::EventDispatcher* source = e.currentTarget();
    for (const ItemList* list : {&bannerPlatforms, &interstitialPlatforms, &videoPlatforms}) {
        for (const auto& item : *list)
            if (item->platform && static_cast<const rt::EventDispatcher*>(item->platform.get()) == source)
                return item->platform;
    }
    if (platforms)
        for (const auto& item : *platforms)
            if (item && item->platform && static_cast<const rt::EventDispatcher*>(item->platform.get()) == source)
                return item->platform;
    return nullptr;
}

void AdManager::onAdEvent(rt::StatusEvent& event) {
    const std::string& code = event.code;
    const std::string& level = event.level;
    const auto p = adapterOf(event);
    logTrace("AdManager.onAdEvent: platform:" + adManagerNameOf(p) + " event:" + code + "/" + level);
    if ((autuCache && code == AdEvent::onInterstitialDismiss) || code == AdEvent::onInterstitialFailedReceive) {
        if (code == AdEvent::onInterstitialFailedReceive) {
            interstitialFailTry += 1;
            if (p) p->setFailCount(AdType::TYPE_INTERSTITIAL);
            // The counter is raised before the test, so failures 1 to 14 each start another load
            // and the 15th in a row ends the chain.
            if (interstitialFailTry <= MAX_INTERSTITIAL_RETRIES) docacheInterstitial();
        } else {
            docacheInterstitial();
        }
    }
    if (code == AdEvent::onBannerFailedReceive) {
        if (p) p->setFailCount(AdType::TYPE_BANNER);
        // The failure count and this flag must be set before nextAdBanner below, which scores with
        // the one and uses the other to decide between showing and creating.
        if (p && p == std::static_pointer_cast<IAdapter>(curBanner)) curBannerFailed = true;
        bannerFailTry += 1;
        if (bannerFailTry <= MAX_BANNER_RETRIES) nextAdBanner();
    }
    if (code == AdEvent::onInterstitialReceive) {
        interstitialFailTry = 0;
        if (p) p->setSucCount(AdType::TYPE_INTERSTITIAL);
    } else if (code == AdEvent::onBannerReceive) {
        bannerFailTry = 0;
        if (p) p->setSucCount(AdType::TYPE_BANNER);
    } else if (code == AdEvent::onVideoPresent) {
        if (p) p->setSucCount(AdType::TYPE_VIDEO);
    } else if (code == AdEvent::onRewardVideoFailedReceive) {
        if (p) p->setFailCount(AdType::TYPE_VIDEO);
    }
    // Sent last, so listeners see the manager after its counters and any retry are settled.
    send(p, code, level);
}

// Traces travel as the same event type as adapter statuses, with "debug" as the event type field
// and no adapter; listeners have to tell them apart by that field.
void AdManager::logTrace(const std::string& msg) {
    if (enableTrace) send(nullptr, "debug", msg);
}

void AdManager::send(const std::shared_ptr<IAdapter>& platform, const std::string& type, const std::string& data) {
    auto e = std::make_shared<AdMangerEvent>(AdMangerEvent::onADEvent);
    e->platform = platform;
    e->eventType = rt::Value(type);
    e->eventData = rt::Value(data);
    dispatchEvent(e);
}

}  // namespace tw::ad
