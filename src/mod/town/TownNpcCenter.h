// The manor NPC of a manor (the one the manor table names, such as the
// enchanter of manor 104): whoever builds an NPC installs its maker; the
// manor screen starts what getNpc gives, and says it is not open without.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "iterface/IMapNpc.h"
#include "rt/core/Reset.h"

namespace tw {

class TownNpcCenter {
public:
    TownNpcCenter() = delete;
    static constexpr const char* TEXT_NOT_OPEN = "好像还没有开放?";

    // Makes (or gives the single instance of) the NPC of manor tid; null when none.
    static inline std::function<std::shared_ptr<IMapNpc>(int32_t tid)> maker;
    static std::shared_ptr<IMapNpc> getNpc(int32_t tid) { return maker ? maker(tid) : nullptr; }

    static void resetStatics() { maker = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};
};

}  // namespace tw
