/*
 * Runs the energy economy that advertisements feed. Ad events raise energy_ready, a count of owed
 * ticks, and the frame timer turns one owed tick at a time into energy through addADEnergy; videos
 * and full-screen ads also pay a sum at once. A full-screen request first leaves its amount in
 * _full_add, and onFullPresent later collects it. Nearly all state is static and outlives the
 * object, so resetAll has to clear it by hand.
 */
#include "mod/mob/BaseAds.h"

#include <algorithm>

#include "App.h"
#include "db/CDbExt.h"
#include "dragon/binding/DgBindingUtils.h"
#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/DgCache.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/conf/PlayerSet.h"
#include "mod/daily/DailyLogic.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/log/Pop.h"
#include "rt/core/Clock.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

std::string baseAdsGained(int32_t amount) {
    return langFormat("获得{0}活力", amount);
}

}  // namespace

BaseAds::BaseAds() {
    // Owed ticks are not paid until _api_pause(false) arrives.
    _pauseing = true;
    if (_energy_add.v() <= 0) _energy_add.v(2);
    ads_cd = frameTime() + 15000;
    // In seconds, 100 to 160 ahead. onRewardVideo accepts a video up to 300 seconds early, so this
    // first stamp does not hold back the first reward.
    video_cd.v(rt::toInt32(rt::dateNow() / 1000 + 100 + rt::random() * 60));
    agree_pri = DgCache::cGetData("priDoc").toBoolean();
    // Inside a constructor this call reaches the BaseAds version even when a derived driver is
    // being built. The hooks still end up in the driver's overrides, because their virtual calls
    // are made later, when a hook runs.
    if (PlayerSet::DEBUG || !agree_pri)
        emptyHooks();
    else
        configSubFunctions();
}

BaseAds::~BaseAds() {
    // The tick's handler points at this object, so it must not outlive it.
    if (App::timer) App::timer->clearTimersOf(this);
}

int64_t BaseAds::frameTime() { return static_cast<int64_t>(TimeHelp::schedulerMs()); }

void BaseAds::emptyHooks() {
    adfun_banner_show = [] {};
    adfun_banner_hide = [] {};
    adfun_full_show = [](int32_t) {};
    adfun_pause = [](bool) {};
    adfun_video_show = [](int32_t) {};
    _hooksBound = false;
}

void BaseAds::configSubFunctions() {
    // Read again before the early return, so that consent given after the start is noticed even
    // when the hooks are already bound.
    agree_pri = DgCache::cGetData("priDoc").toBoolean();
    // Bound once: a second call neither rebinds nor starts a second tick.
    if (_hooksBound) return;
    adfun_banner_show = [this] { _api_showBanner(); };
    adfun_banner_hide = [this] { _api_hide_banner(); };
    adfun_full_show = [this](int32_t n) { _api_showFull(n); };
    adfun_pause = [this](bool p) { _api_pause(p); };
    adfun_video_show = [this](int32_t n) { _api_showVideo(n); };
    _hooksBound = true;
    if (App::timer) App::timer->doFrameLoopOptimose(TICK_FRAMES, rt::Handler(this, &BaseAds::addADEnergy));
}

// Replaces the amount rather than adding to it: a request for 3 owes 150, and a new request before
// payment overwrites that.
void BaseAds::_api_showFull(int32_t n) { _full_add.v(n * FULL_UNIT); }

// All or nothing: asking for 30 with 20 in hand takes nothing and returns false.
bool BaseAds::consumeEnergy(int32_t n) {
    if (energy() < n) {
        Pop::pop("活力不足");
        return false;
    }
    addEnergy(-n);
    return true;
}

void BaseAds::addEnergy(int32_t n) {
    // Energy never goes below 0: 20 with -50 added gives 0. The value is stored before the
    // notification, so a listener that reads "energy" sees the new one.
    _energy.v(std::max(rt::add32(_energy.v(), n), 0));
    DgBindingUtils::propertyChanged(&statics(), "energy");
}

// From here on every tick pays n, with no owed ticks needed and even while paused.
void BaseAds::vip_energy_bonus(int32_t n) {
    _add_energy_without_ad = true;
    _energy_add.v(n);
}

