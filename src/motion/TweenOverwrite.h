// Decides what happens when a new tween drives the same target as tweens
// that already exist: nothing, the old ones die at once, or, at the new
// tween's first render, the old ones lose the overlapping properties or die.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tw {

class Tween;
class TweenBase;

class TweenOverwrite {
public:
    static constexpr double version = 6.1;
    static constexpr int NONE = 0;
    static constexpr int ALL_IMMEDIATE = 1;
    static constexpr int AUTO = 2;
    static constexpr int CONCURRENT = 3;
    static constexpr int ALL_ONSTART = 4;
    static constexpr int PREEXISTING = 5;

    // The mode of tweens that give no option `overwrite`.
    static inline int mode = 0;
    // While false the engine takes only the modes 0 and 1 from an option.
    static inline bool enabled = false;

    // Installs the manager in the engine; returns the mode.
    static int init(int defaultMode = AUTO);
    static bool manageOverwrites(Tween& tween, const std::vector<std::string>& props,
                                 const std::vector<std::shared_ptr<Tween>>& targetTweens, int mode);
    // Whether the tween or any timeline up its parent chain is paused.
    static bool getGlobalPaused(const TweenBase* tween);
};

}  // namespace tw
