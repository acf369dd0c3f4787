/*
 * Shows short-lived messages on the stage or inside a view and recycles their objects. Pop is a
 * panel that slides in, rests and fades; while such toasts float, a per-frame check moves them
 * together away from dialog buttons and steady toasts. Pop2NoBack is a bare line of text that
 * rises, and its queue holds gains back until a row is free. PopLocal and PopLocalBold animate
 * wherever their caller has put them. A toast ends in its _shut method, which stops its tweens,
 * takes it off its parent and returns it to a pool, so state left on an instance would reach its
 * next use.
 */
#include "mod/log/Pop.h"
#include "mod/log/Toast.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "App.h"
#include "dragon/core/DgObjectPool.h"
#include "kit/core/components/Box.h"
#include "kit/core/components/Button.h"
#include "kit/core/components/Dialog.h"
#include "kit/core/managers/DialogManager.h"
#include "motion/Tween.h"
#include "rt/core/Clock.h"
#include "rt/core/Random.h"
#include "rt/display/Events.h"
#include "rt/display/Stage.h"
#include "rt/display/TextField.h"

namespace tw {

namespace {

// The toasts' labels: HTML text of one size, optionally coloured, centred
// and outlined; no mouse input.
void popLabelFormat(Label& l, int size, std::optional<uint32_t> color, bool center, const char* stroke) {
    // Colour, alignment and outline are touched only when given, so a label formatted without them
    // keeps what it has.
    l.setSize(size);
    l.setIsHtml(true);
    if (color) l.setColor(static_cast<double>(*color));
    if (center) l.setAlign(rt::TextFormatAlign::CENTER);
    if (stroke) l.setStroke(stroke);
    l.setMouseEnabled(false);
    l.setMouseChildren(false);
}

rt::Value popValue(const std::shared_ptr<rt::NativeObject>& o) { return rt::Value(o); }

void popTween(const rt::Value& target, double duration, rt::Value vars) { Tween::to(target, duration, vars); }

// Left and right margins of a toast's text ("left,top,right,bottom").
std::string popMargin(double side) {
    const std::string s = std::to_string(static_cast<int>(side));
    return s + ",0," + s + ",0";
}

// addChild puts the object above the stage's present children. Without a stage the call does
// nothing.
void popAddOnTop(const std::shared_ptr<rt::DisplayObject>& o) {
    if (App::stage) App::stage->addChild(o);
}

// A component's box (its own width and height) in stage coordinates.
rt::Rectangle popStageBox(rt::DisplayObject& o) {
    // width() and height() include the scale while localToGlobal expects unscaled local points,
    // hence the division: a width of 100 at scale 0.5 is 200 in local units. The minimum and the
    // absolute difference keep the box upright when a negative scale swaps the corners.
    rt::Point a = o.localToGlobal({0, 0});
    rt::Point b = o.localToGlobal({o.width() / std::abs(o.scaleX()), o.height() / std::abs(o.scaleY())});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// Grows the box to enclose both: x 10 with width 20 joined with x 50 with width 30 gives x 10 with
// width 70. An empty optional takes the first box as it is, so no false corner at 0,0 enters the
// union.
void popJoin(std::optional<rt::Rectangle>& into, const rt::Rectangle& r) {
    if (!into) {
        into = r;
        return;
    }
    double l = std::min(into->x, r.x), t = std::min(into->y, r.y);
    double rr = std::max(into->x + into->width, r.x + r.width), b = std::max(into->y + into->height, r.y + r.height);
    into = rt::Rectangle{l, t, rr - l, b - t};
}

// Walks the tree below o. A hidden node ends its branch, so buttons under a hidden container do
// not count, and a button's own children are not searched.
void popButtonsOf(rt::DisplayObject& o, std::optional<rt::Rectangle>& into) {
    if (!o.visible()) return;
    if (auto* b = dynamic_cast<Button*>(&o)) {
        popJoin(into, popStageBox(*b));
        return;
    }
    if (auto* c = dynamic_cast<rt::DisplayObjectContainer*>(&o))
        for (int i = 0; i < c->numChildren(); ++i) popButtonsOf(*c->getChildAt(i), into);
}

// Compares by address and does nothing when the object is not in the list, so _shut may call it
// for a toast that pop() has already taken out.
template <class T>
void popEraseOne(std::vector<std::shared_ptr<T>>& list, const T* p) {
    auto it = std::find_if(list.begin(), list.end(), [p](const auto& x) { return x.get() == p; });
    if (it != list.end()) list.erase(it);
}

}  // namespace

// ---- Pop ----

Pop::Pop() : Image("png.comp.bg8") {}

void Pop::constructed() {
    Image::constructed();
    setSizeGrid("20,20,20,20");
    setWidth(640);
    setHeight(175);
    t = Component::create<Label>();
    // White: the toolkit's default black cannot be read on the dark panel.
    popLabelFormat(*t, 25, 0xFFFFFF, true, nullptr);
    // A text wider than the stage breaks into lines inside the panel's
    // margins instead of running off both edges.
    t->setMultiline(true);
    t->setWordWrap(true);
    t->setMargin(popMargin(TEXT_MARGIN));
    t->setWidth(640);
    t->setHeight(160);
    t->setY(50);
    addChild(t);
    setMouseEnabled(false);
    setMouseChildren(false);
}

std::shared_ptr<Pop> Pop::self() { return std::static_pointer_cast<Pop>(shared_from_this()); }

void Pop::addToStage() { popAddOnTop(self()); }

void Pop::setY(double v) {
    // The unshifted position is kept apart from the one shown, so a change of _shift can place the
    // toast again without adding the shift twice.
    logicalY_ = v;
    Image::setY(floating_ ? v + _shift : v);
}

// The toast must be on the stage already. keepClear finds floating toasts among the stage's
// children, and if it found none it would remove the listener added here. The direct call at the
// end settles the shift before the first frame is drawn.
void Pop::floatOnStage(double restY) {
    floating_ = true;
    restY_ = restY;
    setY(logicalY_);
    if (!App::stage) return;
    App::stage->addEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop::keepClear));
    rt::Event now(rt::Event::ENTER_FRAME);
    keepClear(now);
}

