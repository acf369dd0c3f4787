/*
 * Holds the timing and state shared by tweens and timelines. construct() normalises the options,
 * starts the engine for the first object and inserts the object into a parent timeline. Position
 * follows from cachedStartTime and the parent's time, so seeking, reversing and resuming work by
 * moving cachedStartTime. setEnabled() attaches and detaches the object, and complete() and kill()
 * go through it. Drawing is left to overrides of renderTime().
 */
#include "motion/core/TweenBase.h"

#include <cmath>

#include "motion/Tween.h"
#include "motion/core/TweenTimeline.h"

namespace tw {

// A value that is not a function is ignored, and parameters that are not an array mean a call
// without arguments.
void callTweenCallback(const rt::Value& fn, const rt::Value& params) {
    if (!fn.isFunction()) return;
    rt::Args args;
    if (params.isArray()) args = *params.asArray();
    fn.call(args);
}

TweenBase::~TweenBase() = default;

const rt::PropertyTable& TweenBase::classProperties() {
    // Built once and kept for the whole run, as the table of Tween holds a pointer to it.
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p;
        p.add("delay", &TweenBase::delay, &TweenBase::setDelay)
            .add("duration", &TweenBase::duration, &TweenBase::setDuration)
            .add("totalDuration", &TweenBase::totalDuration, &TweenBase::setTotalDuration)
            .add("currentTime", &TweenBase::currentTime, &TweenBase::setCurrentTime)
            .add("startTime", &TweenBase::startTime, &TweenBase::setStartTime)
            .add("reversed", &TweenBase::reversed, &TweenBase::setReversed)
            .add("paused", &TweenBase::paused, &TweenBase::setPaused)
            .addField("_delay", &TweenBase::_delay)
            .addField("_rawPrevTime", &TweenBase::_rawPrevTime)
            .addField("cachedStartTime", &TweenBase::cachedStartTime)
            .addField("cachedTime", &TweenBase::cachedTime)
            .addField("cachedTotalTime", &TweenBase::cachedTotalTime)
            .addField("cachedDuration", &TweenBase::cachedDuration)
            .addField("cachedTotalDuration", &TweenBase::cachedTotalDuration)
            .addField("cachedTimeScale", &TweenBase::cachedTimeScale)
            .addField("cachedPauseTime", &TweenBase::cachedPauseTime);
        // The setter of totalTime takes a second, optional argument.
        rt::PropertyDef totalTime;
        totalTime.type = rt::PropertyType::Number;
        totalTime.get = [](const rt::PropertyHost& h) {
            return rt::Value(static_cast<const TweenBase&>(h).totalTime());
        };
        totalTime.set = [](rt::PropertyHost& h, const rt::Value& v) {
            static_cast<TweenBase&>(h).setTotalTime(v.toNumber());
        };
        p.add("totalTime", std::move(totalTime));
        // The time scale under its option name: a tween of a tween or a
        // timeline drives it with the option `timeScale`.
        rt::PropertyDef timeScale;
        timeScale.type = rt::PropertyType::Number;
        timeScale.get = [](const rt::PropertyHost& h) {
            return rt::Value(static_cast<const TweenBase&>(h).cachedTimeScale);
        };
        timeScale.set = [](rt::PropertyHost& h, const rt::Value& v) {
            static_cast<TweenBase&>(h).cachedTimeScale = v.toNumber();
        };
        p.add("timeScale", std::move(timeScale));
        return p;
    }();
    return t;
}

// The parent is held weakly: the result is null once it is gone, and the raw pointer does not keep
// it alive.
TweenTimeline* TweenBase::timeline() const { return timeline_.lock().get(); }

void TweenBase::construct(double duration, const rt::Value& v) {
    // After these three lines vars is an object in each case, so later lookups need no check.
    vars = v.isObject() ? v : rt::Value::object();
    if (vars["isTweenVars"].toBoolean()) vars = vars["vars"];
    if (!vars.isObject()) vars = rt::Value::object();
    cachedDuration = cachedTotalDuration = duration;
    _delay = vars["delay"].toBoolean() ? vars["delay"].toNumber() : 0;
    cachedTimeScale = vars["timeScale"].toBoolean() ? vars["timeScale"].toNumber() : 1;
    // Zero duration without delay makes the object active at once, which Tween::create() answers
    // with a render; immediateRender false prevents that.
    active = duration == 0 && _delay == 0 && !vars["immediateRender"].looseEquals(rt::Value(false));
    cachedTime = cachedTotalTime = 0;
    data = vars["data"];

    if (!_classInitted) {
        if (std::isnan(Tween::rootFrame)) {
            Tween::initClass();
            // Set only after initClass() returns, so that objects constructed during it take the
            // branch below. The first tween itself carries on and is inserted.
            _classInitted = true;
        } else {
            return;  // the set-up is under way: a root timeline gets no parent
        }
    }

    std::shared_ptr<TweenTimeline> tl = vars["timeline"].native<TweenTimeline>();
    // An explicit timeline wins over useFrames.
    if (!tl) tl = vars["useFrames"].toBoolean() ? Tween::rootFramesTimeline : Tween::rootTimeline;
    tl->insert(self(), tl->cachedTotalTime);
    // The field is set directly because setReversed() would also move the start time through
    // setTotalTime().
    if (vars["reversed"].toBoolean()) cachedReversed = true;
    if (vars["paused"].toBoolean()) setPaused(true);
}

void TweenBase::play() {
    setReversed(false);
    setPaused(false);
}

void TweenBase::pause() { setPaused(true); }

void TweenBase::resume() { setPaused(false); }

