/*
 * Keeps the egg tower's reset allowance as a single time stamp: the time passed since the stamp,
 * counted in whole cooldowns, is what getLeftTimes() offers. reset() checks that count and opens a
 * confirmation, whose callback either goes back to floor 1 or passes the login time check into
 * sweep(). Both ways end in _rest(), which moves the stamp on and clears the failure count. The
 * stamp lives in _last_sec and in the save's extension record, and saveStamp() writes both.
 */
#include "mod/advanture/eggtower/EggTowerHelper.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/eggtower/EggTowerAdvanture.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CCVC.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/ddata/ServerData.h"
#include "mod/log/Pop.h"
#include "mod/player/ArmsCtl.h"
#include "mod/rshop/RShopLogic.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

int32_t eggTowerHelperSavedStamp() {
    if (!GameDb::ext_obj) return 0;
    return DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::ADV_EGG_TOWER_RESET),
                                  CDbExt::ADV_EGG_TOWER_RESET);
}

double eggTowerHelperCd() { return CCVC::EGG_TOWER_CD.v(); }

// The floor a sweep lands on: 70 % of the floor (reduced) or the floor
// below. The tower counts floors from 1: from floor 1 both stay there (70 %
// of 1 would be floor 0).
int32_t eggTowerHelperTarget(bool reduced) {
    const int32_t F = EggTowerAdvanture::cur_level();
    // The product is cut, not rounded: from floor 25 the reduced sweep lands on 17 (17.5 cut) and
    // the full one on 24.
    return reduced ? std::max(1, rt::toInt32(std::trunc(F * CCV::NUM_07))) : std::max(rt::sub32(F, 1), 1);
}

}  // namespace

EggTowerHelper::EggTowerHelper() { _last_sec.v(eggTowerHelperSavedStamp()); }

double EggTowerHelper::nowSec() { return TimeHelp::now() / 1000; }

bool EggTowerHelper::clockOk() {
    // The stamp is in seconds and TimeHelp::now() in milliseconds; the factor is a double because
    // the product would not fit 32 bits. A clock that reads earlier than the saved stamp refuses
    // the reset.
    return BaseAdvanture::fight_time_check() && !(eggTowerHelperSavedStamp() * 1000.0 > TimeHelp::now());
}

void EggTowerHelper::saveStamp(int32_t stamp) {
    _last_sec.v(stamp);
    // Without an extension record the new stamp is kept in memory only.
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateObj(CDbExt::ADV_EGG_TOWER_RESET,
                                   DBValueHelp::encodeInt(stamp, CDbExt::ADV_EGG_TOWER_RESET));
}

int32_t EggTowerHelper::getLeftTimes() {
    const double u = std::trunc(nowSec() - _last_sec.v());
    // A stamp ahead of the clock offers no reset.
    if (u < 0) return 0;
    // With a cooldown of 21600 s, 50000 s since the stamp hold 2 whole periods, which
    // getMaxTimes() cuts to 1.
    return rt::toInt32(std::min(std::trunc(u / eggTowerHelperCd()), static_cast<double>(getMaxTimes())));
}

int32_t EggTowerHelper::getLeftSec() {
    if (getLeftTimes() != 0) return 0;
    // 20000 s after the stamp, a cooldown of 21600 s has 1600 s left.
    return rt::toInt32(std::trunc(_last_sec.v() + eggTowerHelperCd() - nowSec()));
}

int32_t EggTowerHelper::_saodang_price() const {
    // The fee grows with the square of the floor: 2000 at floor 10, 8000 at floor 20. The floor is
    // taken as a double so that the square cannot overflow an integer.
    const double F = EggTowerAdvanture::cur_level();
    return rt::toInt32(std::trunc(20 * F * F));
}

bool EggTowerHelper::coolDown(int32_t sec) {
    if (getLeftTimes() > 0) return false;
    // Moving the stamp back by sec shortens the wait by as much. A result below 0 is replaced by
    // the moment one cooldown ago, which makes one reset available.
    double c = static_cast<double>(_last_sec.v()) - sec;
    if (c < 0) c = std::trunc(nowSec() - eggTowerHelperCd());
    saveStamp(rt::toInt32(c));
    return true;
}

void EggTowerHelper::resetTower() {
    // The buttons name the floors the sweeps land on.
    if (TowerHelper::showTower)
        TowerHelper::showTower("eggtower", eggTowerHelperTarget(true), eggTowerHelperTarget(false),
                               EggTowerAdvanture::cur_level());
}

