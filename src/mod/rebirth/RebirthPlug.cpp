/*
 * Runs the rebirth: `_now` holds the points of the coming rebirth and `_old` those gathered since
 * the last sealed one. rebirthView() fills `_now` from the level, rand() shuffles it for gold, and
 * rebirth() folds it into `_old`. The player's attributes carry `_old` as an added part, so
 * rebirth() takes that part off before changing the record and adds it back afterwards. At every
 * fifth rebirth count the seal must be complete, and a share of `_old` becomes permanent base.
 */
#include "mod/rebirth/RebirthPlug.h"

#include <algorithm>
#include <cmath>

#include "mod/base/BaseAttr.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CShop.h"
#include "mod/conf/CSoul.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/Item.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

Player* rebirthPlayer() { return Global::player.ref().get(); }

int32_t rebirthStat(const BaseAttr& a, const std::string& name) { return a.getProperty(name).toInt32(); }
void rebirthSetStat(BaseAttr& a, const std::string& name, int32_t v) { a.setProperty(name, rt::Value(v)); }

}  // namespace

RebirthPlug::RebirthPlug(const std::vector<int32_t>* saved, int32_t, int32_t) {
    _old = saved && !saved->empty() ? BaseAttr::createByArray(saved) : nullptr;
    if (!_old) _old = std::make_shared<BaseAttr>();
    _now = std::make_shared<BaseAttr>();
    if (Player* p = rebirthPlayer()) p->add(_old.get(), 1);
}

bool RebirthPlug::checkRest() const {
    Player* p = rebirthPlayer();
    const int32_t age = p ? p->age() : 0;
    return age % 5 == 0 && age > 0;
}

int32_t RebirthPlug::soul_cost_count() const {
    Player* p = rebirthPlayer();
    return rt::add32(p ? p->age() : 0, 1);
}

void RebirthPlug::flush() {
    Player* p = rebirthPlayer();
    const int32_t lvl = p ? p->lvl() : 0;
    _now->atk(0);
    _now->def(0);
    // All points start in dexterity and rand() spreads them: level 80 gives 30, level 100 gives
    // 90.
    _now->dex(rt::toInt32((lvl - 80.0) * 3 + 30));
}

int32_t RebirthPlug::getPlayerSumAttr() const {
    Player* p = rebirthPlayer();
    if (!p || !p->base()) return 0;
    const BaseAttr& b = *p->base();
    return rt::toInt32(static_cast<double>(b.atk()) + b.dex() + b.def());
}

double RebirthPlug::getAverageLvl() const {
    Player* p = rebirthPlayer();
    const int32_t age = p ? p->age() : 0;
    const double t = std::trunc((age - 1) * 0.2);
    const double d = 5 * t;
    // Fewer than 6 rebirths have no sealed rebirth to average over.
    if (d == 0) return 0;
    // Takes off the starting 345 points and 9 for each counted rebirth, then turns the rest into
    // levels at 0.9 points each. With 11 rebirths and a sum of 1335, t is 2 and d is 10: 900 / 10
    // / 0.9 + 80 = 180.
    return rt::toInt32(getPlayerSumAttr() - 345 - 45 * t) / d / 0.9 + 80;
}

void RebirthPlug::getRand(const std::string& to, const std::string& from) {
    if (to == from) return;
    const int32_t v = rebirthStat(*_now, from);
    if (v < 2) return;
    // Moves less than half of a large stat, at most 44 of 90. The lower bound of 3 lets a stat of
    // 2 or 3 still lose up to 2.
    int32_t n = rt::toInt32(std::trunc(std::max(v * 0.5, 3.0)) * rt::random());
    if (n < 1) return;
    if (v < n) n = v;
    rebirthSetStat(*_now, to, rt::add32(rebirthStat(*_now, to), n));
    rebirthSetStat(*_now, from, rt::sub32(rebirthStat(*_now, from), n));
}

void RebirthPlug::rand(const std::string& from) {
    if (!Global::consumableGold(CShop::REBIRTH_PRICE_RAND.v())) return;
    getRand("atk", from);
    getRand("def", from);
    getRand("dex", from);
}

