#include "mod/advanture/OffLineFight.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "kit/core/managers/LangManager.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/conf/PlayerSet.h"
#include "mod/core/CoreLogic.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/log/Log.h"
#include "mod/log/Pop.h"
#include "mod/mob/BaseAds.h"
#include "mod/role/Player.h"
#include "rt/core/Clock.h"
#include "rt/core/Heap.h"
#include "rt/core/Number.h"
#include "rt/display/Stage.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

constexpr double kOffLineFightHourMs = 3600000.0;
// The experience bonus of every replay (20 + 2) and the extra of start-up and
// bought replays.
constexpr int32_t kOffLineFightBaseExp = 22;
constexpr int32_t kOffLineFightExtraExp = 4;
constexpr int32_t kOffLineFightTipCount = 100;
constexpr int32_t kOffLineFightFlushFrames = 30;
// What a replay's first frames take of new heap: about 600 KB in the first
// replay of a new save, a fading text's scratch picture included.
constexpr size_t kReplayHeapReserve = 1024 * 1024;
constexpr const char* kOffLineFightLoginPre = "({0}转)领取离线收益:";
constexpr const char* kOffLineFightLoginAft = "\n最多累计{0}小时( 转生可提高 )";

int32_t offLineFightAge() { return Global::player ? Global::player->age() : 0; }

int32_t offLineFightTicks(double ms) { return rt::toInt32(ms / OffLineFight::_FIGHT_DURATION); }

}  // namespace

std::shared_ptr<OffLineFight> OffLineFight::running() {
    if (_inst && _inst->_save.expired()) _inst->abandon();
    return _inst;
}

// ---- credit ------------------------------------------------------------------

double OffLineFight::_getOffLineTime() {
    double stamp = TimeHelp::fight_time2();
    if (stamp == 0 || std::isnan(stamp)) return 0;
    // The live timer, not the frame's sample: a wake is handled before the
    // first frame after it.
    double d = Global::start_time + static_cast<double>(rt::getTimer()) - stamp;
    if (d < 0 || d < _MIN_DURATION) return 0;
    return _checkOffTimeNum(d);
}

double OffLineFight::_checkOffTimeNum(double x) {
    if (std::isnan(x) || x <= 0) return 0;
    double cap = kOffLineFightHourMs * (static_cast<double>(offLineFightAge()) + 7) / 2;
    if (x > cap) x = cap;
    if (x > kOffLineFightHourMs * MAX_HOUR_CONF) x = kOffLineFightHourMs * MAX_HOUR_CONF;
    return x;
}

std::string OffLineFight::_getMaxHour() {
    int32_t h = std::min(rt::add32(offLineFightAge(), 7), 24);
    return rt::numberToString(h / 2.0);
}

int32_t OffLineFight::stepOfScale(int32_t scale) {
    static constexpr int32_t steps[] = {40, 52, 64, 76, 88, 100, 115, 120, 180, 240};
    return scale >= 0 && scale <= 9 ? steps[scale] : steps[0];
}

int32_t OffLineFight::savedOwed() {
    return GameDb::ext_int ? std::max(0, GameDb::ext_int->getTempExtVal(CDbExt::ADV_OFFLINE_OWED)) : 0;
}

double OffLineFight::login() {
    if (service) return service->login();
    double t = _getOffLineTime();
    int32_t owed = savedOwed();
    bool credit = !(t <= 0 || std::isnan(t));
    if (!credit && owed <= 0) return 0;
    int32_t age = offLineFightAge();
    std::string pre = langFormat(kOffLineFightLoginPre, rt::Value(age));
    std::string aft = langFormat(kOffLineFightLoginAft, rt::Value(_getMaxHour()));
    // Ticks a closed or suspended replay still owed come on top of this absence.
    start(rt::add32(credit ? offLineFightTicks(t) : 0, owed), pre, aft, true);
    return credit ? t : 0;
}

void OffLineFight::addOffFightFromSleep(int32_t asleep) {
    if (service) {
        service->addOffFightFromSleep(asleep);
        return;
    }
    double t = _getOffLineTime();
    if (asleep < 1 || t <= 0 || std::isnan(t)) return;
    double d = std::min(t, static_cast<double>(asleep));
    if (running()) {
        _inst->addFightCount(offLineFightTicks(d));
        return;
    }
    start(offLineFightTicks(d), TEXT_SLEEP_PRE, "", false);
}

void OffLineFight::addFromDoubleFight(int32_t ms) {
    int32_t n = offLineFightTicks(ms);
    if (running()) {
        // Joins the running replay, so its start is undone exactly once; the
        // bought time keeps its extra bonus and its end line.
        _inst->addFightCount(n);
        if (!_inst->_off_bonus) {
            _inst->_off_bonus = true;
            ExtGlobal::ex_player_exp(rt::add32(ExtGlobal::ex_player_exp(), kOffLineFightExtraExp));
        }
        if (n > kOffLineFightTipCount) _inst->_tip_msg = true;
        return;
    }
    start(n, TEXT_BOUGHT_PRE, TEXT_BOUGHT_AFT, true);
}

std::shared_ptr<OffLineFight> OffLineFight::start(int32_t count, std::string pre, std::string aft, bool bonus) {
    running();  // a replay of a closed save lets go first
    // The replay's first frames make many new objects (lines, toasts, their
    // pictures): their heap pages are made present here, with the load.
    rt::reserveHeap(kReplayHeapReserve);
    auto r = std::make_shared<OffLineFight>(count, std::move(pre), std::move(aft), bonus);
    std::shared_ptr<char>& token = _save_token;
    if (!token) token = std::make_shared<char>(0);
    r->_save = token;
    CoreLogic::addUpdateCb(rt::Handler(r, &OffLineFight::update));
    BaseAds::auto_banner();
    TimeHelp::forceSaveStamp();
    _inst = r;
    r->saveOwed();
    return r;
}

