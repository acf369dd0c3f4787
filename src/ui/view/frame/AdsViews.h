// The energy screen: the player's energy and stone coins, the state of the
// energy pump, the rewarded-video button with its count-down, the banner
// switch, and the two energy draws (once or ten times a press).
#pragma once

#include <cstdint>
#include <memory>

#include "game/ui/AdsUI.h"

namespace tw {

class AdsEnergyShop;

class AdsViews : public AdsUI {
public:
    std::string className() const override { return "AdsViews"; }
    void initialize() override;
    void show(const rt::Value& param) override;
    void hide() override;

    void flushCd();
    void onClick(rt::Event& e);
    bool checkEnergy(int32_t cost, void (AdsEnergyShop::*action)(), int32_t times);
    void callVideo();
    void callFull();
    void cdChkBox();

    // Refreshes (one every 3 frames) the draw buttons stay locked.
    int32_t _rand_btn_cd = 1;
    std::shared_ptr<AdsEnergyShop> _logic;

    // Said instead of the promise of energy while no advertisement can be
    // shown (the first launch, before the agreement took effect).
    static constexpr const char* TEXT_NO_AD = "没有合适的广告";
    static constexpr const char* TEXT_ON_ITS_WAY = "请稍后,一大波活力正在路上";

    static constexpr int32_t REFRESH_FRAMES = 3;
    static constexpr int32_t LOCK_REFRESHES = 10;
};

}  // namespace tw