void EggTowerHelper::startAdv() {
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_EGGTOWER, rt::Value(nullptr));
    GameUi::showView(GameUi::VIEW_FIGHT);
}

void EggTowerHelper::diamondReset() {
    std::weak_ptr<EggTowerHelper> self = weak_from_this();
    RShopLogic::getInst().buyDynamic(
        [self] {
            if (auto h = self.lock()) h->_cb_cool_down();
        },
        RShopLogic::FLUSH_EGGTOWER);
}

void EggTowerHelper::reset(int32_t dy) {
    if (getLeftTimes() <= 0) return;
    // The alert answers later, when this helper may be gone; the weak pointer then turns the
    // button into a no-op instead of keeping the helper alive.
    std::weak_ptr<EggTowerHelper> self = weak_from_this();
    auto call = [self](void (EggTowerHelper::*m)()) {
        return [self, m] {
            if (auto h = self.lock()) ((*h).*m)();
        };
    };
    // This price only fills the texts. sweep() works out the fee again from the floor at the time
    // of the confirmation.
    const int32_t P = _saodang_price();
    switch (dy) {
        case 1:
            GameUi::showAlert(langFormat(TEXT_SAO, eggTowerHelperTarget(true), rt::toInt32(std::trunc(P * 0.2))),
                              call(&EggTowerHelper::_cb_sao_70));
            return;
        case 2:
            if (!BaseAdvanture::fight_time_check()) return;
            GameUi::showAlert(TEXT_SAO_0, call(&EggTowerHelper::_cb_sao_0));
            return;
        case 3:
            GameUi::showAlert(langFormat(TEXT_SAO, eggTowerHelperTarget(false), P), call(&EggTowerHelper::_cb_sao_95));
            return;
        default: return;
    }
}

void EggTowerHelper::_cb_sao_0() {
    if (!clockOk()) return;
    EggTowerAdvanture::set_cur_level(1, true);
    _rest();
}

void EggTowerHelper::_cb_sao_95() {
    std::weak_ptr<EggTowerHelper> self = weak_from_this();
    if (auto& data = Global::server_data.ref())
        data->checkLoginTime(
            [self] {
                if (auto h = self.lock()) h->sweep(false);
            },
            TEXT_FEATURE);
}

void EggTowerHelper::_cb_sao_70() {
    std::weak_ptr<EggTowerHelper> self = weak_from_this();
    if (auto& data = Global::server_data.ref())
        data->checkLoginTime(
            [self] {
                if (auto h = self.lock()) h->sweep(true);
            },
            TEXT_FEATURE);
}

void EggTowerHelper::sweep(bool reduced) {
    const int32_t P = _saodang_price();
    const int32_t fee = reduced ? rt::toInt32(std::trunc(P * 0.2)) : P;
    // The clock before the coins: a sweep the clock refuses costs nothing.
    if (!clockOk()) return;
    // A failed payment returns before anything is swept, so floor, stamp and failure count stay as
    // they were.
    if (!Global::consumableGold(fee)) return;
    const int32_t target = eggTowerHelperTarget(reduced);
    ArmsCtl* arms = Global::armsCtl.ref().get();
    const bool luck = ExtGlobal::tower_auto_luck.ref() != 0 && arms;
    if (luck) arms->findMaxLuckyArms();
    EggTowerAdvanture::saodang(target);
    _rest();
    // Runs only if findMaxLuckyArms() ran, and after the sweep has paid its drops.
    if (luck) arms->initSwitch(true);
}

void EggTowerHelper::_rest() {
    // Counted before the stamp moves. One reset in hand gives (1 - 1) periods, so the stamp
    // becomes the present second and a full cooldown starts; with two in hand it would lie one
    // cooldown back and leave one.
    const int32_t left = getLeftTimes();
    if (!clockOk()) return;
    saveStamp(rt::toInt32(std::trunc(nowSec() - (left - 1.0) * eggTowerHelperCd())));
    EggTowerAdvanture::failed(0);
    Pop::pop(TEXT_RESET);
}

void EggTowerHelper::_cb_cool_down() {
    // Cutting the fraction can only move the stamp earlier, so a whole cooldown has passed and
    // getLeftTimes() returns 1 at once.
    saveStamp(rt::toInt32(std::trunc(nowSec() - eggTowerHelperCd())));
    EggTowerAdvanture::failed(0);
    Pop::pop(TEXT_CD_DONE);
}

}  // namespace tw