// ---- a replay ----------------------------------------------------------------

OffLineFight::OffLineFight(int32_t count, std::string pre, std::string aft, bool bonus) {
    _count(count);
    _last_pop_set = PlayerSet::POP_GOLD;
    PlayerSet::POP_GOLD = false;
    // A frame replays many fights: their gains float one after another
    // instead of on top of each other.
    Pop2NoBack::setPaced(true);
    if (PlayerSet::HIDE_OFFLINE_LOG) Log::addLog(TEXT_HIDE_LOG, 0);
    _off_bonus = bonus;
    PlayerSet::HIDE_OFFLINE_LOG2 = PlayerSet::HIDE_OFFLINE_LOG;
    if (App::stage && App::render) {
        _ui = std::make_shared<Pop>();
        App::stage->addChild(_ui);
        _ui->setY(360);
    }
    if (_offline_lock == 0) {
        _offline_lock = 1;
        GameUi::stageLockAdd(1);
    }
    if (_bonus_exp == 0) {
        _bonus_exp = 1;
        ExtGlobal::ex_player_exp(rt::add32(ExtGlobal::ex_player_exp(), kOffLineFightBaseExp));
    }
    if (bonus) ExtGlobal::ex_player_exp(rt::add32(ExtGlobal::ex_player_exp(), kOffLineFightExtraExp));
    if (count > kOffLineFightTipCount) _tip_msg = true;
    _pre_txt = std::move(pre);
    _aft_txt = std::move(aft);
    _update_step = stepOfScale(PlayerSet::OFF_SCALE->v());
    _started = true;
}

OffLineFight::~OffLineFight() = default;

void OffLineFight::addFightCount(int32_t n) {
    _count(rt::add32(_count(), n));
    saveOwed();
}

void OffLineFight::saveOwed() {
    int32_t owed = std::max(0, _count());
    if (owed == _saved_owed || !GameDb::ext_int) return;
    _saved_owed = owed;
    // The results of the ticks fought (the player's row, materials, pets)
    // wait for the save's 200-frame row writes, the owed count would not: a
    // commit in between kept a count without the fights it no longer owed,
    // and a kill then lost them. Both go into the transaction together.
    GameDb::writeQueued();
    GameDb::ext_int->updateObj(CDbExt::ADV_OFFLINE_OWED, owed);
}

void OffLineFight::update() {
    auto keep = shared_from_this();
    if (_save.expired()) {
        abandon();
        return;
    }
    for (int32_t i = 0; i < _update_step; ++i) {
        int32_t c = _count();
        _count(rt::sub32(c, 1));
        if (rt::sub32(c, 1) > 0) {
            Advanture::fightLogic();
            continue;
        }
        finish();
        return;
    }
    _toast_text = _pre_txt + TimeString::format(rt::mul32(_FIGHT_DURATION, _count())) + _aft_txt;
    if (_ui) _ui->text_stady(_toast_text);
    // Written with the frame's fights, in the same transaction: a close or
    // a suspend keeps exactly the ticks not yet fought.
    saveOwed();
}

void OffLineFight::release() {
    if (_offline_lock > 0) {
        _offline_lock = 0;
        GameUi::stageLockAdd(-1);
    }
    if (_inst.get() == this) _inst.reset();
    Pop2NoBack::setPaced(false);
    CoreLogic::removeUpdateCb(rt::Handler(this, &OffLineFight::update));
    BaseAds::auto_hide_banner();
    if (_ui) _ui->fadeout();
}

void OffLineFight::abandon() {
    release();
    PlayerSet::HIDE_OFFLINE_LOG2 = false;
    _started = false;
}

void OffLineFight::finish() {
    release();
    _count(0);
    saveOwed();
    reset();
}

void OffLineFight::reset() {
    if (!_started) return;
    PlayerSet::HIDE_OFFLINE_LOG2 = false;
    ExtGlobal::force_new_pet = false;
    PlayerSet::POP_GOLD = _last_pop_set;
    if (_bonus_exp != 0) {
        _bonus_exp = 0;
        ExtGlobal::ex_player_exp(rt::sub32(ExtGlobal::ex_player_exp(), kOffLineFightBaseExp));
    }
    if (_off_bonus) {
        _off_bonus = false;
        ExtGlobal::ex_player_exp(rt::sub32(ExtGlobal::ex_player_exp(), kOffLineFightExtraExp));
        if (_tip_msg) Log::addLog(TEXT_END_BONUS, 0);
    } else if (_tip_msg) {
        Log::addLog(TEXT_END_SLEEP, 0);
    }
    if (App::timer) App::timer->doFrameOnce(kOffLineFightFlushFrames, rt::Handler(&GameDb::flushUpdate));
    _tip_msg = false;
    _started = false;
}

void OffLineFight::stop() {
    auto r = _inst;
    if (!r) return;
    if (r->_save.expired()) {
        r->abandon();
        return;
    }
    r->saveOwed();
    r->release();
    // The owed ticks stay in the save: no end line, they are not paid yet.
    r->_tip_msg = false;
    r->reset();
}

void OffLineFight::resetAll() {
    // A new start: the save and the stage go with the program's state.
    _inst.reset();
    _offline_lock = 0;
    service.reset();
}

}  // namespace tw
