/*
 * Keeps a list of open pop-up views over a shared backdrop and closes them on stage taps. The
 * first add creates the list and registers one click listener; later adds reuse both. Closing a
 * view calls its hide() and detaches it. Removing views by call may leave an empty list with its
 * listener still registered, and the next tap then clears both away.
 */
#include "utl/StageClickUtl.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "Config.h"
#include "iterface/IView.h"
#include "iterface/IViewTouchHide.h"
#include "kit/core/managers/DialogManager.h"
#include "kit/core/utils/ObjectUtils.h"
#include "rt/core/Int32.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"

namespace tw {

namespace {

// Adding and removing the listener both build the handler here from the same function, so the
// removal refers to what was added.
rt::Handler tapHandler() { return rt::Handler(&StageClickUtl::onClickStage); }

// Without the services (code run before App.init): one sprite kept on top of
// the stage.
std::shared_ptr<rt::Sprite>& standInLayer() {
    // The holder is allocated once and never deleted, so no destructor runs for it at program
    // exit; resetAll only empties it.
    static auto* layer = new std::shared_ptr<rt::Sprite>();
    return *layer;
}

}  // namespace

std::shared_ptr<rt::DisplayObjectContainer> StageClickUtl::dialogLayer() {
    if (App::dialog) return App::dialog;
    auto& layer = standInLayer();
    if (!layer) layer = std::make_shared<rt::Sprite>();
    if (App::stage && layer->parent() != App::stage.get()) App::stage->addChild(layer);
    return layer;
}

// Any click listener on the stage counts, not just the one registered here.
bool StageClickUtl::listening() { return App::stage && App::stage->hasEventListener(rt::MouseEvent::CLICK); }

void StageClickUtl::add(const std::shared_ptr<rt::DisplayObject>& u, const rt::Value& dtl) {
    if (!u || u->stage()) return;
    if (!_watch_list) {
        _watch_list = std::make_unique<std::vector<std::shared_ptr<rt::DisplayObject>>>();
        if (App::stage) App::stage->addEventListener(rt::MouseEvent::CLICK, tapHandler(), true, 0, false);
    }
    if (std::find(_watch_list->begin(), _watch_list->end(), u) == _watch_list->end()) _watch_list->push_back(u);
    // The backdrop goes in at index 0 and the view is appended after it, so the view is drawn
    // above. show() runs last, when the view already has its parent.
    _checkAddBg();
    dialogLayer()->addChild(u);
    if (auto* v = dynamic_cast<IView*>(u.get())) v->show(dtl);
}

void StageClickUtl::hideView(const std::shared_ptr<rt::DisplayObject>& v) {
    if (auto* view = dynamic_cast<IView*>(v.get())) view->hide();
    // hide() may already have detached the view, so the parent is looked up afresh.
    if (v->parent()) v->parent()->removeChild(v.get());
}

void StageClickUtl::onClickStage(rt::Event& e) {
    auto* me = dynamic_cast<rt::MouseEvent*>(&e);
    int32_t x = me ? rt::toInt32(me->stageX) : 0;
    int32_t y = me ? rt::toInt32(me->stageY) : 0;
    if (_watch_list) {
        // Runs from the most recently added view to the oldest and stops after closing one.
        for (size_t i = _watch_list->size(); i-- > 0;) {
            // This copy of the pointer keeps the view alive while it is detached and erased.
            auto v = (*_watch_list)[i];
            auto* th = dynamic_cast<IViewTouchHide*>(v.get());
            // A view that bans touch hiding stays open, and the tap is tried on the views below
            // it.
            if (th && th->ban_touch_hide()) continue;
            // A view with touch_hide() closes wherever the tap lands. For others the edges count
            // as inside: with x 100 and width 200, taps at 100 to 300 keep it open and 301 closes
            // it. Stage coordinates are compared with the view's own x and y, so its layer is
            // taken to sit unscaled at the stage origin.
            bool chosen = (th && th->touch_hide()) || y < v->y() || y > v->y() + v->height() || x < v->x() ||
                          x > v->x() + v->width();
            if (!chosen) continue;
            hideView(v);
            // hide() runs the view's own code, which may change the list, so the index is not
            // reused.
            auto it = std::find(_watch_list->begin(), _watch_list->end(), v);
            if (it != _watch_list->end()) _watch_list->erase(it);
            break;
        }
    }
    if (!_watch_list || _watch_list->empty()) {
        if (App::stage) App::stage->removeEventListener(rt::MouseEvent::CLICK, tapHandler(), true);
        _watch_list.reset();
        _checkRemoveBg();
    }
}

void StageClickUtl::remove(const std::shared_ptr<rt::DisplayObject>& u) {
    if (!_watch_list) return;
    auto it = std::find(_watch_list->begin(), _watch_list->end(), u);
    if (it != _watch_list->end()) {
        hideView(u);
        _watch_list->erase(std::find(_watch_list->begin(), _watch_list->end(), u));
    }
    if (_watch_list->empty()) _checkRemoveBg();
}

void StageClickUtl::removeAll() {
    if (!_watch_list) return;
    // Works on a copy, because a hide() that calls remove() would otherwise change the list during
    // the loop.
    auto views = *_watch_list;
    for (auto& v : views) hideView(v);
    _watch_list->clear();
    _checkRemoveBg();
}

void StageClickUtl::_checkAddBg() {
    if (!_bg) _bg = ObjectUtils::createBitmap(Config::stage_w, Config::stage_h, 0, 0.73);
    // The bitmap is built once and kept after removal, so later pop-ups attach the same one again.
    if (!_bg->parent()) dialogLayer()->addChildAt(_bg, 0);
}

void StageClickUtl::_checkRemoveBg() {
    if (_bg && _bg->parent()) _bg->parent()->removeChild(_bg.get());
}

void StageClickUtl::resetAll() {
    // The capture flag must be true as in add, since capture and bubble listeners are registered
    // separately.
    if (App::stage) App::stage->removeEventListener(rt::MouseEvent::CLICK, tapHandler(), true);
    if (_watch_list) {
        for (auto& v : *_watch_list) {
            // Views are only detached here; unlike removeAll, their hide() is not called.
            if (v->parent()) v->parent()->removeChild(v.get());
        }
    }
    _watch_list.reset();
    _checkRemoveBg();
    _bg.reset();
    auto& layer = standInLayer();
    if (layer && layer->parent()) layer->parent()->removeChild(layer.get());
    layer.reset();
}

}  // namespace tw
