// Shows small pop-up views above the game and closes them when the player
// taps outside them: one tap closes at most one watched view, the topmost
// that the tap does not hit.
#pragma once

#include <memory>
#include <vector>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace rt {
class Bitmap;
class DisplayObject;
class DisplayObjectContainer;
class Event;
}  // namespace rt

namespace tw {

class StageClickUtl {
public:
    StageClickUtl() = delete;

    // Puts the backdrop and the view on the dialog layer and watches it; a
    // view already on the stage is left alone.
    static void add(const std::shared_ptr<rt::DisplayObject>& u, const rt::Value& dtl = rt::Value(nullptr));
    static void remove(const std::shared_ptr<rt::DisplayObject>& u);
    static void removeAll();
    // The tap handler, registered on the stage in the capture phase.
    static void onClickStage(rt::Event& e);
    static void _checkAddBg();
    static void _checkRemoveBg();

    // The layer the views go on: App.dialog (a stand-in sprite on top of the
    // stage while the services do not exist).
    static std::shared_ptr<rt::DisplayObjectContainer> dialogLayer();
    // State for tests: the watch list (null while idle) and the backdrop.
    static const std::vector<std::shared_ptr<rt::DisplayObject>>* watchList() { return _watch_list.get(); }
    static std::shared_ptr<rt::Bitmap> backdrop() { return _bg; }
    static bool listening();
    // Back to idle, forgetting the backdrop (a new stage; tests).
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static void hideView(const std::shared_ptr<rt::DisplayObject>& v);
    static inline std::unique_ptr<std::vector<std::shared_ptr<rt::DisplayObject>>> _watch_list;
    static inline std::shared_ptr<rt::Bitmap> _bg;
};

}  // namespace tw
