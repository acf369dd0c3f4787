// The one broker between the game's advertising driver and the network
// adapters: sorts the configured adapters by ad kind, picks the adapter for
// each load by a deterministic score (weight and load count up, recorded
// successes and failures down), loads interstitials and videos ahead of
// showing them, keeps the banner request so failures can be retried on
// another adapter, and forwards every adapter status as "onADEvent".
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "rt/core/Event.h"
#include "rt/core/Reset.h"
#include "so/Xvelq/platform/ad/AdTypes.h"

namespace rt {
class StatusEvent;
}

namespace tw::ad {

class AdManager : public rt::EventDispatcher {
public:
    // The banner request being served; re-used by every retry and rotation.
    struct BannerState {
        static constexpr int RELATION = 0;
        static constexpr int ABS = 1;
        bool isBannerVisible = false;
        int positionType = RELATION;
        std::shared_ptr<AdSize> adSize;
        int x = 0;
        int y = 0;
        int relationPosition = 0;
    };
    using ItemList = std::vector<std::shared_ptr<AdItem>>;

    AdManager() = default;
    ~AdManager() override;
    std::string className() const override { return "AdManager"; }

    static std::shared_ptr<AdManager> getInstance();

    void configPlatforms(const std::shared_ptr<ItemList>& config, bool autoCache = true);
    void cacheInterstitial();
    void docacheInterstitial();
    bool isInterstitialReady() const;
    void setTestingDevice(const std::string& deviceID = "");
    void hideBanner();
    void showBannerWH(int adWidth, int adHeight, int position);
    void showBanner(int adSizeType, int position);
    void showBannerAbsolute(int adSizeType, double x, double y);
    void nextAdBanner();
    void showInterstitial();
    void updateShowCount();
    void showInterstitialOrCache();
    bool isVideoReady() const;
    void cacheVideo();
    void showVideo();
    void showVideoOrCache();
    std::shared_ptr<IAdapter> nextPlatform(int totalRate, int totalTry, const ItemList* config,
                                           const std::string& adType) const;
    void dispose();
    void onAdEvent(rt::StatusEvent& event);
    void logTrace(const std::string& msg);

    std::string testingDeviceID;
    std::shared_ptr<ItemList> platforms;
    ItemList bannerPlatforms;
    ItemList interstitialPlatforms;
    ItemList videoPlatforms;
    std::shared_ptr<IBanner> curBanner;
    // The current banner's load failed: its adapter holds no banner to show,
    // so the next request makes a new one.
    bool curBannerFailed = false;
    std::shared_ptr<IInterstitial> curInterstitial;
    std::shared_ptr<IVideo> curVideo;
    int totalBannerRate = 0;
    int totalInstialRate = 0;
    int totalVideoRate = 0;
    int totalBannerTry = 0;
    int totalInstialTry = 0;
    int totalVideoTry = 0;
    bool autuCache = false;
    BannerState bannerState;
    bool enableTrace = true;
    int bannerFailTry = 0;
    int interstitialFailTry = 0;

    // The longest chains of load failures that are re-requested.
    static constexpr int MAX_INTERSTITIAL_RETRIES = 14;
    static constexpr int MAX_BANNER_RETRIES = 4;

private:
    static inline std::shared_ptr<AdManager> inst;
    static void resetInst();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &resetInst};
    std::shared_ptr<IAdapter> adapterOf(const rt::Event& e) const;
    void send(const std::shared_ptr<IAdapter>& platform, const std::string& type, const std::string& data);
};

}  // namespace tw::ad
