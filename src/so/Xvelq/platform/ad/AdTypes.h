// The advertising vocabulary shared by the advertisement manager, its
// network adapters and the game's advertising driver: ad kinds, banner
// sizes and anchors, the adapters' status codes, the manager's event, one
// configured adapter and the four adapter interfaces.
#pragma once

#include <memory>
#include <string>

#include "rt/core/Event.h"
#include "rt/core/Value.h"

namespace tw::ad {

struct AdType {
    static constexpr const char* TYPE_BANNER = "Type_Banner";
    static constexpr const char* TYPE_INTERSTITIAL = "Type_Interstitial";
    static constexpr const char* TYPE_VIDEO = "Type_Video";
};

// A banner size request: a predefined type, or -1 with its own w and h.
class AdSize {
public:
    static constexpr int PHONE_PORTRAIT = 0;
    static constexpr int PHONE_LANDSCAPE = 1;
    static constexpr int PAD_PORTRAIT = 2;
    static constexpr int PAD_LANDSCAPE = 3;
    static constexpr int IAB_MRECT = 4;
    static constexpr int SMART_BANNER = 5;
    static constexpr int SMART_BANNER_LANDSCAPE = 6;
    static constexpr int SKY_120_600 = 7;

    explicit AdSize(int ptype, int pw = 0, int ph = 0) : w(pw), h(ph), _type(ptype) {}
    int type() const { return _type; }
    // Same type; the sizes are not compared.
    bool equals(const AdSize* adsize) const { return adsize && adsize->type() == _type; }

    int w;
    int h;

private:
    int _type;
};

// Banner anchors, a 3 by 3 grid row by row from the top left.
struct AdPosition {
    static constexpr int TOP_LEFT = 1;
    static constexpr int TOP_CENTER = 2;
    static constexpr int TOP_RIGHT = 3;
    static constexpr int MIDDLE_LEFT = 4;
    static constexpr int MIDDLE_CENTER = 5;
    static constexpr int MIDDLE_RIGHT = 6;
    static constexpr int BOTTOM_LEFT = 7;
    static constexpr int BOTTOM_CENTER = 8;
    static constexpr int BOTTOM_RIGHT = 9;
};

// The adapters' status codes; each value is its own name.
class AdEvent : public rt::Event {
public:
    static constexpr const char* onBannerDismiss = "onBannerDismiss";
    static constexpr const char* onBannerFailedReceive = "onBannerFailedReceive";
    static constexpr const char* onBannerLeaveApplication = "onBannerLeaveApplication";
    static constexpr const char* onBannerPresent = "onBannerPresent";
    static constexpr const char* onBannerReceive = "onBannerReceive";
    static constexpr const char* onInterstitialDismiss = "onInterstitialDismiss";
    static constexpr const char* onInterstitialFailedReceive = "onInterstitialFailedReceive";
    static constexpr const char* onInterstitialLeaveApplication = "onInterstitialLeaveApplication";
    static constexpr const char* onInterstitialPresent = "onInterstitialPresent";
    static constexpr const char* onInterstitialReceive = "onInterstitialReceive";
    static constexpr const char* onInterstitialClick = "onInterstitialClick";
    static constexpr const char* onRewardVideoDismiss = "onRewardVideoDismiss";
    static constexpr const char* onRewardVideoFailedReceive = "onRewardVideoFailedReceive";
    static constexpr const char* onRewardVideoLeaveApplication = "onRewardVideoLeaveApplication";
    static constexpr const char* onVideoPresent = "onVideoPresent";
    static constexpr const char* onRewardVideoStart = "onRewardVideoStart";
    static constexpr const char* onRewardVideoReceive = "onRewardVideoReceive";
    static constexpr const char* onRewardVideoFinish = "onRewardVideoFinish";
    static constexpr const char* onRewardVideoReward = "onRewardVideoReward";
    static constexpr const char* onRewardVideoClicked = "onRewardVideoClicked";
    static constexpr const char* onSDKReady = "onSDKReady";

    explicit AdEvent(std::string type, rt::Value data = rt::Value(nullptr), bool bubbles = false,
                     bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable), data(std::move(data)) {}
    std::string className() const override { return "AdEvent"; }
    std::shared_ptr<rt::Event> clone() const override { return std::make_shared<AdEvent>(*this); }
    rt::Value data;
};

class IAdapter;

// The manager's event: a status code of an adapter, or "debug" with a trace
// text.
class AdMangerEvent : public rt::Event {
public:
    static constexpr const char* onADEvent = "onADEvent";
    explicit AdMangerEvent(std::string type, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable) {}
    std::string className() const override { return "AdMangerEvent"; }
    std::shared_ptr<rt::Event> clone() const override { return std::make_shared<AdMangerEvent>(*this); }
    std::shared_ptr<IAdapter> platform;
    rt::Value eventType = rt::Value(nullptr);
    rt::Value eventData;
};

// Reports outcomes as "status" events (code: an AdEvent name or "logmsg").
class IAdapter : public rt::EventDispatcher {
public:
    virtual bool supportDevice() const = 0;
    virtual void setTesting(const std::string& deviceID) = 0;
    virtual void dispose() = 0;
    virtual void setFailCount(const std::string& adType) = 0;
    virtual int getFailCount(const std::string& adType) const = 0;
    virtual void setSucCount(const std::string& adType) = 0;
    virtual int getSucCount(const std::string& adType) const = 0;
    virtual bool isSDKReady() const = 0;
};

class IBanner : public virtual IAdapter {
public:
    virtual void createBanner(const AdSize& adSize, int position) = 0;
    virtual void createBannerAbsolute(const AdSize& adSize, double x, double y) = 0;
    virtual void hideBanner() = 0;
    virtual void showBanner() = 0;
    virtual void removeBanner() = 0;
    virtual int getSizeType(const AdSize& adSize) const = 0;
    virtual bool supportedBanner() const = 0;
};

class IInterstitial : public virtual IAdapter {
public:
    virtual void cacheInterstitial() = 0;
    virtual void showInterstitial() = 0;
    virtual bool isInterstitialReady() = 0;
    virtual bool supportedInterstitial() const = 0;
};

class IVideo : public virtual IAdapter {
public:
    virtual void cacheVideo() = 0;
    virtual void showVideo() = 0;
    virtual bool isVideoReady() = 0;
    virtual bool supportedVideo() const = 0;
};

// One configured adapter with its weight and show cap (-1: none).
struct AdItem {
    explicit AdItem(std::shared_ptr<IAdapter> platform, int rate = 10, int maxShowCount = -1)
        : platform(std::move(platform)), rate(rate), maxShowCount(maxShowCount) {}
    std::shared_ptr<IAdapter> platform;
    int rate;
    int maxShowCount;
    int showCount = 0;
};

}  // namespace tw::ad
