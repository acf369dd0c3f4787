// Screen helpers shared by the screens and the shell: the offsets that fit
// the 640 x 960 design to tall screens (with room for a banner at the
// bottom), the full-stage background, hold-to-repeat on buttons, a sideways
// shake, the input lock with its waiting panel, the pop-up button menu, and
// a list scrolled to a row.
#pragma once

#include <memory>
#include <string>

#include "rt/core/Reset.h"
#include "rt/core/Handler.h"
#include "rt/core/Value.h"

namespace rt {
class DisplayObject;
class Event;
class EventDispatcher;
class Sprite;
}  // namespace rt

namespace tw {

class List;
class Pop;
class PopBtnView;

class SUIHelp {
public:
    SUIHelp() = delete;

    // Height kept free for the banner at the bottom of a tall screen.
    static inline int _ADS_H = 100;
    // Downward shift of the game layer on a very tall screen.
    static inline int Top_Off_Y = 0;

    // Sets _ADS_H and Top_Off_Y for the stage size and shifts the game layer.
    static void calStageWH();
    // The screen is taller than the design.
    static bool Higher();
    // Extra height a screen stretching downwards may use.
    static int higherNum();
    // Puts the object at the bottom of the usable screen, `off` above it.
    static void superBottom(rt::DisplayObject& display_obj, int off = 0);
    // Puts the full-stage background under everything.
    static void addBg();
    // Repeats `pCb` every `pDelay` frames while `btn` is held. The helper
    // lives in the button's own listeners, so it goes with the button.
    static void addIntervalClick(const std::shared_ptr<rt::EventDispatcher>& btn, int pDelay,
                                 const rt::Handler& pCb);
    // One short sideways shake.
    static void xBounce(const std::shared_ptr<rt::DisplayObject>& u);

    // A steady waiting panel over a stage that takes no touches.
    static void lockStage(const std::string& content);
    // Hides the panel; touches come back unless the counter holds a lock.
    static void unlockStage();
    // Adds to the lock counter (callers pair +1 and -1; it stays at 0 or
    // more); touches come back only when it is 0 and no panel shows.
    static void stageLockAdd(int c);
    // The alert dialog shown now (the back key's exit question) stands above
    // the locks: the dialog layer goes over the waiting panel and the stage
    // takes touches, so the alert can be read and answered; the dim mask
    // under it keeps the screens beneath from a tap, and while a lock holds
    // a tap on it answers the alert alone, as its 取消 does (the dialogs
    // under it stay).
    // The locks go on meanwhile (a panel's new text, a release) and hold
    // again, as they stand then, at `lowerUnderLock`, when the alert has gone.
    static void liftAboveLock();
    static void lowerUnderLock();
    static bool liftedAboveLock() { return _above_lock; }

    // The one menu, rebuilt from the entries.
    static std::shared_ptr<PopBtnView> getPopBtnUI(const rt::Value& val, bool dy = false, bool pAutoRemove = true);
    // The menu shown on the dialog layer with its data; a tap outside closes it.
    static void popBtn(const rt::Value& val, bool dy = false, const rt::Value& data = rt::Value(1),
                       bool pAutoRemove = true);
    static bool is_ipad();
    // Scrolls the list by whole lines, as few as needed, so that the row of
    // `index` shows whole: a row selected by a button (a next-row button, a
    // screen opened on an entry) never lies outside the list's window.
    static void keepInView(List& list, int index);

    // Whether the waiting panel shows, and its text (empty when hidden).
    static bool locked();
    static std::string lockText();
    static int lockCount() { return _lock_stage_count; }
    // Back to the state at start (a new run).
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static bool lockPanelShows();
    // What the locks ask of the stage's touches (false: none); held back
    // while an alert stands above them.
    static void setStageInput(bool on);
    // While an alert stands above the locks, the panel stays under the
    // dialog layer.
    static void keepPanelUnderAlert();
    static inline int _lock_stage_count = 0;
    static inline bool _above_lock = false;
    static inline bool _input_under_alert = true;
    // The dim mask's tap while an alert stands above the locks: the alert's
    // 取消, before the dialog layer's own listener (which closes every
    // dialog) hears it.
    static void onMaskTapAboveLock(rt::Event& e);
    static void listenToMask(bool on);
    static inline std::weak_ptr<rt::Sprite> _mask_heard;
    static inline std::shared_ptr<PopBtnView> _pop_btns;
    static inline std::shared_ptr<Pop> _lock_pop;
};

}  // namespace tw
