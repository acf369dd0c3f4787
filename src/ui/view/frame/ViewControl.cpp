/*
 * Keeps one current id and moves the stage from one screen to the next. switchView and
 * switchTempView first make sure the new screen exists, then hide the current one and the
 * temporary ones, record the id, put the screen under the root, refresh the bottom bar and then
 * call show. Kept screens live in _view_ac by id, temporary ones in _temp alone. init must run
 * first, or the screens have no root to join.
 */
#include "ui/view/frame/ViewControl.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "iterface/IView.h"
#include "mod/gameevent/GameEventCenter.h"
#include "rt/display/DisplayObjectContainer.h"
#include "rt/platform/NativeApplication.h"
#include "ui/SUIHelp.h"
#include "ui/view/frame/BottomDarkBarView.h"
#include "ui/view/frame/ViewRegistry.h"

namespace tw {

namespace {

// The screen shown, for the crash log's entry of a fault signal: its class
// and its id.
void noteScreenForCrashLog(const rt::DisplayObject& view, int id) {
    int status = 0;
    // The demangled name is allocated with malloc, so free releases it; on failure the pointer is
    // null, which free accepts, and the raw type name is used.
    char* name = abi::__cxa_demangle(typeid(view).name(), nullptr, nullptr, &status);
    rt::setCrashContext("screen", std::string(status == 0 && name ? name : typeid(view).name()) + " (" +
                                      std::to_string(id) + ")");
    std::free(name);
}

}  // namespace


namespace {

void viewControlHide(const std::shared_ptr<rt::DisplayObject>& v) {
    if (auto* iv = dynamic_cast<IView*>(v.get()))
        iv->hide();
    else if (v->parent())
        v->parent()->removeChild(v.get());
}

void viewControlShow(const std::shared_ptr<rt::DisplayObject>& v, const rt::Value& param) {
    if (auto* iv = dynamic_cast<IView*>(v.get())) iv->show(param);
}

}  // namespace

std::map<int, ViewControl::Registration>& ViewControl::factories() {
    static std::map<int, Registration> f;
    static bool built = false;
    if (!built) {
        // Set before registering, because registerView calls factories() again; set afterwards,
        // that inner call would start the registration over without end.
        built = true;
        registerBuiltScreens();
    }
    return f;
}

void ViewControl::init(const std::shared_ptr<rt::DisplayObjectContainer>& root) {
    _root = root;
    SUIHelp::calStageWH();
    _bottom_bar = Component::create<BottomDarkBarView>();
    if (root) root->addChildAt(_bottom_bar, 0);
}

void ViewControl::registerView(int id, const std::string& cls, Factory factory) {
    factories()[id] = Registration{cls, std::move(factory)};
}

std::string ViewControl::registeredClass(int id) {
    auto it = factories().find(id);
    return it == factories().end() ? std::string() : it->second.cls;
}

std::vector<int> ViewControl::registeredIds() {
    std::vector<int> ids;
    for (const auto& [id, r] : factories()) ids.push_back(id);
    return ids;
}

std::shared_ptr<rt::DisplayObject> ViewControl::view(int id) {
    auto it = _view_ac.find(id);
    return it == _view_ac.end() ? nullptr : it->second;
}

std::shared_ptr<rt::DisplayObject> ViewControl::current() {
    for (auto& t : _temp)
        if (t) return t;
    return view(_cur_view);
}

bool ViewControl::initView(int id) {
    auto f = factories().find(id);
    if (f == factories().end()) return false;
    auto v = f->second.make();
    if (!v) return false;
    _view_ac[id] = std::move(v);
    return true;
}

void ViewControl::pop() {
    int id = VIEW_BASIC;
    if (!_history.empty()) {
        id = _history.back();
        _history.pop_back();
    }
    // With a history of {3, 7}, going back opens 7 and leaves {3}. Pushing the screen just left
    // would make the next pop return to it.
    switchView(id, rt::Value(nullptr), false, false);
}

void ViewControl::hideCurrentAndTemps(bool pushHistory) {
    if (auto cur = view(_cur_view)) {
        // A temporary screen's id is found in _view_ac only if a kept screen of the same id was
        // made too; otherwise nothing is pushed, and going back skips it.
        if (pushHistory) _history.push_back(_cur_view);
        viewControlHide(cur);
    }
    auto temps = std::move(_temp);
    _temp.clear();
    for (auto& t : temps) viewControlHide(t);
}

void ViewControl::switchView(int id, const rt::Value& param, bool pushHistory, bool force) {
    if (id == _cur_view) {
        if (force && !param.isNullish())
            if (auto cur = view(id)) viewControlShow(cur, param);
        return;
    }
    // An id without a class, or whose screen cannot be made now, keeps the
    // current screen instead of leaving an empty stage.
    if (!view(id) && !initView(id)) {
        // The home screen of a save that did not load: back to the save
        // slots (the player was told why).
        if (id == VIEW_BASIC && factories().count(id)) {
            // When the login screen is already current, another switchView would stop at the
            // same-id check, so it is shown again directly.
            if (_cur_view == VIEW_LOGIN) {
                if (auto cur = view(VIEW_LOGIN)) viewControlShow(cur, rt::Value(nullptr));
            } else {
                switchView(VIEW_LOGIN, rt::Value(nullptr), true, false);
            }
        }
        return;
    }
    hideCurrentAndTemps(pushHistory);
    // The id is current before show runs, so a switch made from within show hides this screen and
    // not the earlier one.
    _cur_view = id;
    // Cleared after the push above, so the screen just left is dropped too and home starts with an
    // empty history.
    if (id == VIEW_BASIC) _history.clear();
    auto next = view(id);
    noteScreenForCrashLog(*next, id);
    if (auto root = _root.lock()) root->addChild(next);
    if (_bottom_bar) _bottom_bar->flush(id);
    viewControlShow(next, param);
    GameEventCenter::inst().createUIEvent("uiViewChange", id, rt::Value(nullptr));
}

void ViewControl::switchTempView(int id, const rt::Value& param) {
    auto f = factories().find(id);
    if (f == factories().end()) return;
    auto v = f->second.make();
    if (!v) return;
    hideCurrentAndTemps(true);
    _cur_view = id;
    noteScreenForCrashLog(*v, id);
    if (auto root = _root.lock()) root->addChild(v);
    _temp.push_back(v);
    if (_bottom_bar) _bottom_bar->flush(id);
    viewControlShow(v, param);
}

void ViewControl::resetAll() {
    for (auto& [id, v] : _view_ac)
        if (v && v->parent()) v->parent()->removeChild(v.get());
    for (auto& t : _temp)
        if (t && t->parent()) t->parent()->removeChild(t.get());
    if (_bottom_bar && _bottom_bar->parent()) _bottom_bar->parent()->removeChild(_bottom_bar.get());
    _view_ac.clear();
    _temp.clear();
    _bottom_bar.reset();
    _cur_view = 0;
    _history.clear();
    _root.reset();
    // A test's classes (which may refer to the test's locals) never outlive it.
    factories().clear();
    // The flag in factories() stays set after the first use, so the emptied map would not be
    // filled again there; it has to happen here.
    registerBuiltScreens();
}

}  // namespace tw