DgStaticSide& BaseAds::statics() {
    // Made once and never freed, so addEnergy always notifies on the same object that statics()
    // handed to the bindings.
    static DgStaticSide* side = [] {
        auto* s = new DgStaticSide();
        s->define("energy", [] { return rt::Value(BaseAds::energy()); });
        return s;
    }();
    return *side;
}

bool BaseAds::canShowAd() { return _hooksBound && one && one->_api_hasNetwork(); }

// The VIP case still needs bound hooks: with empty ones the request would not reach the driver
// that pays it.
bool BaseAds::canPayFull() { return canShowAd() || (_hooksBound && _add_energy_without_ad); }

bool BaseAds::adsEnabled() {
    const rt::Value v = DgCache::cGetData("enable_ads");
    // A setting that was never stored counts as enabled.
    return v.isNullish() || v.toBoolean();
}

void BaseAds::auto_banner() {
    if (adfun_banner_show && adsEnabled()) adfun_banner_show();
}

void BaseAds::auto_hide_banner() {
    if (adfun_banner_hide && !adsEnabled()) adfun_banner_hide();
}

// Runs every TICK_FRAMES frames. The 500 ticks owed for a banner, at 2 energy each, yield 1000
// energy over 37500 frames. VIP mode pays without using up owed ticks.
void BaseAds::addADEnergy() {
    if (_add_energy_without_ad) {
        addEnergy(_energy_add.v());
    } else if (!_pauseing && energy_ready > 0) {
        energy_ready -= 1;
        addEnergy(_energy_add.v());
    }
}

void BaseAds::onBannerReceived() { energy_ready = 500; }

void BaseAds::onClickAds() { energy_ready = rt::add32(energy_ready, 1000); }

void BaseAds::onRewardVideo() {
    const double now = TimeHelp::now() / 1000;
    // A reward sets video_cd 1800 seconds ahead and the test allows 300 of them, so the next video
    // pays after 1500 seconds.
    if (now < video_cd.v() - VIDEO_EARLY_SEC) return;
    energy_ready = 3 * 1000;
    ads_cd = std::max(ads_cd, frameTime()) + 10000;
    video_cd.v(rt::toInt32(now + VIDEO_CD_SEC));
    // From 1000 to just under 3500; a roll of 0.5 gives (20 + 25) * 50 = 2250.
    const int32_t amount = rt::toInt32((20 + rt::random() * 50) * FULL_UNIT);
    addEnergy(amount);
    const int32_t today = DailyLogic::checkTodayTimes(CDbExt::ADS_TODAY);
    GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_ADS_CLICK, 2, rt::Value(today));
    GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_ADS_VIDEO, 2, rt::Value(nullptr));
    DailyLogic::setTodayTimes(CDbExt::ADS_TODAY, 1);
    Pop::pop(baseAdsGained(amount));
}

void BaseAds::onFullPresent() {
    // Taken and zeroed before the clock test, so one request cannot pay twice and a refused amount
    // is not kept for later.
    const int32_t add = _full_add.v();
    _full_add.v(0);
    // The wait grows with the amount: 150 energy adds 135000 ms.
    ads_cd = std::max(ads_cd, frameTime()) + static_cast<int64_t>(add) * 900;
    const double now = TimeHelp::now() / 1000;
    // Only a clock set back by more than a minute since the last reward.
    if (now < full_prise_stamp.v() - FULL_CLOCK_SLACK_SEC) return;
    full_prise_stamp.v(rt::toInt32(now));
    Pop::pop(baseAdsGained(add));
    GameEventCenter::inst().createUIEvent(VGameEvent::EVENT_ADS_CLICK, 1,
                                          rt::Value(DailyLogic::checkTodayTimes(CDbExt::ADS_TODAY)));
    DailyLogic::setTodayTimes(CDbExt::ADS_TODAY, 1);
    addEnergy(add);
    energy_ready = rt::add32(energy_ready, 300);
}

void BaseAds::resetAll() {
    one.reset();
    energy_ready = 0;
    ads_cd = 0;
    _add_energy_without_ad = false;
    video_cd.v(0);
    full_prise_stamp.v(0);
    _energy.v(0);
    _full_add.v(0);
    _energy_add.v(2);
    // Also clears _hooksBound; without that the next driver would neither bind its hooks nor start
    // a tick.
    emptyHooks();
}

}  // namespace tw
