// What the game's logic asks of the screens. The screens (`ui`) sit above
// the logic, so the logic reaches them only through these hooks, which the
// shell installs at start-up (GameHooks::install). Without them (logic and
// storage run alone in tests and tools) alerts and screen requests are
// dropped, the current screen reads 0 and no consent screen is made.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "rt/core/Handler.h"
#include "rt/core/Value.h"

namespace rt {
class DisplayObject;
}

namespace tw {

class GameUi {
public:
    GameUi() = delete;

    // Screen ids the logic names (the screen registry's ids).
    static constexpr int VIEW_BASIC = 1;
    static constexpr int VIEW_LOGIN = 5;
    static constexpr int VIEW_LOGIN_2 = 12;
    static constexpr int VIEW_FIGHT = 23;

    // The modal alert; `onOk` runs when the player confirms it.
    static inline std::function<void(const std::string& text, std::function<void()> onOk)> alert;
    // The yes/no alert; `onAnswer` gets the answer.
    static inline std::function<void(const std::string& text, std::function<void(bool)> onAnswer)> alertYesNo;
    // The full-stage background under every screen.
    static inline std::function<void()> addBackground;
    // Locks the stage behind a waiting text, and unlocks it.
    static inline std::function<void(const std::string& text)> lockStage;
    static inline std::function<void()> unlockStage;
    // One more (1) or one less (-1) hold on stage input; input is off while any is held.
    static inline std::function<void(int delta)> stageLock;
    // Back to the screen shown before.
    static inline std::function<void()> backView;
    // Shows a screen by id, and the id of the screen shown.
    static inline std::function<void(int id)> switchView;
    static inline std::function<int()> currentView;
    // Shows a pop-up by id with its parameter; false when the build has no
    // pop-up of that id.
    static inline std::function<bool(int id, const rt::Value& param)> callPop;
    // The consent screen; `onAccept` runs once the player accepts.
    static inline std::function<std::shared_ptr<rt::DisplayObject>(std::function<void()> onAccept)> consentScreen;
    // The application's key handler (the back key).
    static inline rt::Handler keyHandler;

    // The calls the logic makes: each does nothing without its hook.
    static void showAlert(const std::string& text, std::function<void()> onOk) {
        if (alert) alert(text, std::move(onOk));
    }
    static void showAlertYesNo(const std::string& text, std::function<void(bool)> onAnswer) {
        if (alertYesNo) alertYesNo(text, std::move(onAnswer));
    }
    static void showBackground() {
        if (addBackground) addBackground();
    }
    static void lock(const std::string& text) {
        if (lockStage) lockStage(text);
    }
    static void unlock() {
        if (unlockStage) unlockStage();
    }
    static void showView(int id) {
        if (switchView) switchView(id);
    }
    static bool showPop(int id, const rt::Value& param) { return callPop && callPop(id, param); }
    static int shownView() { return currentView ? currentView() : 0; }
    static void stageLockAdd(int delta) {
        if (stageLock) stageLock(delta);
    }
    static void popView() {
        if (backView) backView();
    }
};

}  // namespace tw
