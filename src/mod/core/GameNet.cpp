#include "mod/core/GameNet.h"

#include "mod/core/OpenPage.h"
#include <algorithm>
#include <cmath>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/XGameDbSysSolid.h"
#include "dragon/core/DgCache.h"
#include "dragon/core/DgMD5.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/OpenPage.h"
#include "mod/ddata/ServerData.h"
#include "mod/log/Pop.h"
#include "mod/mob/BaseAds.h"
#include "rt/core/Clock.h"
#include "rt/core/Error.h"
#include "rt/core/Int32.h"
#include "rt/core/Reading.h"
#include "rt/core/Str.h"
#include "rt/io/Json.h"
#include "rt/net/URLLoader.h"

namespace tw {

namespace {

constexpr int32_t kGameNetIdleFrames = 400;
constexpr int32_t kGameNetTimeoutMs = 25000;
constexpr int32_t kGameNetTokenTimeoutMs = 15000;
constexpr int32_t kGameNetAddressTimeoutMs = 30000;
constexpr int32_t kGameNetBreathMs = 100000;
constexpr int64_t kGameNetMaxDelayMs = 1 << 28;

int32_t gameNetPort(const std::string& text) {
    double p = rt::Value(text).toNumber();
    return std::isfinite(p) ? rt::toInt32(p) : 0;
}

void gameNetOpen(const std::string& url) {
    if (GameNet::openPage) {
        GameNet::openPage(url);
        return;
    }
    ::tw::openPage(url);
}

}  // namespace

GameNet::GameNet()
    : DgNet(GameSettings::get("net_request_key"), GameSettings::get("net_reply_key1"),
            GameSettings::get("net_reply_key2")) {
    startIdleLoop();
    if (GameDb::sys) {
        _id = GameDb::sys->getTempExtVal(CDbExt::SYS_NID).toInt32();
        rt::Value token = GameDb::sys->getTempExtVal(CDbExt::SYS_NTOKEN2);
        if (token.isString()) _token = token.toString();
    }
    if (_id != 0) _id_v = std::make_shared<ValueHelp>(_id);
}

GameNet::~GameNet() {
    if (App::timer) {
        App::timer->clearTimer(TimerKey(rt::Handler(this, &GameNet::disableConnect)));
        App::timer->clearTimer(TimerKey(rt::Handler(this, &GameNet::clearNetTick)));
    }
    if (_is_ready || _socket) _flushLockB(0);
}

std::string GameNet::addressQueryUrl() {
    return GameSettings::get("web_api_host") + "/v1/?c=gs&app_key=" + GameSettings::get("app_key");
}

bool GameNet::validAddress(const std::string& host, double port) {
    if (host.empty() || host.size() > 253) return false;
    for (char c : host) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '-' ||
                  c == ':';
        if (!ok) return false;
    }
    return port >= 1 && port <= 65535 && port == std::floor(port);
}

int64_t GameNet::now() const { return App::timer ? App::timer->getTime() : 0; }

void GameNet::startTimeout(int32_t ms) {
    if (App::timer) App::timer->doOnce(ms, rt::Handler(this, &GameNet::disableConnect));
}

void GameNet::cancelTimeout() {
    if (App::timer) App::timer->clearTimer(TimerKey(rt::Handler(this, &GameNet::disableConnect)));
}

void GameNet::startIdleLoop() {
    if (App::timer) App::timer->doFrameLoop(kGameNetIdleFrames, rt::Handler(this, &GameNet::clearNetTick));
}

void GameNet::addTimeBreath() { _last_time = now() + kGameNetBreathMs; }

void GameNet::clearNetTick() {
    if (!_is_ready || now() - _last_time <= IDLE_MS) return;
    _last_time = 0;
    _session.reset();
    ++_gen;
    closeSocket();
    if (App::timer) App::timer->clearTimer(TimerKey(rt::Handler(this, &GameNet::clearNetTick)));
}

void GameNet::init() { connnect(sip, sport, "", nullptr); }

