// What the save storage needs of the rest of the program, in one place: the
// storage directory, the two save keys (settings whose defaults are the
// keys existing save files were written with), the slot chosen in the settings store, the
// player's name for a new save, the build date, the game clock, and where
// player-facing notices go. The shell fills these at start-up; each has a
// default that lets the storage run on its own (tests, tools).
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "rt/core/Reset.h"

namespace tw {

struct SaveEnv {
    SaveEnv() = delete;

    // The application storage directory; empty: the runtime's data directory.
    static inline std::string dataDir;
    static std::string storageDir();  // the directory in use (not created here)

    // The 16-character key every slot file is opened with, and the key of the
    // files of the older naming, used once to re-key them.
    static inline std::string currentKey = "7093815K264#5718";
    static inline std::string oldKey = "8071946203587149";

    // The chosen slot (1 to 3) and the settings store's slot names.
    static inline std::function<int32_t()> usingIndex;
    static inline std::function<std::optional<std::string>(int32_t)> slotName;
    static inline std::function<void(const std::string&, int32_t)> setSlotName;

    // The name typed for a new save (the player row's default name).
    static inline std::function<std::string()> newPlayerName;
    // The build-date stamp in ms (the build date minus its zone offset).
    static inline std::function<double()> buildDateStamp;
    // Called when a save was last opened by a build of another date.
    static inline std::function<void()> onNewBuild;
    // The game start time (ms) stored as the creation time of a new save.
    static inline std::function<double()> startTime;
    // The game clock's saved stamps: set from a time (NaN: now) for a new
    // save, and written after every frequent player write.
    static inline std::function<void(double)> updateStampByDb;
    static inline std::function<void()> saveFrequence;
    // What the game pays or writes when it ends, before the save's last
    // commit (every way out: GameDb::onExit).
    static inline std::function<void()> atExit;
    // Upgrade of a structure-11 save: the stored stamp is recoded.
    static inline std::function<void()> updateStampByDb2;

    // Player-facing notices (a toast in the game; stderr by default).
    static inline std::function<void(const std::string&)> notice;
    static void tell(const std::string& text);

    // Back to the defaults (tests).
    static void reset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &reset};
};

}  // namespace tw
