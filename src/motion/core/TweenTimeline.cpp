/*
 * Keeps child tweens in an intrusive list and renders them in insertion order, turning the
 * timeline's time into each child's local time. Insertion takes a child out of the timeline it is
 * linked into, sets its start and appends it; removal unlinks it and marks it an orphan. Ownership
 * runs forward through `_firstChild` and `nextNode`, while `prevNode` and `_lastChild` own
 * nothing.
 */
#include "motion/core/TweenTimeline.h"

namespace tw {

std::shared_ptr<TweenTimeline> TweenTimeline::create(const rt::Value& vars) {
    std::shared_ptr<TweenTimeline> t(new TweenTimeline());
    t->construct(0, vars);
    return t;
}

const rt::PropertyTable& TweenTimeline::classProperties() {
    static const rt::PropertyTable t =
        rt::PropertyTable(&TweenBase::classProperties()).addReadOnly("rawTime", &TweenTimeline::rawTime);
    return t;
}

TweenTimeline::~TweenTimeline() {
    // Unlink iteratively: a long chain of held next nodes must not be
    // released by recursion.
    std::shared_ptr<TweenBase> n = std::move(_firstChild);
    while (n) {
        std::shared_ptr<TweenBase> next = std::move(n->nextNode);
        n->prevNode = nullptr;
        n = std::move(next);
    }
}

std::shared_ptr<TweenBase> TweenTimeline::insert(std::shared_ptr<TweenBase> tween, double time) {
    std::shared_ptr<TweenTimeline> prevTimeline = tween->timeline_.lock();
    // This must precede the change of `timeline_`, since remove() ignores a child that belongs to
    // another timeline. Disabling is skipped because the child is linked again below.
    if (!tween->cachedOrphan && prevTimeline) prevTimeline->remove(tween, true);
    tween->timeline_ = std::static_pointer_cast<TweenTimeline>(shared_from_this());
    tween->cachedStartTime = time + tween->delay();
    if (tween->gc) tween->setEnabled(true, true);
    if (tween->cachedPaused && prevTimeline.get() != this) {
        // The pause time is rebuilt on this clock: start 10, raw time 16 and scale 2 give 10 + 6 /
        // 2 = 13.
        tween->cachedPauseTime = tween->cachedStartTime + (rawTime() - tween->cachedStartTime) / tween->cachedTimeScale;
    }
    TweenBase* raw = tween.get();
    if (_lastChild) _lastChild->nextNode = tween;
    else _firstChild = tween;
    raw->prevNode = _lastChild;
    _lastChild = raw;
    raw->nextNode = nullptr;
    raw->cachedOrphan = false;
    return tween;
}

void TweenTimeline::remove(std::shared_ptr<TweenBase> tween, bool skipDisable) {
    // A tween linked into another timeline is not ours to unlink: doing so
    // would splice that timeline's list into this one's ends.
    if (tween->cachedOrphan || tween->timeline_.lock().get() != this) return;
    if (!skipDisable) tween->setEnabled(false, true);
    if (tween->nextNode) tween->nextNode->prevNode = tween->prevNode;
    else _lastChild = tween->prevNode;
    // The list's reference to the node may go here; `tween`, held by value, keeps it alive for the
    // last line.
    if (tween->prevNode) tween->prevNode->nextNode = tween->nextNode;
    else _firstChild = tween->nextNode;
    tween->cachedOrphan = true;
}

void TweenTimeline::renderTime(double time, bool suppressEvents, bool) {
    cachedTotalTime = cachedTime = time;
    std::shared_ptr<TweenBase> tween = _firstChild;
    while (tween) {
        // The next node is saved first: a child may unlink itself while it renders.
        std::shared_ptr<TweenBase> next = tween->nextNode;
        // An active child passes without the other tests, so its local time can be negative before
        // its start.
        if (tween->active || (time >= tween->cachedStartTime && !tween->cachedPaused && !tween->gc)) {
            // At time 7 a child with start 5 and scale 2 is at local 4; reversed, with a total
            // duration of 10, it shows 6.
            double local = (time - tween->cachedStartTime) * tween->cachedTimeScale;
            if (tween->cachedReversed) {
                double dur = tween->cacheIsDirty ? tween->totalDuration() : tween->cachedTotalDuration;
                local = dur - local;
            }
            tween->renderTime(local, suppressEvents, false);
        }
        tween = std::move(next);
    }
}

}  // namespace tw
