/*
 * Keeps the last server timestamp paired with the local time it arrived, and estimates the
 * server's time from the two. Replies to CMD_SERVER_DATA and session replies both end in
 * applyServerData, which takes the clock, the VIP time and the balance independently of each
 * other. A verification runs as a chain: checkLoginTime asks the player, _alert_cb requests a
 * stamp, _login_cb checks that one arrived, _do_upload sends it back and _upload_cb runs the
 * waiting action. That action moves from _tmp_cb to _inited_cb once the stamp is in.
 */
#include "mod/ddata/ServerData.h"

#include <cmath>
#include <limits>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Reading.h"
#include "rt/core/Uncaught.h"
#include "rt/io/Json.h"

namespace tw {

namespace {

// An upload with no answer for this long no longer holds back a new
// verification (the request layer has long given up on it by then).
constexpr int32_t kServerDataUploadStaleMs = 60000;
// In seconds, unlike the limit above: a little under 2 hours 47 minutes.
constexpr int32_t kServerDataTimeBaseStaleS = 10000;

// NaN means that nothing is saved, which keeps a missing value apart from a saved 0.
double serverDataSaved(int32_t id) {
    if (!GameDb::ext_obj) return std::numeric_limits<double>::quiet_NaN();
    rt::Value v = GameDb::ext_obj->getTempExtVal(id);
    return v.isNullish() ? std::numeric_limits<double>::quiet_NaN() : v.toNumber();
}

}  // namespace

// Without a saved server time the base is the start time of this run. _login_time_local stays 0,
// which marks that no stamp has been taken yet, so the time estimate stands still until one is.
ServerData::ServerData() : _login_time_memory(std::numeric_limits<double>::quiet_NaN()) {
    double ms = serverDataSaved(CDbExt::SYS_SERVERTIME_LOGIN);
    if (std::isnan(ms) || ms == 0) ms = Global::start_time;
    _login_time_remote.v(rt::toInt32(ms / 1000));
    double check = serverDataSaved(CDbExt::SYS_SERVER_CHECK_TIME);
    _login_time_in_db = std::isnan(check) ? 0 : check;
}

ServerData::~ServerData() = default;

const DgProperty* ServerData::findProperty(std::string_view name) const {
    static const DgPropertyTable<ServerData> table = [] {
        DgPropertyTable<ServerData> t;
        t.add("rgold", [](const ServerData& s) { return rt::Value(s.rgold()); },
              [](ServerData& s, const rt::Value& v) { s.rgold(v.toInt32()); });
        return t;
    }();
    if (const DgProperty* p = table.find(name)) return p;
    return DgPropertyHost::findProperty(name);
}

int64_t ServerData::schedulerMs() { return App::timer ? App::timer->getTime() : rt::getTimer(); }

void ServerData::rgold(int32_t v) {
    _rgold.v(v);
    // Comes after the store, so a listener that reads the property back gets the new balance.
    DgBindingUtils::propertyChanged(this, "rgold");
}

void ServerData::reload(bool out) {
    if (Global::net)
        Global::net->sendJS(GameNet::CMD_SERVER_DATA, rt::Handler(this, &ServerData::_updateTimeDiamond),
                            rt::Value(nullptr), out, 0);
}

// Each call made before a balance has arrived sends another request and returns false.
bool ServerData::check_inited() {
    if (_inited) return true;
    reload(false);
    return false;
}

double ServerData::server_time_offset_offline() const {
    // The device's time in ms less the stamp in ms: device 1,000,500 and stamp 1000 s give 500. A
    // positive result means the device is ahead.
    return static_cast<double>(rt::getTimer()) + Global::start_time - 1000.0 * _login_time_remote.v();
}

double ServerData::server_time_offset() {
    int32_t local = _login_time_local.v();
    if (local == 0 || std::trunc(static_cast<double>(rt::getTimer()) / 1000) - local > kServerDataTimeBaseStaleS) {
        reload(false);
        // This call returns the marker whatever the reload brings; a fresh stamp serves later
        // calls.
        return 99999999;
    }
    return server_time_offset_offline();
}

int32_t ServerData::getServerTimeXSec() const {
    int32_t local = _login_time_local.v();
    double nowS = static_cast<double>(schedulerMs()) / 1000;
    // With the stamp 5000 taken at local second 100, second 130 gives 5030. From second 160 on the
    // result is the bare stamp, 5000, again.
    if (local == 0 || nowS - local >= EXTRAPOLATE_S) return _login_time_remote.v();
    return rt::toInt32(nowS - local + _login_time_remote.v());
}

bool ServerData::uploadStale() const { return schedulerMs() - _last_upload_time >= kServerDataUploadStaleMs; }

void ServerData::checkLoginTime(std::function<void()> cb, const std::string& title) {
    // _inited_cb is set while an upload waits for its answer, so a second verification is turned
    // away until that answer comes or 60 seconds have passed.
    if (_inited_cb && !uploadStale()) {
        Pop::pop(TEXT_TOO_FAST);
        return;
    }
    // The action of an upload that went stale is dropped without being run.
    _inited_cb = nullptr;
    if (_tmp_cb && schedulerMs() - _last_upload_time < 3000) {
        Pop::pop(TEXT_TOO_FAST);
        return;
    }
    _tmp_cb = std::move(cb);
    GameUi::showAlert(title + TEXT_VERIFY_NEEDED, [this] { _alert_cb(); });
}

void ServerData::_alert_cb() {
    if (!Global::net) return;
    // Remembers the count of accepted clocks, so _login_cb can tell whether one was taken after
    // the question.
    _accepted_at_ask = _accepted;
    int32_t cmd = Global::net->is_ready() ? GameNet::CMD_SERVER_DATA : 0;
    Global::net->sendJS(cmd, rt::Handler(this, &ServerData::_login_cb), rt::Value(nullptr), false, 0);
}

// A null reply alone doesn't fail the verification: a session reply that arrived in the meantime
// may have moved _accepted too.
void ServerData::_login_cb(const rt::Value& res) {
    if (!res.isNullish()) applyServerData(res, GameNet::CMD_SERVER_DATA, false);
    // The action reads the server's clock: it waits for a reply of this
    // verification whose clock was taken. Without one the verification
    // failed, and the player may ask again.
    if (_accepted == _accepted_at_ask) {
        _tmp_cb = nullptr;
        Pop::pop(TEXT_VERIFY_FAILED);
        return;
    }
    _inited_cb = std::move(_tmp_cb);
    // A moved-from std::function has an unspecified state, so it is cleared by hand;
    // checkLoginTime tests it for emptiness.
    _tmp_cb = nullptr;
    _do_upload();
}

void ServerData::_do_upload() {
    // Set before sending, since uploadStale measures the wait from here.
    _last_upload_time = schedulerMs();
    if (!Global::net) return;
    rt::Value arg = rt::Value::object({{"func_id", rt::Value(FUNC_LOGIN)}, {"value", rt::Value(_login_time_remote.v())}});
    Global::net->sendJS(GameNet::CMD_UPLOAD, rt::Handler(this, &ServerData::_upload_cb), arg, false, 0);
}

void ServerData::_upload_cb(const rt::Value& res) {
    if (res.isObject() && rt::readIs(res["state"], 0)) {
        Pop::pop(TEXT_VERIFIED);
        _login_time_in_db = 1000.0 * _login_time_remote.v();
        // Both times become equal, so isDbCheckTimeOk holds after a successful upload.
        _login_time_memory = _login_time_in_db;
        if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::SYS_SERVER_CHECK_TIME, rt::Value(_login_time_in_db));
        GameDb::commitAfterAction();
        // Taken out of the member before the call, so the action may itself start a verification
        // without being held back by its own predecessor.
        std::function<void()> cb = std::move(_inited_cb);
        _inited_cb = nullptr;
        if (cb) cb();
        return;
    }
    Pop::pop(TEXT_VERIFY_FAILED);
    // The player may ask again: a refused upload holds nothing back.
    _inited_cb = nullptr;
}

