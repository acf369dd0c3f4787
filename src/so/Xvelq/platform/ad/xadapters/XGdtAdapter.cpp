/*
 * Maps the adapter interfaces onto the shared XGDTAd wrapper, which does the actual loading and
 * showing. The constructor initializes the wrapper and subscribes to its statuses, which onStatus
 * sends on under the adapter's own identity. The success and failure counts live here, but they
 * change only when a caller such as AdManager reports an outcome.
 */
#include "so/Xvelq/platform/ad/xadapters/XGdtAdapter.h"

#include "com/adsqv/gtd/XAdsBase.h"
#include "rt/core/Int32.h"
#include "rt/platform/Extension.h"

namespace tw::ad {

namespace {
// Every predefined size asks for the network's standard banner.
constexpr int kXGdtBannerW = 375;
constexpr int kXGdtBannerH = 58;
}  // namespace

XGdtAdapter::XGdtAdapter(const rt::Value& appID, const rt::Value& bannerID, const rt::Value& institialID,
                         const rt::Value& videoId) {
    plat()->init(appID, bannerID, institialID, videoId);
    plat()->setAppId();
    // The handler holds a bare pointer to this adapter, so it must be removed before the adapter
    // is gone; _listening records whether that is still to be done.
    plat()->addEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &XGdtAdapter::onStatus));
    _listening = true;
    _size_dic[AdSize::PHONE_PORTRAIT] = 0;
    _size_dic[AdSize::PHONE_LANDSCAPE] = 1;
    _size_dic[AdSize::PAD_LANDSCAPE] = 2;
}

XGdtAdapter::~XGdtAdapter() {
    if (_listening) plat()->removeEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &XGdtAdapter::onStatus));
}

std::shared_ptr<XGDTAd> XGdtAdapter::plat() const { return XGDTAd::getInst(); }

void XGdtAdapter::dispose() {
    plat()->removeEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &XGdtAdapter::onStatus));
    _listening = false;
    plat()->dispos();
}

// Gives the address of the matching counter so that the four accessors share one lookup. An
// unknown kind yields null: the setters then do nothing and the getters return -1, which differs
// from a true count of 0.
int* XGdtAdapter::counter(const std::string& adType, bool failures) {
    if (adType == AdType::TYPE_BANNER) return failures ? &_banner_fail_count : &_banner_suc_count;
    if (adType == AdType::TYPE_INTERSTITIAL) return failures ? &_interstitial_fail_count : &_interstitial_suc_count;
    if (adType == AdType::TYPE_VIDEO) return failures ? &_video_fail_count : &_video_suc_count;
    return nullptr;
}

void XGdtAdapter::setFailCount(const std::string& adType) {
    if (int* c = counter(adType, true)) ++*c;
}
int XGdtAdapter::getFailCount(const std::string& adType) const {
    // The cast only lets the const getter reuse the lookup; the counter is read, not changed.
    int* c = const_cast<XGdtAdapter*>(this)->counter(adType, true);
    return c ? *c : -1;
}
void XGdtAdapter::setSucCount(const std::string& adType) {
    if (int* c = counter(adType, false)) ++*c;
}
int XGdtAdapter::getSucCount(const std::string& adType) const {
    int* c = const_cast<XGdtAdapter*>(this)->counter(adType, false);
    return c ? *c : -1;
}

void XGdtAdapter::cacheInterstitial() { plat()->createInterstitial(); }
void XGdtAdapter::showInterstitial() { plat()->showInterstitial(); }
bool XGdtAdapter::isInterstitialReady() { return plat()->isInterstitialLoaded(); }

void XGdtAdapter::createBanner(const AdSize& adSize, int position) {
    // Width and height are used for type -1 alone. A predefined type, whose sizes are normally 0,
    // gets 375 by 58 instead.
    bool custom = adSize.type() == -1;
    plat()->createBanner(custom ? adSize.w : kXGdtBannerW, custom ? adSize.h : kXGdtBannerH, position);
    plat()->showBanner();
}

void XGdtAdapter::createBannerAbsolute(const AdSize& adSize, double x, double y) {
    bool custom = adSize.type() == -1;
    plat()->createBannerABS(custom ? adSize.w : kXGdtBannerW, custom ? adSize.h : kXGdtBannerH, rt::toInt32(x),
                            rt::toInt32(y));
    plat()->showBanner();
}

void XGdtAdapter::showBanner() { plat()->showBanner(); }
void XGdtAdapter::hideBanner() { plat()->hideBanner(); }
void XGdtAdapter::removeBanner() { plat()->removeBanner(); }

int XGdtAdapter::getSizeType(const AdSize& adSize) const {
    auto it = _size_dic.find(adSize.type());
    // Types outside the table fall back to the portrait phone entry: PAD_PORTRAIT gives 0, while
    // PAD_LANDSCAPE gives 2. The constructor always adds that entry, so at() finds it.
    return it != _size_dic.end() ? it->second : _size_dic.at(AdSize::PHONE_PORTRAIT);
}

void XGdtAdapter::cacheVideo() { plat()->createVideo(); }
void XGdtAdapter::showVideo() { plat()->showVideo(); }
bool XGdtAdapter::isVideoReady() { return plat()->isVideoLoaded(); }

// Sends a copy, since the original is still being dispatched by the wrapper. Dispatching from here
// makes this adapter the current target, which AdManager::adapterOf needs to recognize it.
void XGdtAdapter::onStatus(rt::StatusEvent& e) { dispatchEvent(e.clone()); }

}  // namespace tw::ad
