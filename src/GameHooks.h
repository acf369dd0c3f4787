// The shell's wiring of the hooks through which lower layers reach higher
// ones (docs/architecture.md, "Layers"): the toolkit's frame scheduler for
// the object pool and the save (DgFrameLoops), and the screens for the
// game's logic (GameUi: alerts, screen switches, the locked stage, the
// consent screen, the back key).
#pragma once

namespace tw {

class GameHooks {
public:
    GameHooks() = delete;
    // Installs every hook; the game's start calls it, and so do tests that
    // run the logic with the toolkit and screens. Installing again changes
    // nothing.
    static void install();
};

}  // namespace tw
