/*
 * Turns advertising requests into named calls on a native extension context and hands its status
 * events to listeners. init opens the context and stores the ids; operations that need them pass
 * _checkInited, which logs a refusal, and then send, which prefixes the function name. Banner
 * calls also share _inited_banner, set by a create and cleared by a remove or a failed load.
 * XGDTAd supplies the extension id, tag and prefix.
 */
#include "com/adsqv/gtd/XAdsBase.h"

#include "TapSDK/DeviceLog.h"
#include "rt/core/Error.h"
#include "rt/platform/Extension.h"

namespace tw {

namespace {

bool xadsIdSet(const rt::Value& v) { return !v.isNull() && !v.isUndefined() && !v.toString().empty(); }

// A position the native side reads unsigned: a negative one would wrap to
// the far end of the screen.
double xadsCoordinate(int32_t v) { return v < 0 ? 0.0 : double(v); }

void xadsTrace(const std::string& line) { nativeDeviceLog(line); }

}  // namespace

// Closes the context without the remove calls that dispos makes. The listener is bound to this
// object, so it comes off first.
XAdsBase::~XAdsBase() {
    if (_context) {
        _context->removeEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &XAdsBase::onStatus));
        _context->dispose();
    }
}

void XAdsBase::init(const rt::Value& AppId, const rt::Value& bannerID, const rt::Value& institialID,
                    const rt::Value& videoID) {
    xadsTrace(_call_pretag + " XAdsBase init...");
    // A second call while the context is open keeps the earlier ids, so changing them takes a
    // dispos first.
    if (_context || _ane_id.empty()) return;
    _context = rt::ExtensionContext::createExtensionContext(_ane_id, "");
    if (_context) _context->addEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &XAdsBase::onStatus));
    _appId = AppId;
    _bannerID = bannerID;
    _institialID = institialID;
    _videoID = videoID;
    xadsTrace(_call_pretag + " XAdsBase init... finish!");
}

void XAdsBase::dispos() {
    xadsTrace(_call_pretag + " XAdsBase dispos...");
    // The removals go through the context, so they come before it is closed. With no context each
    // one just logs "context null".
    removeBanner();
    removeInterstitial();
    removeVideo();
    if (_context) {
        _context->removeEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &XAdsBase::onStatus));
        _context->dispose();
        _context.reset();
    }
}

// Reports the first missing item only. The ids gate unrelated operations too: with an empty banner
// id, showVideo is refused with "banner id null". The video id, which init lets callers omit, is
// not tested.
bool XAdsBase::_checkInited() {
    const char* refusal = nullptr;
    if (!_context) {
        refusal = "context null";
    } else if (!xadsIdSet(_appId)) {
        refusal = "App Id null";
    } else if (!xadsIdSet(_bannerID)) {
        refusal = "banner id null";
    } else if (!xadsIdSet(_institialID)) {
        refusal = "interstitial id null";
    }
    if (!refusal) return true;
    Log(refusal);
    return false;
}

// Uses _context unchecked, so callers test it first. In XGDTAd, "showBanner" goes out as
// "gdtshowBanner".
rt::Value XAdsBase::send(const std::string& name, const rt::Args& args) {
    return _context->call(_call_pretag + name, args);
}

void XAdsBase::setAppId() {
    if (_checkInited()) send("setAppId", {_appId});
}

// The banner rule: one create until a remove, show and hide only after one.
bool XAdsBase::bannerMayCreate() {
    if (!_checkInited()) return false;
    if (_inited_banner) {
        Log("Banner 已经初始化");
        return false;
    }
    // Set before the native call goes out, so a failed-load status arriving during that call is
    // not overwritten.
    _inited_banner = true;
    return true;
}

void XAdsBase::sendToBanner(const std::string& name) {
    if (!_checkInited()) return;
    if (!_inited_banner) {
        Log("Banner 还没有初始化");
        return;
    }
    send(name, {rt::Value(_banner_tag)});
}

void XAdsBase::createBanner(int32_t adWidth, int32_t adHeight, int32_t posAnch) {
    if (!bannerMayCreate()) return;
    send("createBanner", {rt::Value(_banner_tag), _bannerID, rt::Value(double(adWidth)), rt::Value(double(adHeight)),
                          rt::Value(0.0), rt::Value(double(posAnch))});
}

