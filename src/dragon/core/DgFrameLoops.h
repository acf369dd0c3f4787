// Frame loops for the game's layers below the toolkit: the object pool's
// clearing, the save's commit and delayed writes, and the commit at the end
// of a paid action. The toolkit's scheduler sits above them, so the shell
// installs it here (GameHooks::install); until then nothing is scheduled and
// callers try again on their next start.
#pragma once

#include <functional>

#include "rt/core/Handler.h"

namespace tw {

class DgFrameLoops {
public:
    DgFrameLoops() = delete;

    // Runs `job` every `frames` frames, counted from the pass that ran it (no
    // catch-up), replacing a loop of the same job; false when there is no
    // scheduler (none installed, or the installed one has none yet).
    static inline std::function<bool(int frames, const rt::Handler& job)> start;
    // Cancels the loop of `job`; nothing when there is none.
    static inline std::function<void(const rt::Handler& job)> stop;
    // Runs `job` once, `frames` frames from now, replacing a pending run of
    // the same job; false when there is no scheduler.
    static inline std::function<bool(int frames, const rt::Handler& job)> once;

    static bool startLoop(int frames, const rt::Handler& job) { return start && start(frames, job); }
    static void stopLoop(const rt::Handler& job) {
        if (stop) stop(job);
    }
    static bool runOnce(int frames, const rt::Handler& job) { return once && once(frames, job); }
};

}  // namespace tw
