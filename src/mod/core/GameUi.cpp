/*
 * Shows a pop-up or, failing that, a toast.
 */
#include "mod/core/GameUi.h"

#include "mod/log/Pop.h"

namespace tw {

bool GameUi::openPop(int id, const rt::Value& param) {
    if (showPop(id, param)) return true;
    // Reached also while callPop is unset.
    Pop::pop(TEXT_NOT_OPEN);
    return false;
}

}  // namespace tw
