/*
 * Checks the registry before opening a screen or pop-up, and shows a toast if the id has no class.
 */
#include "ui/view/frame/NotOpenYet.h"

#include "mod/log/Pop.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewControl.h"

namespace tw {

// The result tells whether the call was passed on, not whether the pop-up stayed open.
bool NotOpenYet::callPop(int id, const rt::Value& param) {
    if (PopViewControll::registeredClass(id).empty()) {
        Pop::pop(TEXT);
        return false;
    }
    PopViewControll::call(id, param);
    return true;
}

bool NotOpenYet::switchView(int id, const rt::Value& param) {
    if (ViewControl::registeredClass(id).empty()) {
        Pop::pop(TEXT);
        return false;
    }
    ViewControl::switchView(id, param, true, false);
    return true;
}

}  // namespace tw
