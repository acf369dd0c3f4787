/*
 * Carries the three ad controllers from creation through the network library's answers to release.
 * A create() call puts the root view in the window; the first request for that view runs
 * viewDidLoad(), which builds the ad object and starts its load, so ids and context must be filled
 * in beforehand. Results arrive later as delegate calls, which log and mostly send an event
 * through the stored context. The interstitial and the video keep their loaded flags in the
 * process-wide gdtState(), and clear themselves before reporting a closed or failed ad.
 */
#include "GdtAne/GdtControllers.h"

#include <algorithm>
#include <cstdio>

#include "TapSDK/DeviceLog.h"

namespace tw::gdt {

namespace {

// Left, bottom and right edges: the layout the controllers ask for.
constexpr int kGdtEdgesForExtendedLayout = 14;

// fmt must hold exactly one conversion, for a long long (%lld). Output longer than 127 characters
// is cut off.
std::string gdtFormat(const char* fmt, long long v) {
    char buf[128];
    std::snprintf(buf, sizeof buf, fmt, v);
    return buf;
}

// A coordinate as the screen takes it: truncated toward zero, a negative one
// clamped to 0 (converting it unsigned directly is undefined), then its low
// 16 bits.
uint16_t gdtCoordinate(double v) {
    // Written as a negated comparison so that NaN also gives 0.
    if (!(v > 0)) return 0;
    if (v >= 4294967296.0) return 0xFFFF;
    // 27.5 gives 27, while 70000.7 gives 70000 and then 70000 - 65536 = 4464: values over 65535
    // wrap here.
    return static_cast<uint16_t>(static_cast<uint32_t>(v) & 0xFFFFu);
}

}  // namespace

const std::shared_ptr<View>& ViewController::view() {
    if (!view_) {
        // view_ is set before viewDidLoad() runs because the builders called from there may ask
        // for view() again, as buildBanner() does; with view_ still null that would recurse
        // without end.
        view_ = std::make_shared<View>();
        viewDidLoad();
    }
    return view_;
}

// ---- banner ----

GdtBanner::~GdtBanner() {
    GDTLog("dealloc");
    teardown();
}

void GdtBanner::teardown() {
    if (mBannerView) {
        mBannerView->removeFromSuperview();
        mBannerView->delegate.reset();
    }
    mBannerView.reset();
    context = ContextRef{};
    gdtBannerTag.clear();
    gdtId.clear();
    adMobWidth = adMobHeight = 0;
    positionType = 0;
    absPositionX = absPositionY = 0;
}

void GdtBanner::unifiedBannerViewDidLoad() {
    GDTLog("bannerViewDidReceived");
    send("onBannerReceive");
}

// A failed load leaves mBannerView in place, so create() keeps returning early until remove() is
// called. The error code goes to the log, not into the event.
void GdtBanner::unifiedBannerViewFailedToLoad(const Error& error) {
    GDTLog(gdtFormat("bannerViewFailToReceived %lld", static_cast<long long>(error.code)));
    GDTLog(error.localizedFailureReason);
    send("onBannerFailedReceive");
}

void GdtBanner::unifiedBannerViewWillLeaveApplication() {
    GDTLog("bannerViewWillLeaveApplication");
    send("onBannerLeaveApplication");
}

void GdtBanner::unifiedBannerViewWillClose() { GDTLog("bannerViewWillClose"); }

void GdtBanner::unifiedBannerViewWillExpose() {
    GDTLog("bannerViewWillExposure");
    send("onBannerPresent");
}

void GdtBanner::unifiedBannerViewClicked() {
    GDTLog("bannerViewClicked");
    send("onBannerDismiss");
}

void GdtBanner::unifiedBannerViewWillPresentFullScreenModal() { GDTLog("bannerViewWillPresentFullScreenModal"); }
void GdtBanner::unifiedBannerViewDidPresentFullScreenModal() { GDTLog("bannerViewDidPresentFullScreenModal"); }
void GdtBanner::unifiedBannerViewWillDismissFullScreenModal() { GDTLog("bannerViewWillDismissFullScreenModal"); }

void GdtBanner::unifiedBannerViewDidDismissFullScreenModal() {
    GDTLog("bannerViewDidDismissFullScreenModal");
    // Puts back the frame chosen in create(). Without the check, view() could load a view, and
    // with it a new ad, just to place it.
    if (isViewLoaded()) view()->frame = viewFrame;
}

// Resolves relPosition on a three by three grid counted row by row from the top left (1) to the
// bottom right (9); 1 and unlisted values keep 0,0. On a 375 x 667 screen a 320 x 50 banner at 8
// gets x = 27.5, stored as 27, and y = 617. A centred banner wider than the screen gives a
// negative x, which becomes 0.
GdtBanner::Point GdtBanner::getRelativePoint() const {
    double W = Screen::width, H = Screen::height, w = adMobWidth, h = adMobHeight;
    double x = 0, y = 0;
    switch (relPosition) {
        case 2: x = (W - w) / 2; break;
        case 3: x = W - w; break;
        case 4: y = (H - h) / 2; break;
        case 5: x = (W - w) / 2; y = (H - h) / 2; break;
        case 6: x = W - w; y = (H - h) / 2; break;
        case 7: y = H - h; break;
        case 8: x = (W - w) / 2; y = H - h; break;
        case 9: x = W - w; y = H - h; break;
        default: break;
    }
    Point p{gdtCoordinate(x), gdtCoordinate(y)};
    char buf[160];
    std::snprintf(buf, sizeof buf, "Relative Point Resolved = x:%u y:%u h:%f ", unsigned{p.x}, unsigned{p.y}, H);
    GDTLog(buf);
    return p;
}

GdtBanner::Point GdtBanner::getAbsolutePoint() const {
    char buf[96];
    std::snprintf(buf, sizeof buf, "Absolute Point = x:%u y:%u ", unsigned{absPositionX}, unsigned{absPositionY});
    GDTLog(buf);
    return Point{absPositionX, absPositionY};
}

void GdtBanner::buildBanner() {
    GDTLog("buildBanner");
    mBannerView = std::make_shared<UnifiedBannerView>(Rect{0, 0, adMobWidth, adMobHeight}, gdtId);
    // Must come before loadAdAndShow(), which copies the delegate into the notifications it
    // queues. weak_from_this() is empty unless a shared_ptr owns the controller, and then no
    // notification would arrive.
    mBannerView->delegate = weak_from_this();
    mBannerView->animated = true;
    view()->addSubview(mBannerView);
    mBannerView->loadAdAndShow();
    hide();
}

void GdtBanner::viewDidLoad() {
    GDTLog("viewDidLoad");
    buildBanner();
}

// Does nothing but log while a banner exists. Size, gdtId, tag, context and position must be set
// first: the origin is worked out from the size, and the first view() call below builds the ad
// from these fields.
void GdtBanner::create() {
    GDTLog("Banner create");
    GDTLog("gdtBannerTag: " + gdtBannerTag);
    GDTLog("self.gdtBannerTag: " + gdtBannerTag);
    GDTLog(gdtFormat("positionType: %lld", positionType));
    GDTLog(gdtFormat("self.positionType: %lld", positionType));
    GDTLog(gdtFormat("relPosition: %lld", relPosition));
    GDTLog(gdtFormat("self.relPosition: %lld", relPosition));
    GDTLog(gdtFormat("absPositionX: %lld", absPositionX));
    GDTLog(gdtFormat("self.absPositionX: %lld", absPositionX));
    GDTLog(gdtFormat("absPositionY: %lld", absPositionY));
    GDTLog(gdtFormat("self.absPositionY: %lld", absPositionY));
    if (mBannerView) return;
    Point origin = positionType == 1 ? getAbsolutePoint() : getRelativePoint();
    viewFrame = Rect{double(origin.x), double(origin.y), adMobWidth, adMobHeight};
    view()->frame = viewFrame;
    Screen::window().addSubview(view());
    view()->userInteractionEnabled = false;
    if (mBannerView) mBannerView->hidden = true;
    GDTLog("Creation Completed");
}

void GdtBanner::remove() {
    GDTLog("remove");
    if (!mBannerView) return;
    GDTLog("removing");
    mBannerView->removeFromSuperview();
    if (isViewLoaded()) view()->removeFromSuperview();
    mBannerView->delegate.reset();
    mBannerView.reset();
    context = ContextRef{};
    gdtBannerTag.clear();
    gdtId.clear();
    positionType = 0;
    absPositionX = absPositionY = 0;
}

void GdtBanner::show() {
    GDTLog("show");
    if (!mBannerView) return;
    GDTLog("showing");
    mBannerView->hidden = false;
    view()->userInteractionEnabled = true;
}

void GdtBanner::hide() {
    GDTLog("hide");
    if (!mBannerView) return;
    GDTLog("hiding");
    mBannerView->hidden = true;
    view()->userInteractionEnabled = false;
}

// ---- interstitial ----

GdtInterstitial::~GdtInterstitial() {
    GDTLog("interstitial dealloc");
    if (mInterstitialView) mInterstitialView->delegate.reset();
    // The flag belongs to the whole process, not to this object, so release an old controller
    // before a new one finishes loading.
    gdtState().interstitialLoaded = false;
}

void GdtInterstitial::unifiedInterstitialSuccessToLoadAd() {
    GDTLog("Event interstitialSuccessToLoadAd");
    gdtState().interstitialLoaded = true;
    context.send("onInterstitialReceive", innerName);
}

void GdtInterstitial::unifiedInterstitialRenderSuccess() { GDTLog("Event unifiedInterstitialRenderSuccess"); }

void GdtInterstitial::unifiedInterstitialFailToLoadAd(const Error&) {
    GDTLog("Event interstitialFailToLoadAd");
    // clearInterstitial() blanks context, so it is copied first; the event then goes out from the
    // copies once the state is already cleared.
    ContextRef ctx = context;
    std::string name = innerName;
    clearInterstitial();
    ctx.send("onInterstitialFailedReceive", name);
}

void GdtInterstitial::unifiedInterstitialWillPresentScreen() {
    GDTLog("Event interstitialWillPresentScreen");
    context.send("onInterstitialPresent", innerName);
}

void GdtInterstitial::unifiedInterstitialDidDismissScreen() {
    GDTLog("Event interstitialDidDismissScreen");
    ContextRef ctx = context;
    std::string name = innerName;
    clearInterstitial();
    ctx.send("onInterstitialDismiss", name);
}

void GdtInterstitial::unifiedInterstitialWillLeaveApplication() {
    GDTLog("Event interstitialApplicationWillEnterBackground");
    context.send("onInterstitialLeaveApplication", innerName);
}

void GdtInterstitial::unifiedInterstitialClicked() { context.send("onInterstitialClick", innerName); }

// Returns the controller to its unbuilt state. The root view must leave the window before
// dropView() gives up the pointer, or the window would go on holding a view this object can no
// longer reach. The instance callback comes last, when the members are already blank.
void GdtInterstitial::clearInterstitial() {
    GDTLog("clearInterstitial");
    if (isViewLoaded()) view()->removeFromSuperview();
    if (mInterstitialView) mInterstitialView->delegate.reset();
    mInterstitialView.reset();
    dropView();
    context = ContextRef{};
    gdtInterstitialId.clear();
    gdtAppId.clear();
    gdtState().interstitialLoaded = false;
    gdtClearInterstitialInstanceCB();
}

void GdtInterstitial::buildInterstitial() {
    GDTLog("buildInterstitial");
    mInterstitialView = std::make_shared<UnifiedInterstitialAd>(gdtInterstitialId);
    mInterstitialView->delegate = weak_from_this();
    gdtState().interstitialLoaded = false;
    GDTLog("isLoaded set to: NO");
    mInterstitialView->loadAd();
    GDTLog("Creation Completed");
}

void GdtInterstitial::viewDidLoad() {
    GDTLog("interstitial viewDidLoad");
    (void)kGdtEdgesForExtendedLayout;
    buildInterstitial();
}

void GdtInterstitial::create() {
    GDTLog("Create Interstitial");
    innerName = "GDTInterstitialAd";
    if (mInterstitialView) return;
    GDTLog("Creating.....");
    // Evaluating view() builds the ad and starts the load, but the result is queued and so cannot
    // arrive before create() returns.
    Screen::window().addSubview(view());
    view()->userInteractionEnabled = false;
}

void GdtInterstitial::remove() {
    GDTLog("remove");
    // An ad that is still loading has the flag down, so it is left alone and its notifications
    // still arrive.
    if (!gdtState().interstitialLoaded) return;
    GDTLog("removing");
    clearInterstitial();
}

// Loads the same ad object again; until the new success arrives, show() and remove() have no
// effect.
void GdtInterstitial::cache() {
    GDTLog("Cache Interstitial (unsupported in iOS, Please use create)");
    gdtState().interstitialLoaded = false;
    if (mInterstitialView) mInterstitialView->loadAd();
}

bool GdtInterstitial::isInterstitialLoaded() const {
    GDTLog("isInterstitialLoaded");
    return gdtState().interstitialLoaded;
}

void GdtInterstitial::show() {
    GDTLog("Show Interstitial");
    if (gdtState().interstitialLoaded && mInterstitialView) mInterstitialView->presentAdFromRootViewController();
}

// ---- video ----

GdtVideo::~GdtVideo() {
    if (mVideoAd) mVideoAd->delegate.reset();
    gdtState().videoLoaded = false;
}

// Only logs: videoLoaded is raised by the next notification, once the video itself is there.
void GdtVideo::gdt_rewardVideoAdDidLoad() { nativeDeviceLog("GdtVideo gdt_rewardVideoAdDidLoad"); }

void GdtVideo::gdt_rewardVideoAdVideoDidLoad() {
    nativeDeviceLog("GdtVideo gdt_rewardVideoAdVideoDidLoad");
    gdtState().videoLoaded = true;
    send("onRewardVideoReceive");
}

void GdtVideo::gdt_rewardVideoAdWillVisible() {
    nativeDeviceLog("GdtVideo gdt_rewardVideoAdWillVisible");
    nativeDeviceLog("视频播放页即将打开");
    send("onVideoPresent");
}

void GdtVideo::gdt_rewardVideoAdDidExposed() {
    nativeDeviceLog("GdtVideo gdt_rewardVideoAdDidExposed");
    nativeDeviceLog("广告已曝光");
    send("onRewardVideoStart");
}

void GdtVideo::gdt_rewardVideoAdDidClose() {
    nativeDeviceLog("GdtVideo gdt_rewardVideoAdDidClose");
    nativeDeviceLog("广告已关闭");
    ContextRef ctx = context;
    std::string name = innerName;
    clearVideo();
    ctx.send("onRewardVideoDismiss", name);
}

void GdtVideo::gdt_rewardVideoAdDidClicked() {
    nativeDeviceLog("GdtVideo gdt_rewardVideoAdDidClicked");
    nativeDeviceLog("广告已点击");
    send("onRewardVideoClicked");
}

void GdtVideo::gdt_rewardVideoAdDidRewardEffective() {
    nativeDeviceLog("GdtVideo gdt_rewardVideoAdDidRewardEffective");
    nativeDeviceLog("播放达到激励条件");
    send("onRewardVideoReward");
}

void GdtVideo::gdt_rewardVideoAdDidPlayFinish() {
    nativeDeviceLog("GdtVideo gdt_rewardVideoAdDidPlayFinish");
    nativeDeviceLog("视频播放结束");
    send("onRewardVideoFinish");
}

// Logs a fixed line for a code found in the table and the library's reason in any case, then
// clears and reports. The event's level is the code as text, for example "5004", instead of
// innerName.
void GdtVideo::gdt_rewardVideoAdDidFailWithError(const Error& error) {
    nativeDeviceLog("GdtVideo gdt_rewardVideoAd:didFailWithError:");
    static const std::pair<int64_t, const char*> kLines[] = {
        {4014, "请拉取到广告后再调用展示接口"}, {4016, "应用方向与广告位支持方向不一致"},
        {5012, "广告已过期"},                   {4015, "广告已经播放过，请重新拉取"},
        {5002, "视频下载失败"},                 {5003, "视频播放失败"},
        {5004, "没有合适的广告"},               {5013, "请求太频繁，请稍后再试"},
        {3002, "网络连接超时"}};
    for (auto& [code, line] : kLines)
        if (code == error.code) nativeDeviceLog(line);
    nativeDeviceLog("ERROR: " + error.localizedFailureReason);
    // error lives in the queued notification, not in the ad, so its code can still be read after
    // clearVideo().
    ContextRef ctx = context;
    clearVideo();
    ctx.send("onRewardVideoFailedReceive", std::to_string(error.code));
}

// While mVideoAd is set create() returns early, so closing, failure, expiry and removal all come
// through here to make room for another ad.
void GdtVideo::clearVideo() {
    GDTLog("clearVideo");
    if (mVideoAd) mVideoAd->delegate.reset();
    if (isViewLoaded()) view()->removeFromSuperview();
    mVideoAd.reset();
    dropView();
    context = ContextRef{};
    gdtVideoId.clear();
    gdtAppId.clear();
    gdtState().videoLoaded = false;
    gdtClearVideoInstanceCB();
}

void GdtVideo::buildVideoAd() {
    GDTLog("buildVideoAd");
    mVideoAd = std::make_shared<RewardVideoAd>(gdtVideoId);
    mVideoAd->delegate = weak_from_this();
    GDTLog("isLoaded set to: NO");
    gdtState().videoLoaded = false;
    mVideoAd->loadAd();
    GDTLog("Creation Completed");
}

void GdtVideo::viewDidLoad() { buildVideoAd(); }

void GdtVideo::create() {
    GDTLog("Create GDTRewardVideo");
    innerName = "GDTRewardVideo";
    if (mVideoAd) return;
    GDTLog("Creating.....");
    Screen::window().addSubview(view());
    view()->userInteractionEnabled = false;
}

void GdtVideo::remove() {
    GDTLog("remove");
    if (!gdtState().videoLoaded) return;
    GDTLog("removing");
    clearVideo();
}

void GdtVideo::cache() { gdtState().videoLoaded = false; }

bool GdtVideo::isVideoLoaded() const {
    GDTLog("isVideoLoaded");
    return gdtState().videoLoaded;
}

void GdtVideo::show() {
    if (!gdtState().videoLoaded || !mVideoAd) return;
    // Asked in addition to the flag because an ad can expire after videoLoaded was raised, and
    // expiry does not lower it.
    if (mVideoAd->isAdValid()) {
        // create() leaves the root view without touches; they are switched on only once a video is
        // about to play.
        view()->userInteractionEnabled = true;
        mVideoAd->showAdFromRootViewController();
        return;
    }
    // An expired ad can never be shown: release the controller so the next
    // create loads a fresh one (keeping it would block every later create).
    clearVideo();
}

}  // namespace tw::gdt
