#include "mod/advanture/AdvanturePlus.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/AdvCount.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/OffLineFight.h"
#include "mod/conf/CCV.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/mob/BaseAds.h"
#include "rt/core/Number.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {
// Save the budget with the sixth tick from now (a save comes every 31 ticks).
constexpr int32_t kAdvPlusSaveSoon = 25;
constexpr int32_t kAdvPlusSaveEvery = 30;
constexpr int32_t kAdvPlusSaveAtOnceSec = 60 * 10;
constexpr int32_t kAdvPlusMinExchangeSec = 30;
constexpr int32_t kAdvPlusEndAdSteps = 3;
}  // namespace

int32_t AdvanturePlus::secToUnits(double seconds) {
    return rt::toInt32(seconds * 1000 / AdvCount::round_delay() / CCV::NUM_07);
}

int32_t AdvanturePlus::unitsToSec(double units) {
    return rt::toInt32(units * AdvCount::round_delay() * CCV::NUM_07 / 1000);
}

int32_t AdvanturePlus::time() {
    std::shared_ptr<AdvanturePlus> p = inst;
    return p ? unitsToSec(p->_left_count.v()) : 0;
}

int32_t AdvanturePlus::scale() {
    std::shared_ptr<AdvanturePlus> p = inst;
    return p && p->_running ? 3 : 1;
}

int32_t AdvanturePlus::add(int32_t seconds) {
    std::shared_ptr<AdvanturePlus> p = inst;
    if (seconds <= 2 || !p) return 0;
    TimeHelp::forceSaveStamp();
    return p->check(seconds);
}

AdvanturePlus::AdvanturePlus() {
    int32_t s = GameDb::ext_obj ? DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::TIME_QUICK_FIGHT_SEC),
                                                         CDbExt::TIME_QUICK_FIGHT_SEC)
                                : 0;
    // Every paid second is kept, also a remainder below MIN_SEC_DB (which
    // only decides whether the exchange is offered).
    if (s <= 0) return;
    check(s);
}

AdvanturePlus::~AdvanturePlus() { stopTimer(); }

void AdvanturePlus::startTimer() {
    if (App::timer) App::timer->doLoopOptimosed(TICK_MS, rt::Handler(this, &AdvanturePlus::tick), {}, true);
}

void AdvanturePlus::stopTimer() {
    if (App::timer) App::timer->clearTimer(rt::Handler(this, &AdvanturePlus::tick));
}

int32_t AdvanturePlus::check(int32_t seconds) {
    // The budget is a 32-bit count of units: time added past what it holds
    // stops there and never wraps to nothing (nor do the units of one grant,
    // computed whole before they are counted).
    const double before = _left_count.v();
    const double units = std::trunc(static_cast<double>(seconds) * 1000 / AdvCount::round_delay() / CCV::NUM_07);
    const double sum = std::clamp(before + units, 0.0, static_cast<double>(std::numeric_limits<int32_t>::max()));
    _left_count.v(rt::toInt32(sum));
    const int32_t given = sum == before + units ? seconds : unitsToSec(sum - before);
    if (_running) {
        if (seconds > kAdvPlusSaveAtOnceSec)
            _savePlusTime();
        else
            _save_tick = kAdvPlusSaveSoon;
        return given;
    }
    _running = true;
    startTimer();
    _savePlusTime();
    return given;
}

void AdvanturePlus::tick() {
    int32_t n = rt::sub32(_left_count.v(), 1);
    if (n > 0) {
        _left_count.v(n);
        int32_t old = _save_tick;
        _save_tick = rt::add32(old, 1);
        if (old >= kAdvPlusSaveEvery) {
            _save_tick = 0;
            _savePlusTime();
        }
        Advanture::fightLogic();
        return;
    }
    _savePlusTime();
    _running = false;
    stopTimer();
    // The alert lives no longer than the save that asked: a weak reference.
    std::weak_ptr<AdvanturePlus> w = weak_from_this();
    GameUi::showAlert(TEXT_END, [w] {
        if (auto p = w.lock()) p->alert();
    });
}

void AdvanturePlus::alert() { BaseAds::adfun_full_show(kAdvPlusEndAdSteps); }

void AdvanturePlus::_savePlusTime() {
    int32_t seconds = _left_count.v() < 1 ? 0 : unitsToSec(_left_count.v());
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateObj(CDbExt::TIME_QUICK_FIGHT_SEC,
                                   DBValueHelp::encodeInt(seconds, CDbExt::TIME_QUICK_FIGHT_SEC));
}

void AdvanturePlus::setPause(bool p) {
    paused = p;
    if (!_running) return;
    if (p)
        stopTimer();
    else
        startTimer();
}

void AdvanturePlus::activeFromSleep(double ms) {
    int32_t n = rt::toInt32(ms / (AdvCount::round_delay() * CCV::NUM_07));
    int32_t count = std::min(n, _left_count.v());
    for (int32_t i = 1; i < count; ++i) tick();
}

void AdvanturePlus::login(double offline) {
    int32_t t = time();
    if (t >= MIN_SEC_DB && offline >= OFFLINE_LIMIT && t >= OFFLINE_LIMIT2)
        alertExchange(std::min(t, OFFLINE_MAX_TRANS_TIME));
}

void AdvanturePlus::alertExchange(int32_t seconds) {
    std::string text = langFormat(TEXT_EXCHANGE, rt::toInt32(seconds / 60.0), rt::toInt32(seconds / 20.0));
    std::weak_ptr<AdvanturePlus> w = weak_from_this();
    GameUi::showAlert(text, [w, seconds] {
        if (auto p = w.lock()) p->exchange(seconds);
    });
}

void AdvanturePlus::exchange(int32_t offered) {
    // An exchange that does not go ahead changes nothing: the doubled pet
    // bag comes only with the replay that ends it.
    int32_t t = time();
    if (t <= kAdvPlusMinExchangeSec) return;
    int32_t s = std::min(offered, t);
    ExtGlobal::force_new_pet = true;
    // The budget is paid before the replay starts and saved with it, so an
    // exchange either happens whole or leaves everything as it was.
    _left_count.v(rt::toInt32(_left_count.v() - s * 1000.0 / AdvCount::round_delay() / CCV::NUM_07));
    _savePlusTime();
    OffLineFight::addFromDoubleFight(rt::mul32(s, TRANS_2_OFFLINE_SCALE()));
}

}  // namespace tw
