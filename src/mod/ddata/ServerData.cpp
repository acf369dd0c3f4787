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
#include "rt/core/Uncaught.h"
#include "rt/io/Json.h"

namespace tw {

namespace {

// An upload with no answer for this long no longer holds back a new
// verification (the request layer has long given up on it by then).
constexpr int32_t kServerDataUploadStaleMs = 60000;
constexpr int32_t kServerDataTimeBaseStaleS = 10000;

double serverDataSaved(int32_t id) {
    if (!GameDb::ext_obj) return std::numeric_limits<double>::quiet_NaN();
    rt::Value v = GameDb::ext_obj->getTempExtVal(id);
    return v.isNullish() ? std::numeric_limits<double>::quiet_NaN() : v.toNumber();
}

}  // namespace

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

int32_t ServerData::schedulerMs() {
    return App::timer ? static_cast<int32_t>(App::timer->getTime()) : static_cast<int32_t>(rt::getTimer());
}

void ServerData::rgold(int32_t v) {
    _rgold.v(v);
    DgBindingUtils::propertyChanged(this, "rgold");
}

void ServerData::reload(bool out) {
    if (Global::net)
        Global::net->sendJS(GameNet::CMD_SERVER_DATA, rt::Handler(this, &ServerData::_updateTimeDiamond),
                            rt::Value(nullptr), out, 0);
}

bool ServerData::check_inited() {
    if (_inited) return true;
    reload(false);
    return false;
}

double ServerData::server_time_offset_offline() const {
    return static_cast<double>(rt::getTimer()) + Global::start_time - 1000.0 * _login_time_remote.v();
}

double ServerData::server_time_offset() {
    int32_t local = _login_time_local.v();
    if (local == 0 || std::trunc(static_cast<double>(rt::getTimer()) / 1000) - local > kServerDataTimeBaseStaleS) {
        reload(false);
        return 99999999;
    }
    return server_time_offset_offline();
}

int32_t ServerData::getServerTimeXSec() const {
    int32_t local = _login_time_local.v();
    double nowS = static_cast<double>(schedulerMs()) / 1000;
    if (local == 0 || nowS - local >= EXTRAPOLATE_S) return _login_time_remote.v();
    return rt::toInt32(nowS - local + _login_time_remote.v());
}

bool ServerData::uploadStale() const { return schedulerMs() - _last_upload_time >= kServerDataUploadStaleMs; }

void ServerData::checkLoginTime(std::function<void()> cb, const std::string& title) {
    if (_inited_cb && !uploadStale()) {
        Pop::pop(TEXT_TOO_FAST);
        return;
    }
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
    _accepted_at_ask = _accepted;
    int32_t cmd = Global::net->is_ready() ? GameNet::CMD_SERVER_DATA : 0;
    Global::net->sendJS(cmd, rt::Handler(this, &ServerData::_login_cb), rt::Value(nullptr), false, 0);
}

void ServerData::_login_cb(const rt::Value& res) {
    if (!res.isNullish()) applyServerData(res, GameNet::CMD_SERVER_DATA, false);
    // The action reads the server's clock: it waits for a reply of this
    // verification whose clock was usable. A refused one was told already;
    // the player may ask again.
    if (_accepted == _accepted_at_ask) {
        _tmp_cb = nullptr;
        return;
    }
    _inited_cb = std::move(_tmp_cb);
    _tmp_cb = nullptr;
    _do_upload();
}

void ServerData::_do_upload() {
    _last_upload_time = schedulerMs();
    if (!Global::net) return;
    rt::Value arg = rt::Value::object({{"func_id", rt::Value(FUNC_LOGIN)}, {"value", rt::Value(_login_time_remote.v())}});
    Global::net->sendJS(GameNet::CMD_UPLOAD, rt::Handler(this, &ServerData::_upload_cb), arg, false, 0);
}

void ServerData::_upload_cb(const rt::Value& res) {
    if (res.isObject() && res["state"].isNumber() && res["state"].toNumber() == 0) {
        Pop::pop(TEXT_VERIFIED);
        _login_time_in_db = 1000.0 * _login_time_remote.v();
        _login_time_memory = _login_time_in_db;
        if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::SYS_SERVER_CHECK_TIME, rt::Value(_login_time_in_db));
        GameDb::commitAfterAction();
        std::function<void()> cb = std::move(_inited_cb);
        _inited_cb = nullptr;
        if (cb) cb();
        return;
    }
    Pop::pop(TEXT_VERIFY_FAILED);
    // The player may ask again: a refused upload holds nothing back.
    _inited_cb = nullptr;
}

bool ServerData::isDbCheckTimeOk() const {
    if (std::isnan(_login_time_in_db) || _login_time_in_db < _login_time_memory) return false;
    return true;
}

void ServerData::_updateLoginResFromGameNet(const rt::Value& res) {
    if (res.isNullish()) return;
    applyServerData(res, GameNet::CMD_SESSION, true);
}

