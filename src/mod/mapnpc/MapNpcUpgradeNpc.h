// The store-upgrade NPC "gshopup": once, for 30000 "来吉卡" and 5
// "完美的蓝珊瑚饰品", it unlocks the convenience store's upgrade (a flag
// kept in the save). Its dialogue names the fee, which is taken when the
// dialogue closes.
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

    // The speech bubble (script id, close callback); installed by the shell.
    static inline std::function<void(int32_t id, std::function<void()> onClose)> dialogue;
    static void resetStatics() { dialogue = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    void start(const rt::Value& obj) override;
    // The dialogue's close: spends the fee and unlocks (a shortage is told
    // by the material service and takes nothing).
    static void _unlockShop();
};

}  // namespace tw
