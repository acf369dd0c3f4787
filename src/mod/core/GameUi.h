// What the game's logic asks of the screens. The screens (`ui`) sit above
// the logic, so the logic reaches them only through these hooks, which the
// shell installs at start-up (GameHooks::install). Without them (logic and
// storage run alone in tests and tools) alerts and screen requests are
// dropped, the current screen reads 0 and no consent screen is made.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "mod/core/ViewIds.h"
#include "rt/core/Handler.h"
#include "rt/core/Value.h"

namespace rt {
class DisplayObject;
}

namespace tw {

// The screen ids (ViewIds) are the screen registry's; GameUi::VIEW_FIGHT
// names the same id as ViewControl::VIEW_FIGHT.
class GameUi : public ViewIds {
public:
    GameUi() = delete;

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
    // Shows a screen by id with its parameter (null for none), and the id of
    // the screen shown.
    static inline std::function<void(int id, const rt::Value& param)> switchView;
    static inline std::function<int()> currentView;
    // Shows a pop-up by id with its parameter; false when the build has no
    // pop-up of that id.
    static inline std::function<bool(int id, const rt::Value& param)> callPop;
    // Whether the build has a pop-up, or a screen, of that id.
    static inline std::function<bool(int id)> popBuilt;
    static inline std::function<bool(int id)> viewBuilt;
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
    static void showView(int id, const rt::Value& param = rt::Value(nullptr)) {
        if (switchView) switchView(id, param);
    }
    static bool showPop(int id, const rt::Value& param) { return callPop && callPop(id, param); }
    // Shows a pop-up the player asked for; a build without it says
    // TEXT_NOT_OPEN instead. False when it was not shown.
    static constexpr const char* TEXT_NOT_OPEN = "该功能暂未开放";
    static bool openPop(int id, const rt::Value& param);
    static bool hasPop(int id) { return popBuilt && popBuilt(id); }
    static bool hasView(int id) { return viewBuilt && viewBuilt(id); }
    static int shownView() { return currentView ? currentView() : 0; }
    static void stageLockAdd(int delta) {
        if (stageLock) stageLock(delta);
    }
    static void popView() {
        if (backView) backView();
    }
};

}  // namespace tw
