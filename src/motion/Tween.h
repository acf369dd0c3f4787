// The tween: drives numeric members of one target from their values at its
// first render to given end values over a duration, with an ease, a delay
// and callbacks. Its statics are the engine: the factories, the registry of
// tweens by target, the root timelines and the frame step.
#pragma once

#include <limits>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "motion/core/TweenBase.h"
#include "rt/core/Handler.h"
#include "rt/core/Reset.h"

namespace rt {
class Event;
class Shape;
}  // namespace rt

namespace tw {

class Tween;
class TweenProp;
class TweenTimeline;

// An ease (t, b, c, d) -> value. Built-in eases are called directly; any
// other function value is called through its handler.
class TweenEase {
public:
    // An empty ease is the engine's default, Tween::easeOut.
    using Fn = double (*)(double, double, double, double);
    TweenEase() = default;
    explicit TweenEase(Fn fn) : fn_(fn) {}
    // A function value; a known built-in ease is recognised by identity.
    static TweenEase fromValue(const rt::Value& fn);
    double operator()(double t, double b, double c, double d) const;
    // The function value to store in an options object.
    rt::Value toValue() const;

private:
    Fn fn_ = nullptr;
    rt::Handler handler_;
};

// What the engine asks of the overwrite manager.
class TweenOverwriteHooks {
public:
    virtual ~TweenOverwriteHooks() = default;
    virtual int mode() const = 0;
    virtual bool enabled() const = 0;
    virtual bool manageOverwrites(Tween& tween, const std::vector<std::string>& props,
                                  const std::vector<std::shared_ptr<Tween>>& targetTweens, int mode) = 0;
};

// Identity of a tween target: object identity for objects and native
// objects, handler identity for functions, the value for primitives.
struct TweenTargetKey {
    rt::Value v;
    bool operator==(const TweenTargetKey& o) const;
};
struct TweenTargetKeyHash {
    size_t operator()(const TweenTargetKey& k) const;
};

class Tween : public TweenBase {
public:
    static constexpr double version = 11.698;

    // Root timelines: seconds of the runtime clock, and frames counted by
    // the engine.
    static inline std::shared_ptr<TweenTimeline> rootTimeline;
    static inline std::shared_ptr<TweenTimeline> rootFramesTimeline;
    static inline double rootFrame = std::numeric_limits<double>::quiet_NaN();
    // The default ease (an empty TweenEase stands for Tween::easeOut).
    static inline TweenEase defaultEase;
    static inline std::shared_ptr<TweenOverwriteHooks> overwriteManager;
    using TweenList = std::vector<std::shared_ptr<Tween>>;
    static inline std::unordered_map<TweenTargetKey, TweenList, TweenTargetKeyHash> masterList;

    // A new tween from the current values to those in the options.
    static std::shared_ptr<Tween> create(const rt::Value& target, double duration, const rt::Value& vars);
    static std::shared_ptr<Tween> to(const rt::Value& target, double duration, const rt::Value& vars);
    // The target shows the given values at once and tweens back to its
    // current ones (writes runBackwards and immediateRender into vars).
    static std::shared_ptr<Tween> from(const rt::Value& target, double duration, rt::Value vars);
    // A zero-length tween whose target is the function: calls it after delay.
    static std::shared_ptr<Tween> delayedCall(double delay, const rt::Value& onComplete,
                                              const rt::Value& onCompleteParams = rt::Value(), bool useFrames = false);
    static void killTweensOf(const rt::Value& target, bool complete = false, const rt::Value& vars = rt::Value());
    static void killDelayedCallsTo(const rt::Value& fn, bool complete = false, const rt::Value& vars = rt::Value()) {
        killTweensOf(fn, complete, vars);
    }
    // The default ease: quadratic ease-out of t/d (b and c are ignored).
    static double easeOut(double t, double b, double c, double d);
    // Whether an option name is never tweened.
    static bool isReservedProp(const std::string& name);

    // The engine set-up, run by the first tween ever made.
    static void initClass();
    // The frame step, on every "enterFrame" of the engine's frame source.
    static void updateAll();
    // Returns the engine to its state before the first tween (tests, and
    // the end of the program).
    static void resetEngine();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Toolkit, &resetEngine};

    std::string className() const override { return "Tween"; }
    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }
    void renderTime(double time, bool suppressEvents = false, bool force = false) override;
    void invalidate() override;
    bool setEnabled(bool enabled, bool ignoreTimeline = false) override;
    // Stops driving the named properties; with permanent, a later
    // re-initialisation drops them again.
    bool killVars(const std::vector<std::string>& names, bool permanent = true);
    bool killVars(const rt::Value& vars, bool permanent = true);

    rt::Value target;
    // Property name -> its record.
    std::unordered_map<std::string, TweenProp*> tweenPropLookup;
    double ratio = 0;
    TweenProp* cachedPT1 = nullptr;
    TweenEase _ease;
    int _overwrite = 0;
    // Names other tweens took from this one (null until the first killVars).
    std::unique_ptr<std::vector<std::string>> _overwrittenProps;

    // Names of the live property records, newest first.
    std::vector<std::string> propNames() const;

protected:
    Tween() = default;
    void init();
    double easeProxy(double t, double b, double c, double d) const;

private:
    static void onFrameEvent(rt::Event&);
    std::vector<std::unique_ptr<TweenProp>> props_;  // owns the records
    bool proxied_ = false;
    static inline std::shared_ptr<rt::Shape> _shape;  // the engine's frame source
};

}  // namespace tw
