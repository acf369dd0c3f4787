#include "handleKeys.h"

#include "db/GameDb.h"
#include "mod/core/Global.h"
#include "rt/display/Events.h"
#include "rt/platform/NativeApplication.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/AlertView.h"
#include "utl/TimeHelp.h"

namespace tw {

void handleKeys(rt::Event& e) {
    auto* key = dynamic_cast<rt::KeyboardEvent*>(&e);
    if (!key || key->keyCode != Global::KEY_BACK) return;
    e.preventDefault();
    if (AlertView::cancel()) return;
    AlertView::show(
        Global::TEXT_EXIT,
        [] {
            // What was played is committed before the game goes.
            TimeHelp::saveFrequence();
            GameDb::flushUpdate();
            rt::NativeApplication::nativeApplication()->exit(0);
        },
        &SUIHelp::lowerUnderLock);
    // A lock holding the stage (a request's wait, the online rule's "请稍后",
    // "请重新启动游戏") leaves the question readable and answerable: the
    // player can always leave the game.
    SUIHelp::liftAboveLock();
}

}  // namespace tw
