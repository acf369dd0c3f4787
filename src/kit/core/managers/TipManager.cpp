#include "kit/core/managers/TipManager.h"

#include "App.h"
#include "Config.h"
#include "kit/core/components/Component.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/TimerManager.h"
#include "kit/core/utils/Styles.h"
#include "rt/core/Int32.h"
#include "rt/core/Str.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

namespace tw {

TipManager::TipManager() {
    _tipBox = std::make_shared<rt::Sprite>();
    _tipText = std::make_shared<rt::TextField>();
    _tipText->setX(5);
    _tipText->setY(5);
    _tipText->setAutoSize(rt::TextFieldAutoSize::LEFT);
    rt::TextFormat f = _tipText->defaultTextFormat();
    f.color = Styles::tipTextColor;
    f.size = 25;
    _tipText->setDefaultTextFormat(f);
    _tipText->setMultiline(true);
    _tipText->setWordWrap(true);
    _tipBox->addChild(_tipText);
    setMouseEnabled(false);
    setMouseChildren(false);
    _defaultTipHandler = rt::Handler(this, &TipManager::showDefaultTip);
    addEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &TipManager::onAddedToStage));
}

// Its listeners on the stage go with it (it is a ListenerOwner).
TipManager::~TipManager() {
    if (App::timer) App::timer->clearTimersOf(this);
}

void TipManager::onAddedToStage(rt::Event&) {
    removeEventListener(rt::Event::ADDED_TO_STAGE, rt::Handler(this, &TipManager::onAddedToStage));
    rt::Stage* s = stage();
    s->addEventListener(UIEvent::SHOW_TIP, rt::Handler(this, &TipManager::onStageShowTip));
    s->addEventListener(UIEvent::HIDE_TIP, rt::Handler(this, &TipManager::onStageHideTip));
}

void TipManager::onStageHideTip(rt::Event&) { closeAll(); }

void TipManager::onStageShowTip(rt::Event& e) {
    // The asking object is followed from now on; the stage (a request
    // dispatched on it) is always under the pointer.
    _pendingTarget.reset();
    _pendingWatch = false;
    auto* asking = dynamic_cast<rt::DisplayObject*>(e.target());
    if (asking && asking != App::stage.get()) {
        _pendingTarget = std::dynamic_pointer_cast<rt::DisplayObject>(asking->weak_from_this().lock());
        _pendingWatch = true;
    }
    // Keyed by showAsked itself: a newer request within the delay replaces it.
    App::timer->doOnce(Config::tipDelay, rt::Handler(this, &TipManager::showAsked), {e.data});
}

void TipManager::showAsked(const rt::Value& tip) {
    _target = _pendingTarget;
    _watch = _pendingWatch;
    _asked = tip;
    // Scrolled away (or given another row) during the delay: no tip.
    if (!stillDescribed()) {
        closeAll();
        return;
    }
    display(tip);
}

void TipManager::showTip(const rt::Value& tip) {
    _watch = false;
    _target.reset();
    display(tip);
}

bool TipManager::stillDescribed() const {
    if (!_watch) return true;
    auto target = _target.lock();
    if (!target || !App::stage || target->stage() != App::stage.get()) return false;
    if (auto* c = dynamic_cast<Component*>(target.get()); c && !c->toolTip().strictEquals(_asked)) return false;
    rt::Stage& s = *App::stage;
    if (!s.pointerInside()) return false;
    auto hit = s.hitTarget(s.mouseStageX(), s.mouseStageY());
    for (const rt::DisplayObject* o = hit.get(); o; o = o->parent())
        if (o == target.get()) return true;
    return false;
}

void TipManager::display(const rt::Value& tip) {
    if (tip.isString()) {
        if (!tip.asString().empty()) _defaultTipHandler(tip.asString());
    } else if (auto h = tip.native<Handler>()) {
        h->execute();
    } else if (tip.isFunction()) {
        tip.call();
    }
    if (Config::tipFollowMove && App::stage)
        App::stage->addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Handler(this, &TipManager::onStageMouseMove));
    if (App::stage) {
        App::stage->addEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(this, &TipManager::onStageMouseDown));
        // A tip view lays itself out in the next render pass (a layout's
        // nine-grid panel has no size yet): placed now, it would be measured
        // empty and could stand off the stage's edge. Placed again after
        // every pass while it is shown, it stays on the stage as it grows.
        App::stage->addEventListener(UIEvent::RENDER_COMPLETED, rt::Handler(this, &TipManager::onRenderCompleted));
        // A list moves under a pointer that stands still (the wheel, a
        // drag's glide, its own scrolling) without a roll-out: each frame
        // looks again.
        if (_watch) App::stage->addEventListener(rt::Event::ENTER_FRAME, rt::Handler(this, &TipManager::onEnterFrame));
    }
    place();
}

void TipManager::onRenderCompleted(rt::Event&) {
    // A list binds its rows again in the render pass.
    if (!stillDescribed()) {
        closeAll();
        return;
    }
    place();
}

void TipManager::onEnterFrame(rt::Event&) {
    if (!stillDescribed()) closeAll();
}

void TipManager::onStageMouseDown(rt::Event&) { closeAll(); }

void TipManager::onStageMouseMove(rt::Event&) { place(); }

void TipManager::place() {
    if (!App::stage) return;
    const rt::Stage& s = *App::stage;
    int x = rt::toInt32(s.mouseStageX() + offsetX);
    int y = rt::toInt32(s.mouseStageY() + offsetY);
    double w = width(), h = height();
    if (x < 0) x = 0;
    else if (x > s.stageWidth() - w) x = rt::toInt32(s.stageWidth() - w);
    if (y < 0) y = 0;
    else if (y > s.stageHeight() - h) y = rt::toInt32(s.stageHeight() - h);
    setX(x);
    setY(y);
}

void TipManager::listenOnStage(bool on) {
    if (on || !App::stage) return;
    App::stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Handler(this, &TipManager::onStageMouseMove));
    App::stage->removeEventListener(rt::MouseEvent::MOUSE_DOWN, rt::Handler(this, &TipManager::onStageMouseDown));
    App::stage->removeEventListener(UIEvent::RENDER_COMPLETED, rt::Handler(this, &TipManager::onRenderCompleted));
    App::stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Handler(this, &TipManager::onEnterFrame));
}

void TipManager::closeAll() {
    if (App::timer) App::timer->clearTimer(rt::Handler(this, &TipManager::showAsked));
    listenOnStage(false);
    _pendingTarget.reset();
    _pendingWatch = false;
    _target.reset();
    _watch = false;
    _asked = rt::Value();
    for (int i = numChildren() - 1; i >= 0; --i) removeChildAt(i);
}

void TipManager::showDefaultTip(const std::string& text) {
    _tipText->setHtmlText(text);
    if (rt::utf16Length(_tipText->text()) <= 10) {
        _tipText->setMultiline(false);
        _tipText->setWordWrap(false);
    } else {
        _tipText->setMultiline(true);
        _tipText->setWordWrap(true);
        _tipText->setWidth(300);
    }
    rt::Graphics& g = _tipBox->graphics();
    g.clear();
    g.lineStyle(1, Styles::tipBorderColor, 1, false, "normal", "", "", 3);
    g.beginFill(Styles::tipBgColor, 1);
    g.drawRoundRect(0, 0, _tipText->width() + 20, _tipText->height() + 20, 8, 8);
    g.endFill();
    addChild(_tipBox);
}

}  // namespace tw
