/*
 * Connects the BaseAds hooks to the advertisement manager. Every request first runs configAd,
 * which does its work once consent is given and stops repeating it when a network has been found.
 * Results come back through eventCenter, which pays rewards or shows an ad that a request is still
 * waiting for. The two _wait_for flags link a request to the later event that says its ad has
 * loaded.
 */
#include "mod/mob/VelqAdsIOS.h"

#include <vector>

#include "App.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/Global.h"
#include "mod/mob/AdConfig.h"
#include "rt/core/Int32.h"
#include "rt/display/Stage.h"
#include "so/Xvelq/platform/ad/AdManager.h"
#include "so/Xvelq/platform/ad/xadapters/XGdtAdapter.h"

namespace tw {

// The BaseAds constructor has already read agree_pri by now, and configAd depends on it.
VelqAdsIOS::VelqAdsIOS() {
    _ad_w = 320;
    _ad_h = 50;
    if (!PlayerSet::DEBUG) {
        configAd();
        // Keyed by this driver's own method: the start-up's one-shot request
        // is keyed by auto_banner and would otherwise replace this job.
        if (App::timer) App::timer->doFrameLoopOptimose(BANNER_FRAMES, rt::Handler(this, &VelqAdsIOS::bannerTick));
    }
}

// Going through auto_banner makes each repeat check the enable_ads setting again.
void VelqAdsIOS::bannerTick() { auto_banner(); }

void VelqAdsIOS::bannerSizeFor(int screenWidth, int& w, int& h) {
    const double sw = screenWidth;
    // A width of 1200 gives 400 by 62, the height cut down from 62.5. Exactly 1000 still takes the
    // half, giving 500 by 78.
    w = rt::toInt32(sw > 1000 ? sw / 3 : sw * 0.5);
    h = rt::toInt32(w / 320.0 * 50);
}

void VelqAdsIOS::configAd() {
    if (_init || !agree_pri) return;
    auto manager = ad::AdManager::getInstance();
    manager->addEventListener(ad::AdMangerEvent::onADEvent, rt::Handler(this, &VelqAdsIOS::eventCenter));
    auto list = std::make_shared<ad::AdManager::ItemList>();
    if (auto cfg = AdConfig::getCfg("gdt"); cfg && cfg->Rate > 0) {
        auto adapter = std::make_shared<ad::XGdtAdapter>(cfg->AppId, cfg->BannerId, cfg->InterstitialId, cfg->VideoId);
        list->push_back(std::make_shared<ad::AdItem>(adapter, cfg->Rate, -1));
    }
    // With no usable "gdt" record _init stays false, so the next request tries again and can pick
    // up a record built in the meantime.
    if (!list->empty()) _init = true;
    // Without a stage the constructor's 320 by 50 stays in force.
    if (App::stage) bannerSizeFor(App::stage->fullScreenWidth(), _ad_w, _ad_h);
    manager->configPlatforms(list, true);
}

void VelqAdsIOS::_api_showBanner() {
    configAd();
    ad::AdManager::getInstance()->showBannerWH(_ad_w, _ad_h, ad::AdPosition::BOTTOM_CENTER);
}

void VelqAdsIOS::_api_hide_banner() {
    configAd();
    ad::AdManager::getInstance()->hideBanner();
}

void VelqAdsIOS::_api_showFull(int32_t n) {
    configAd();
    // Must come before the payment below and before any dismiss event, since onFullPresent pays
    // whatever this call puts in _full_add.
    BaseAds::_api_showFull(n);
    auto manager = ad::AdManager::getInstance();
    // Set before the manager is called, so a receive event raised during that call already finds
    // the flag.
    if (!manager->isInterstitialReady()) _wait_for_full = true;
    manager->showInterstitialOrCache();
    // A VIP player is paid at the request.
    if (_add_energy_without_ad) onFullPresent();
}

bool VelqAdsIOS::_api_hasNetwork() {
    // The configuration is read at the consent step, after this driver was
    // made: the first ask takes it up, as every request does.
    configAd();
    return _init;
}

void VelqAdsIOS::_api_showVideo(int32_t n) {
    configAd();
    BaseAds::_api_showVideo(n);
    auto manager = ad::AdManager::getInstance();
    if (!manager->isVideoReady()) _wait_for_video = true;
    manager->showVideoOrCache();
}

void VelqAdsIOS::eventCenter(ad::AdMangerEvent& e) {
    using ad::AdEvent;
    const std::string type = e.eventType.isString() ? e.eventType.toString() : std::string();
    auto manager = ad::AdManager::getInstance();
    if (type == AdEvent::onBannerReceive || type == AdEvent::onBannerPresent) {
        onBannerReceived();
    } else if (type == AdEvent::onInterstitialReceive) {
        // An ad that arrives with no request waiting is only kept ready, not shown.
        if (_wait_for_full) {
            manager->showInterstitialOrCache();
            _wait_for_full = false;
        }
    } else if (type == AdEvent::onInterstitialDismiss) {
        // A VIP player was already paid in _api_showFull. Calling onFullPresent again would find
        // the amount at 0, yet still add 300 ticks and show a pop-up. Other players end up with
        // 1300 more owed ticks, 300 from here and 1000 from onClickAds.
        if (!_add_energy_without_ad) onFullPresent();
        onClickAds();
    } else if (type == AdEvent::onRewardVideoReceive) {
        if (_wait_for_video) {
            manager->showVideoOrCache();
            _wait_for_video = false;
        }
    } else if (type == AdEvent::onVideoPresent) {
        // Each newly presented video may pay again, so both marks are cleared here.
        _video_rewarded = false;
        _video_clicked = false;
    } else if (type == AdEvent::onRewardVideoReward) {
        if (_video_rewarded) return;
        _video_rewarded = true;
        // The order matters: onRewardVideo sets the owed ticks to 3000, replacing the 1000 just
        // added here. When its pacing refuses the reward, those 1000 remain.
        onClickAds();
        onRewardVideo();
    } else if (type == AdEvent::onRewardVideoClicked) {
        if (_video_clicked) return;
        _video_clicked = true;
        Global::gold(static_cast<double>(Global::gold()) + CLICK_GOLD);
        // At the default 2 energy a tick, 10000 ticks are worth 20000 energy.
        energy_ready = rt::add32(energy_ready, CLICK_TICKS);
    } else if (type == AdEvent::onSDKReady) {
        if (App::timer) App::timer->doOnce(500, rt::Handler(&BaseAds::auto_banner));
    }
}

}  // namespace tw
