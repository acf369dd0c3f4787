// The platform driver of advertising and the one BaseAds object: configures
// the advertisement manager with the network adapter of the "gdt"
// configuration, sizes the banner from the screen width, shows an ad at once
// when one is loaded (otherwise loads it and shows it when it arrives), and
// turns the manager's status events into the rewards of BaseAds.
#pragma once

#include "mod/mob/BaseAds.h"

namespace tw {

namespace ad {
class AdMangerEvent;
}

class VelqAdsIOS : public BaseAds {
public:
    VelqAdsIOS();

    void _api_showBanner() override;
    void _api_showFull(int32_t n) override;
    void _api_hide_banner() override;
    void _api_showVideo(int32_t n) override;
    bool _api_hasNetwork() override;
    void configAd();
    void eventCenter(ad::AdMangerEvent& e);
    // The banner request repeated every BANNER_FRAMES frames.
    void bannerTick();

    // The banner size rule: a third of the width above 1000 pixels, else
    // half, at the 320 × 50 aspect.
    static void bannerSizeFor(int screenWidth, int& w, int& h);

    static constexpr int BANNER_FRAMES = 2400;
    static constexpr int CLICK_GOLD = 5000;
    static constexpr int CLICK_TICKS = 10000;

    // What the video now shown has paid: a video pays its reward and its
    // click bonus once, however many events the network sends for it.
    bool _video_rewarded = false;
    bool _video_clicked = false;

    bool _wait_for_full = false;
    bool _wait_for_video = false;
    bool _init = false;
    int _ad_w = 320;
    int _ad_h = 50;
};

}  // namespace tw