// Fails when the save's check time is older than the one the server has: 5,000,000 against
// 6,000,000. While the server's time is still NaN the comparison is false and the check passes.
bool ServerData::isDbCheckTimeOk() const {
    if (std::isnan(_login_time_in_db) || _login_time_in_db < _login_time_memory) return false;
    return true;
}

void ServerData::_updateLoginResFromGameNet(const rt::Value& res) {
    if (res.isNullish()) return;
    // The only path that passes withEvents, so only a session reply replaces the value table.
    applyServerData(res, GameNet::CMD_SESSION, true);
}

void ServerData::_updateTimeDiamond(const rt::Value& res) { applyServerData(res, GameNet::CMD_SERVER_DATA, false); }

double ServerData::deviceNowSec() { return (static_cast<double>(rt::getTimer()) + Global::start_time) / 1000; }

bool ServerData::clockInWindow(double sec) {
    if (!std::isfinite(sec) || sec != std::trunc(sec) || sec <= 0 || sec > std::numeric_limits<int32_t>::max())
        return false;
    const double device = deviceNowSec();
    // With the device at 2,000,000 s, stamps from 704,000 to 2,432,000 are accepted, both ends
    // included.
    return sec - device <= CLOCK_BOUND_S && device - sec <= CLOCK_BEHIND_S;
}

void ServerData::refuseReply(int32_t cmd) { Pop::pop(std::string(TEXT_BAD_REPLY) + "\n#" + std::to_string(cmd)); }

