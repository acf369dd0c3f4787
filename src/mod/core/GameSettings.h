// Settings of the build that are not game content: service addresses and
// identifiers the game has built in. Each has a compiled-in default; a
// "settings.conf" file (key=value lines) in the data directory or the
// command line may replace them.
#pragma once

#include <string>

#include "rt/core/Reset.h"

namespace tw {

class GameSettings {
public:
    GameSettings() = delete;

    // The value under key (empty text for an unknown key).
    static std::string get(const std::string& key);
    static void set(const std::string& key, const std::string& value);
    // Reads key=value lines; blank lines and lines starting with '#' are
    // skipped. Returns false when the file cannot be read (defaults stay).
    static bool loadFile(const std::string& path);
    // Back to the defaults.
    static void reset();
    // How far this user's built-in local ports lie above the built-in ones
    // (cmake/server-defaults.conf): twice the user id modulo 4096, so each
    // user of a computer plays on a local server of their own.
    static int userPortShift();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &reset};
};

}  // namespace tw