bool GameNet::sendJS(int32_t p_cmd, rt::Handler p_cb, rt::Value p_arg, bool p_out, int32_t p_add_delay) {
    const int64_t t = now();
    if (p_out && t - _last_time <= LOCK_GUARD_MS) {
        Pop::pop(TEXT_WAIT);
        return false;
    }
    _last_time = t;
    if (_db_ver_ban && p_cmd != CMD_SERVER_DATA && p_cmd != CMD_GIFT) return false;
    if (!p_arg.isObject()) p_arg = rt::Value::object();
    _flushLockB(1);
    if (_is_ready && _session) {
        p_arg.set("id", rt::Value(_id));
        p_arg.set("session", rt::Value(*_session));
        p_arg.set("stamp", rt::Value(appendRandId()));
        if (p_cmd == 0) {
            // Only makes sure a session is open: nothing waits for a reply,
            // so the stage is not left locked.
            _flushLockB(0);
            if (p_cb) p_cb.call();
            return false;
        }
        startTimeout(kGameNetTimeoutMs + p_add_delay + _net_delay);
        if (send(p_cmd, p_cb, "j", {p_arg})) return true;
        // Too long for a frame: refused, nothing sent.
        cancelTimeout();
        _flushLockB(0);
        return false;
    }
    if (_is_ready) {
        if (_token || _id_v)
            requestSession(p_cmd, std::move(p_cb), p_arg);
        else
            requestToken(p_cmd, std::move(p_cb), p_arg);
        return false;
    }
    if (!sip.empty()) {
        uint64_t gen = ++_gen;
        auto ready = rt::Handler::fn([this, gen, p_cmd, p_cb, p_arg, p_add_delay]() {
            if (gen != _gen) return;
            startIdleLoop();
            sendJS(p_cmd, p_cb, p_arg, false, p_add_delay);
        });
        connnect(sip, sport, "", ready);
        return true;
    }
    requestIP(p_cmd, std::move(p_cb), p_arg);
    return false;
}

void GameNet::requestIP(int32_t p_cmd, rt::Handler p_cb, rt::Value p_arg) {
    startTimeout(kGameNetAddressTimeoutMs);
    if (!App::loader) return;
    uint64_t gen = ++_gen;
    auto done = rt::Handler::fn([this, gen, p_cmd, p_cb, p_arg](const rt::Value& content) {
        // A failed load has run the error handler already.
        if (gen != _gen || !content.isString()) return;
        _flushLockB(0);
        cancelTimeout();
        // An answer that gives no usable address ends the request with the
        // data-error text; the next request asks the web API again.
        rt::Value res;
        try {
            res = rt::json::parse(content.asString());
        } catch (const rt::Error&) {
            failed(TEXT_BAD_FRAME);
            return;
        }
        const rt::Value& data = res["data"];
        if (!data.isObject() || !data["host"].isString()) {
            failed(TEXT_BAD_FRAME);
            return;
        }
        std::string host = data["host"].toString();
        // The port is the answer's integer; one that would wrap into
        // another port is none.
        const rt::IntReading port = rt::readInt(data["port"]);
        if (port.wraps() || !validAddress(host, port.value)) {
            failed(TEXT_BAD_FRAME);
            return;
        }
        sip = host;
        sport = port.value;
        // Cached for later runs once a connection to it has been made.
        _cache_after_connect = true;
        sendJS(p_cmd, p_cb, p_arg, false, 0);
    });
    auto error = rt::Handler::fn([this, gen, p_cmd, p_cb, p_arg]() {
        if (gen != _gen) return;
        _flushLockB(0);
        cancelTimeout();
        rt::Value cachedIp = DgCache::cGetData("serIp");
        rt::Value cachedPort = DgCache::cGetData("serp");
        // Where the launcher named this run's server, an address an earlier
        // run cached may be another user's port by now: the named one stands.
        if (!GameSettings::localServerNamed() && cachedIp.isString() &&
            validAddress(cachedIp.toString(), cachedPort.toNumber())) {
            sip = cachedIp.toString();
            sport = cachedPort.toInt32();
        } else {
            sip = GameSettings::get("game_server_host");
            sport = gameNetPort(GameSettings::get("game_server_port"));
        }
        sendJS(p_cmd, p_cb, p_arg, false, 0);
    });
    // An answer longer than kAddressMaxBytes fails as the load does, before
    // more of it is read.
    App::loader->loadTXT(addressQueryUrl(), Handler(done), Handler(), Handler(error), false, kAddressMaxBytes);
}

