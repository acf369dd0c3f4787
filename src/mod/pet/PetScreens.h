// What the pet modules ask of the screens: a screen switch with its
// parameter, history and force flags (ViewIds), a pop-up by id (PopIds) and
// the button menu. The screens sit above the
// logic, so the shell installs these hooks (GameHooks::install); without
// them (logic alone in tests and tools) the requests are dropped.
#pragma once

#include <functional>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

class PetScreens {
public:
    PetScreens() = delete;

    // Shows screen `id` with its parameter; `history` records the switch,
    // `force` shows the current screen again with the new parameter.
    static inline std::function<void(int id, const rt::Value& param, bool history, bool force)> switchView;
    // Opens pop-up `id` with its parameter.
    static inline std::function<void(int id, const rt::Value& param)> popCall;
    // The button menu: one button per row {"lb", "cb", "dy"}; a press calls
    // "cb" with data (and "dy" when passDy), then closes the menu when
    // autoRemove.
    static inline std::function<void(const rt::Value& rows, bool passDy, const rt::Value& data, bool autoRemove)>
        popBtn;

    static void show(int id, const rt::Value& param, bool history, bool force) {
        if (switchView) switchView(id, param, history, force);
    }
    static void call(int id, const rt::Value& param) {
        if (popCall) popCall(id, param);
    }
    static void menu(const rt::Value& rows, bool passDy, const rt::Value& data, bool autoRemove) {
        if (popBtn) popBtn(rows, passDy, data, autoRemove);
    }

    static void resetSeams() {
        switchView = nullptr;
        popCall = nullptr;
        popBtn = nullptr;
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetSeams};
};

}  // namespace tw
