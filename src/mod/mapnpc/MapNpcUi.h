// What the map NPCs ask of the screens: the speech bubbles (a script by id,
// with texts filling its {0}, {1}; one line with an icon) and the button
// menu and the message box. Installed by GameHooks; each call does nothing without its hook
// except call on (so an NPC's steps can run in tests without screens).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"

namespace tw {

struct MapNpcUi {
    using Next = std::function<void()>;
    static inline std::function<void(int32_t id, std::vector<std::string> texts, Next onClose)> dialogue;
    static inline std::function<void(int32_t icon, const std::string& text, Next onClose)> speak;
    // A menu of {lb, cb, dy} entries; a press closes it and calls cb (1, dy).
    static inline std::function<void(const rt::Value& entries)> buttons;
    // The same menu, left open after a press (repeated presses repeat the
    // service); without it the closing menu stands in.
    static inline std::function<void(const rt::Value& entries)> keptButtons;
    // The long-text message box.
    static inline std::function<void(const std::string& text)> message;

    static void showByID(int32_t id, Next onClose, std::vector<std::string> texts = {}) {
        if (dialogue)
            dialogue(id, std::move(texts), std::move(onClose));
    }
    static void showDynamic(int32_t icon, const std::string& text, Next onClose = nullptr) {
        if (speak) speak(icon, text, std::move(onClose));
    }
    static void popBtn(const rt::Value& entries) {
        if (buttons) buttons(entries);
    }
    static void popBtnKept(const rt::Value& entries) {
        if (keptButtons)
            keptButtons(entries);
        else
            popBtn(entries);
    }
    static void showMsg(const std::string& text) {
        if (message) message(text);
    }
    static void resetStatics() {
        message = nullptr;
        dialogue = nullptr;
        speak = nullptr;
        buttons = nullptr;
        keptButtons = nullptr;
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};
};

}  // namespace tw