void Pop::keepClear(rt::Event&) {
    if (!App::stage) return;
    std::vector<Pop*> floating;
    // Steady toasts shown (an offline replay's count-down, the waiting
    // message of a locked stage): the floating ones rest clear of them.
    std::vector<rt::Rectangle> steady;
    for (int i = 0; i < App::stage->numChildren(); ++i)
        if (auto* p = dynamic_cast<Pop*>(App::stage->getChildAt(i).get())) {
            if (p->floating_) floating.push_back(p);
            else if (p->steady_ && p->visible() && p->alpha() > 0) steady.push_back(popStageBox(*p));
        }
    // The shift is shared by all floating toasts, so they move as one block and keep their
    // distances. Each is placed again from its logical position.
    auto apply = [&](double shift) {
        if (shift == _shift) return;
        _shift = shift;
        for (Pop* p : floating) p->setY(p->logicalY_);
    };
    if (floating.empty()) {
        App::stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop::keepClear));
        _shift = 0;
        return;
    }
    // The buttons of the modal dialogs shown, and those dialogs' boxes.
    std::optional<rt::Rectangle> buttons, dialogs;
    // A dialog counts only while the mask that holds it is on the stage. One without a visible
    // button is left out, so toasts may cover it. Both boxes are joined in the same pass, so
    // dialogs has a value whenever buttons has one.
    if (App::dialog && App::dialog->mask() && App::dialog->mask()->stage()) {
        const auto& m = *App::dialog->mask();
        for (int i = 0; i < m.numChildren(); ++i) {
            auto* d = dynamic_cast<Dialog*>(m.getChildAt(i).get());
            if (!d || !d->visible()) continue;
            std::optional<rt::Rectangle> own;
            popButtonsOf(*d, own);
            if (!own) continue;
            popJoin(buttons, *own);
            popJoin(dialogs, popStageBox(*d));
        }
    }
    // Without an alert or a steady toast the toasts stay where they are
    // (none jumps when one closes); the shift ends with the last of them.
    if (!buttons && steady.empty()) return;
    // The band the toasts rest in.
    double top = floating.front()->restY_, bottom = top + floating.front()->height();
    for (Pop* p : floating) {
        top = std::min(top, p->restY_);
        bottom = std::max(bottom, p->restY_ + p->height());
    }
    constexpr double kGap = 10;
    // True when the whole band lies at least kGap below or above the box. A band from 300 to 475
    // is not clear of a box at y 480, since 475 is more than 470; a shift of -5 makes it clear.
    auto clearOf = [&](double shift, double y, double h) {
        return top + shift >= y + h + kGap || bottom + shift <= y - kGap;
    };
    // Only the buttons and the steady toasts must stay uncovered. The dialog's own box is not
    // tested; it just supplies the preferred positions below.
    auto clear = [&](double shift) {
        if (buttons && !clearOf(shift, buttons->y, buttons->height)) return false;
        for (const auto& s : steady)
            if (!clearOf(shift, s.y, s.height)) return false;
        return true;
    };
    // A shift that still works is kept even if an earlier candidate would now fit too, which saves
    // the toasts from jumping about.
    if (clear(_shift)) return;
    // Above the dialog, below it, above its buttons, below them; below a
    // steady toast (coming in from under it), above it: the first that keeps
    // the band on the stage and clear of all of them.
    std::vector<double> shifts;
    if (buttons)
        shifts = {dialogs->y - kGap - bottom, dialogs->y + dialogs->height + kGap - top, buttons->y - kGap - bottom,
                  buttons->y + buttons->height + kGap - top};
    for (const auto& s : steady) {
        shifts.push_back(s.y + s.height + kGap - top);
        shifts.push_back(s.y - kGap - bottom);
    }
    // The candidates are tried in the order they were added, and the first that fits wins.
    const double stageH = App::stage->stageHeight();
    for (double shift : shifts)
        if (top + shift >= 0 && bottom + shift <= stageH && clear(shift)) {
            apply(shift);
            return;
        }
    // Nothing fitted, so the band goes directly above the buttons even if it leaves the stage or
    // meets a steady toast. Without buttons there is at least one steady toast, so shifts is not
    // empty and the band goes below the first.
    apply(buttons ? buttons->y - kGap - bottom : shifts.front());
}

