// The one network adapter: serves banners, interstitials and rewarded
// videos through the advertising extension wrapper, counts successes and
// failures per kind for the manager's choice, and passes the wrapper's
// status events on as its own.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "so/Xvelq/platform/ad/AdTypes.h"

namespace rt {
class StatusEvent;
}

namespace tw {
// A forward declaration is enough, as the header only names the type inside a shared_ptr.
class XGDTAd;
}

namespace tw::ad {

// The three interfaces inherit IAdapter virtually, so the object has a single IAdapter part and
// one set of listeners, whichever interface it is reached through.
class XGdtAdapter : public IBanner, public IInterstitial, public IVideo {
public:
    XGdtAdapter(const rt::Value& appID, const rt::Value& bannerID, const rt::Value& institialID,
                const rt::Value& videoId);
    ~XGdtAdapter() override;
    std::string className() const override { return "XGdtAdapter"; }

    std::shared_ptr<XGDTAd> plat() const;
    void dispose() override;
    // Together with the three supported answers below, this makes configPlatforms put the adapter
    // in all of its per-kind lists.
    bool supportDevice() const override { return true; }
    bool supportedBanner() const override { return true; }
    bool supportedInterstitial() const override { return true; }
    bool supportedVideo() const override { return true; }
    // Being constantly true, it never makes nextAdBanner give up early.
    bool isSDKReady() const override { return true; }
    void setFailCount(const std::string& adType) override;
    int getFailCount(const std::string& adType) const override;
    void setSucCount(const std::string& adType) override;
    int getSucCount(const std::string& adType) const override;
    // Accepts the device ID and ignores it, so a testing device set in the manager has no effect
    // here.
    void setTesting(const std::string&) override {}
    void cacheInterstitial() override;
    void showInterstitial() override;
    bool isInterstitialReady() override;
    void createBanner(const AdSize& adSize, int position) override;
    void createBannerAbsolute(const AdSize& adSize, double x, double y) override;
    void showBanner() override;
    void hideBanner() override;
    void removeBanner() override;
    int getSizeType(const AdSize& adSize) const override;
    void cacheVideo() override;
    void showVideo() override;
    bool isVideoReady() override;

protected:
    void onStatus(rt::StatusEvent& e);

private:
    int* counter(const std::string& adType, bool failures);
    // Keyed by AdSize type, filled once in the constructor and only read afterwards.
    std::map<int, int> _size_dic;
    int _banner_fail_count = 0, _banner_suc_count = 0;
    int _interstitial_fail_count = 0, _interstitial_suc_count = 0;
    int _video_fail_count = 0, _video_suc_count = 0;
    // True from construction until dispose; it keeps the destructor from removing the handler a
    // second time.
    bool _listening = false;
};

}  // namespace tw::ad
