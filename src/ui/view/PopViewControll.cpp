/*
 * Opens pop-ups by id from two static maps, one of factories and one of views already made. A call
 * tries the made views first, then a factory, and hands the result with its param to
 * StageClickUtl.
 */
#include "ui/view/PopViewControll.h"

#include "iterface/IUnCacheView.h"
#include "kit/core/components/Component.h"
#include "ui/view/FightView.h"
#include "ui/view/MsgListView.h"
#include "ui/view/PlayerNameView.h"
#include "utl/StageClickUtl.h"

namespace tw {

std::map<int, PopViewControll::Factory>& PopViewControll::classes() {
    // A function-local static is built on first use, so a registration made during static
    // initialisation of another source file finds the map ready.
    static std::map<int, Factory> c = {
        {PLAYER_NAME, [] { return Component::create<PlayerNameView>(); }},
        {VIEW_FIGHT_REPORT, [] { return Component::create<FightReportView>(); }},
        {MSG_LIST, [] { return Component::create<MsgListView>(); }},
    };
    return c;
}

// A second registration replaces the factory, but a view already cached under that id is still
// served until resetAll.
void PopViewControll::registerView(int id, Factory factory) { classes()[id] = std::move(factory); }

std::shared_ptr<rt::DisplayObject> PopViewControll::cached(int id) {
    auto it = _view_ac.find(id);
    return it == _view_ac.end() ? nullptr : it->second;
}

void PopViewControll::call(int id, const rt::Value& param) {
    if (!param.toBoolean()) return;
    std::shared_ptr<rt::DisplayObject> v = cached(id);
    if (!v) {
        // An id without a class is asked again next time rather than being
        // remembered as empty, so a class registered later still opens.
        auto f = classes().find(id);
        if (f == classes().end()) return;
        v = f->second();
        if (!v) return;
        // The type can be tested only once the view exists. A view left out of the cache can't be
        // found by pop.
        if (!dynamic_cast<IUnCacheView*>(v.get())) _view_ac[id] = v;
    }
    StageClickUtl::add(v, param);
}

void PopViewControll::pop(int id) {
    if (auto v = cached(id)) StageClickUtl::remove(v);
}

void PopViewControll::resetAll() { _view_ac.clear(); }

}  // namespace tw
