// A timeline: a tween clock holding child tweens in insertion order and
// rendering them at its own time.
#pragma once

#include "motion/core/TweenBase.h"

namespace tw {

class TweenTimeline : public TweenBase {
public:
    static std::shared_ptr<TweenTimeline> create(const rt::Value& vars = rt::Value());
    ~TweenTimeline() override;
    std::string className() const override { return "TweenTimeline"; }
    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

    // Appends a child starting at `time` (plus its delay) on this clock.
    std::shared_ptr<TweenBase> insert(std::shared_ptr<TweenBase> tween, double time = 0);
    void remove(std::shared_ptr<TweenBase> tween, bool skipDisable = false);
    void renderTime(double time, bool suppressEvents = false, bool force = false) override;
    double rawTime() const { return cachedTotalTime; }

    const std::shared_ptr<TweenBase>& firstChild() const { return _firstChild; }

    // A child that completes is disabled and unlinked instead of only
    // being made inactive.
    bool autoRemoveChildren = false;

protected:
    TweenTimeline() = default;

private:
    std::shared_ptr<TweenBase> _firstChild;
    TweenBase* _lastChild = nullptr;
};

}  // namespace tw
