// Settings of the build that are not game content: service addresses and
// identifiers the game has built in. Each has a compiled-in default; a
// "settings.conf" file (key=value lines) in the data directory or the
// command line may replace them.
#pragma once

#include <optional>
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
    // The user id the built-in local ports are reckoned for: the process's
    // own unless a test names another (nullopt: the process's own again).
    // Values still at the old user's built-in ones move to the new user's;
    // a resetProgram keeps it, as it keeps the process's uid.
    static void setPortUser(std::optional<unsigned> uid);

    // The launcher's word on this run's local server, which stands above
    // settings.conf (the environment variable kLocalServerVariable):
    // "web=PORT game=PORT" is this user's server, on 127.0.0.1 (the web
    // API, every setting on the local web API's address before it, and the
    // game server move there); "none" is no local server for this run
    // (both on port 0, where nothing can listen). Null changes nothing.
    // Returns the one line to tell for a value that is neither (then taken
    // as "none"), else empty.
    static std::string applyLocalServer(const char* value);
    // Whether applyLocalServer named this run's local server (or none): the
    // game server's address cached by an earlier run is not used then.
    static bool localServerNamed();
    static constexpr const char* kLocalServerVariable = "TARNWICK_LOCAL_SERVER";

    static inline rt::ResetHook resetHook_{rt::ResetPhase::Services, &reset};
};

}  // namespace tw
