// The three advertisement controllers of the native advertising extension:
// a banner placed on the screen, the full-screen interstitial and the
// rewarded video. Each owns one ad object of the network library, answers
// its notifications and turns those that matter into status events. Each
// has a root view put into the application's window; the view is made on
// first use, which builds the ad.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "GdtAne/GdtAne.h"
#include "GdtAne/GdtMobSDK.h"

namespace tw::gdt {

// Loads the root view on first use.
class ViewController {
public:
    virtual ~ViewController() = default;
    // Calling it on an unloaded controller builds the ad, so clean-up code asks isViewLoaded()
    // first.
    const std::shared_ptr<View>& view();
    bool isViewLoaded() const { return view_ != nullptr; }

protected:
    // Runs once per loaded view, after view_ is set; the overrides build their ad here.
    virtual void viewDidLoad() {}
    // After this the next view() call makes a new view and runs viewDidLoad() again.
    void dropView() { view_.reset(); }

private:
    std::shared_ptr<View> view_;
};

// Must be owned by a shared_ptr: its ad view keeps only a weak reference back, taken with
// weak_from_this().
class GdtBanner : public ViewController,
                  public UnifiedBannerViewDelegate,
                  public std::enable_shared_from_this<GdtBanner> {
public:
    ~GdtBanner() override;
    void unifiedBannerViewDidLoad() override;
    void unifiedBannerViewFailedToLoad(const Error& error) override;
    void unifiedBannerViewWillLeaveApplication() override;
    void unifiedBannerViewWillClose() override;
    void unifiedBannerViewWillExpose() override;
    void unifiedBannerViewClicked() override;
    void unifiedBannerViewWillPresentFullScreenModal() override;
    void unifiedBannerViewDidPresentFullScreenModal() override;
    void unifiedBannerViewWillDismissFullScreenModal() override;
    void unifiedBannerViewDidDismissFullScreenModal() override;

    // Whole screen units, 0 to 65535.
    struct Point {
        uint16_t x = 0, y = 0;
    };
    Point getRelativePoint() const;
    Point getAbsolutePoint() const;
    void buildBanner();
    void create();
    void remove();
    void show();
    void hide();

    // Null before the first build and after remove().
    const std::shared_ptr<UnifiedBannerView>& bannerView() const { return mBannerView; }

    // 1 takes absPositionX and absPositionY as they are; any other value places the banner by
    // relPosition.
    uint8_t positionType = 0;
    uint8_t relPosition = 0;
    uint16_t absPositionX = 0, absPositionY = 0;
    ContextRef context;
    // Sent as the level of each banner event, which tells the game side which banner it concerns;
    // remove() empties it.
    std::string gdtBannerTag;
    std::string gdtAppId;
    std::string gdtId;
    // Size of both the ad view and the root view, and the input for relative placement; set before
    // create().
    double adMobWidth = 0, adMobHeight = 0;
    // Computed in create() and kept so the frame can be restored after a full-screen page closes.
    Rect viewFrame;

protected:
    void viewDidLoad() override;

private:
    void teardown();
    void send(const std::string& code) const { context.send(code, gdtBannerTag); }
    // Doubles as the created marker: create() returns early while it is set, and show(), hide()
    // and remove() do nothing but log without it.
    std::shared_ptr<UnifiedBannerView> mBannerView;
};

class GdtInterstitial : public ViewController,
                        public UnifiedInterstitialAdDelegate,
                        public std::enable_shared_from_this<GdtInterstitial> {
public:
    ~GdtInterstitial() override;
    void unifiedInterstitialSuccessToLoadAd() override;
    void unifiedInterstitialRenderSuccess() override;
    void unifiedInterstitialFailToLoadAd(const Error& error) override;
    void unifiedInterstitialWillPresentScreen() override;
    void unifiedInterstitialDidPresentScreen() override {}
    void unifiedInterstitialDidDismissScreen() override;
    void unifiedInterstitialWillLeaveApplication() override;
    void unifiedInterstitialWillExposure() override {}
    void unifiedInterstitialClicked() override;

    void clearInterstitial();
    void buildInterstitial();
    void create();
    void remove();
    void cache();
    bool isInterstitialLoaded() const;
    void show();

    const std::shared_ptr<UnifiedInterstitialAd>& ad() const { return mInterstitialView; }

    // Blank after clearInterstitial(); handlers that clear first send through a copy.
    ContextRef context;
    std::string gdtInterstitialId;
    std::string gdtAppId;
    std::string innerName;

protected:
    void viewDidLoad() override;

private:
    // Separate from the loaded flag in gdtState(): this is set from the build on, while the flag
    // waits for a successful load.
    std::shared_ptr<UnifiedInterstitialAd> mInterstitialView;
};

class GdtVideo : public ViewController, public RewardVideoAdDelegate, public std::enable_shared_from_this<GdtVideo> {
public:
    ~GdtVideo() override;
    void gdt_rewardVideoAdDidLoad() override;
    void gdt_rewardVideoAdVideoDidLoad() override;
    void gdt_rewardVideoAdWillVisible() override;
    void gdt_rewardVideoAdDidExposed() override;
    void gdt_rewardVideoAdDidClose() override;
    void gdt_rewardVideoAdDidClicked() override;
    void gdt_rewardVideoAdDidRewardEffective() override;
    void gdt_rewardVideoAdDidPlayFinish() override;
    void gdt_rewardVideoAdDidFailWithError(const Error& error) override;

    void clearVideo();
    void buildVideoAd();
    void create();
    void remove();
    void cache();
    bool isVideoLoaded() const;
    void show();

    const std::shared_ptr<RewardVideoAd>& ad() const { return mVideoAd; }

    ContextRef context;
    // Read when the ad is built, so a change afterwards has no effect on the ad in place.
    std::string gdtVideoId;
    std::string gdtAppId;
    std::string innerName;

protected:
    void viewDidLoad() override;

private:
    // Of no use after clearVideo(), which blanks context.
    void send(const std::string& code) const { context.send(code, innerName); }
    std::shared_ptr<RewardVideoAd> mVideoAd;
};

}  // namespace tw::gdt
