/*
 * Hands out and spends the tower's timed resets. One stamp in seconds stands for the whole
 * balance: a full PERIOD_SEC passed since then is worth one reset, up to getMaxTimes, and spending
 * moves the stamp forward. reset asks the player first, the confirmed choice runs through a _cb_
 * method, and the floor is set before _rest spends the reset. Callbacks hold the helper weakly and
 * do nothing once it is gone.
 */
#include "mod/advanture/tower/TowerHelper.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/Advanture.h"
#include "mod/advanture/BaseAdvanture.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/conf/CCV.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/daily/DailyLogic.h"
#include "mod/ddata/ServerData.h"
#include "mod/log/Pop.h"
#include "mod/player/ArmsCtl.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/rshop/RShopLogic.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

int32_t towerHelperSavedStamp() {
    if (!GameDb::ext_obj) return 0;
    return DBValueHelp::decodeInt(GameDb::ext_obj->getTempExtVal(CDbExt::ADV_TOWER_RESET), CDbExt::ADV_TOWER_RESET);
}

int32_t towerHelperSweepBonus() { return Global::solid_global ? Global::solid_global->tower_saodanglvl_add() : 0; }

int32_t towerHelperSweepsToday() { return DailyLogic::checkTodayTimes(CDbExt::ADV_TOWER_LVL_REDUCE); }

// The floor the 85 % sweep lands on.
int32_t towerHelperReducedTarget() {
    // Without a bonus floor 100 leads to 85. Floor 1 would give 0 after truncation and is held at
    // 1.
    const double L = TowerAdvanture::cur_level();
    return rt::toInt32(std::max(1.0, std::trunc(L * 85 / 100.0 + towerHelperSweepBonus())));
}

// The floor the close sweep lands on: three floors down for the day's first
// three, then the floor itself.
int32_t towerHelperCloseTarget() {
    const int32_t L = TowerAdvanture::cur_level();
    // Once three sweeps are counted the bonus no longer applies either. Before that, with no
    // bonus, floor 100 leads to 97 and floor 2 is held at 1.
    if (towerHelperSweepsToday() >= 3) return L;
    return rt::toInt32(std::max(1.0, std::trunc(static_cast<double>(L) - 3 + towerHelperSweepBonus())));
}

}  // namespace

TowerHelper::TowerHelper() {
    _last_sec.v(towerHelperSavedStamp());
    // The weak-defence floor bought from the profession-fight NPC.
    if (GameDb::ext_obj)
        ExtGlobal::tower_def_reduce_lvl.ref().v(
            GameDb::ext_obj->getXInt(CDbExt::MAPNPC_DEF2_TOWER_LVL, CDbExt::MAPNPC_DEF2_TOWER_LVL));
}

double TowerHelper::nowSec() { return TimeHelp::now() / 1000; }

// Multiplies as a double, since a present-day stamp times 1000 would overflow an int32.
bool TowerHelper::stampInFuture() { return towerHelperSavedStamp() * 1000.0 > TimeHelp::now(); }

bool TowerHelper::clockOk() { return BaseAdvanture::fight_time_check() && !stampInFuture(); }

void TowerHelper::saveStamp(int32_t stamp) {
    // The member and the saved value have to move together: getLeftTimes counts from the member,
    // while stampInFuture reads the saved one.
    _last_sec.v(stamp);
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateObj(CDbExt::ADV_TOWER_RESET, DBValueHelp::encodeInt(stamp, CDbExt::ADV_TOWER_RESET));
}

int32_t TowerHelper::getMaxTimes() {
    const int32_t plus = Global::solid_global ? Global::solid_global->tower_reset_time_plus.v() : 0;
    return rt::add32(plus, 1);
}