void ServerData::noteUnusable(int32_t cmd, const std::string& field, const rt::Value& value,
                              const std::string& instead) {
    constexpr size_t kShown = 40;
    std::string shown;
    try {
        shown = rt::json::stringify(value);
    } catch (const rt::Error&) {
        shown = "(not writable)";
    }
    // JSON has no form for NaN or infinity, so such a number is written out separately.
    if (value.isNumber() && !std::isfinite(value.asNumber())) shown = rt::numberToString(value.asNumber());
    if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
    const std::string what = value.isUndefined() ? " missing, " : " " + shown + " unusable, ";
    rt::recordHandledNote("reply #" + std::to_string(cmd), "\"" + field + "\"" + what + instead);
}

bool ServerData::applyServerData(const rt::Value& res, int32_t cmd, bool withEvents) {
    if (res.isNullish()) return false;
    // Each value is read as the reply reads it (its integer) and taken on
    // its own; one that would do harm is left out alone, the last good one
    // stays, with a crash-log line: a clock that wraps, lies below zero or
    // outside the window the fight gate plays on (it would lock timed
    // actions or the game), a VIP time or a balance that wraps or lies
    // below zero (stored and shown).
    bool clock = false;
    const rt::Value& ts = res["timestamp"];
    const rt::IntReading stamp = rt::readInt(ts);
    if (!stamp.harmful() && clockInWindow(stamp.value)) {
        // Moves together with _login_time_remote below: getServerTimeXSec adds the time passed
        // since this moment to that stamp.
        _login_time_local.v(rt::toInt32(std::trunc(static_cast<double>(schedulerMs()) / 1000)));
        // Saved in milliseconds; the constructor divides by 1000 when it reads the value back.
        if (GameDb::ext_obj)
            GameDb::ext_obj->updateObj(CDbExt::SYS_SERVERTIME_LOGIN, rt::Value(rt::readNumber(ts).value * 1000));
        _login_time_remote.v(stamp.value);
        ++_accepted;
        clock = true;
    } else {
        noteUnusable(cmd, "timestamp", ts, "clock kept");
    }
    const rt::IntReading vip = rt::readInt(res["vip_time"]);
    if (!vip.harmful()) {
        vip_time = vip.value;
        VIPLogic::vip_time(vip_time);
    } else {
        noteUnusable(cmd, "vip_time", res["vip_time"], "VIP time kept");
    }
    const rt::IntReading diamond = rt::readInt(res["diamond"]);
    if (!diamond.harmful()) {
        rgold(diamond.value);
        // What the shop waits for: the server's balance.
        _inited = true;
    } else {
        noteUnusable(cmd, "diamond", res["diamond"], "balance kept");
    }
    if (withEvents) _updateTimeEvents(res);
    return clock;
}

// Builds a complete new table, so an id absent from the reply disappears. A reply without a funcs
// array leaves the old table as it is.
void ServerData::_updateTimeEvents(const rt::Value& res) {
    if (!res.isObject() || !res["funcs"].isArray()) return;
    std::map<uint32_t, std::shared_ptr<ValueHelp>> table;
    bool loginRefused = false;
    const rt::Value& funcs = res["funcs"];
    for (size_t i = 0; i < funcs.length(); ++i) {
        const rt::Value& f = funcs[i];
        if (f.isNullish()) continue;
        const rt::IntReading id = rt::readInt(f["func_id"]);
        // An id that would wrap names another value: the element is left out.
        if (id.wrapsUnsigned()) {
            noteUnusable(GameNet::CMD_SESSION, "func_id", f, "element left out");
            continue;
        }
        const uint32_t key = id.uvalue();
        if (key == 0) continue;
        const rt::IntReading value = rt::readInt(f["value"]);
        if (!value.harmful()) {
            table[key] = std::make_shared<ValueHelp>(value.value);
            // A later good element for the same id overrides an earlier refused one.
            if (key == static_cast<uint32_t>(FUNC_LOGIN)) loginRefused = false;
            continue;
        }
        // Stored (the login time is held against the saved one): the last
        // good value of the id stays, none when there was none.
        noteUnusable(GameNet::CMD_SESSION, "value", f, "last value kept");
        // Drops a value that an earlier element of this reply may have set, then takes over the
        // entry of the previous table.
        table.erase(key);
        if (_time_events) {
            auto old = _time_events->find(key);
            if (old != _time_events->end()) table[key] = old->second;
        }
        if (key == static_cast<uint32_t>(FUNC_LOGIN)) loginRefused = true;
    }
    if (!loginRefused) {
        // A reply without a login entry counts as login time 0, so a saved check time of 0 or more
        // passes isDbCheckTimeOk.
        if (!table.count(FUNC_LOGIN)) table[FUNC_LOGIN] = std::make_shared<ValueHelp>(0);
        _login_time_memory = 1000.0 * table[FUNC_LOGIN]->v();
    }
    // Must come last, because the loop above still reads the previous table.
    _time_events = std::move(table);
}

std::optional<int32_t> ServerData::timeEvent(int32_t id) const {
    if (!_time_events) return std::nullopt;
    auto it = _time_events->find(static_cast<uint32_t>(id));
    if (it == _time_events->end()) return std::nullopt;
    return it->second->v();
}

}  // namespace tw