void XAdsBase::createBannerABS(int32_t adWidth, int32_t adHeight, int32_t xPos, int32_t yPos) {
    if (!bannerMayCreate()) return;
    send("createBannerAbsolute", {rt::Value(_banner_tag), _bannerID, rt::Value(double(adWidth)),
                                  rt::Value(double(adHeight)), rt::Value(1.0), rt::Value(xadsCoordinate(xPos)),
                                  rt::Value(xadsCoordinate(yPos))});
}

void XAdsBase::hideBanner() { sendToBanner("hideBanner"); }
void XAdsBase::showBanner() { sendToBanner("showBanner"); }

void XAdsBase::removeBanner() {
    if (!_checkInited()) return;
    // Cleared and sent whether or not a banner exists. Create, remove, create therefore passes,
    // where create, create is refused.
    _inited_banner = false;
    send("removeBanner", {rt::Value(_banner_tag)});
}

void XAdsBase::createInterstitial() {
    if (_checkInited()) send("createInterstitial", {_institialID});
}
void XAdsBase::removeInterstitial() {
    if (_checkInited()) send("removeInterstitial");
}
void XAdsBase::showInterstitial() {
    if (_checkInited()) send("showInterstitial");
}
// False means refused as well as not loaded, and polling before init logs a refusal each time.
bool XAdsBase::isInterstitialLoaded() { return _checkInited() && send("isInterstitialLoaded").toBoolean(); }
void XAdsBase::createVideo() {
    if (_checkInited()) send("createRewardVideo", {_videoID});
}
void XAdsBase::removeVideo() {
    if (_checkInited()) send("removeRewardVideo");
}
void XAdsBase::showVideo() {
    if (_checkInited()) send("showRewardVideo");
}
bool XAdsBase::isVideoLoaded() { return _checkInited() && send("isRewardVideoLoaded").toBoolean(); }

void XAdsBase::onStatus(rt::StatusEvent& e) {
    // A banner that failed to load counts as not created, so the next
    // create request is sent instead of being refused for good.
    if (e.code == "onBannerFailedReceive" && e.level == _banner_tag) _inited_banner = false;
    // Sent on after the flag is cleared, so a listener can create a new banner from inside its
    // handler.
    dispatchEvent(e.clone());
    xadsTrace(e.code + "," + e.level);
}

void XAdsBase::Log(const std::string& pMsg) {
    if (log_event) dispatchEvent(std::make_shared<XAdsEventn>(pMsg));
    if (log_trace) xadsTrace(pMsg);
}

namespace {
// Never destroyed: at the program's end the wrapper's context would be
// finalised after the native side's process-wide state (its banners, the
// window of views) is gone. Tests drop the wrapper with resetInst.
std::shared_ptr<XGDTAd>& xgdtInstance() {
    static auto* inst = new std::shared_ptr<XGDTAd>();
    return *inst;
}
}  // namespace

XGDTAd::XGDTAd() {
    _ane_id = "com.xads.gdt";
    _banner_tag = "gdt";
    _call_pretag = "gdt";
}

std::shared_ptr<XGDTAd> XGDTAd::getInst() {
    auto& inst = xgdtInstance();
    if (!inst) inst = std::make_shared<XGDTAd>();
    return inst;
}

// Drops this holder's share only: a caller still holding the pointer keeps the old wrapper, while
// the next getInst makes a new one.
void XGDTAd::resetInst() { xgdtInstance().reset(); }

void XGDTAd::enableDebug(bool val) {
    if (!_context) return;
    // The native table has no such function: report instead of throwing.
    try {
        send("enableDebug", {rt::Value(val)});
    } catch (const rt::Error&) {
        Log("enableDebug unsupported");
    }
}

void XGDTAd::setTestDeviceId(const std::string& testDeviceID) {
    if (_context) send("setTestDeviceId", {rt::Value(testDeviceID)});
}

std::function<rt::Value(const std::string&, const rt::Args&)> XGDTAd::calFun() const {
    if (!_context) return nullptr;
    // Held weakly so the returned function does not keep the context alive; once it is gone, calls
    // give an empty value. Names pass unprefixed, unlike in send.
    std::weak_ptr<rt::ExtensionContext> ctx = _context;
    return [ctx](const std::string& name, const rt::Args& args) {
        auto c = ctx.lock();
        return c ? c->call(name, args) : rt::Value();
    };
}

}  // namespace tw
