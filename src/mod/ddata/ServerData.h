// The values the game server holds for the player and the time base that
// goes with them: the diamond balance (bindable "rgold"), the last server
// timestamp and the local time it arrived, the VIP time, the server-held
// value table by id, and the login time the server has recorded. Refreshed
// by command 302 and by every session reply; the login time is uploaded
// with command 501 for the online verification of paid actions.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "dragon/binding/DgPropertyHost.h"
#include "rt/core/Handler.h"
#include "rt/core/Reset.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class ServerData : public DgPropertyHost {
public:
    static constexpr int32_t FUNC_LOGIN = 101;
    static constexpr const char* TEXT_TOO_FAST = "操作太快,请稍等";
    static constexpr const char* TEXT_VERIFY_NEEDED = "\n\n需要1次网络验证";
    static constexpr const char* TEXT_VERIFIED = "验证成功";
    static constexpr const char* TEXT_VERIFY_FAILED = "验证似乎失败了, 请稍后再试";
    // Seconds after which the estimate of the server's time stops moving on.
    static constexpr int32_t EXTRAPOLATE_S = 60;
    // What the manor tells when the server's clock it would start or end a
    // training on lies outside the window below (naming the command).
    static constexpr const char* TEXT_BAD_REPLY = "服务器数据错误";
    // How far a server clock may lie from the device's before it is taken
    // for a broken one (and left out alone): no nearer than the fight gate
    // lets the game play on that clock. Ahead: the gate stops the game when
    // the device is more than 120 hours behind the server. Behind: a
    // permanent VIP plays until 15 days past the last server time, so a
    // device up to 15 days fast must still take the server's clock
    // (refused, the last server time would never move and the gate would
    // close for good).
    static constexpr double CLOCK_BOUND_S = 120.0 * 3600;
    static constexpr double CLOCK_BEHIND_S = 15.0 * 24 * 3600;

    ServerData();
    ~ServerData() override;

    // What the load sequence makes: this class unless a maker is installed
    // (a test's recording one).
    static inline std::function<std::shared_ptr<ServerData>()> maker;
    static std::shared_ptr<ServerData> make() { return maker ? maker() : std::make_shared<ServerData>(); }
    static void resetMaker() { maker = nullptr; }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetMaker};

    const DgProperty* findProperty(std::string_view name) const override;

    // Command 302; out: subject to the request layer's 1000 ms guard.
    virtual void reload(bool out = false);
    virtual bool check_inited();
    // Device time minus the last server time, in ms.
    virtual double server_time_offset_offline() const;
    // The same, or 99999999 (and a reload) when the time base is unknown or
    // too old.
    virtual double server_time_offset();
    // Asks the player for a network verification; runs cb once it passed.
    virtual void checkLoginTime(std::function<void()> cb, const std::string& title);
    virtual bool isDbCheckTimeOk() const;
    virtual void _alert_cb();
    virtual void _login_cb(const rt::Value& res);
    virtual void _do_upload();
    virtual void _upload_cb(const rt::Value& res);
    int32_t rgold() const { return _rgold.v(); }
    void rgold(int32_t v);
    virtual void _updateLoginResFromGameNet(const rt::Value& res);
    virtual void _updateTimeEvents(const rt::Value& res);
    virtual void _updateTimeDiamond(const rt::Value& res);
    virtual int32_t getServerTimeXSec() const;
    virtual int32_t getRemoteTime() const { return _login_time_remote.v(); }

    // A server-held value by id (nullopt when the table or the id is absent).
    std::optional<int32_t> timeEvent(int32_t id) const;

    // The device's clock in seconds (what server clocks are held against).
    static double deviceNowSec();
    // A server clock in seconds within the window: a whole number above 0
    // that fits 32 bits, at most CLOCK_BOUND_S ahead of the device's clock
    // and at most CLOCK_BEHIND_S behind it.
    static bool clockInWindow(double sec);
    // Tells the player that the server clock of command cmd is unusable.
    static void refuseReply(int32_t cmd);
    // One crash-log line for a value of a reply of command cmd that was
    // left out while the rest of the reply was taken: which field, the
    // value or the entry holding it (cut short), and what was done instead.
    static void noteUnusable(int32_t cmd, const std::string& field, const rt::Value& value, const std::string& instead);
    // Applies a reply's server data (the 302 reply or the session's, with
    // its table when withEvents), field by field as the reply reads them
    // (their integers): the clock when it neither wraps nor lies outside
    // the window, the VIP time and the balance when they neither wrap nor
    // lie below zero. A field left out keeps the last good value, with one
    // crash-log line; the rest is taken. True when the clock was taken.
    bool applyServerData(const rt::Value& res, int32_t cmd, bool withEvents);

    // A reply's balance has been taken in this run: the shop compares
    // prices with the server's balance, not with the 0 it starts from.
    bool _inited = false;
    ValueHelp _rgold{0};
    ValueHelp _login_time_local{0};
    ValueHelp _login_time_remote{0};
    std::optional<std::map<uint32_t, std::shared_ptr<ValueHelp>>> _time_events;
    double _login_time_memory;
    double _login_time_in_db = 0;
    std::function<void()> _tmp_cb;
    std::function<void()> _inited_cb;
    // Scheduler milliseconds (64-bit: a run past 24.8 days compares right).
    int64_t _last_upload_time = 0;
    // Moves on with every reply whose clock was taken: a verification runs
    // its action (which reads the server's clock) only after one arrived
    // for it.
    uint32_t _accepted = 0;
    uint32_t _accepted_at_ask = 0;
    // The VIP time the server last sent (seconds), also handed to VIPLogic.
    int32_t vip_time = 0;

private:
    static int64_t schedulerMs();
    // Whether the upload in flight may be given up (no answer for long).
    bool uploadStale() const;
};

}  // namespace tw
