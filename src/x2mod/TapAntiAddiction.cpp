/*
 * Lets a callback run only after the player has passed an identity check, and remembers the pass
 * in the cache under "age18". check is the entry: with a stored pass it calls back at once,
 * otherwise it creates an attempt and sends the install id through the TapAne plug. The answer
 * arrives as a status event in onStatus, which stores a pass and runs the callback, or shows a
 * refusal.
 */
#include "x2mod/TapAntiAddiction.h"

#include <sys/random.h>

#include <cstdio>
#include <fstream>

#include "App.h"
#include "com/tarnwick/tap/TapAne.h"
#include "dragon/core/DgCache.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/GameSettings.h"
#include "mod/core/GameUi.h"
#include "mod/log/Pop.h"
#include "rt/core/Clock.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/platform/Capabilities.h"
#include "rt/platform/Extension.h"

namespace tw {

namespace {

constexpr const char* kInstallIdKey = "install_id";

int64_t tapSchedulerMs() { return App::timer ? App::timer->getTime() : rt::getTimer(); }

// 16 bytes from the system's random source (never the game's own draws).
std::string freshInstallId() {
    unsigned char bytes[16] = {};
    ssize_t got = getrandom(bytes, sizeof bytes, 0);
    // A failed or short read is made good by filling all 16 bytes from the device file.
    if (got != static_cast<ssize_t>(sizeof bytes)) {
        std::ifstream urandom("/dev/urandom", std::ios::binary);
        urandom.read(reinterpret_cast<char*>(bytes), sizeof bytes);
    }
    // The id is "1" and two hex digits per byte, 33 characters in all.
    std::string id = "1";
    char hex[3];
    for (unsigned char b : bytes) {
        std::snprintf(hex, sizeof hex, "%02x", b);
        id += hex;
    }
    return id;
}

}  // namespace

std::string TapAntiAddiction::installId() {
    rt::Value v = DgCache::cGetData(kInstallIdKey);
    if (v.isString() && !v.toString().empty()) return v.toString();
    // Stored at once, so that later attempts send the same id.
    std::string id = freshInstallId();
    DgCache::cSetData(kInstallIdKey, rt::Value(id));
    return id;
}

void TapAntiAddiction::check(std::function<void()> cb) {
    bool passed = DgCache::cGetData("age18").toBoolean();
    int64_t now = tapSchedulerMs();
    // 0 means no attempt yet. Another try is refused until 5000 ms have gone by, even when a pass
    // is stored.
    if (_last_auth_try_time > 0 && now - _last_auth_try_time <= 4999) {
        Pop::pop("太快了, " + rt::numberToString(static_cast<double>((now - _last_auth_try_time) / 1000)) +
                 "秒后再试试");
        return;
    }
    auto attempt = std::make_shared<TapAntiAddiction>(std::move(cb));
    if (passed) {
        if (attempt->_cb) attempt->_cb();
        return;
    }
    // Keeps the attempt alive after check returns, because the answer may come later.
    _current = attempt;
    // init attaches the status listener, so it must come before auth asks for an answer.
    attempt->init();
    attempt->auth(installId());
    _last_auth_try_time = tapSchedulerMs();
    std::string lang = rt::Capabilities::language();
    bool overseas = !lang.empty() && lang.find("zh-CN") == std::string::npos;
    // UTC+8 has offset -480, while UTC+9 would give -540 and count as overseas. An unknown
    // language leaves the decision to this test. The alert only informs; the request has already
    // gone out.
    if (!overseas) overseas = rt::toLocalTime(PlayerSet::N_DATE()).timezoneOffsetMin != -480;
    if (overseas) GameUi::showAlert("如果是海外玩家, 请前往应用商店搜索下载海外版", nullptr);
}

TapAntiAddiction::~TapAntiAddiction() = default;

void TapAntiAddiction::init() {
    _tap_plug = TapAne::create();
    _tap_plug->initTap(GameSettings::get("tap_client_id"));
    _tap_plug->addEventListener(rt::StatusEvent::STATUS, rt::Handler(this, &TapAntiAddiction::onStatus));
}

void TapAntiAddiction::auth(const std::string& id) {
    if (!_tap_plug) _tap_plug = TapAne::create();
    _tap_plug->auth(id);
}

void TapAntiAddiction::onStatus(rt::StatusEvent& e) {
    if (e.code != "onTapTapResultEvent" && e.code != "tapEvent") return;
    if (rt::toInt32(rt::parseInt(e.level)) == RESULT_PASS) {
        DgCache::cSetData("age18", rt::Value(true));
        // The callback may lead to resetAll, which drops _current and can destroy this object; the
        // local copy keeps the function alive while it runs.
        auto cb = _cb;
        if (cb) cb();
        return;
    }
    Pop::pop("当前身份信息无法继续游戏, 请关闭游戏早点休息");
}

void TapAntiAddiction::resetAll() {
    _current.reset();
    _last_auth_try_time = 0;
}

}  // namespace tw
