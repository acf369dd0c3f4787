// Base of everything that runs on a tween clock: a tween or a timeline. It
// has a start on its parent timeline's clock, a duration, a delay and a time
// scale, and is a node of its parent's intrusive child list. Its public
// members are reachable by name, so a tween can drive another tween or a
// timeline like any other target.
#pragma once

#include <limits>
#include <memory>

#include "rt/core/Value.h"
#include "rt/display/Property.h"

namespace tw {

class TweenTimeline;

class TweenBase : public rt::NativeObject, public rt::PropertyHost {
public:
    static constexpr double version = 1.693;
    // Whether this class has run the engine set-up.
    static inline bool _classInitted = false;

    ~TweenBase() override;
    std::string className() const override { return "TweenBase"; }
    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

    virtual void play();
    virtual void pause();
    virtual void resume();
    virtual void restart(bool includeDelay = false, bool suppressEvents = true);
    virtual void reverse(bool forceResume = true);
    // Shows the state at a local time.
    virtual void renderTime(double time, bool suppressEvents = false, bool force = false);
    virtual void complete(bool skipRender = false, bool suppressEvents = false);
    virtual void invalidate();
    virtual bool setEnabled(bool enabled, bool ignoreTimeline = false);
    virtual void kill();

    double delay() const { return _delay; }
    void setDelay(double n);
    double duration() const { return cachedDuration; }
    virtual void setDuration(double n);
    double totalDuration() const { return cachedTotalDuration; }
    void setTotalDuration(double n) { setDuration(n); }
    double currentTime() const { return cachedTime; }
    void setCurrentTime(double n) { setTotalTime(n, false); }
    double totalTime() const { return cachedTotalTime; }
    // Moves the object so that it shows the given local time now (also the
    // setter of `totalTime`).
    void setTotalTime(double time, bool suppressEvents = false);
    double startTime() const { return cachedStartTime; }
    void setStartTime(double n);
    bool reversed() const { return cachedReversed; }
    void setReversed(bool b);
    bool paused() const { return cachedPaused; }
    void setPaused(bool b);

    // The parent timeline (null for the root timelines and orphans never inserted).
    TweenTimeline* timeline() const;

    double _delay = std::numeric_limits<double>::quiet_NaN();
    bool _hasUpdate = false;
    double _rawPrevTime = -1;
    rt::Value vars;
    bool active = false;
    bool gc = false;
    bool initted = false;
    double cachedStartTime = std::numeric_limits<double>::quiet_NaN();
    double cachedTime = 0;
    double cachedTotalTime = 0;
    double cachedDuration = std::numeric_limits<double>::quiet_NaN();
    double cachedTotalDuration = std::numeric_limits<double>::quiet_NaN();
    double cachedTimeScale = 1;
    double cachedPauseTime = std::numeric_limits<double>::quiet_NaN();
    bool cachedReversed = false;
    // Neighbours in the parent's list: the next node is held, the previous
    // one is only pointed at (a removed node keeps both unchanged).
    std::shared_ptr<TweenBase> nextNode;
    TweenBase* prevNode = nullptr;
    bool cachedOrphan = false;
    bool cacheIsDirty = false;
    bool cachedPaused = false;
    rt::Value data;

protected:
    TweenBase() = default;
    // The construction steps; run by the factories once the object is
    // owned by a shared pointer (it inserts itself into its timeline).
    void construct(double duration, const rt::Value& vars);
    void setDirtyCache(bool includeSelf = true);
    std::shared_ptr<TweenBase> self() { return std::static_pointer_cast<TweenBase>(shared_from_this()); }

private:
    friend class TweenTimeline;
    std::weak_ptr<TweenTimeline> timeline_;
};

// Calls a callback option (a function value) with the elements of its
// parameter array; anything that is not a function is ignored.
void callTweenCallback(const rt::Value& fn, const rt::Value& params);

}  // namespace tw
