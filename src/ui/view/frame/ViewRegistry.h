// How a screen or a pop-up joins the registries: one line in its own .cpp,
// at namespace tw scope,
//
//     TW_SCREEN(ViewIds::VIEW_LOGIN, LoginView)
//     TW_POPUP(PopIds::PLAYER_NAME, PlayerNameView)
//
// defines its registration function, and its class name goes into the list
// of BuiltViews.cpp, which ViewControl and PopViewControll run when their
// registry is first used and at every reset. (An explicit list, not static
// registration objects: the linker would drop those from the static
// libraries, and the program builds no table in a static initialiser.) A
// test checks that every TW_SCREEN and TW_POPUP of the source tree is listed.
#pragma once

#include "kit/core/components/Component.h"
#include "ui/view/frame/PopViewControll.h"
#include "ui/view/frame/ViewControl.h"

// The screen `Cls` (made with Component::create) under id.
#define TW_SCREEN(ID, Cls) TW_SCREEN_MADE_BY(ID, Cls, [] { return ::tw::Component::create<Cls>(); })
// The screen `Cls` under id, made by a factory of its own (one that may give
// null: the screen cannot be made now).
#define TW_SCREEN_MADE_BY(ID, Cls, FACTORY) \
    void twRegisterScreen_##Cls() { ::tw::ViewControl::registerView(ID, #Cls, FACTORY); }
// The pop-up `Cls` under id.
#define TW_POPUP(ID, Cls)                                                                                      \
    void twRegisterPopup_##Cls() {                                                                             \
        ::tw::PopViewControll::registerView(ID, #Cls, [] { return ::tw::Component::create<Cls>(); });         \
    }

namespace tw {

// Registers every screen, and every pop-up, of the build (BuiltViews.cpp).
void registerBuiltScreens();
void registerBuiltPopups();

}  // namespace tw