void TweenBase::restart(bool includeDelay, bool suppressEvents) {
    setReversed(false);
    setPaused(false);
    // A negative time puts the start ahead: with delay 2 and scale 1, the start lies 2 after the
    // parent's present time.
    setTotalTime(includeDelay ? -_delay : 0, suppressEvents);
}

void TweenBase::reverse(bool forceResume) {
    setReversed(true);
    // setPaused(false) revives a disabled object by itself; without it, that has to be done here.
    if (forceResume) setPaused(false);
    else if (gc) setEnabled(true, false);
}

void TweenBase::renderTime(double, bool, bool) {}

void TweenBase::complete(bool skipRender, bool suppressEvents) {
    // Leaving the timeline may drop the last other owner before the callbacks below have run.
    auto keep = self();
    if (!skipRender) {
        // Reaching the end, the render completes the object itself.
        renderTime(totalDuration(), suppressEvents, false);
        return;
    }
    TweenTimeline* tl = timeline();
    // On a parent that keeps its children the object stays attached, merely inactive.
    if (tl && tl->autoRemoveChildren) setEnabled(false, false);
    else active = false;
    if (!suppressEvents) {
        if (!vars["onComplete"].isNullish() && cachedTotalTime >= cachedTotalDuration && !cachedReversed) {
            callTweenCallback(vars["onComplete"], vars["onCompleteParams"]);
        } else if (cachedReversed && cachedTotalTime == 0 && !vars["onReverseComplete"].isNullish()) {
            callTweenCallback(vars["onReverseComplete"], vars["onReverseCompleteParams"]);
        }
    }
}

void TweenBase::invalidate() {}

bool TweenBase::setEnabled(bool enabled, bool ignoreTimeline) {
    gc = !enabled;
    if (enabled) {
        // Active means strictly between the ends: with a total of 3, the times 0 and 3 are both
        // inactive.
        active = !cachedPaused && cachedTotalTime > 0 && cachedTotalTime < cachedTotalDuration;
        if (!ignoreTimeline && cachedOrphan) {
            // The delay is subtracted from the start, as in setStartTime(): start 5 with delay 2
            // passes 3.
            if (auto tl = timeline_.lock()) tl->insert(self(), cachedStartTime - _delay);
        }
    } else {
        active = false;
        if (!ignoreTimeline && !cachedOrphan) {
            if (auto tl = timeline_.lock()) tl->remove(self(), true);
        }
    }
    return false;
}

void TweenBase::kill() { setEnabled(false, false); }

// Marks the whole parent chain, so that setTotalTime() asks totalDuration() instead of using a
// stale cached total.
void TweenBase::setDirtyCache(bool includeSelf) {
    TweenBase* t = includeSelf ? this : timeline();
    while (t) {
        t->cacheIsDirty = true;
        t = t->timeline();
    }
}

void TweenBase::setTotalTime(double time, bool suppressEvents) {
    TweenTimeline* tl = timeline();
    if (!tl) return;
    // While paused, the position is tied to the moment of the pause, not to the parent's moving
    // time.
    double tlTime = cachedPaused ? cachedPauseTime : tl->cachedTotalTime;
    if (cachedReversed) {
        double dur = cacheIsDirty ? totalDuration() : cachedTotalDuration;
        // Reversed, the distance to the end counts: parent at 10, total 6, time 2 and scale 2 give
        // start 8. Played forwards, the same time gives 9.
        cachedStartTime = tlTime - (dur - time) / cachedTimeScale;
    } else {
        cachedStartTime = tlTime - time / cachedTimeScale;
    }
    if (!tl->cacheIsDirty) setDirtyCache(false);
    if (cachedTotalTime != time) renderTime(time, suppressEvents, false);
}

void TweenBase::setDelay(double n) {
    // _delay must change after this call, since setStartTime() subtracts the old value.
    setStartTime(startTime() + (n - _delay));
    _delay = n;
}

void TweenBase::setDuration(double n) {
    // Taken before the old duration is overwritten, it keeps the fraction played: going from 4 to
    // 8 at time 1 moves an active object to time 2.
    double ratio = n / cachedDuration;
    cachedDuration = cachedTotalDuration = n;
    setDirtyCache(true);
    if (active && !cachedPaused && n != 0) setTotalTime(cachedTotalTime * ratio, true);
}

void TweenBase::setStartTime(double n) {
    auto tl = timeline_.lock();
    // A disabled object is inserted again even when its start time does not change.
    if (tl && (n != cachedStartTime || gc)) tl->insert(self(), n - _delay);
    else cachedStartTime = n;
}

void TweenBase::setReversed(bool b) {
    if (b == cachedReversed) return;
    cachedReversed = b;
    // Same position, new direction: only the start time is recomputed, and as the time is
    // unchanged nothing is rendered.
    setTotalTime(cachedTotalTime, true);
}

void TweenBase::setPaused(bool b) {
    TweenTimeline* tl = timeline();
    if (b != cachedPaused && tl) {
        if (b) {
            cachedPauseTime = tl->rawTime();
        } else {
            // Shifts the start by the length of the pause: paused at 10 and resumed at 14, a start
            // of 8 becomes 12 and the position is kept.
            cachedStartTime += tl->rawTime() - cachedPauseTime;
            cachedPauseTime = std::numeric_limits<double>::quiet_NaN();
            setDirtyCache(false);
        }
        cachedPaused = b;
        active = !cachedPaused && cachedTotalTime > 0 && cachedTotalTime < cachedTotalDuration;
    }
    // Outside the block above, so a disabled object is revived even if it was not paused.
    if (!b && gc) setEnabled(true, false);
}

}  // namespace tw