void ServerData::_updateTimeDiamond(const rt::Value& res) { applyServerData(res, GameNet::CMD_SERVER_DATA, false); }

double ServerData::deviceNowSec() { return (static_cast<double>(rt::getTimer()) + Global::start_time) / 1000; }

bool ServerData::clockUsable(double sec) {
    if (!std::isfinite(sec) || sec != std::trunc(sec) || sec <= 0 || sec > std::numeric_limits<int32_t>::max())
        return false;
    const double device = deviceNowSec();
    return sec - device <= CLOCK_BOUND_S && device - sec <= CLOCK_BEHIND_S;
}

bool ServerData::clockUsable(const rt::Value& sec) { return sec.isNumber() && clockUsable(sec.toNumber()); }

bool ServerData::countUsable(const rt::Value& n) {
    if (!n.isNumber()) return false;
    const double d = n.toNumber();
    return std::isfinite(d) && d == std::trunc(d) && d >= 0 && d <= std::numeric_limits<int32_t>::max();
}

bool ServerData::vipTimeUsable(const rt::Value& s) {
    if (!s.isNumber()) return false;
    const double whole = std::trunc(s.toNumber());
    return std::isfinite(whole) && whole >= 0 && whole <= std::numeric_limits<int32_t>::max();
}

bool ServerData::loginTimeUsable(const rt::Value& sec) {
    return countUsable(sec) && sec.toNumber() <= deviceNowSec() + CLOCK_BOUND_S;
}

std::optional<rt::Value> ServerData::funcValue(const rt::Value& res, uint32_t id) {
    std::optional<rt::Value> found;
    if (!res.isObject() || !res["funcs"].isArray()) return found;
    const rt::Value& funcs = res["funcs"];
    for (size_t i = 0; i < funcs.length(); ++i) {
        const rt::Value& f = funcs[i];
        if (f.isObject() && f["func_id"].toUint32() == id) found = f["value"];
    }
    return found;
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
    if (shown.size() > kShown) shown = shown.substr(0, kShown) + "...";
    const std::string what = value.isUndefined() ? " missing, " : " " + shown + " unusable, ";
    rt::recordHandledNote("reply #" + std::to_string(cmd), "\"" + field + "\"" + what + instead);
}

bool ServerData::applyServerData(const rt::Value& res, int32_t cmd, bool withEvents) {
    if (res.isNullish()) return false;
    // Checked before anything of it is used: a clock that would wrap or
    // lock a timed action, a balance that would wrap or show below zero, a
    // VIP time that would end a VIP (missing, below zero) or wrap, and the
    // session's login time, which a far-future value would hold the hill's
    // reports back with (no element for it is the table's 0).
    const bool usable = res.isObject() && clockUsable(res["timestamp"]) && balanceUsable(res["diamond"]) &&
                        vipTimeUsable(res["vip_time"]);
    const std::optional<rt::Value> login = withEvents && usable ? funcValue(res, FUNC_LOGIN) : std::nullopt;
    if (!usable || (login && !loginTimeUsable(*login))) {
        refuseReply(cmd);
        return false;
    }
    const double stamp = res["timestamp"].toNumber();
    _login_time_local.v(rt::toInt32(std::trunc(static_cast<double>(schedulerMs()) / 1000)));
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::SYS_SERVERTIME_LOGIN, rt::Value(stamp * 1000));
    _login_time_remote.v(rt::toInt32(stamp));
    vip_time = res["vip_time"].toInt32();
    VIPLogic::vip_time(vip_time);
    rgold(res["diamond"].toInt32());
    _inited = true;
    ++_accepted;
    if (withEvents) _updateTimeEvents(res);
    return true;
}

void ServerData::_updateTimeEvents(const rt::Value& res) {
    if (!res.isObject() || !res["funcs"].isArray()) return;
    std::map<uint32_t, std::shared_ptr<ValueHelp>> table;
    const rt::Value& funcs = res["funcs"];
    for (size_t i = 0; i < funcs.length(); ++i) {
        const rt::Value& f = funcs[i];
        if (!f.isObject()) continue;
        uint32_t id = f["func_id"].toUint32();
        if (id != 0) table[id] = std::make_shared<ValueHelp>(f["value"].toInt32());
    }
    if (!table.count(FUNC_LOGIN)) table[FUNC_LOGIN] = std::make_shared<ValueHelp>(0);
    _login_time_memory = 1000.0 * table[FUNC_LOGIN]->v();
    _time_events = std::move(table);
}

std::optional<int32_t> ServerData::timeEvent(int32_t id) const {
    if (!_time_events) return std::nullopt;
    auto it = _time_events->find(static_cast<uint32_t>(id));
    if (it == _time_events->end()) return std::nullopt;
    return it->second->v();
}

}  // namespace tw
