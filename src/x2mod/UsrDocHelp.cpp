/*
 * Holds back the continuation until the "priDoc" flag is set in the shared cache: with the flag
 * set it runs at once, otherwise it is handed to the consent view.
 */
#include "x2mod/UsrDocHelp.h"

#include "db/GameDb.h"
#include "dragon/core/DgCache.h"
#include "mod/core/GameUi.h"
#include "rt/platform/NativeApplication.h"
#include "utl/StageClickUtl.h"

namespace tw {

bool UsrDocHelp::accepted() {
    rt::Value v = DgCache::cGetData("priDoc");
    return v.toBoolean();
}

void UsrDocHelp::check() {
    if (accepted()) {
        if (_cb) _cb();
        return;
    }
    if (!GameUi::consentScreen) return;
    auto view = GameUi::consentScreen(_cb);
    // shared_from_this works only when a shared_ptr already owns this object, so it cannot be
    // created on the stack.
    auto self = std::static_pointer_cast<UsrDocHelp>(shared_from_this());
    StageClickUtl::add(view, rt::Value(std::static_pointer_cast<rt::NativeObject>(self)));
}

void UsrDocHelp::save() { DgCache::cSetData("priDoc", rt::Value(true)); }

void UsrDocHelp::cancel() {
    if (accepted()) return;
    GameDb::stop();
    rt::NativeApplication::nativeApplication()->exit(0);
}

}  // namespace tw
