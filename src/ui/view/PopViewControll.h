// The registry of pop-ups by id: a pop-up is made on its first call and
// kept (except the IUnCacheView ones, made anew each time) and shown above
// the screens through StageClickUtl, which closes it on a tap outside it.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class DisplayObject;
}

namespace tw {

class PopViewControll {
public:
    PopViewControll() = delete;

    static constexpr int EQP_STRENGTH = 11;
    static constexpr int PET_NAME = 12;
    static constexpr int PET_SELECT = 13;
    static constexpr int MAP_SELECT = 14;
    static constexpr int EQP_FORGE = 15;
    static constexpr int MAT_SELECT = 16;
    static constexpr int ROLE_EQUIP_DETAIL = 17;
    static constexpr int VIEW_OTHER = 18;
    static constexpr int VIEW_FIGHT_REPORT = 19;
    static constexpr int PLAYER_NAME = 20;
    static constexpr int MAP_TIP2 = 21;
    static constexpr int EGG_SELECT = 22;
    static constexpr int PET_ADV = 23;
    static constexpr int EQP_DOWN = 24;
    static constexpr int EQP_SKILL_REBIRTH = 26;
    static constexpr int PET_REBIRTH = 27;
    static constexpr int PET_TALENT_POOL = 28;
    static constexpr int PET_TRAIN_TIP = 29;
    static constexpr int EQP_SELECT = 30;
    static constexpr int PLAYER_LVMAX = 31;
    static constexpr int TOWN_TOTEM = 32;
    static constexpr int NPC_SHOP = 33;
    static constexpr int RING_TOTEM = 34;
    static constexpr int BALL_TOTEM = 35;
    static constexpr int BLESS_STONE = 36;
    static constexpr int MSG_LIST = 37;
    static constexpr int NPC_ESKILL = 38;
    static constexpr int EGG_FORGE = 39;
    static constexpr int SEAL_WISH = 40;
    static constexpr int NMAN_TASK = 41;
    static constexpr int BALL_WISH = 42;

    // Shows pop-up id with param; a falsy param (null, false, 0, "") does
    // nothing, so callers without data pass 1. A pop-up already on the stage
    // is left as it is.
    static void call(int id, const rt::Value& param);
    // Closes a cached pop-up; uncached ones close themselves.
    static void pop(int id);
    // The cached pop-up of an id (null when none was made).
    static std::shared_ptr<rt::DisplayObject> cached(int id);

    // How a pop-up class is made; the pop-up classes register here.
    using Factory = std::function<std::shared_ptr<rt::DisplayObject>()>;
    static void registerView(int id, Factory factory);
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static std::map<int, Factory>& classes();
    static inline std::map<int, std::shared_ptr<rt::DisplayObject>> _view_ac;
};

}  // namespace tw
