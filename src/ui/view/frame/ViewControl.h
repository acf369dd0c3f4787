// The registry of full screens by id: a screen is made on the first switch
// to it and kept; one is shown at a time under the root, above the bottom
// help bar; a history of ids serves going back; temporary screens are made
// anew and dropped by the next switch. Every switch sends the screen event
// "uiViewChange" with the screen's id. The ids are ViewIds' (the one table
// the logic shares); each screen registers its class from its own file
// (TW_SCREEN, ui/view/frame/ViewRegistry.h), and a reset puts the registry back to
// the screens of the build and empties the cache.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "mod/core/ViewIds.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class DisplayObject;
class DisplayObjectContainer;
}  // namespace rt

namespace tw {

class BottomDarkBarView;

class ViewControl : public ViewIds {
public:
    ViewControl() = delete;

    // The document object becomes the root of the screens; the bottom bar
    // is its first child.
    static void init(const std::shared_ptr<rt::DisplayObjectContainer>& root);
    static void switchView(int id, const rt::Value& param = rt::Value(nullptr), bool pushHistory = true,
                           bool force = false);
    // A fresh screen of id's class, never cached; the next switch drops it.
    static void switchTempView(int id, const rt::Value& param = rt::Value(nullptr));
    // The screen before the current one (the close button of a screen);
    // home when there is none.
    static void pop();
    static int cur_view() { return _cur_view; }
    static std::shared_ptr<rt::DisplayObject> current();
    // The cached screen of an id (null when not made).
    static std::shared_ptr<rt::DisplayObject> view(int id);
    // Makes id's screen and caches it; false when id has no class or its
    // class cannot make a screen now.
    static bool initView(int id);
    static const std::vector<int>& history() { return _history; }
    static std::shared_ptr<BottomDarkBarView> bottomBar() { return _bottom_bar; }

    // How a screen is made; a factory that gives null cannot open its screen
    // now (the home screen of a save that did not load), so nothing is cached.
    using Factory = std::function<std::shared_ptr<rt::DisplayObject>()>;
    static void registerView(int id, const std::string& cls, Factory factory);
    // A class for id that only a test knows (named "test"); gone at the
    // next reset.
    static void registerView(int id, Factory factory) { registerView(id, "test", std::move(factory)); }
    // The class registered for id ("" when none).
    static std::string registeredClass(int id);
    static std::vector<int> registeredIds();
    // The cache emptied, the history dropped, the registry back to the
    // screens of the build.
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    struct Registration {
        std::string cls;
        Factory make;
    };
    static std::map<int, Registration>& factories();
    static void hideCurrentAndTemps(bool pushHistory);
    static inline std::weak_ptr<rt::DisplayObjectContainer> _root;
    static inline std::map<int, std::shared_ptr<rt::DisplayObject>> _view_ac;
    static inline int _cur_view = 0;
    static inline std::vector<int> _history;
    static inline std::vector<std::shared_ptr<rt::DisplayObject>> _temp;
    static inline std::shared_ptr<BottomDarkBarView> _bottom_bar;
};

}  // namespace tw