int32_t TowerHelper::getLeftTimes() {
    // A stamp two and a half periods old is worth two resets if the maximum allows it. The negated
    // test below turns a negative or NaN result into 0 as well.
    const double k = std::trunc((nowSec() - _last_sec.v()) / PERIOD_SEC);
    if (!(k >= 1)) return 0;
    return rt::toInt32(std::min(k, static_cast<double>(getMaxTimes())));
}

int32_t TowerHelper::getLeftSec() {
    if (getLeftTimes() != 0) return 0;
    return rt::toInt32(std::trunc(_last_sec.v() + static_cast<double>(PERIOD_SEC) - nowSec()));
}

int32_t TowerHelper::_saodang_price() const {
    // Floor 100 costs 200000, or 180000 with a reduction of 10. Working in doubles keeps the
    // square from overflowing before the final conversion.
    const double L = TowerAdvanture::cur_level();
    return rt::toInt32(std::trunc(20 * L * L * (100.0 - ExtGlobal::tower_gold_reduce.ref().v()) / 100));
}

bool TowerHelper::coolDown(int32_t sec) {
    // With a reset ready there is nothing to shorten, and false tells the caller so. Otherwise
    // moving the stamp back by sec shortens getLeftSec by the same amount.
    if (getLeftTimes() > 0) return false;
    double c = static_cast<double>(_last_sec.v()) - sec;
    // A stamp below 0 is replaced by one that is a full period old, worth one reset.
    if (c < 0) c = std::trunc(nowSec() - PERIOD_SEC);
    saveStamp(rt::toInt32(c));
    return true;
}

void TowerHelper::resetTower() {
    // The buttons name the floors the sweeps land on: never one below floor 1
    // on the low floors.
    if (showTower) showTower("tower", towerHelperReducedTarget(), towerHelperCloseTarget(), 0);
}

void TowerHelper::startAdv() {
    Advanture::switchAdvantureByType(Advanture::ADV_TYPE_TOWER, rt::Value(nullptr));
    GameUi::showView(GameUi::VIEW_FIGHT);
}

void TowerHelper::diamondReset() {
    std::weak_ptr<TowerHelper> self = weak_from_this();
    RShopLogic::getInst().buyDynamic(
        [self] {
            if (auto h = self.lock()) h->_cb_cool_down();
        },
        RShopLogic::FLUSH_TOWER);
}

void TowerHelper::reset(int32_t dy) {
    if (getLeftTimes() < 1) return;
    std::weak_ptr<TowerHelper> self = weak_from_this();
    auto call = [self](void (TowerHelper::*m)()) {
        return [self, m] {
            if (auto h = self.lock()) ((*h).*m)();
        };
    };
    const int32_t L = TowerAdvanture::cur_level();
    // These numbers serve the question only. sweep works out price and target again after the
    // player agrees, so a change to the formulas must reach both places; the first choice shows a
    // fifth of the price, as sweep charges it.
    const int32_t price = _saodang_price();
    switch (dy) {
        case 1:
            GameUi::showAlert(langFormat(TEXT_SAO_70, towerHelperReducedTarget(), rt::toInt32(std::trunc(price * 0.2))),
                              call(&TowerHelper::_cb_sao_70));
            return;
        case 2:
            if (!BaseAdvanture::fight_time_check()) return;
            GameUi::showAlert(TEXT_SAO_0, call(&TowerHelper::_cb_sao_0));
            return;
        case 3: {
            const int32_t d = towerHelperSweepsToday();
            // For counts 0 to 2 the text names the lower floor; from 3 on it says the floor is
            // kept, matching towerHelperCloseTarget.
            if (d <= 2)
                GameUi::showAlert(langFormat(TEXT_SAO_95, towerHelperCloseTarget(), price, d),
                                  call(&TowerHelper::_cb_sao_95));
            else
                GameUi::showAlert(langFormat(TEXT_SAO_95_KEEP, L, price), call(&TowerHelper::_cb_sao_95));
            return;
        }
        default: return;
    }
}

