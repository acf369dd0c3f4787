// The game side of a native advertising extension: each advertising
// operation becomes one call of a named function of the extension, after
// checking that the context and the ids it needs are there; the wrapper
// tracks whether its one banner exists and passes the extension's status
// events on as its own. Refusals are reported as XAdsEvent events, never
// thrown. XGDTAd fixes it to the one extension this system has.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rt/core/Event.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class ExtensionContext;
class StatusEvent;
}  // namespace rt

namespace tw {

class XAdsEventn : public rt::Event {
public:
    static constexpr const char* TYPE = "XAdsEvent";
    explicit XAdsEventn(std::string pMsg) : rt::Event(TYPE), msg(std::move(pMsg)) {}
    std::string className() const override { return "XAdsEventn"; }
    std::shared_ptr<rt::Event> clone() const override { return std::make_shared<XAdsEventn>(*this); }
    std::string msg;
};

class XAdsBase : public rt::EventDispatcher {
public:
    XAdsBase() = default;
    ~XAdsBase() override;
    std::string className() const override { return "XAdsBase"; }

    bool log_event = true;
    bool log_trace = true;

    // A null id is an absent optional.
    void init(const rt::Value& AppId, const rt::Value& bannerID, const rt::Value& institialID,
              const rt::Value& videoID = rt::Value());
    void dispos();
    void setAppId();
    bool supportedBanner() const { return true; }
    bool supportedInterstitial() const { return true; }
    bool supportedVideo() const { return true; }
    bool isSDKReady() const { return true; }
    void createBanner(int32_t adWidth, int32_t adHeight, int32_t posAnch);
    void createBannerABS(int32_t adWidth, int32_t adHeight, int32_t xPos, int32_t yPos);
    void hideBanner();
    void showBanner();
    void removeBanner();
    void createInterstitial();
    void removeInterstitial();
    void showInterstitial();
    bool isInterstitialLoaded();
    void createVideo();
    void removeVideo();
    void showVideo();
    bool isVideoLoaded();

    const std::shared_ptr<rt::ExtensionContext>& context() const { return _context; }
    bool bannerInited() const { return _inited_banner; }

protected:
    void onStatus(rt::StatusEvent& e);
    void Log(const std::string& pMsg);
    rt::Value send(const std::string& name, const rt::Args& args = {});

    std::string _call_pretag;
    std::string _banner_tag = "x1";
    std::string _ane_id;  // empty: none
    std::shared_ptr<rt::ExtensionContext> _context;
    rt::Value _appId, _bannerID, _institialID, _videoID;
    bool _inited_banner = false;

private:
    bool _checkInited();
    bool bannerMayCreate();
    void sendToBanner(const std::string& name);
};

class XGDTAd : public XAdsBase {
public:
    XGDTAd();
    std::string className() const override { return "XGDTAd"; }
    static std::shared_ptr<XGDTAd> getInst();
    static void resetInst();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetInst};

    void enableDebug(bool val);
    std::function<rt::Value(const std::string&, const rt::Args&)> calFun() const;

protected:
    void setTestDeviceId(const std::string& testDeviceID);
};

}  // namespace tw
