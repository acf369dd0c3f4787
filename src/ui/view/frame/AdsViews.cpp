/*
 * Runs the energy screen: presses go through onClick to the draws, the advertisement calls or the
 * banner switch, and flushCd keeps the buttons and count-downs current. Two clocks decide what is
 * locked: _rand_btn_cd, counted down by flushCd itself, and the cool-down times held by BaseAds.
 * cdChkBox starts the first one and disables the buttons; flushCd alone enables them again.
 */
#include "ui/view/frame/AdsViews.h"

#include <algorithm>

#include "dragon/binding/DgStaticSide.h"
#include "dragon/core/DgCache.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Label.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CShop.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/mob/BaseAds.h"
#include "mod/shop/AdsEnergyShop.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "ui/view/frame/AlertView.h"
#include "ui/view/bag/MaterialPopView.h"
#include "ui/view/frame/ViewRegistry.h"
#include "utl/TimeHelp.h"

namespace tw {

TW_SCREEN(ViewIds::VIEW_ADS, AdsViews)

void AdsViews::initialize() {
    AdsUI::initialize();
    // Starting at 1 lets the first flushCd bring it to 0, which is the step that writes the prices
    // on the draw buttons and enables them.
    _rand_btn_cd = 1;
    _logic = AdsEnergyShop::getInst();
    for (const auto& c : {std::static_pointer_cast<Button>(addBall), std::static_pointer_cast<Button>(addBall2),
                          std::static_pointer_cast<Button>(rand1), std::static_pointer_cast<Button>(rand2),
                          std::static_pointer_cast<Button>(chk_enable_ads)})
        on(c, rt::Event::SELECT, &AdsViews::onClick);
    bindProperty(adscount.get(), "text", &BaseAds::statics(), "energy");
    bindProperty(gold.get(), "text", &Global::statics(), "gold");
    // The count-downs refresh while the screen is shown.
    every(REFRESH_FRAMES, &AdsViews::flushCd);
    const rt::Value stored = DgCache::cGetData("enable_ads");
    // With nothing stored yet, the switch starts on.
    chk_enable_ads->setSelected(stored.isNullish() || stored.toBoolean());
}

void AdsViews::show(const rt::Value& param) {
    AdsUI::show(param);
    if (BaseAds::energy_ready < 1) BaseAds::auto_banner();
    // The shop belongs to the open save: take the current one.
    _logic = AdsEnergyShop::getInst();
    // The gold buff runs while this screen is shown; hide pauses it again, so the two calls must
    // stay paired.
    _logic->pauseGoldBuff(false);
    flushCd();
}

void AdsViews::hide() {
    AdsUI::hide();
    if (_logic) _logic->pauseGoldBuff(true);
}

void AdsViews::onClick(rt::Event& e) {
    auto* target = e.target();
    const int32_t times = chk_mult->selected() ? 10 : 1;
    if (target == chk_enable_ads.get()) {
        const bool on = chk_enable_ads->selected();
        DgCache::cSetData("enable_ads", rt::Value(on));
        // Only switching on starts the lock; switching off hides the banner and leaves the buttons
        // usable.
        if (on) {
            BaseAds::auto_banner();
            cdChkBox();
        } else {
            BaseAds::auto_hide_banner();
        }
    } else if (target == rand1.get()) {
        checkEnergy(CShop::ADS_PRICE1.v(), &AdsEnergyShop::randGold, times);
    } else if (target == rand2.get()) {
        checkEnergy(CShop::ADS_PRICE2.v(), &AdsEnergyShop::randBuff, times);
    } else if (target == addBall.get()) {
        MaterialPopView::checkPop(CItem::ITEM_ADS_ENERGY);
    } else if (target == addBall2.get()) {
        if (TimeHelp::compareTimeStampSec(BaseAds::video_cd.v(), 0)) callVideo();
    }
}

// The whole batch is paid at once before any draw: ten draws at a cost of 5 ask for 50 energy, and
// if that is refused not even one draw runs. The action is a member pointer, so both draws share
// this path.
bool AdsViews::checkEnergy(int32_t cost, void (AdsEnergyShop::*action)(), int32_t times) {
    if (BaseAds::consumeEnergy(times * cost)) {
        for (int32_t i = 0; i < times; ++i) ((*_logic).*action)();
        return true;
    }
    // While the switch is disabled no advertisement is offered, and the press does nothing more.
    if (!chk_enable_ads->disabled()) AlertView::show("没活力了, 要不要看个广告?", [this] { callFull(); });
    return false;
}

void AdsViews::cdChkBox() {
    chk_enable_ads->setDisabled(true);
    addBall2->setDisabled(true);
    rand1->setDisabled(true);
    rand2->setDisabled(true);
    // The lock lasts ten runs of flushCd: nine show a count from 9 down to 1, and the tenth
    // unlocks. At one run every 3 frames that is about 30 frames.
    _rand_btn_cd = LOCK_REFRESHES;
}

void AdsViews::callVideo() {
    // Nothing would come: no promise, and nothing asked for.
    if (!BaseAds::canShowAd()) {
        Pop::pop(TEXT_NO_AD);
        return;
    }
    cdChkBox();
    BaseAds::adfun_video_show(1);
    Pop::pop(TEXT_ON_ITS_WAY);
}

void AdsViews::callFull() {
    // Tested again here because this runs when the alert is confirmed, and the switch may have
    // been locked since the alert was offered.
    if (chk_enable_ads->disabled()) {
        Pop::pop("老板又来骗钱了");
        return;
    }
    if (!BaseAds::canPayFull()) {
        Pop::pop(TEXT_NO_AD);
        return;
    }
    cdChkBox();
    // The fraction is cut off: a random value of 0 gives 12, and 0.5 gives 22.
    BaseAds::adfun_full_show(rt::toInt32(12 + rt::random() * 20));
    Pop::pop(TEXT_ON_ITS_WAY);
}

void AdsViews::flushCd() {
    if (_rand_btn_cd > 0) {
        _rand_btn_cd -= 1;
        if (_rand_btn_cd > 0) {
            rand1->setLabel(TimeString::format(_rand_btn_cd * 1000));
            rand2->setLabel(TimeString::format(_rand_btn_cd * 1000));
        } else {
            rand1->setLabel("活力 " + std::to_string(CShop::ADS_PRICE1.v()));
            rand2->setLabel("活力 " + std::to_string(CShop::ADS_PRICE2.v()));
            rand1->setDisabled(false);
            rand2->setDisabled(false);
        }
    }
    // The video button waits for the longer of the lock and its own cool-down. The elapsed seconds
    // are negative until the time is reached, hence the sign change: -40 with a lock of 9 shows 40
    // seconds.
    const int32_t remaining = std::max(_rand_btn_cd, TimeHelp::getTimeStampSecOver(BaseAds::video_cd.v(), 0) * -1);
    if (remaining <= 0) {
        addBall2->setDisabled(false);
        addBall2->setLabel("激励广告");
    } else {
        addBall2->setDisabled(true);
        addBall2->setLabel(TimeString::format(remaining * 1000));
    }
    const int64_t now = BaseAds::frameTime();
    if (BaseAds::ads_cd <= 0 || BaseAds::ads_cd < now) {
        adlife_cd->setText(BaseAds::energy_ready != 0 ? "活力泵努力工作ing" : "活力泵好像坏了");
        BaseAds::ads_cd = 0;
        // Even when the pump has no count-down, the switch stays disabled until the draw lock has
        // run out.
        chk_enable_ads->setDisabled(_rand_btn_cd != 0);
    } else {
        // The 64-bit difference is capped before it is narrowed, so a far-off time cannot wrap to
        // a negative count-down.
        adlife_cd->setText(TimeString::format(static_cast<int32_t>(std::min<int64_t>(BaseAds::ads_cd - now, INT32_MAX))));
        chk_enable_ads->setDisabled(true);
    }
}

}  // namespace tw