std::shared_ptr<Pop> Pop::getInst() {
    if (!_waiting_lists.empty()) {
        auto p = _waiting_lists.back();
        _waiting_lists.pop_back();
        return p;
    }
    return Component::create<Pop>();
}

void Pop::pop(const std::string& val) {
    auto p = getInst();
    _insts_list.push_back(p);
    p->setText(val, 0);
    // At most five of these stay up: the sixth shuts the oldest at once, without a fade. The local
    // pointer keeps that toast alive after it has left the list.
    if (_insts_list.size() > 5) {
        auto oldest = _insts_list.front();
        _insts_list.erase(_insts_list.begin());
        oldest->_shut();
    }
}

void Pop::pop_long(const std::string& val) { getInst()->text_long(val); }

void Pop::pop_aside(const std::string& val) {
    // The weak pointer alone is not enough: a toast that was shut lives on in the pool and may be
    // showing something else by now. aside_ tells whether it still carries an aside.
    auto shown = _aside_shown.lock();
    if (!shown || !shown->aside_) {
        showAside(val);
        return;
    }
    // A text already waiting is not queued again. The one on show is not compared, so a repeat of
    // it waits its turn.
    if (std::find(_aside_waiting.begin(), _aside_waiting.end(), val) == _aside_waiting.end())
        _aside_waiting.push_back(val);
}

void Pop::showAside(const std::string& val) {
    auto p = getInst();
    p->aside_ = true;
    _aside_shown = p;
    p->text_long(val);
}

void Pop::nextAside(rt::Event&) {
    // The listener serves one toast and is removed first; the _shut of the toast shown next adds
    // it again if more are waiting.
    if (App::stage) App::stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop::nextAside));
    if (_aside_waiting.empty()) return;
    const std::string next = _aside_waiting.front();
    _aside_waiting.pop_front();
    showAside(next);
}

std::vector<std::string> Pop::asideTexts() {
    std::vector<std::string> out;
    if (auto shown = _aside_shown.lock(); shown && shown->aside_) out.push_back(shown->t->text());
    out.insert(out.end(), _aside_waiting.begin(), _aside_waiting.end());
    return out;
}

void toast::pop(const std::string& text) { Pop::pop(text); }

void toast::pop_long(const std::string& text) { Pop::pop_long(text); }

void toast::pop_aside(const std::string& text) { Pop::pop_aside(text); }

