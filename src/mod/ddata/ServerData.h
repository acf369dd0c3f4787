// STAND-IN for the server-held values until the game-server client lands:
// only the time base of the last server login that the online rule reads,
// from the save (or the start time), and applying a server answer's
// timestamp. There is no server to ask yet: reload sends nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "rt/core/Reset.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class ServerData {
public:
    ServerData();
    virtual ~ServerData() = default;

    // What the load sequence makes: this class unless a maker is installed
    // (the server client's class, or a test's recording one).
    static inline std::function<std::shared_ptr<ServerData>()> maker;
    static std::shared_ptr<ServerData> make() { return maker ? maker() : std::make_shared<ServerData>(); }
    static void resetMaker() { maker = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetMaker};

    // Asks the server for its data (no server client yet: nothing is sent).
    virtual void reload(bool out = false);
    // Device time minus the last server time, in ms.
    virtual double server_time_offset_offline() const;
    virtual int32_t getRemoteTime() const { return _login_time_remote.v(); }
    // Applies a server answer ("timestamp" in seconds) and saves it.
    virtual void _updateTimeDiamond(const rt::Value& res);

    ValueHelp _login_time_local{0};
    ValueHelp _login_time_remote{0};
    bool _inited = false;
};

}  // namespace tw