void GameNet::connectSuccess(rt::Event& e) {
    if (_cache_after_connect) {
        _cache_after_connect = false;
        DgCache::cSetData("serIp", rt::Value(sip));
        DgCache::cSetData("serp", rt::Value(sport));
    }
    DgNet::connectSuccess(e);
}

void GameNet::requestToken(int32_t p_cmd, rt::Handler p_cb, rt::Value p_arg) {
    startTimeout(kGameNetTokenTimeoutMs);
    rt::Value req = rt::Value::object({{"key", rt::Value(GameSettings::get("client_key"))},
                                       {"version", rt::Value(_ver_n)},
                                       {"stamp", rt::Value(appendRandId())}});
    auto handler = rt::Handler::fn([this, p_cmd, p_cb, p_arg](rt::Value res) {
        cancelTimeout();
        // The id is the reply's integer. One that would wrap names another
        // player: the request ends as an unreadable reply does (an id below
        // zero is a name like any other and is kept as it came).
        const rt::IntReading read = rt::readInt(res["id"]);
        if (read.wraps()) {
            ServerData::noteUnusable(CMD_TOKEN, "id", res["id"], "request dropped");
            _flushLockB(0);
            failed(TEXT_BAD_FRAME);
            return;
        }
        const int32_t id = read.value;
        if (id != 0 && res["token2"].isString()) {
            _id = id;
            _id_v = std::make_shared<ValueHelp>(id);
            _token = res["token2"].toString();
            if (GameDb::sys) {
                GameDb::sys->updateObj(CDbExt::SYS_NID, rt::Value(id));
                GameDb::sys->updateObj(CDbExt::SYS_NTOKEN2, rt::Value(*_token));
            }
            sendJS(p_cmd, p_cb, p_arg, false, 0);
        } else {
            _flushLockB(0);
            alertTooOld();
        }
    });
    send(CMD_TOKEN, handler, "j", {req});
}

void GameNet::requestSession(int32_t p_cmd, rt::Handler p_cb, rt::Value p_arg) {
    startTimeout(kGameNetAddressTimeoutMs);
    _ses_timestamp = now();
    int32_t stamp = appendRandId();
    std::string token = _token.value_or("");
    rt::Value req = rt::Value::object({{"id", rt::Value(_id)},
                                       {"token", _token ? rt::Value(token) : rt::Value(nullptr)},
                                       {"key", rt::Value(GameSettings::get("client_key"))},
                                       {"version", rt::Value(_ver_n)},
                                       {"stamp", rt::Value(stamp)}});
    req.set("s", rt::Value(DgMD5::startMd(token + std::to_string(_ver_n) + std::to_string(stamp))));
    auto handler = rt::Handler::fn([this, p_cmd, p_cb, p_arg](rt::Value res) {
        // Held as a part of the 32-bit time-outs it lengthens: a round trip
        // is seconds, far within the bound that keeps their sum in range.
        _net_delay = static_cast<int32_t>(std::clamp<int64_t>(now() - _ses_timestamp, 0, kGameNetMaxDelayMs));
        cancelTimeout();
        if (rt::readIs(res["state"], 0)) {
            // The session is the reply's text (a number reads as its text);
            // without one no request can go: it ends as an unreadable reply
            // does, not as an outdated client.
            const rt::Value& session = res["session"];
            if (!session.isString() && !session.isNumber()) {
                ServerData::noteUnusable(CMD_SESSION, "session", session, "request dropped");
                _flushLockB(0);
                failed(TEXT_BAD_FRAME);
                return;
            }
            const rt::Value& notice = res["notice"];
            // The server's text is shown as text, never as markup.
            if (!_has_pop && notice.isString() && !notice.toString().empty())
                Pop::pop_long(rt::escapeMarkup(notice.toString()));
            _has_pop = true;
            _session = session.toString();
            // The oldest save the server takes, as its integer; one that
            // would wrap into another version bars nothing.
            const rt::IntReading dbver = rt::readInt(res["dbver"]);
            if (dbver.wraps()) ServerData::noteUnusable(CMD_SESSION, "dbver", res["dbver"], "save not checked");
            if (dbver.wraps() || checkDbNet(dbver.value)) {
                if (Global::server_data) Global::server_data->_updateLoginResFromGameNet(res);
                sendJS(p_cmd, p_cb, p_arg, false, 0);
            }
        } else {
            _flushLockB(0);
            alertTooOld();
            PlayerSet::NEED_UPDATE = true;
        }
    });
    send(CMD_SESSION, handler, "j", {req});
}