void Pop::showText(const std::string& val) {
    t->setText(val);
    // The panel grows downwards when the wrapped text needs more lines than
    // it holds, so no line is left below its edge.
    t->commitMeasure();
    // The text must be measured after it is set, or the height would come from the previous one.
    // The result is compared for any difference, so a recycled panel that had grown for a long
    // text also shrinks back.
    const double need = t->y() + t->textField()->textHeight() + 4 + TEXT_BOTTOM;
    const double h = std::max(HEIGHT, std::ceil(need));
    if (h != height()) setHeight(h);
    // The label fills the panel below its own y of 50, but is at least 160 high: a panel of 300
    // gives 250, one of 180 gives 160.
    if (t->height() != h - t->y()) t->setHeight(std::max(160.0, h - t->y()));
}

void Pop::setText(const std::string& val, double d) {
    construct();
    showText(val);
    // Starts 90 below the resting place, rises to it in 0.4 s and moves on to y 220 while fading.
    // The second tween begins 1.5 s after the first, so the toast is gone 1.9 s after the delay d.
    setY(REST_Y + 90);
    setAlpha(0);
    addToStage();
    floatOnStage(REST_Y);
    auto me = self();
    popTween(popValue(me), 0.4, rt::Value::object({{"delay", d}, {"alpha", 0.9}, {"y", REST_Y}}));
    popTween(popValue(me), 0.4,
             rt::Value::object(
                 {{"delay", d + 1.5}, {"alpha", 0}, {"y", 220}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

void Pop::text_long(const std::string& val) {
    construct();
    // Tells _shut that this toast is not in _insts_list, so it does not count towards the limit of
    // five. It leaves by itself after 5.4 s, or earlier by a click, which is heard only once it
    // has arrived.
    _long_pop = 1;
    showText(val);
    setY(460);
    setAlpha(0);
    addToStage();
    floatOnStage(LONG_REST_Y);
    setMouseEnabled(true);
    auto me = self();
    popTween(popValue(me), 0.4,
             rt::Value::object({{"alpha", 1}, {"y", LONG_REST_Y}, {"onComplete", rt::Handler(me, &Pop::_listenClick)}}));
    popTween(popValue(me), 0.4,
             rt::Value::object({{"delay", 5}, {"alpha", 0}, {"y", 220}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

// No tween is started and no y is set: the caller places the toast, and it stays until fadeout or
// _shut. steady_ makes the floating toasts keep away from it.
void Pop::text_stady(const std::string& val) {
    construct();
    steady_ = true;
    setVisible(true);
    setAlpha(1);
    showText(val);
    addToStage();
}

void Pop::fadeout() {
    auto me = self();
    popTween(popValue(me), 0.5, rt::Value::object({{"alpha", 0}, {"onComplete", rt::Handler(me, &Pop::_shut)}}));
}

void Pop::_listenClick() {
    listening_ = true;
    addEventListener("click", rt::Handler(this, &Pop::click));
}

void Pop::click(rt::Event&) {
    // Switching the mouse off keeps a second click from starting another fade. Killing the tweens
    // also drops the delayed one that would have closed the toast after 5 s.
    setMouseEnabled(false);
    Tween::killTweensOf(popValue(self()));
    fadeout();
}

void Pop::_shut() {
    if (listening_) {
        removeEventListener("click", rt::Handler(this, &Pop::click));
        listening_ = false;
    }
    // Holds the instance through the rest of the method, since leaving the parent and the list may
    // release the other references to it.
    auto me = self();
    Tween::killTweensOf(popValue(me));
    if (parent()) parent()->removeChild(this);
    // With floating_ off, setY stops adding the shared shift, and the next keepClear no longer
    // counts this toast.
    floating_ = false;
    steady_ = false;
    setMouseEnabled(false);
    // Shut twice (a fade asked for after the toast was shut) must not hand
    // the same instance out twice.
    if (std::find(_waiting_lists.begin(), _waiting_lists.end(), me) == _waiting_lists.end()) {
        _waiting_lists.push_back(me);
    }
    if (_long_pop == 0) popEraseOne(_insts_list, this);
    _long_pop = 0;
    if (aside_) {
        aside_ = false;
        // The next one waiting comes on the next frame, not inside the
        // tween that ended this one.
        if (!_aside_waiting.empty() && App::stage)
            App::stage->addEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop::nextAside));
    }
}

void Pop::resetAll() {
    for (auto& p : _insts_list) {
        if (p->parent()) p->parent()->removeChild(p.get());
    }
    // Long toasts are not in _insts_list, so the aside on show has to be taken down on its own.
    if (auto shown = _aside_shown.lock(); shown && shown->parent()) shown->parent()->removeChild(shown.get());
    _aside_shown.reset();
    _aside_waiting.clear();
    _waiting_lists.clear();
    _insts_list.clear();
    _shift = 0;
    if (App::stage) {
        App::stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop::keepClear));
        App::stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop::nextAside));
    }
}

// ---- Pop2NoBack ----

void Pop2NoBack::constructed() {
    Label::constructed();
    popLabelFormat(*this, 25, 0xFFFFFF, true, "1");
    // Its sideways offset is at most 40 either way: inside these margins a
    // long gain breaks into lines that stay on the stage.
    setMultiline(true);
    setWordWrap(true);
    setMargin(popMargin(SIDE_MARGIN));
    setY(50);
    setWidth(640);
    setHeight(HEIGHT);
    // Until this is set, setText only stores the text, so a text set during construction does not
    // launch the animation.
    ready_ = true;
}

std::shared_ptr<Pop2NoBack> Pop2NoBack::getInst() {
    if (!_insts.empty()) {
        auto p = _insts.back();
        _insts.pop_back();
        return p;
    }
    return Component::create<Pop2NoBack>();
}

namespace {

// Five rows 40 apart, from 140 to 300, used in turn: n of 4 gives 300 and n of 5 starts again at
// 140.
double pop2Row(int n) { return (n % 5) * 40 + 140; }

// Where a gain that started at startY at startMs stands at ms: it rises 80
// over 2 s, eased as its tween is.
double pop2YAt(double startY, double startMs, double ms) {
    // Clamping holds the line at its start before startMs and at its end after 2 s: one started at
    // 180 ends at 100.
    const double t = std::clamp(ms - startMs, 0.0, 2000.0);
    return startY - 80 * Tween::easeOut(t, 0, 1, 2000);
}

}  // namespace

void Pop2NoBack::pop(const std::string& val) {
    // Even with pacing off, a gain joins the queue while others wait there, so it cannot overtake
    // them.
    if (!_paced && _queue.empty()) {
        getInst()->setText(val);
        return;
    }
    // The offset is drawn now, where an unpaced gain draws it.
    const double now = static_cast<double>(rt::getTimer());
    _queue.push_back({val, rt::random() * 80 - 40, now});
    dropStale(now);
    // Each successful start takes one entry off the queue, so the loop ends when the queue is
    // empty or no row is free. Whatever remains is tried again every frame.
    while (!_queue.empty() && startWaiting(now)) {
    }
    if (!_queue.empty() && App::stage)
        App::stage->addEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop2NoBack::startWaitingEvent));
}

