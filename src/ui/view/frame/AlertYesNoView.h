// The yes/no alert: alerts wait in a queue, the first one shows in the
// alert dialog (layout AlertUI, two buttons); answering it runs its callback
// with the answer and shows the next. A tap on the mask answers false.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>

#include "rt/core/Reset.h"
#include "ui/view/frame/AlertPanel.h"

namespace tw {

class AlertYesNoView {
public:
    AlertYesNoView() = delete;

    struct Pending {
        std::string text;
        std::function<void(bool)> cb;
    };
    static inline std::deque<Pending> queue;

    static void show(const std::string& text, std::function<void(bool)> cb);
    // Shows it one frame later; a second push before then replaces the first.
    static void push(const std::string& text, std::function<void(bool)> cb);
    // The player answers the open alert: it closes and its callback runs.
    static bool answer(bool yes);
    // The dialog that shows the first alert.
    static AlertPanel& panel();
    // Empties the queue and forgets the dialog (a new start, the end of a run).
    static void resetAll();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static void refresh();
    static void onMaskRemoved();
    static void firePush();
    static inline bool _waiting = false;
    static inline std::optional<Pending> _pushed;
};

}  // namespace tw
