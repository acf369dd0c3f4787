// STAND-IN for the screen registry until the system screens land: screens
// by id, created on first use and kept, one shown at a time under the root;
// every switch sends the screen event "uiViewChange" with the screen's id.
#pragma once

#include <functional>
#include <map>
#include <memory>

#include "mod/core/GameUi.h"
#include "rt/core/Value.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

namespace tw {

class ViewControl {
public:
    ViewControl() = delete;

    static constexpr int VIEW_BASIC = GameUi::VIEW_BASIC;
    static constexpr int VIEW_LOGIN = GameUi::VIEW_LOGIN;
    static constexpr int VIEW_LOGIN_2 = GameUi::VIEW_LOGIN_2;
    static constexpr int VIEW_FIGHT = GameUi::VIEW_FIGHT;

    // The document object becomes the root of the screens.
    static void init(const std::shared_ptr<rt::DisplayObjectContainer>& root);
    static void switchView(int id, const rt::Value& param = rt::Value(nullptr), bool pushHistory = true,
                           bool force = false);
    static int cur_view() { return _cur; }
    static std::shared_ptr<rt::DisplayObject> current();
    // The screen of an id if it was created.
    static std::shared_ptr<rt::DisplayObject> view(int id);

    // How a screen is made; a factory that gives null cannot open its screen
    // now (the home screen of a save that did not load).
    using Factory = std::function<std::shared_ptr<rt::DisplayObject>()>;
    static void registerView(int id, Factory factory);
    static void resetAll();

private:
    static std::map<int, Factory>& factories();
    static inline std::weak_ptr<rt::DisplayObjectContainer> _root;
    static inline std::map<int, std::shared_ptr<rt::DisplayObject>> _views;
    static inline int _cur = 0;
};

}  // namespace tw
