/*
 * Turns one random draw into a coin reward or a timed bonus, and drives the coin stream and coin
 * rain by frame timers. The coin roll only sets two countdowns; the timer methods run them down
 * and pay out, so a doubled stream lasts longer when the stream is paused. Bonus records are kept
 * per kind and handed back to the bonus list when they are renewed.
 */
#include "mod/shop/AdsEnergyShop.h"

#include "App.h"
#include "kit/core/managers/TimerManager.h"
#include "mod/advanture/AdvanturePlus.h"
#include "mod/attr/AttrCenter.h"
#include "mod/buffs/ExtBuffsData.h"
#include "mod/buffs/ExtBuffsLogic.h"
#include "mod/advanture/tower/TowerHelper.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

void adsEnergyShopToastDes(int32_t type, int32_t type2, int32_t value) {
    if (AttrCenter* c = AttrCenter::getInst())
        if (auto des = c->getDes(type, type2, value)) Pop::pop(*des);
}

}  // namespace

// The timers call back into this object, so none may outlive it.
AdsEnergyShop::~AdsEnergyShop() {
    if (App::timer) App::timer->clearTimersOf(this);
}

std::shared_ptr<AdsEnergyShop> AdsEnergyShop::getInst() {
    auto& p = inst_.ref();
    if (!p) p = std::make_shared<AdsEnergyShop>();
    return p;
}

// The sum is formed in double, so a large balance cannot wrap as an int32 sum would.
void AdsEnergyShop::addGold(int32_t n) { Global::gold(static_cast<double>(Global::gold()) + n); }

void AdsEnergyShop::randGold() { randGoldWith(rt::toInt32(rt::random() * 100)); }

void AdsEnergyShop::randGoldWith(int32_t a) {
    // A row whose countdown still runs is skipped: a = 20 during a doubled stream pays 800 to 1599
    // coins instead, and a = 80 during a rain ends at the last toast.
    if (a < 10) {
        addGold(3000);
        Pop::pop("gold +3000");
    } else if (a < 45 && _gold_double.v() < 1) {
        _gold_double.v(40);
        Pop::pop("财气逼人");
    } else if (a < 75) {
        const int32_t n = rt::toInt32(200 * (4 + rt::random() * 4));
        addGold(n);
        Pop::pop("gold +" + std::to_string(n));
    } else if (a < 90 && _quick_tick.v() < 1) {
        _quick_tick.v(50);
        if (App::timer) App::timer->doFrameLoopOptimose(RAIN_FRAMES, rt::Handler(this, &AdsEnergyShop::quickGoldRain));
        Pop::pop("下雨了,石币雨啊");
    } else {
        Pop::pop("老板又来骗钱了");
    }
}

void AdsEnergyShop::quickGoldRain() {
    const int32_t t = _quick_tick.v();
    _quick_tick.v(t - 1);
    // The call that reads 0 still pays before the loop ends, so a start value of 50 gives 51
    // payouts of 15 to 34 coins.
    if (t <= 0 && App::timer) App::timer->clearTimer(rt::Handler(this, &AdsEnergyShop::quickGoldRain));
    addGold(rt::toInt32(15 + rt::random() * 20));
}

void AdsEnergyShop::pauseGoldBuff(bool paused) {
    if (!App::timer) return;
    // Cleared even when resuming, so repeated calls never leave two streams running. The rain is
    // not touched.
    App::timer->clearTimer(rt::Handler(this, &AdsEnergyShop::addGoldTick));
    if (!paused) App::timer->doFrameLoopOptimose(STREAM_FRAMES, rt::Handler(this, &AdsEnergyShop::addGoldTick));
}

void AdsEnergyShop::addGoldTick() {
    if (_gold_double.v() <= 0) {
        addGold(rt::toInt32(rt::random() * 15));
    } else {
        // Lowered before it is added: from 40 the first tick pays 39 to 68 coins, the last 0 to
        // 29.
        _gold_double.v(_gold_double.v() - 1);
        addGold(rt::toInt32(rt::random() * 30 + _gold_double.v()));
    }
}

void AdsEnergyShop::randBuff() { randBuffWith(rt::toInt32(rt::random() * 100)); }

void AdsEnergyShop::randBuffWith(int32_t k) {
    const auto& player = Global::player.ref();
    const int32_t age = player ? player->age() : 0;
    const int32_t lvl = player ? player->lvl() : 1;
    // A roll whose condition fails falls through to the rows below.
    TowerHelper* tower = Global::tower_reset_helper.ref().get();
    // coolDown stands last because it acts on the tower and must run only when the other tests
    // hold. Without a tower, with quick-fight time at its cap and age 1, k = 5 ends at the k < 70
    // row.
    if (k < 9 && tower && tower->getLeftSec() > DOJO_WAIT_MIN_SEC && tower->coolDown(DOJO_COOL_DOWN_SEC)) {
        Pop::pop(TEXT_DOJO_COOL_DOWN);
    } else if (k < 30 && AdvanturePlus::time() < QUICK_FIGHT_CAP_SEC) {
        Pop::pop("快速战斗 +30秒");
        AdvanturePlus::add(30);
    } else if (k < 55 && age > 1) {
        _fight_white_tiger = addBuff(_fight_white_tiger, 5, 24, 12, 300);
    } else if (k < 70) {
        _fight_mst_gold = addBuff(_fight_mst_gold, 5, 22, 100 + 3 * age, 300);
    } else if (k < 81) {
        _fight_mst_exp = addBuff(_fight_mst_exp, 5, 21, 60, 300);
    } else if (k < 87) {
        _fight_player_hp = addBuff(_fight_player_hp, 1, 1, lvl * 30, 300);
    } else if (k < 96) {
        _fight_player_atk = addBuff(_fight_player_atk, 1, 3, lvl * 20, 300);
    } else {
        if (auto& logic = ExtBuffsLogic::inst.ref()) logic->addBuffBytype(5, 1001, 100, 183);
        // The toast names a larger figure than the bonus gives, as the game
        // always has.
        adsEnergyShopToastDes(5, 1001, 806);
    }
}

// Callers must store the result, which is the new record on a first roll. An expired record is
// listed again before it is refilled; an active one is only refilled, so it is not listed twice.
std::shared_ptr<ExtBuffsData> AdsEnergyShop::addBuff(std::shared_ptr<ExtBuffsData> record, int32_t type,
                                                     int32_t type2, int32_t value, int32_t seconds) {
    auto& logic = ExtBuffsLogic::inst.ref();
    if (record) {
        if (!record->isActived() && logic) logic->addBuff(record);
        record->type(type);
        record->type2(type2);
        record->value(value);
        record->active(seconds);
    } else if (logic) {
        record = logic->addBuffBytype(type, type2, value, seconds);
        // Kept here: the pool must never hand this record out again.
        if (record) record->obj_cls = nullptr;
    }
    adsEnergyShopToastDes(type, type2, value);
    return record;
}

}  // namespace tw
