// The registry of pop-ups by id: a pop-up is made on its first call and
// kept (except the IUnCacheView ones, made anew each time) and shown above
// the screens through StageClickUtl, which closes it on a tap outside it.
// The ids are PopIds' (the one table the logic shares); each pop-up
// registers its class from its own file (TW_POPUP, ui/view/frame/ViewRegistry.h),
// and a reset puts the registry back to the pop-ups of the build and empties
// the cache.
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
}

namespace tw {

class PopViewControll : public PopIds {
public:
    PopViewControll() = delete;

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
    static void registerView(int id, const std::string& cls, Factory factory);
    // A class for id that only a test knows (named "test"); gone at the
    // next reset.
    static void registerView(int id, Factory factory) { registerView(id, "test", std::move(factory)); }
    // The class registered for id ("" when none).
    static std::string registeredClass(int id);
    static std::vector<int> registeredIds();
    // The cache emptied and the registry back to the pop-ups of the build.
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    struct Registration {
        std::string cls;
        Factory make;
    };
    static std::map<int, Registration>& classes();
    static inline std::map<int, std::shared_ptr<rt::DisplayObject>> _view_ac;
};

}  // namespace tw