void GameNet::alertTooOld() {
    GameUi::showAlert(std::string(TEXT_TOO_OLD) + GameSettings::get("update_contact"), [this] { _gotoTaptap(); });
}

void GameNet::openUrl(const std::string& url) { gameNetOpen(url); }

void GameNet::_gotoTaptap() { gameNetOpen(PlayerSet::UPDATE_URL()); }

bool GameNet::checkDbNet(int32_t pver) {
    if (_db_net_ver == 0 && GameDb::ext_int) _db_net_ver = GameDb::ext_int->getTempExtVal(CDbExt::SYS_DN_NET_VER);
    if (_db_net_ver < pver) {
        _db_ver_ban = true;
        Pop::pop(TEXT_SAVE_TOO_OLD);
        _flushLockB(0);
        // The chat-group page opens only if the player says yes; the
        // advertisement comes after the answer, whatever it is.
        GameUi::showAlertYesNo(std::string(TEXT_SAVE_TOO_OLD) + "\n" + TEXT_OPEN_GROUP, [](bool yes) {
            BaseAds::auto_banner();
            BaseAds::adfun_full_show(5);
            if (yes) gameNetOpen(PlayerSet::ENABLE_QQ());
        });
        return false;
    }
    _db_net_ver = _ver_n;
    if (GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::SYS_DN_NET_VER, _ver_n);
    return true;
}

void GameNet::_flushLockB(int32_t p) {
    if (p > 0)
        GameUi::lock(TEXT_BUSY);
    else
        GameUi::unlock();
}

// A 32-bit field of the wire, wrapped as every int is: past 2^31 ms of run
// the stamp is below zero, and the server takes any integer and signs its
// text as the game does.
int32_t GameNet::appendRandId() {
    double r = static_cast<double>(netRandom(1000000)) / 1000000.0;
    return rt::toInt32(std::trunc(10000 + static_cast<double>(rt::getTimer()) + r * 100000 * 10));
}

void GameNet::disableConnect() {
    _flushLockB(0);
    Pop::pop(TEXT_TIMEOUT);
    _last_time = 0;
    // The request is given up: its entry goes, so a late reply is not taken
    // for the next request of its command, and its next steps are dropped.
    _cb_list.clear();
    ++_gen;
    clearNetTick();
}

void GameNet::connectFailed(rt::Event& e) {
    DgCache::cSetData("serIp", rt::Value(nullptr));
    DgCache::cSetData("serp", rt::Value(nullptr));
    _cache_after_connect = false;
    _last_time = 0;
    _session.reset();
    _flushLockB(0);
    // Nothing is waiting any more: no time-out toast follows this one.
    cancelTimeout();
    ++_gen;
    DgNet::connectFailed(e);
}

// The server's error description is shown as text, never as markup.
void GameNet::failed(const std::string& s) { Pop::pop("Err. " + rt::escapeMarkup(s)); }

bool GameNet::onPackReady(int32_t cmd) {
    bool r = DgNet::onPackReady(cmd);
    // A refused reply ends its request whatever the command: nothing else
    // is coming for it.
    if (r && ((cmd != CMD_TOKEN && cmd != CMD_SESSION) || _reply_refused)) {
        _flushLockB(-1);
        cancelTimeout();
    }
    return r;
}

bool GameNet::send(int32_t p_cmd, rt::Handler p_cb, const std::string&, const rt::ValueArray& values) {
    if (!_is_ready || values.empty()) return false;
    std::string text = rt::json::stringify(values[0]);
    if (text.size() + 2 > DgPack::kMaxPayload) return false;
    _pack.clear();
    _pack.writeLongString(text);
    std::string md = DgMD5::startMd(text + _request_md5_key);
    logCbFunc(p_cmd, md, std::move(p_cb));
    return flush(p_cmd);
}

}  // namespace tw
