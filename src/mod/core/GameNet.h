// The game's one request layer to the game server. Every request goes
// through sendJS, which finds the server (web API once per run, else the
// cached or the built-in address), connects, obtains an id and token
// (command 300) and a session (command 301) when needed, adds "id",
// "session" and a random "stamp", locks the stage until the answer, runs
// one time-out and hands the parsed reply body to the caller's callback.
//
// Keys, hosts, the port and the pages are GameSettings. The stamp and the
// error-number draw come from the connection's own random source, never
// the game's, so a seeded run stays the same with or without a server.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "dragon/net/socket/DgNet.h"
#include "rt/core/Handler.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class GameNet : public DgNet {
public:
    static constexpr int32_t _ver_n = 155;
    static constexpr int32_t CMD_HILL_OPEN = 201;
    static constexpr int32_t CMD_TOKEN = 300;
    static constexpr int32_t CMD_SESSION = 301;
    static constexpr int32_t CMD_SERVER_DATA = 302;
    static constexpr int32_t CMD_GIFT = 303;
    static constexpr int32_t CMD_UPLOAD = 501;
    static constexpr int32_t IDLE_MS = 40000;
    static constexpr int32_t LOCK_GUARD_MS = 999;
    // The most bytes of the web API's address answer read: the answer is a
    // few hundred bytes, so 64 KiB is generous.
    static constexpr uint32_t kAddressMaxBytes = 64u * 1024u;

    static constexpr const char* TEXT_WAIT = "稍等3秒再试";
    static constexpr const char* TEXT_BUSY = "服务器通信中";
    static constexpr const char* TEXT_TIMEOUT = "连接失败\n网络故障或服务器挂了";
    static constexpr const char* TEXT_TOO_OLD = "版本过低\n请更新版本";
    static constexpr const char* TEXT_SAVE_TOO_OLD = "该存档太古老没办法更新了";
    static constexpr const char* TEXT_OPEN_GROUP = "是否打开玩家交流群页面?";

    GameNet();
    ~GameNet() override;

    // Opens a page in the device's browser (a test replaces it).
    static inline std::function<void(const std::string&)> openPage;
    static void resetStatics() { openPage = nullptr; }
    // Opens url in the device's browser (or the test's replacement).
    static void openUrl(const std::string& url);
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    bool is_ready() const { return _is_ready; }
    void addTimeBreath();
    void clearNetTick();
    void init();
    // p_cb receives the parsed reply body. p_out: subject to the 1000 ms
    // guard. True when a frame was sent or a connection attempt started.
    bool sendJS(int32_t p_cmd, rt::Handler p_cb = nullptr, rt::Value p_arg = rt::Value(nullptr), bool p_out = true,
                int32_t p_add_delay = 0);
    void requestSession(int32_t p_cmd, rt::Handler p_cb, rt::Value p_arg);
    void requestToken(int32_t p_cmd, rt::Handler p_cb, rt::Value p_arg);
    void requestIP(int32_t p_cmd, rt::Handler p_cb, rt::Value p_arg);
    void disableConnect();
    void _flushLockB(int32_t p);
    void _gotoTaptap();
    bool checkDbNet(int32_t pver);
    int32_t appendRandId();

    void connectSuccess(rt::Event& e) override;
    void connectFailed(rt::Event& e) override;
    void failed(const std::string& s) override;
    bool onPackReady(int32_t cmd) override;
    // Sends the first value as JSON with its request digest.
    bool send(int32_t p_cmd, rt::Handler p_cb, const std::string& p_format, const rt::ValueArray& values) override;

    // The web API's server-address query.
    static std::string addressQueryUrl();
    // A host and port fit to connect to: a host name or address of letters,
    // digits, '.', '-' and ':' only, a port in 1..65535.
    static bool validAddress(const std::string& host, double port);

    std::string sip;
    int32_t sport = 0;
    int32_t _id = 0;
    std::shared_ptr<ValueHelp> _id_v;
    std::optional<std::string> _token;
    std::optional<std::string> _session;
    // Scheduler times are 64-bit milliseconds since start: a game left open
    // for more than 24.8 days (2^31 ms) still compares them right.
    int64_t _last_time = 0;
    int32_t _net_delay = 0;
    int64_t _ses_timestamp = 0;
    int32_t _db_net_ver = 0;
    bool _db_ver_ban = false;
    bool _has_pop = false;

private:
    int64_t now() const;
    void startTimeout(int32_t ms);
    void cancelTimeout();
    void startIdleLoop();
    void alertTooOld();
    // The address from the web API, cached once a connection to it is made.
    bool _cache_after_connect = false;
    // Bumped by every time-out and close: steps of a dropped request that
    // still arrive (a late address answer, a late connection) are ignored.
    uint64_t _gen = 0;
};

}  // namespace tw
