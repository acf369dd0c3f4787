// The cloud-backup pop-ups: the account's backup list (three rows, each
// with a restore button) and the account login (name, masked password,
// login and registration). Both are made once and hand every choice to the
// cloud backup (BkDb).
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "db/BkDb.h"
#include "game/ui/PopSaverSelectUI.h"
#include "game/ui/PopSaverUI.h"
#include "rt/core/Reset.h"
#include "ui/view/frame/ScreenNode.h"

namespace tw {

class PopBkListView : public PopSaverSelectUI, public ScreenNode {
public:
    PopBkListView() : ScreenNode(this) {}
    std::string className() const override { return "PopBkListView"; }
    void initialize() override;
    void flushLoadList(const rt::Value& list);
    void onClickBtn(rt::Event& e);
    void onClose(rt::Event& e);
};

class PopbkLoginView : public PopSaverUI, public ScreenNode {
public:
    PopbkLoginView() : ScreenNode(this) {}
    std::string className() const override { return "PopbkLoginView"; }
    void initialize() override;
    void flush(BkDb::LoginFn cb) { _cb = std::move(cb); }
    void onClickBtn(rt::Event& e);

private:
    BkDb::LoginFn _cb;
};

// The cloud backup's screens: installs BkDb's hooks, making the two pop-ups
// on first use.
class BkDbScreens {
public:
    static void install();
    static std::shared_ptr<PopBkListView> listUi() { return _list_ui; }
    static std::shared_ptr<PopbkLoginView> loginUi() { return _login_ui; }
    static void resetAll() {
        _list_ui.reset();
        _login_ui.reset();
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetAll};

private:
    static inline std::shared_ptr<PopBkListView> _list_ui;
    static inline std::shared_ptr<PopbkLoginView> _login_ui;
};

}  // namespace tw
