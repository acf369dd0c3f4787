// STAND-IN: see ViewControl.h.
#include "ui/view/ViewControl.h"

#include "iterface/IView.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "rt/display/DisplayObjectContainer.h"
#include "ui/view/BasicView.h"
#include "ui/view/LoginView.h"

namespace tw {

std::map<int, ViewControl::Factory>& ViewControl::factories() {
    static std::map<int, Factory> f = {
        {VIEW_BASIC,
         []() -> std::shared_ptr<rt::DisplayObject> {
             // The flag is read after the screen is constructed, so the answer reflects its state
             // at that point.
             auto v = std::make_shared<BasicView>();
             // A save that did not load has no home screen.
             return Global::_inited ? v : nullptr;
         }},
        {VIEW_LOGIN, [] { return Component::create<LoginView>(); }},
        {VIEW_LOGIN_2, [] { return Component::create<Login2View>(); }},
        {VIEW_FIGHT, [] { return std::make_shared<StandInFightView>(); }},
    };
    return f;
}

void ViewControl::init(const std::shared_ptr<rt::DisplayObjectContainer>& root) { _root = root; }

void ViewControl::registerView(int id, Factory factory) { factories()[id] = std::move(factory); }

std::shared_ptr<rt::DisplayObject> ViewControl::view(int id) {
    auto it = _views.find(id);
    return it == _views.end() ? nullptr : it->second;
}

std::shared_ptr<rt::DisplayObject> ViewControl::current() { return view(_cur); }

// The entry is removed before the switch and the screen being left is not pushed; otherwise two
// screens would keep sending the player back and forth. With an empty history it goes home.
void ViewControl::back() {
    int id = VIEW_BASIC;
    if (!_history.empty()) {
        id = _history.back();
        _history.pop_back();
    }
    switchView(id, rt::Value(nullptr), false);
}

// Nothing changes until the next screen exists, so a failed factory leaves the current one
// showing. Going from A to B hides A, adds B and pushes A; back then returns to A and leaves the
// history as it was before.
void ViewControl::switchView(int id, const rt::Value& param, bool pushHistory, bool force) {
    // Asking for the current screen drops the param and does not run show again unless force is
    // set.
    if (id == _cur && !force) return;
    auto next = view(id);
    if (!next) {
        auto f = factories().find(id);
        if (f == factories().end()) return;
        next = f->second();
        // Null is not cached, so the factory is asked again next time. The fallback is forced
        // because the login screen may already be current and must still be shown afresh.
        if (!next) {
            // Back to the save slots (the player was told why).
            if (id == VIEW_BASIC) switchView(VIEW_LOGIN, rt::Value(nullptr), true, true);
            return;
        }
        _views[id] = next;
    }
    if (auto old = current(); old && old != next) {
        if (auto* v = dynamic_cast<IView*>(old.get())) v->hide();
        // The parent is tested again because a screen's hide may already have detached it, as
        // ViewBase does.
        if (old->parent()) old->parent()->removeChild(old.get());
    }
    if (auto root = _root.lock()) root->addChild(next);
    // This must run before _cur changes. An id of 0 means no screen was open yet, and a forced
    // reopening of the same screen is not recorded.
    if (pushHistory && _cur != 0 && _cur != id) _history.push_back(_cur);
    // Set before show, so a switch made from inside show already sees this screen as the current
    // one.
    _cur = id;
    if (auto* v = dynamic_cast<IView*>(next.get())) v->show(param);
    GameEventCenter::inst().createUIEvent("uiViewChange", id, rt::Value(nullptr));
}

void ViewControl::resetAll() {
    // Screens are detached without their hide being called. The factories stay registered, but the
    // root is let go, so init has to run again before screens can appear.
    for (auto& [id, v] : _views)
        if (v && v->parent()) v->parent()->removeChild(v.get());
    _views.clear();
    _cur = 0;
    _history.clear();
    _root.reset();
}

}  // namespace tw
