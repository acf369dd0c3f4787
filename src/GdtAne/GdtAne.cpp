/*
 * Bridges a script-side ad extension to native banner, interstitial and reward video controllers.
 * Registration supplies a context initializer that returns a table of named functions; each one
 * unpacks its arguments, logs its steps and acts on a controller. Banners are kept in a map by
 * tag, while the interstitial and the video have one shared slot each in the state behind
 * gdtState(). Controllers get the calling context together with a shared alive flag, which is
 * cleared when the context ends. The app id has to be set before a create call, because
 * controllers copy it at that moment.
 */
#include "GdtAne/GdtAne.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "GdtAne/GdtControllers.h"
#include "GdtAne/GdtMobSDK.h"
#include "TapSDK/DeviceLog.h"
#include "rt/platform/Extension.h"

namespace tw::gdt {

// Drops the event when the ref tests false, so callers need no check of their own. GDTLog depends
// on this, since it also runs while no context is stored.
void ContextRef::send(const std::string& code, const std::string& level) const {
    if (*this) ctx->dispatchStatusEventAsync(code, level);
}

// Built on first use and never destroyed before program exit; a reset assigns a fresh value into
// the same object, so references to it stay valid.
GdtState& gdtState() {
    static GdtState state;
    return state;
}

// The text travels in the level slot of a status event whose code is "logmsg", and goes to the
// device log whether or not a context is there to receive it.
void GDTLog(const std::string& message) {
    gdtState().extensionContext.send("logmsg", message);
    nativeDeviceLog(message);
}

namespace {

// The format must hold exactly one %lld, because the value is passed as long long; narrower
// unsigned arguments widen on the way in. For example, "Set Position Type: %lld" with 2 gives "Set
// Position Type: 2". Text beyond 95 characters is cut, not overrun.
std::string gdtNum(const char* fmt, long long v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// The read's outcome is not passed on: an argument that readText leaves unwritten comes back as
// empty text.
std::string gdtText(const rt::Args& args, size_t i) {
    std::string s;
    rt::readText(args, i, s);
    return s;
}

// Like gdtText, with 0 as the value when nothing is written.
uint32_t gdtUint(const rt::Args& args, size_t i) {
    uint32_t v = 0;
    rt::readUint(args, i, v);
    return v;
}

// Assigning over an existing tag only drops the map's reference to the old banner, so
// gdtCreateBannerCommon removes that one beforehand.
void addStoredBanner(const std::shared_ptr<GdtBanner>& banner, const std::string& tag) {
    GDTLog("addStoredBanner");
    gdtState().storedBanners[tag] = banner;
}

// Null for an unknown tag, which callers must test. The returned pointer shares ownership, so the
// banner outlives an erase of its map entry while the caller holds it.
std::shared_ptr<GdtBanner> getStoredBanner(const std::string& tag) {
    GDTLog("getStoredBanner");
    GDTLog("Got something?");
    auto it = gdtState().storedBanners.find(tag);
    if (it == gdtState().storedBanners.end()) return nullptr;
    GDTLog("has Object!");
    return it->second;
}

void removeStoredBanner(const std::string& tag) {
    GDTLog("removeStoredBanner");
    gdtState().storedBanners.erase(tag);
}

// The banner is taken down first and forgotten second; after the erase the tag no longer leads to
// it. An unknown tag only produces log lines.
void gdtRemoveBanner(const std::string& tag) {
    GDTLog("Called removeBanner");
    GDTLog("Given Banner Id: " + tag);
    GDTLog("Removing the Banner...");
    if (auto banner = getStoredBanner(tag)) banner->remove();
    removeStoredBanner(tag);
}

// Both create functions fill this by position, so the order of the fields is part of their code:
// the absolute form passes 0 for anchor to reach x and y, and the relative form stops at anchor,
// leaving x and y at 0.
struct GdtBannerArgs {
    std::string tag, placementId;
    uint32_t width = 0, height = 0, positionType = 0, anchor = 0, x = 0, y = 0;
};

void gdtCreateBannerCommon(rt::NativeExtensionContext& ctx, const GdtBannerArgs& a, bool absolute) {
    GDTLog(absolute ? "Called createBannerAbsolute" : "Called createBanner");
    // A banner already stored under the tag goes off the screen first: only
    // dropping it would leave its root view in the window.
    if (gdtState().storedBanners.count(a.tag)) gdtRemoveBanner(a.tag);
    auto banner = std::make_shared<GdtBanner>();
    GDTLog("Setting Banner Proprierty");
    // Pairs the calling context with the flag shared through the state. The finalizer writes false
    // through that same pointer, so the banner's copy learns that the context is gone without
    // being visited.
    banner->context = ContextRef{&ctx, gdtState().extensionContext.alive};
    // A copy: a later change of the app id does not reach banners that already exist.
    banner->gdtAppId = gdtState().sharedAppId;
    banner->gdtBannerTag = a.tag;
    banner->gdtId = a.placementId;
    banner->adMobWidth = a.width;
    banner->adMobHeight = a.height;
    // Only the low byte is kept, so 258 would become 2, while the log line below prints the full
    // number.
    banner->positionType = static_cast<uint8_t>(a.positionType & 0xFF);
    GDTLog("Set Banner Id: " + a.tag);
    GDTLog("Set Admob Id: " + a.placementId);
    GDTLog(gdtNum("Set Position Type: %lld", a.positionType));
    if (absolute) {
        // Coordinates keep their low 16 bits: 65535 passes unchanged, 70000 becomes 4464.
        banner->absPositionX = static_cast<uint16_t>(a.x & 0xFFFF);
        banner->absPositionY = static_cast<uint16_t>(a.y & 0xFFFF);
        GDTLog(gdtNum("Set Absolute x Position: %lld", a.x));
        GDTLog(gdtNum("Set Absolute y Position: %lld", a.y));
    } else {
        banner->relPosition = static_cast<uint8_t>(a.anchor & 0xFF);
        GDTLog(gdtNum("Set Position Anchor Type: %lld", a.anchor));
    }
    // Stored ahead of create(), so a lookup by tag made while it runs already finds this banner.
    addStoredBanner(banner, a.tag);
    GDTLog("Creating the Banner...");
    banner->create();
}

// Arguments in order: tag, placement id, width, height, position type, anchor.
rt::Value FREgdtCreateBanner(rt::NativeExtensionContext& ctx, const rt::Args& args) {
    GDTLog("Called FRECreateBanner");
    GdtBannerArgs a{gdtText(args, 0), gdtText(args, 1), gdtUint(args, 2), gdtUint(args, 3), gdtUint(args, 4),
                    gdtUint(args, 5)};
    GDTLog("Given Banner Id: " + a.tag);
    GDTLog("Given AdMob Id: " + a.placementId);
    char buf[96];
    std::snprintf(buf, sizeof buf, "Given AdSize type: %u x %u", a.width, a.height);
    GDTLog(buf);
    GDTLog(gdtNum("Given Position Type: %lld", a.positionType));
    GDTLog(gdtNum("Given Position Anchor type: %lld", a.anchor));
    gdtCreateBannerCommon(ctx, a, false);
    return rt::Value();
}

// The first five arguments match the relative form; the sixth and seventh are x and y instead of
// an anchor.
rt::Value FREgdtCreateBannerAbsolute(rt::NativeExtensionContext& ctx, const rt::Args& args) {
    GDTLog("Called FRECreateBannerAbsolute");
    GdtBannerArgs a{gdtText(args, 0), gdtText(args, 1), gdtUint(args, 2), gdtUint(args, 3), gdtUint(args, 4), 0,
                    gdtUint(args, 5), gdtUint(args, 6)};
    GDTLog("Given Banner Id: " + a.tag);
    GDTLog("Given AdMob Id: " + a.placementId);
    GDTLog(gdtNum("Given AdSize width: %lld", a.width));
    GDTLog(gdtNum("Given AdSize height: %lld", a.height));
    GDTLog(gdtNum("Given Position Type: %lld", a.positionType));
    GDTLog(gdtNum("Given Absolute x Position: %lld", a.x));
    GDTLog(gdtNum("Given Absolute y Position: %lld", a.y));
    gdtCreateBannerCommon(ctx, a, true);
    return rt::Value();
}

// Show or hide: the lines of the call, the lookup, then the banner's own.
rt::Value gdtShowOrHideBanner(const rt::Args& args, bool showIt) {
    std::string tag = gdtText(args, 0);
    GDTLog(showIt ? "Called FREShowBanner" : "Called FREHideBanner");
    GDTLog("Given Banner Id: " + tag);
    GDTLog(showIt ? "Called showBanner" : "Called hideBanner");
    GDTLog("Given Banner Id: " + tag);
    auto banner = getStoredBanner(tag);
    GDTLog(showIt ? "Showing the Banner..." : "Hiding the Banner...");
    // An unknown tag ends here without effect, although the line above has been logged.
    if (banner && showIt) banner->show();
    if (banner && !showIt) banner->hide();
    return rt::Value();
}

rt::Value FREgdtShowBanner(rt::NativeExtensionContext&, const rt::Args& args) { return gdtShowOrHideBanner(args, true); }
rt::Value FREgdtHideBanner(rt::NativeExtensionContext&, const rt::Args& args) {
    return gdtShowOrHideBanner(args, false);
}

rt::Value FREgdtRemoveBanner(rt::NativeExtensionContext&, const rt::Args& args) {
    std::string tag = gdtText(args, 0);
    GDTLog("Called FRERemoveBanner");
    GDTLog("Given Banner Id: " + tag);
    gdtRemoveBanner(tag);
    return rt::Value();
}

rt::Value FREgdtCreateInterstitial(rt::NativeExtensionContext& ctx, const rt::Args& args) {
    std::string id = gdtText(args, 0);
    GDTLog("Called FRECreateInterstitial");
    GDTLog("Given interstitial Id: " + id);
    GDTLog("Called createInterstitial");
    auto& s = gdtState();
    // One interstitial at a time: a second call returns here and its id is ignored, until the slot
    // has been emptied.
    if (s.sharedInterstitial) return rt::Value();
    auto ad = std::make_shared<GdtInterstitial>();
    // The slot is filled before create() runs, and the local pointer keeps the controller alive
    // even if the slot is cleared during that call.
    s.sharedInterstitial = ad;
    ad->context = ContextRef{&ctx, s.extensionContext.alive};
    ad->gdtInterstitialId = id;
    ad->gdtAppId = s.sharedAppId;
    GDTLog("Set Admob Id: " + id);
    ad->create();
    return rt::Value();
}

// The shared controller, held for the call (it may clear itself inside).
template <class F>
void gdtWithInterstitial(const char* what, F f) {
    auto ad = gdtState().sharedInterstitial;
    if (!ad) return;
    GDTLog(what);
    f(*ad);
}

// The local shared pointer protects the running call: if f leads to gdtClearVideoInstanceCB, the
// slot is emptied but the object lives until this function returns. A null text skips the log
// line, and an empty slot skips everything.
template <class F>
void gdtWithVideo(const char* what, F f) {
    auto ad = gdtState().sharedVideo;
    if (!ad) return;
    if (what) GDTLog(what);
    f(*ad);
}

rt::Value FREgdtRemoveInterstitial(rt::NativeExtensionContext&, const rt::Args&) {
    GDTLog("Called FRERemoveInterstitial");
    GDTLog("Called removeInterstitial");
    gdtWithInterstitial("Removing...", [](GdtInterstitial& a) { a.remove(); });
    return rt::Value();
}

rt::Value FREgdtShowInterstitial(rt::NativeExtensionContext&, const rt::Args&) {
    GDTLog("Called FREShowInterstitial");
    GDTLog("Called showInterstitial");
    gdtWithInterstitial("Showing...", [](GdtInterstitial& a) { a.show(); });
    return rt::Value();
}

rt::Value FRECacheInterstitial(rt::NativeExtensionContext&, const rt::Args&) {
    GDTLog("Called FRECacheInterstitial");
    GDTLog("Called cacheInterstitial");
    gdtWithInterstitial("Chaching...", [](GdtInterstitial& a) { a.cache(); });
    return rt::Value();
}

rt::Value gdtLoadedAnswer(bool loaded) {
    GDTLog(std::string("Response: ") + (loaded ? "Yes" : "No"));
    GDTLog(gdtNum("Will return Value: %lld", loaded ? 1 : 0));
    return rt::Value(loaded);
}

rt::Value FREgdtIsInterstitialLoaded(rt::NativeExtensionContext&, const rt::Args&) {
    GDTLog("Called FREIsInterstitialLoaded");
    GDTLog("Called isInterstitialLoaded");
    // Answers from the flag in the state without asking the controller, so it works with an empty
    // slot too.
    return gdtLoadedAnswer(gdtState().interstitialLoaded);
}

rt::Value FREgdtCreateVideo(rt::NativeExtensionContext& ctx, const rt::Args& args) {
    std::string id = gdtText(args, 0);
    GDTLog("Called FREgdtCreateVideo");
    GDTLog("Given videoId Id: " + id);
    GDTLog("Called gdtCreateIVideo");
    auto& s = gdtState();
    // Same rule as for the interstitial: an occupied slot makes the call a no-op, whatever id it
    // carries.
    if (s.sharedVideo) return rt::Value();
    auto ad = std::make_shared<GdtVideo>();
    s.sharedVideo = ad;
    ad->context = ContextRef{&ctx, s.extensionContext.alive};
    ad->gdtVideoId = id;
    ad->gdtAppId = s.sharedAppId;
    GDTLog("Set Admob Id: " + id);
    ad->create();
    return rt::Value();
}

rt::Value FREgdtRemoveVideo(rt::NativeExtensionContext&, const rt::Args&) {
    GDTLog("Called FREgdtRemoveVideo");
    GDTLog("Called gdtRemoveVideo");
    gdtWithVideo("Removing...", [](GdtVideo& v) { v.remove(); });
    return rt::Value();
}

rt::Value FREgdtShowVideo(rt::NativeExtensionContext&, const rt::Args&) {
    GDTLog("Called FREgdtShowVideo");
    GDTLog("Called gdtShowVideo");
    gdtWithVideo("Showing...", [](GdtVideo& v) { v.show(); });
    return rt::Value();
}

rt::Value FRECacheVideo(rt::NativeExtensionContext&, const rt::Args&) {
    GDTLog("Called FRECacheVideo");
    GDTLog("Called cacheVideo");
    gdtWithVideo("Chaching...", [](GdtVideo& v) { v.cache(); });
    return rt::Value();
}

rt::Value FREgdtIsVideoLoaded(rt::NativeExtensionContext&, const rt::Args&) {
    GDTLog("Called FREgdtIsVideoLoaded");
    GDTLog("Called isVideoLoaded");
    return gdtLoadedAnswer(gdtState().videoLoaded);
}

rt::Value FREgdtSetTestDeviceId(rt::NativeExtensionContext&, const rt::Args& args) {
    GDTLog("Setting Test Device ID");
    GDTLog("Given Test Device ID: " + gdtText(args, 0));
    return rt::Value();
}

// The id is stored first, and create calls made afterwards copy it from the state.
rt::Value FREgdtSetAppId(rt::NativeExtensionContext&, const rt::Args& args) {
    std::string id = gdtText(args, 0);
    gdtState().sharedAppId = id;
    if (GDTSDKConfig::initWithAppId(id)) GDTLog("初始化成功");
    // The handler captures nothing and logs through the state, so it uses whichever context is
    // stored when it runs, not the one that made this call. Success and error are tested
    // separately, and the error pointer may be null.
    GDTSDKConfig::startWithCompletionHandler([](bool ok, const Error* error) {
        if (ok) GDTLog(" startWithCompletionHandler 初始化成功");
        if (error) GDTLog(error->localizedFailureReason);
    });
    GDTSDKConfig::setChannel(3);
    GDTSDKConfig::forbiddenIDFA(true);
    GDTLog("Given App ID: " + id);
    return rt::Value();
}

}  // namespace

// Emptying the slot is what allows the next create call to build a new interstitial; with an empty
// slot this does nothing more than log.
void gdtClearInterstitialInstanceCB() {
    GDTLog("Called clearInterstitialInstance");
    if (!gdtState().sharedInterstitial) return;
    GDTLog("Clearing...");
    gdtState().sharedInterstitial.reset();
}

// The video's counterpart; a gdtWithVideo call in progress still holds its own reference.
void gdtClearVideoInstanceCB() {
    GDTLog("Called gdtClearVideoInstanceCB");
    if (!gdtState().sharedVideo) return;
    GDTLog("Clearing...");
    gdtState().sharedVideo.reset();
}

void GdtAne::registerExtension() {
    rt::NativeExtension ext;
    ext.initializer = [] { GDTLog("Extension Initializer"); };
    // Runs for each new context: builds the table, then makes this context the one that GDTLog
    // reports to. The log lines in here precede that switch, so they go through the previously
    // stored ref.
    ext.contextInitializer = [](const std::string&, rt::NativeExtensionContext& ctx) {
        GDTLog("Context Initializer - Setting Functions Names");
        rt::ExtensionFunctionTable t;
        // The strings are the names under which the functions are offered, and they differ from
        // the C++ names, as with gdtcreateRewardVideo and FREgdtCreateVideo. Renaming a string
        // breaks its callers; renaming a function does not.
        t.emplace_back("gdtcreateBanner", &FREgdtCreateBanner);
        t.emplace_back("gdtcreateBannerAbsolute", &FREgdtCreateBannerAbsolute);
        t.emplace_back("gdtshowBanner", &FREgdtShowBanner);
        t.emplace_back("gdthideBanner", &FREgdtHideBanner);
        t.emplace_back("gdtremoveBanner", &FREgdtRemoveBanner);
        t.emplace_back("gdtcreateInterstitial", &FREgdtCreateInterstitial);
        t.emplace_back("gdtremoveInterstitial", &FREgdtRemoveInterstitial);
        t.emplace_back("gdtshowInterstitial", &FREgdtShowInterstitial);
        t.emplace_back("gdtcacheInterstitial", &FRECacheInterstitial);
        t.emplace_back("gdtisInterstitialLoaded", &FREgdtIsInterstitialLoaded);
        t.emplace_back("gdtcreateRewardVideo", &FREgdtCreateVideo);
        t.emplace_back("gdtremoveRewardVideo", &FREgdtRemoveVideo);
        t.emplace_back("gdtshowRewardVideo", &FREgdtShowVideo);
        t.emplace_back("gdtcacheRewardVideo", &FRECacheVideo);
        t.emplace_back("gdtisRewardVideoLoaded", &FREgdtIsVideoLoaded);
        t.emplace_back("gdtsetTestDeviceId", &FREgdtSetTestDeviceId);
        t.emplace_back("gdtsetAppId", &FREgdtSetAppId);
        GDTLog("Context Initializer - Setting Context Proprierties");
        auto& s = gdtState();
        // Clears the old flag before the ref is replaced; controllers still holding it would
        // otherwise go on treating the earlier context as alive. The new context gets a flag of
        // its own, so old refs are not revived.
        if (s.extensionContext.alive) *s.extensionContext.alive = false;
        s.extensionContext = ContextRef{&ctx, std::make_shared<bool>(true)};
        s.storedBanners.clear();
        return t;
    };
    ext.contextFinalizer = [](rt::NativeExtensionContext&) {
        GDTLog("Context Finalizer - Cleaning up");
        auto& s = gdtState();
        // The tags are copied because gdtRemoveBanner erases from the map, which would invalidate
        // a loop running over it.
        std::vector<std::string> tags;
        for (auto& [tag, banner] : s.storedBanners) tags.push_back(tag);
        for (auto& tag : tags) gdtRemoveBanner(tag);
        s.storedBanners.clear();
        // Cleared only after the banners are down, so what they report during removal can still
        // use the context. The empty ref stored next leaves GDTLog with the device log alone.
        if (s.extensionContext.alive) *s.extensionContext.alive = false;
        s.extensionContext = ContextRef{};
    };
    rt::registerExtension(EXTENSION_ID, std::move(ext));
}

void GdtAne::unregisterExtension() {
    rt::unregisterExtension(EXTENSION_ID);
    resetAll();
}

void GdtAne::resetAll() {
    auto& s = gdtState();
    // Cleared first here, so the teardown below finds the context already marked as gone. The
    // pointer is null when no context was ever stored or the finalizer has run.
    if (s.extensionContext.alive) *s.extensionContext.alive = false;
    // Move out first: the controllers' teardown reads the state.
    auto banners = std::move(s.storedBanners);
    auto interstitial = std::move(s.sharedInterstitial);
    auto video = std::move(s.sharedVideo);
    banners.clear();
    interstitial.reset();
    video.reset();
    // Last, so that anything the teardown wrote into the state is discarded too. The app id goes
    // with it and must be set again before new ads are created.
    s = GdtState{};
}

}  // namespace tw::gdt
