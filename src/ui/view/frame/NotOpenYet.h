// Opening a screen or pop-up that another part of the game builds: while
// its class is not registered the player reads "该功能暂未开放" instead of
// a button that does nothing.
#pragma once

#include "mod/core/GameUi.h"
#include "rt/core/Value.h"

namespace tw {

class NotOpenYet {
public:
    NotOpenYet() = delete;
    static constexpr const char* TEXT = GameUi::TEXT_NOT_OPEN;
    // PopViewControll::call, or the toast when the id has no class.
    static bool callPop(int id, const rt::Value& param);
    // ViewControl::switchView (history kept, not forced), or the toast.
    static bool switchView(int id, const rt::Value& param);
};

}  // namespace tw
