/*
 * Settles conflicts between tweens of one target. After init() has installed the manager,
 * Tween::create() asks it for the default mode and accepts options above 1, and Tween::init()
 * calls manageOverwrites() for those modes at a tween's first render. Modes 4 and up go by
 * position in the target's list, while 2 and 3 first collect the tweens that overlap in time.
 */
#include "motion/TweenOverwrite.h"

#include "motion/Tween.h"
#include "motion/core/TweenTimeline.h"
#include "rt/core/Error.h"

namespace tw {

namespace {

// Reads the statics at each call, so a changed mode applies to the next tween created.
class Installed : public TweenOverwriteHooks {
public:
    int mode() const override { return TweenOverwrite::mode; }
    bool enabled() const override { return TweenOverwrite::enabled; }
    bool manageOverwrites(Tween& tween, const std::vector<std::string>& props,
                          const std::vector<std::shared_ptr<Tween>>& targetTweens, int mode) override {
        return TweenOverwrite::manageOverwrites(tween, props, targetTweens, mode);
    }
};

}  // namespace

int TweenOverwrite::init(int defaultMode) {
    if (Tween::version < 11.6)
        throw rt::Error("Warning: Your Tween class needs to be updated to work with TweenOverwrite");
    Tween::overwriteManager = std::make_shared<Installed>();
    mode = defaultMode;
    enabled = true;
    return mode;
}

bool TweenOverwrite::getGlobalPaused(const TweenBase* tween) {
    for (const TweenBase* t = tween; t; t = t->timeline())
        if (t->cachedPaused) return true;
    return false;
}

bool TweenOverwrite::manageOverwrites(Tween& tween, const std::vector<std::string>& props,
                                      const std::vector<std::shared_ptr<Tween>>& targetTweens, int mode) {
    if (mode >= 4) {
        for (const auto& t : targetTweens) {
            if (t.get() != &tween) t->setEnabled(false, false);
            else if (mode == 5) break;
        }
        return false;
    }
    double startTime = tween.cachedStartTime + 0.0000000001;
    std::vector<Tween*> overlaps;
    std::vector<Tween*> cousins;
    for (size_t i = targetTweens.size(); i-- > 0;) {
        Tween* t = targetTweens[i].get();
        // Skips tweens not yet initialised that start together with this one or later. The tiny
        // margins absorb rounding in the start times.
        if (t == &tween || t->gc || (!t->initted && startTime - t->cachedStartTime <= 0.0000000002)) continue;
        if (t->timeline() != tween.timeline()) {
            // Start times compare directly only within one timeline, so tweens of other timelines
            // are set aside for conversion. In the same one, a tween with start 2 and total 3
            // overlaps a start of 4 but not of 5.5.
            if (!getGlobalPaused(t)) cousins.push_back(t);
        } else if (t->cachedStartTime <= startTime && t->cachedStartTime + t->totalDuration() + 0.0000000001 > startTime &&
                   !t->cachedPaused && !(tween.cachedDuration == 0 && startTime - t->cachedStartTime <= 0.0000000002)) {
            overlaps.push_back(t);
        }
    }
    if (!cousins.empty()) {
        double scale = tween.cachedTimeScale;
        double begin = startTime;
        // Adds up start times and multiplies scales along the parent chain; the cousins below go
        // through the same sums, which makes the two sides comparable.
        for (TweenTimeline* tl = tween.timeline(); tl; tl = tl->timeline()) {
            scale *= tl->cachedTimeScale;
            begin += tl->cachedStartTime;
        }
        startTime = scale * begin;
        for (size_t i = cousins.size(); i-- > 0;) {
            Tween* c = cousins[i];
            double a = c->cachedTimeScale;
            double b = c->cachedStartTime;
            for (TweenTimeline* tl = c->timeline(); tl; tl = tl->timeline()) {
                a *= tl->cachedTimeScale;
                b += tl->cachedStartTime;
            }
            double cousinStart = a * b;
            if (cousinStart <= startTime &&
                (cousinStart + a * c->totalDuration() + 0.0000000001 > startTime || c->cachedDuration == 0))
                overlaps.push_back(c);
        }
    }
    if (overlaps.empty()) return false;
    for (size_t i = overlaps.size(); i-- > 0;) {
        Tween* t = overlaps[i];
        if (mode == 2) {
            // Only the shared properties are taken, so the older tween goes on driving the rest
            // and is disabled when none remain.
            t->killVars(props, true);
            if (!t->cachedPT1 && t->initted) t->setEnabled(false, false);
        } else {
            t->setEnabled(false, false);
        }
    }
    return false;
}

}  // namespace tw