void TowerHelper::_cb_sao_70() {
    std::weak_ptr<TowerHelper> self = weak_from_this();
    auto run = [self] {
        if (auto h = self.lock()) h->sweep(false);
    };
    // Without server data the confirmed choice has no effect and costs nothing.
    if (auto& data = Global::server_data.ref())
        data->checkLoginTime(run, TEXT_FEATURE);
}

void TowerHelper::_cb_sao_95() {
    std::weak_ptr<TowerHelper> self = weak_from_this();
    auto run = [self] {
        if (auto h = self.lock()) h->sweep(true);
    };
    if (auto& data = Global::server_data.ref())
        data->checkLoginTime(run, TEXT_FEATURE);
}

void TowerHelper::sweep(bool close) {
    const int32_t L = TowerAdvanture::cur_level();
    const int32_t price = _saodang_price();
    const int32_t p = close ? price : rt::toInt32(std::trunc(price / 5.0));
    // The clock before the coins: a sweep the clock refuses costs nothing
    // (and a sweep whose reset would not be spent is never paid for).
    if (!clockOk()) return;
    if (!Global::consumableGold(p)) return;
    // Taken before saodang moves the floor and before the day's count is touched, because the
    // target depends on both.
    const int32_t target = close ? towerHelperCloseTarget() : towerHelperReducedTarget();
    ArmsCtl* arms = Global::armsCtl.ref().get();
    const bool luck = ExtGlobal::tower_auto_luck.ref() != 0 && arms;
    // The arms change before the first prize is rolled, and initSwitch follows after the last, so
    // the whole sweep runs with the same arms.
    if (luck) arms->findMaxLuckyArms();
    saodangOtherPrise(L);
    TowerAdvanture::saodang(target, p);
    if (close) DailyLogic::setTodayTimes(CDbExt::ADV_TOWER_LVL_REDUCE, 1);
    _rest();
    if (luck) arms->initSwitch(true);
}

void TowerHelper::_cb_sao_0() {
    if (!clockOk()) return;
    // Lowers the current floor only; the highest floor reached stays.
    TowerAdvanture::set_cur_level(1, true);
    _rest();
}

void TowerHelper::_rest() {
    const int32_t left = getLeftTimes();
    const int32_t max = getMaxTimes();
    if (!clockOk()) return;
    // Below the maximum the stamp moves one period on, so time already gathered is kept: 1.4
    // periods become 0.4. At the maximum the surplus is dropped: with 3 of 3 and five periods gone
    // the stamp ends two periods back, leaving 2.
    if (left < max)
        saveStamp(rt::add32(_last_sec.v(), PERIOD_SEC));
    else
        saveStamp(rt::toInt32(std::trunc(nowSec() - (left - 1.0) * PERIOD_SEC)));
    TowerAdvanture::failed(0);
    Pop::pop(TEXT_RESET);
}

void TowerHelper::_cb_cool_down() {
    // Truncation rounds the stamp down, so it is at least one full period old and getLeftTimes
    // gives 1 at once.
    saveStamp(rt::toInt32(std::trunc(nowSec() - PERIOD_SEC)));
    TowerAdvanture::failed(0);
    // The day's close sweeps left keep the floor.
    DailyLogic::setTodayTimes(CDbExt::ADV_TOWER_LVL_REDUCE, 3);
    Pop::pop(TEXT_CD_DONE);
}

void TowerHelper::saodangOtherPrise(int32_t lvl) {
    if (lvl <= 300) return;
    const int32_t k = ExtGlobal::getLowData("poi268441606", 0);
    if (k <= 0) return;
    // The tenths give whole steps and the remainder the chance of one more: 23 gives 3 steps, or 4
    // in three cases out of ten, while 20 gives 3. The floor tested above is the one held before
    // the sweep, not its target.
    const int32_t steps = k / 10 + ((k % 10) > rt::random() * 10 ? 2 : 1);
    SealBlack::inst().addTaskProgressRand(steps);
}

}  // namespace tw