// skipSeal only opens the screen; rebirth() tests the seal again by itself. Each opening calls
// flush(), so an earlier shuffle is discarded.
void RebirthPlug::rebirthView(bool skipSeal) {
    Player* p = rebirthPlayer();
    if (!p || p->lvl() < _const2.v()) {
        Pop::pop(TEXT_LOW_LEVEL);
        return;
    }
    if (!skipSeal && checkRest() && !SealBlack::inst().checkComplete(true)) {
        GameUi::showView(ViewIds::VIEW_REBIRTH_2);
        return;
    }
    flush();
    GameUi::showView(ViewIds::VIEW_REBIRTH);
}

void RebirthPlug::rebirth() {
    Player* p = rebirthPlayer();
    if (!p || p->lvl() < CCV::INT_10 * CCV::INT_8) return;
    // The cost is fixed before the rebirth count can change, and all four soul items are checked
    // before any is removed, so a refusal takes nothing.
    const int32_t n = soul_cost_count();
    for (int32_t k = 1; k <= 4; ++k)
        if (!Material::preCheckComsumable(CSoul::getSoulItemIdByType(k), n)) return;
    // Read once up front, because the answer depends on the rebirth count and is needed again
    // after payment.
    const bool sealed = checkRest();
    if (sealed && !SealBlack::inst().checkComplete(true)) return;
    for (int32_t k = 1; k <= 4; ++k) Material::removeMaterial(CSoul::getSoulItemIdByType(k), n);
    const int32_t refund = ballTotemRefund();
    for (int32_t k = 1; k <= 4; ++k) Material::addMaterial(CSoul::getSoulItemIdByType(k), refund, true);
    p->add(_old.get(), -1);
    if (sealed) {
        // Through the base setter, so the reduced base the attributes are
        // computed from follows.
        BaseAttr raised(p->base());
        // Three tenths of the gathered points become permanent and the rest is dropped by the
        // reset below: 200 dexterity adds 60 to the base.
        raised.add(_old.get(), 0.3);
        p->base(&raised);
        _old->reset();
        const int32_t age = p->age();
        SealBlack::inst().clear();
        // The next seal belongs to the next multiple of five, so a rebirth at 10 prepares 15.
        SealBlack::inst().create(rt::add32(age, 5));
    }
    _old->add(_now.get(), 1);
    _now->reset();
    p->rebirth();
    p->add(_old.get(), 1);
    flush();
    GameUi::showView(ViewIds::VIEW_CREATE_ROLE);
    showDialogue(9);
}

void RebirthPlug::clearOverPoint(int32_t age, int32_t extLvl) {
    // One rebirth at level 140 yields (140 - 80) * 3 + 30 = 210 points in flush(), and each extra
    // level 3 more. The second factor is the position in the block of five, so 7 rebirths with 5
    // extra levels allow 225 * 2 = 450.
    const double cap = (extLvl * 3.0 + 210) * (std::fmod(age - 1.0, 5.0) + 1);
    const double sum = static_cast<double>(_old->atk()) + _old->def() + _old->dex();
    if (sum <= cap) return;
    int32_t excess = rt::toInt32(sum - cap);
    // The excess comes off attack first, then defence, then dexterity. An excess of 100 with 40
    // attack and 80 defence leaves 0 and 20.
    for (const char* name : {"atk", "def", "dex"}) {
        const int32_t value = rebirthStat(*_old, name);
        if (excess < value) {
            rebirthSetStat(*_old, name, value - excess);
            excess = 0;
        } else {
            excess -= value;
            rebirthSetStat(*_old, name, 0);
        }
    }
}

// The level comes from a callable that may be unset, which counts as no refund.
int32_t RebirthPlug::ballTotemRefund() { return ballTotemLevel ? ballTotemRefundFor(ballTotemLevel()) : 0; }

// A level adds 10 up to 5, 30 up to 10 and 50 beyond, and the offsets join the pieces: 5 gives 50,
// 10 gives 200, 12 gives 300.
int32_t RebirthPlug::ballTotemRefundFor(int32_t level) {
    if (level < 6) return level * 10;
    if (level < 11) return rt::toInt32(level * 30.0 - 100);
    return rt::toInt32(level * 50.0 - 300);
}

// A row without an amount is still handed on, with a count of 0.
void RebirthPlug::payGift(const CRebirthGift::Pack& pack) {
    // Gift rows enter even a full bag (force).
    for (const CRebirthGift::Row& row : pack) Item::addItem(row.kind, row.sub, row.amount ? row.amount->v() : 0, true);
}

}  // namespace tw