void Pop2NoBack::setPaced(bool on) { _paced = on; }

// Entries stand in the order they were gained, so the search can stop at the first one that is
// fresh enough.
void Pop2NoBack::dropStale(double nowMs) {
    while (!_queue.empty() && nowMs - _queue.front().gainedMs > STALE_MS) _queue.pop_front();
}

bool Pop2NoBack::startWaiting(double nowMs) {
    if (_queue.empty() || !App::stage) return false;
    // setText raises _showing before it picks a row, so this is the row an unpaced gain would
    // take: 260 with two showing. The other rows are tried from the lowest upwards.
    const double own = pop2Row(_showing + 1);
    const double rows[] = {own, pop2Row(4), pop2Row(3), pop2Row(2), pop2Row(1), pop2Row(0)};
    for (double y : rows) {
        bool free = true;
        for (int i = 0; i < App::stage->numChildren() && free; ++i) {
            auto* g = dynamic_cast<Pop2NoBack*>(App::stage->getChildAt(i).get());
            if (!g || !g->afloat_) continue;
            // Both rise, the older one slowing down first: apart now and
            // apart when the older one is gone is apart all along.
            const double end = std::max(nowMs, g->startMs_ + 2000);
            for (double ms : {nowMs, (nowMs + end) / 2, end})
                free = free && std::abs(pop2YAt(y, nowMs, ms) - pop2YAt(g->startY_, g->startMs_, ms)) >= LINE;
        }
        if (!free) continue;
        auto p = getInst();
        // The entry is copied before it leaves the queue, and placed_ must be set before setText,
        // which takes the position from it. setText also puts the toast on the stage as afloat, so
        // the next search already sees it.
        p->placed_ = _queue.front();
        p->placedY_ = y;
        _queue.pop_front();
        p->setText(p->placed_->text);
        return true;
    }
    return false;
}

