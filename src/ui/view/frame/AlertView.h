// The confirmation alert: alerts wait in a queue, the first one shows in the
// alert dialog (layout AlertUI, "确定" and "取消"); confirming runs its
// callback, cancelling drops it, and either shows the next one. A tap on the
// mask takes the dialog away without a callback; the rest wait for the next
// alert, which shows first.
#pragma once

#include <deque>
#include <functional>
#include <string>

#include "rt/core/Reset.h"
#include "ui/view/frame/AlertPanel.h"

namespace tw {

class AlertView {
public:
    AlertView() = delete;

    struct Pending {
        std::string text;
        std::function<void()> cb;
        // Runs when the alert leaves, however: confirmed (after cb),
        // cancelled, or taken away with the dialog.
        std::function<void()> gone;
    };
    static inline std::deque<Pending> queue;

    static void show(const std::string& text, std::function<void()> cb, std::function<void()> gone = nullptr);
    // The player confirms the open alert: it closes and its callback runs.
    static bool confirm();
    // Closes the open alert without its callback (the back key); false when
    // none is open.
    static bool cancel();
    // The dialog that shows the first alert.
    static AlertPanel& panel();
    // Empties the queue and forgets the dialog (a new start, the end of a run).
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static void refresh();
    static void onMaskRemoved();
    // The dialog was taken away with alerts still queued.
    static inline bool _waiting = false;
};

}  // namespace tw
