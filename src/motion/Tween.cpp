/*
 * Creates tweens, files them by target in masterList and writes the interpolated values to the
 * target. create() runs the shared construct() first, then registers the tween, which may switch
 * off older tweens of the same target. Start values are not read there but in init(), which
 * renderTime() calls on the first render that passes its early exit. Later renders only compute
 * ratio and walk the record list that starts at cachedPT1. The frame event leads to updateAll(),
 * which renders both root timelines and now and then sweeps disabled tweens out of masterList.
 */
#include "motion/Tween.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "motion/core/TweenProp.h"
#include "motion/core/TweenTimeline.h"
#include "motion/easing/Bounce.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Event.h"
#include "rt/core/Uncaught.h"
#include "rt/display/Shape.h"

namespace tw {

namespace {

// The built-in eases, recognised by identity when given as function values.
struct KnownEase {
    TweenEase::Fn fn;
};
// A match lets TweenEase call the plain function pointer, without packing arguments and converting
// the result on each render.
const KnownEase kKnownEases[] = {{&Tween::easeOut}, {&Bounce::easeOut}, {&Bounce::easeIn}, {&Bounce::easeInOut}};

// Used until another manager is installed. As enabled() is false, create() turns any option above
// 1 into mode 1, so its tweens get mode 0 or 1 and init() has no cause to call manageOverwrites().
class DefaultOverwrite : public TweenOverwriteHooks {
public:
    int mode() const override { return 1; }
    bool enabled() const override { return false; }
    bool manageOverwrites(Tween&, const std::vector<std::string>&, const std::vector<std::shared_ptr<Tween>>&,
                          int) override {
        return false;
    }
};

}  // namespace

// A value that is not a function gives an empty ease, which plays as Tween::easeOut.
TweenEase TweenEase::fromValue(const rt::Value& fn) {
    TweenEase e;
    if (!fn.isFunction()) return e;
    const rt::Handler& h = *fn.asFunction();
    for (const auto& k : kKnownEases) {
        if (h == rt::Handler(k.fn)) {
            e.fn_ = k.fn;
            return e;
        }
    }
    e.handler_ = h;
    return e;
}

double TweenEase::operator()(double t, double b, double c, double d) const {
    if (fn_) return fn_(t, b, c, d);
    if (handler_) return handler_.call(rt::Args{t, b, c, d}).toNumber();
    return Tween::easeOut(t, b, c, d);
}

rt::Value TweenEase::toValue() const {
    if (fn_) return rt::Value(rt::Handler(fn_));
    if (handler_) return rt::Value(handler_);
    return rt::Value(rt::Handler(&Tween::easeOut));
}

// Functions are compared by handler, so two values wrapping equal handlers are one target. The
// hash below has to follow the same rule, as equal keys must have equal hashes.
bool TweenTargetKey::operator==(const TweenTargetKey& o) const {
    if (v.isFunction() && o.v.isFunction()) return *v.asFunction() == *o.v.asFunction();
    return v.strictEquals(o.v);
}

size_t TweenTargetKeyHash::operator()(const TweenTargetKey& k) const {
    const rt::Value& v = k.v;
    switch (v.type()) {
        case rt::Value::Type::Object: return std::hash<const void*>()(v.asObject().get());
        case rt::Value::Type::Array: return std::hash<const void*>()(v.asArray().get());
        case rt::Value::Type::Native: return std::hash<const void*>()(v.asNative().get());
        case rt::Value::Type::Function: return v.asFunction()->hash();
        // Primitives of different types may share a text and so a hash; strictEquals() still keeps
        // them apart.
        default: return std::hash<std::string>()(v.toString());
    }
}

// With d = 2, t = 0.5 gives x = 0.75 and a result of 0.4375, and t = 1 gives 0.75. d must not be
// 0; renderTime() calls an ease only when the duration is not 0.
double Tween::easeOut(double t, double, double, double d) {
    double x = 1 - t / d;
    return 1 - x * x;
}

const rt::PropertyTable& Tween::classProperties() {
    static const rt::PropertyTable t = rt::PropertyTable(&TweenBase::classProperties())
                                           .addField("ratio", &Tween::ratio)
                                           .addField("_overwrite", &Tween::_overwrite);
    return t;
}

bool Tween::isReservedProp(const std::string& name) {
    static const std::string_view kReserved[] = {
        "ease", "delay", "overwrite", "onComplete", "onCompleteParams", "useFrames", "runBackwards", "startAt",
        "onUpdate", "onUpdateParams", "onStart", "onStartParams", "onInit", "onInitParams", "onReverseComplete",
        "onReverseCompleteParams", "onRepeat", "onRepeatParams", "proxiedEase", "easeParams", "yoyo",
        "onCompleteListener", "onUpdateListener", "onStartListener", "onReverseCompleteListener",
        "onRepeatListener", "orientToBezier", "timeScale", "immediateRender", "repeat", "repeatDelay", "timeline",
        "data", "paused", "reversed"};
    for (auto r : kReserved)
        if (r == name) return true;
    return false;
}

void Tween::initClass() {
    // This has to come before the timelines are created: construct() takes a rootFrame that is no
    // longer NaN as the sign that set-up is running, and returns instead of starting it again.
    rootFrame = 0;
    rootTimeline = TweenTimeline::create();
    rootFramesTimeline = TweenTimeline::create();
    // Starting at the present clock value makes the root's own time count from 0.
    rootTimeline->cachedStartTime = static_cast<double>(rt::getTimer()) * 0.001;
    rootFramesTimeline->cachedStartTime = rootFrame;
    // With this flag complete() disables finished children and takes them off the root, instead of
    // only marking them inactive.
    rootTimeline->autoRemoveChildren = true;
    rootFramesTimeline->autoRemoveChildren = true;
    if (!_shape) {
        _shape = std::make_shared<rt::Shape>();
        _shape->addEventListener(rt::Event::ENTER_FRAME, rt::Handler(&Tween::onFrameEvent));
    }
    // A manager installed before the first tween is kept.
    if (!overwriteManager) overwriteManager = std::make_shared<DefaultOverwrite>();
}

void Tween::onFrameEvent(rt::Event&) {
    // An error from a tween callback ends this frame step; it is reported
    // so that the other frame drivers still run.
    try {
        updateAll();
    } catch (...) {
        rt::reportUncaughtError(std::current_exception());
    }
}

void Tween::updateAll() {
    if (!rootTimeline) return;
    // Local time is the clock minus the start, times the scale: clock 12.5, start 2.5 and scale 1
    // render the root at 10.
    rootTimeline->renderTime(
        (static_cast<double>(rt::getTimer()) * 0.001 - rootTimeline->cachedStartTime) * rootTimeline->cachedTimeScale,
        false, false);
    rootFrame += 1;
    rootFramesTimeline->renderTime((rootFrame - rootFramesTimeline->cachedStartTime) *
                                       rootFramesTimeline->cachedTimeScale,
                                   false, false);
    // Disabled tweens stay in masterList until this sweep, once in 60 frames, so other users of
    // the lists must test gc. Going backwards keeps the indices still to be visited valid after an
    // erase.
    if (std::fmod(rootFrame, 60) == 0) {
        for (auto it = masterList.begin(); it != masterList.end();) {
            TweenList& a = it->second;
            for (size_t i = a.size(); i-- > 0;)
                if (a[i]->gc) a.erase(a.begin() + static_cast<std::ptrdiff_t>(i));
            if (a.empty()) it = masterList.erase(it);
            else ++it;
        }
    }
}

void Tween::resetEngine() {
    if (_shape) _shape->removeAllEventListeners();
    _shape.reset();
    masterList.clear();
    rootTimeline.reset();
    rootFramesTimeline.reset();
    // NaN here and the cleared _classInitted below belong together: construct() needs both to run
    // initClass() again for the next tween.
    rootFrame = std::numeric_limits<double>::quiet_NaN();
    overwriteManager.reset();
    _classInitted = false;
}

std::shared_ptr<Tween> Tween::create(const rt::Value& target, double duration, const rt::Value& vars) {
    if (target.isNullish()) throw rt::Error("Cannot tween a null object.");
    std::shared_ptr<Tween> t(new Tween());
    // construct() comes before any use of overwriteManager, because for the first tween it is the
    // call that sets up the engine.
    t->construct(duration, vars);
    t->target = target;
    // For such a target, timeScale is a property to be tween-driven, so it must not also change
    // this tween's own speed.
    if (target.native<TweenBase>() && t->vars["timeScale"].toBoolean()) t->cachedTimeScale = 1;
    t->tweenPropLookup.clear();
    t->_ease = defaultEase;

    const rt::Value& ow = t->vars["overwrite"];
    double owNum = ow.toNumber();
    // The negated test also catches NaN, which then takes the manager's mode. With the manager
    // disabled, an option of 2 does so too, while 0 and 1 are kept.
    if (!(owNum > -1) || (!overwriteManager->enabled() && owNum > 1)) t->_overwrite = overwriteManager->mode();
    else t->_overwrite = ow.toInt32();

    auto it = masterList.find(TweenTargetKey{target});
    if (it == masterList.end()) {
        masterList.emplace(TweenTargetKey{target}, TweenList{t});
    } else if (t->_overwrite == 1) {
        // The old list is swapped out first, so the registry already holds just the new tween
        // while the old ones are disabled, and the loop runs over a list nobody else can change.
        TweenList old;
        old.swap(it->second);
        it->second.push_back(t);
        for (auto& o : old)
            if (!o->gc) o->setEnabled(false, false);
    } else {
        it->second.push_back(t);
    }

    // An active tween here has no duration and no delay, so it takes effect inside this call. The
    // forced render is needed because its time, 0, equals the cached one.
    if (t->active || t->vars["immediateRender"].toBoolean()) t->renderTime(0, false, true);
    return t;
}

std::shared_ptr<Tween> Tween::to(const rt::Value& target, double duration, const rt::Value& vars) {
    return create(target, duration, vars);
}

std::shared_ptr<Tween> Tween::from(const rt::Value& target, double duration, rt::Value vars) {
    if (vars["isTweenVars"].toBoolean()) vars = vars["vars"];
    if (!vars.isObject()) vars = rt::Value::object();
    vars.set("runBackwards", true);
    // An immediateRender given by the caller is kept, even when it is false.
    if (!vars.has("immediateRender")) vars.set("immediateRender", true);
    return create(target, duration, vars);
}

std::shared_ptr<Tween> Tween::delayedCall(double delay, const rt::Value& onComplete, const rt::Value& onCompleteParams,
                                          bool useFrames) {
    // Having the function as target is what lets killTweensOf() find the call. immediateRender
    // false stops a call with zero delay from firing inside this factory, and overwrite 0 lets
    // several pending calls of one function coexist.
    return create(onComplete, 0,
                  rt::Value::object({{"delay", delay},
                                     {"onComplete", onComplete},
                                     {"onCompleteParams", onCompleteParams},
                                     {"immediateRender", false},
                                     {"useFrames", useFrames},
                                     {"overwrite", 0}}));
}

void Tween::killTweensOf(const rt::Value& target, bool complete, const rt::Value& vars) {
    auto it = masterList.find(TweenTargetKey{target});
    if (it == masterList.end()) return;
    // A copy: callbacks run by completing may change the registry.
    TweenList a = it->second;
    for (size_t i = a.size(); i-- > 0;) {
        Tween& t = *a[i];
        if (t.gc) continue;
        if (complete) t.complete(false, false);
        if (!vars.isNullish()) t.killVars(vars, true);
        // With names given, a tween dies only if it was initialised and has no record left. One
        // not yet initialised lives on, and init() drops the names that killVars() noted.
        if (vars.isNullish() || (!t.cachedPT1 && t.initted)) t.setEnabled(false, false);
    }
    // Looked up again by key, since callbacks may have made the iterator invalid.
    if (vars.isNullish()) masterList.erase(TweenTargetKey{target});
}

void Tween::init() {
    // This runs before the other options are read, so changes the callback makes to them still
    // count.
    if (!vars["onInit"].isNullish()) callTweenCallback(vars["onInit"], vars["onInitParams"]);
    if (vars["ease"].isFunction()) _ease = TweenEase::fromValue(vars["ease"]);
    proxied_ = vars["easeParams"].toBoolean();
    // The chosen ease is stored as a function value so that easeProxy() can call it with the extra
    // parameters.
    if (proxied_) vars.set("proxiedEase", _ease.toValue());
    cachedPT1 = nullptr;
    tweenPropLookup.clear();
    props_.clear();
    bool targetIsTweenBase = static_cast<bool>(target.native<TweenBase>());
    // Copy of the entries: a getter of the target could touch the options.
    auto entries = vars.asObject()->entries();
    for (const auto& [p, v] : entries) {
        if (isReservedProp(p) && !(p == "timeScale" && targetIsTweenBase)) continue;
        double start = readTweenMember(target, p);
        // A number is an end value, anything else a relative change: from a start of 100, the
        // number 150 and the string "50" both give a change of 50.
        double change = v.isNumber() ? v.asNumber() - start : v.toNumber();
        // Records are held by pointer, so their addresses in cachedPT1 and tweenPropLookup survive
        // the growth of props_.
        props_.push_back(std::make_unique<TweenProp>(target, p, start, change, p, cachedPT1));
        cachedPT1 = props_.back().get();
        tweenPropLookup[p] = cachedPT1;
    }
    if (vars["runBackwards"].toBoolean()) {
        for (TweenProp* pt = cachedPT1; pt; pt = pt->nextNode) {
            // Swaps the ends: start 100 with change 50 becomes start 150 with change -50, so ratio
            // 0 shows 150 and ratio 1 returns to 100.
            pt->start += pt->change;
            pt->change = -pt->change;
        }
    }
    _hasUpdate = !vars["onUpdate"].isNullish();
    // Names taken from this tween before its first render could not be unlinked then, as there
    // were no records; it happens now.
    if (_overwrittenProps) {
        killVars(*_overwrittenProps, true);
        if (!cachedPT1) setEnabled(false, false);
    }
    // Modes above 1 wait until here because the manager needs the names of the live records. It
    // gets a copy of the list, since disabling tweens may lead to changes in the registry.
    if (_overwrite > 1 && cachedPT1) {
        auto it = masterList.find(TweenTargetKey{target});
        if (it != masterList.end() && it->second.size() > 1) {
            TweenList list = it->second;
            overwriteManager->manageOverwrites(*this, propNames(), list, _overwrite);
        }
    }
    initted = true;
}

// Appends the entries of easeParams to the four usual arguments: [3] leads to a call with t, b, c,
// d, 3.
double Tween::easeProxy(double t, double b, double c, double d) const {
    rt::Args args{t, b, c, d};
    const rt::Value& extra = vars["easeParams"];
    if (extra.isArray())
        for (const auto& e : *extra.asArray()) args.push_back(e);
    const rt::Value& fn = vars["proxiedEase"];
    return fn.isFunction() ? fn.call(args).toNumber() : std::numeric_limits<double>::quiet_NaN();
}

void Tween::renderTime(double time, bool suppressEvents, bool force) {
    // Callbacks and complete() may release the other owners, so the tween holds itself until the
    // render ends.
    auto keep = self();
    bool isComplete = false;
    double prevTime = cachedTime;
    auto ease = [this](double t) { return proxied_ ? easeProxy(t, 0, 1, cachedDuration) : _ease(t, 0, 1, cachedDuration); };
    if (time >= cachedDuration) {
        cachedTotalTime = cachedTime = cachedDuration;
        ratio = 1;
        isComplete = !cachedReversed;
        if (cachedDuration == 0) {
            // A zero-length tween has cachedTime 0 on both sides of its moment, so _rawPrevTime
            // tells whether it was crossed. Going from -0.1 to 0.02 forces the render; going on to
            // 0.05 does not, and the early exit below is taken.
            if ((time == 0 || _rawPrevTime < 0) && _rawPrevTime != time) force = true;
            _rawPrevTime = time;
        }
    } else if (time <= 0) {
        cachedTotalTime = cachedTime = ratio = 0;
        if (time < 0) {
            active = false;
            if (cachedDuration == 0) {
                if (_rawPrevTime >= 0) {
                    force = true;
                    // Moving back across the moment, from 0.02 to -0.1, completes it again; from
                    // exactly 0 it only forces a render.
                    isComplete = _rawPrevTime > 0;
                }
                _rawPrevTime = time;
            }
        }
        if (cachedReversed && prevTime != 0) isComplete = true;
    } else {
        cachedTotalTime = cachedTime = time;
        ratio = ease(time);
    }

    if (cachedTime == prevTime && !force) return;
    if (!initted) {
        init();
        // The ratio above was computed before init() picked the tween's own ease, so it is
        // computed again. The fixed ratios at time 0 and on completion stay.
        if (!isComplete && cachedTime != 0) ratio = ease(cachedTime);
    }
    if (!active && !cachedPaused) active = true;
    if (prevTime == 0 && !vars["onStart"].isNullish() && (cachedTime != 0 || cachedDuration == 0) && !suppressEvents)
        callTweenCallback(vars["onStart"], vars["onStartParams"]);
    for (TweenProp* pt = cachedPT1; pt; pt = pt->nextNode)
        writeTweenMember(pt->target, pt->property, pt->start + ratio * pt->change);
    if (_hasUpdate && !suppressEvents) callTweenCallback(vars["onUpdate"], vars["onUpdateParams"]);
    // A callback may have killed the tween, hence the gc test. The values are already written, so
    // complete() is told to skip the render.
    if (isComplete && !gc) complete(true, suppressEvents);
}

bool Tween::killVars(const std::vector<std::string>& names, bool permanent) {
    if (!_overwrittenProps) _overwrittenProps = std::make_unique<std::vector<std::string>>();
    bool own = &names == _overwrittenProps.get();
    // Copy when the list is our own: it may grow below.
    std::vector<std::string> list = names;
    for (const auto& p : list) {
        auto it = tweenPropLookup.find(p);
        if (it != tweenPropLookup.end()) {
            // The record is only unlinked; props_ still owns it, so a render loop standing on it
            // can go on to nextNode.
            TweenProp* pt = it->second;
            if (pt->prevNode) pt->prevNode->nextNode = pt->nextNode;
            else if (cachedPT1 == pt) cachedPT1 = pt->nextNode;
            if (pt->nextNode) pt->nextNode->prevNode = pt->prevNode;
            tweenPropLookup.erase(it);
        }
        if (permanent && !own) {
            auto& o = *_overwrittenProps;
            if (std::find(o.begin(), o.end(), p) == o.end()) o.push_back(p);
        }
    }
    return false;
}

bool Tween::killVars(const rt::Value& v, bool permanent) {
    std::vector<std::string> names;
    if (v.isObject()) names = v.asObject()->keys();
    return killVars(names, permanent);
}

std::vector<std::string> Tween::propNames() const {
    std::vector<std::string> names;
    for (TweenProp* pt = cachedPT1; pt; pt = pt->nextNode) names.push_back(pt->name);
    return names;
}

// Enabling puts the tween back into the registry, from which a sweep may have removed it, without
// a second entry. Disabling leaves the entry in place with gc set.
bool Tween::setEnabled(bool enabled, bool ignoreTimeline) {
    if (enabled) {
        auto it = masterList.find(TweenTargetKey{target});
        auto me = std::static_pointer_cast<Tween>(shared_from_this());
        if (it == masterList.end()) {
            masterList.emplace(TweenTargetKey{target}, TweenList{me});
        } else if (std::find(it->second.begin(), it->second.end(), me) == it->second.end()) {
            it->second.push_back(me);
        }
    }
    return TweenBase::setEnabled(enabled, ignoreTimeline);
}

// Forgets the records and the names taken by other tweens, so the next render that passes the
// early exit runs init() again and reads new start values from the target.
void Tween::invalidate() {
    cachedPT1 = nullptr;
    props_.clear();
    _overwrittenProps.reset();
    _hasUpdate = initted = active = false;
    tweenPropLookup.clear();
}

}  // namespace tw