void Pop2NoBack::startWaitingEvent(rt::Event&) {
    const double now = static_cast<double>(rt::getTimer());
    dropStale(now);
    while (!_queue.empty() && startWaiting(now)) {
    }
    if (_queue.empty() && App::stage)
        App::stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop2NoBack::startWaitingEvent));
}

void Pop2NoBack::setText(const std::string& val) {
    Label::setText(val);
    if (!ready_) return;
    // A gain of several lines is as tall as its lines.
    commitMeasure();
    const double h = std::max(HEIGHT, std::ceil(textField()->textHeight() + 4));
    if (h != height()) setHeight(h);
    ++_showing;
    if (placed_) {
        setY(placedY_);
        setX(placed_->x);
        // Cleared so that a later unpaced use of this instance picks its own place. startWaiting
        // passes placed_->text by reference, so val must not be read after this.
        placed_.reset();
    } else {
        setY(pop2Row(_showing));
        setX(rt::random() * 80 - 40);
    }
    // Start place and time are what startWaiting needs to work out where this line will be later,
    // so they are taken just before the rise begins.
    startY_ = y();
    startMs_ = static_cast<double>(rt::getTimer());
    afloat_ = true;
    setAlpha(0);
    auto me = selfAs<Pop2NoBack>();
    popAddOnTop(me);
    // Fades in over 0.5 s, rises 80 over 2 s and fades out during the last 0.5 s. The rise ends
    // the toast, as the tween that calls _shut.
    popTween(popValue(me), 0.5, rt::Value::object({{"alpha", 1}}));
    popTween(popValue(me), 2,
             rt::Value::object({{"y", y() - 80}, {"onComplete", rt::Handler(me, &Pop2NoBack::_shut)}}));
    popTween(popValue(me), 0.5, rt::Value::object({{"delay", 1.5}, {"alpha", 0}}));
}

void Pop2NoBack::_shut() {
    // Balances the increment in setText, which is what keeps the choice of rows in step with the
    // number of lines showing.
    --_showing;
    afloat_ = false;
    auto me = selfAs<Pop2NoBack>();
    Tween::killTweensOf(popValue(me));
    if (parent()) parent()->removeChild(this);
    _insts.push_back(me);
}

void Pop2NoBack::resetAll() {
    _showing = 0;
    _insts.clear();
    _paced = false;
    _queue.clear();
    if (App::stage)
        App::stage->removeEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Pop2NoBack::startWaitingEvent));
}

// ---- PopLocal, PopLocalBold ----

void PopLocal::constructed() {
    Label::constructed();
    popLabelFormat(*this, 24, std::nullopt, false, nullptr);
    ready_ = true;
}

void PopLocal::setText(const std::string& val) {
    Label::setText(val);
    if (!ready_) return;
    auto me = selfAs<PopLocal>();
    popTween(popValue(me), 0.4, rt::Value::object({{"alpha", 1}}));
    // The target is worked out from the y at this moment, so the caller has to place the label
    // before setting its text.
    popTween(popValue(me), 1, rt::Value::object({{"y", y() - 30}, {"onComplete", rt::Handler(me, &PopLocal::_shut)}}));
    popTween(popValue(me), 0.3, rt::Value::object({{"delay", 0.7}, {"alpha", 0}}));
}

void PopLocal::_shut() {
    auto me = selfAs<PopLocal>();
    Tween::killTweensOf(popValue(me));
    if (parent()) parent()->removeChild(this);
    // From here the instance belongs to the pool and may be handed out again, so a caller should
    // not hold on to it after the animation.
    DgObjectPool::freeObject(me);
}

void PopLocalBold::constructed() {
    Label::constructed();
    popLabelFormat(*this, 24, std::nullopt, false, "0");
    ready_ = true;
}

void PopLocalBold::setText(const std::string& val) {
    Label::setText(val);
    if (!ready_) return;
    auto me = selfAs<PopLocalBold>();
    // Stays in place, unlike PopLocal: fully shown for 0.7 s, then faded in 0.3 s, after which it
    // is shut.
    popTween(popValue(me), 0.3,
             rt::Value::object({{"delay", 0.7}, {"alpha", 0}, {"onComplete", rt::Handler(me, &PopLocalBold::_shut)}}));
}

void PopLocalBold::_shut() {
    auto me = selfAs<PopLocalBold>();
    Tween::killTweensOf(popValue(me));
    if (parent()) parent()->removeChild(this);
    DgObjectPool::freeObject(me);
}

}  // namespace tw
