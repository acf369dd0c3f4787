// The game side of advertising: the ad currency "活力" (energy) with its
// owed ticks and VIP mode, the three stamps that pace the rewards, the five
// hooks through which the rest of the game asks for a banner, a full-screen
// ad or a rewarded video, and the rewards themselves. One object exists: the
// platform driver (VelqAdsIOS), which overrides the four network calls.
// Nothing here is saved: every launch starts with no energy and fresh stamps.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "rt/core/Handler.h"
#include "rt/core/Reset.h"
#include "utl/ValueHelp.h"

namespace tw {

class DgStaticSide;

class BaseAds : public rt::ListenerOwner {
public:
    BaseAds();
    virtual ~BaseAds();
    BaseAds(const BaseAds&) = delete;
    BaseAds& operator=(const BaseAds&) = delete;

    // ---- class-level state ------------------------------------------------
    static inline int32_t energy_ready = 0;
    // Frame-timer milliseconds (64-bit: a run past 24.8 days counts down).
    static inline int64_t ads_cd = 0;
    static inline bool _add_energy_without_ad = false;
    static inline ValueHelp video_cd{0};
    static inline ValueHelp full_prise_stamp{0};
    static inline ValueHelp _energy{0};
    static inline ValueHelp _full_add{0};
    static inline ValueHelp _energy_add{2};

    // The hooks: the driver's methods while advertising is on, otherwise
    // functions that do nothing (so callers never need to check).
    static inline std::function<void()> adfun_banner_show = [] {};
    static inline std::function<void()> adfun_banner_hide = [] {};
    static inline std::function<void(int32_t)> adfun_full_show = [](int32_t) {};
    static inline std::function<void(bool)> adfun_pause = [](bool) {};
    static inline std::function<void(int32_t)> adfun_video_show = [](int32_t) {};

    // The one object (the driver), kept for the run.
    static inline std::shared_ptr<BaseAds> one;

    // ---- class operations ---------------------------------------------------
    static bool consumeEnergy(int32_t n);
    static void addEnergy(int32_t n);
    static int32_t energy() { return _energy.v(); }
    static void vip_energy_bonus(int32_t n);
    static void auto_banner();
    static void auto_hide_banner();
    // The source object of the bindable "energy".
    static DgStaticSide& statics();
    // Whether an advertisement can be asked for now: advertising is on (off
    // for a launch that began before the privacy agreement, or in debug
    // builds) and the driver has a network to ask. Callers that would
    // promise energy say so instead when it cannot.
    static bool canShowAd();
    // Whether a full-screen request pays: an advertisement can be shown, or
    // a VIP player is paid at the request.
    static bool canPayFull();

    // Rewards and pacing.
    static constexpr int32_t TICK_FRAMES = 75;
    static constexpr int32_t VIDEO_EARLY_SEC = 300;
    static constexpr int32_t VIDEO_CD_SEC = 1800;
    static constexpr int32_t FULL_CLOCK_SLACK_SEC = 60;
    static constexpr int32_t FULL_UNIT = 50;

    // ---- the one object -------------------------------------------------------
    virtual void configSubFunctions();
    virtual void debug_empty_fun() {}
    virtual void _api_showBanner() {}
    virtual void _api_showFull(int32_t n);
    virtual void _api_hide_banner() {}
    virtual void _api_pause(bool paused) { _pauseing = paused; }
    virtual void _api_showVideo(int32_t) {}
    // Whether the driver has an advertising network to ask.
    virtual bool _api_hasNetwork() { return true; }
    virtual void addADEnergy();
    virtual void onBannerReceived();
    virtual void onFullPresent();
    virtual void onRewardVideo();
    virtual void onClickAds();

    bool agree_pri = false;
    bool _pauseing = true;

    // The frame-timer clock in ms (the runtime's timer before it exists).
    static int64_t frameTime();

    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    // True while the hooks hold this object's methods.
    static inline bool _hooksBound = false;
    static void emptyHooks();
    static bool adsEnabled();
};

}  // namespace tw
