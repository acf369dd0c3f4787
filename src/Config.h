// Display settings of the application, read by the UI toolkit.
#pragma once

#include <string>

#include "rt/core/Reset.h"

namespace tw {

class Config {
public:
    // Logical stage size in design points: one side equals the design side,
    // the other follows the screen's aspect. 0 until start-up sets it.
    static inline int stage_w = 0;
    static inline int stage_h = 0;
    // Screen pixels per design point.
    static inline double stage_ratio = 1;
    // The design size of every layout.
    static inline int _DESIGEN_W = 640;
    static inline int _DESIGEN_H = 960;
    // The stage frame rate; paces the scheduler and the tweens' frame clock.
    static inline int GAME_FPS = 30;
    // Default milliseconds between two frames of a clip.
    static inline int MOVIE_INTERVAL = 100;
    // Prefix of relative resource paths.
    static inline std::string resPath;
    // An optional layout file loaded at start-up (none in this game).
    static inline std::string uiPath;
    // Milliseconds between a tip request and its display.
    static inline int tipDelay = 200;
    // Whether a shown tip follows the touch point.
    static inline bool tipFollowMove = false;
    // Defaults copied by every new scroll bar.
    static inline bool touchScrollEnable = true;
    static inline bool mouseWheelEnable = true;

    // The stage size back to unset (a new start of the program).
    static void resetStage() { stage_w = stage_h = 0; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Toolkit, &resetStage};
};

}  // namespace tw
