// The store-upgrade NPC "gshopup": once, for 30000 "来吉卡" and 5
// "完美的蓝珊瑚饰品", it unlocks the convenience store's upgrade (a flag
// kept in the save). The player is asked before anything is taken.
#pragma once

#include <functional>

#include "iterface/IMapNpc.h"
#include "rt/core/Reset.h"

namespace tw {

class MapNpcUpgradeNpc : public IMapNpc {
public:
    static constexpr int32_t DIALOGUE_OFFER = 103;
    static constexpr int32_t GAMBLE_COST = 30000;
    static constexpr int32_t CORAL_COST = 5;
    static constexpr const char* TEXT_DONE_BEFORE = "抽了几万张来吉卡, 感觉如何?";
    static constexpr const char* TEXT_UNLOCKED = "便利商店解锁升级";
    static constexpr const char* TEXT_ASK = "支付【来吉卡】x30000 + 【完美的蓝珊瑚饰品】x5\n解锁便利商店升级?";

    // The speech bubble (script id, close callback); installed by the shell.
    static inline std::function<void(int32_t id, std::function<void()> onClose)> dialogue;
    static void resetStatics() { dialogue = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    void start(const rt::Value& obj) override;
    // The dialogue's close: asks, and unlocks on yes.
    static void _unlockShop();
    // The unlock itself, once the player said yes.
    static void unlockConfirmed();
};

}  // namespace tw
