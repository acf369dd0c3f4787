#include "mod/advanture/pvp/PvpHillAward.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "db/SaveEnv.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CShop.h"
#include "mod/core/GameNet.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/Item.h"
#include "mod/ddata/ServerData.h"
#include "mod/log/Pop.h"
#include "mod/vip/VIPLogic.h"
#include "rt/core/Int32.h"
#include "rt/core/Reading.h"
#include "rt/core/Random.h"
#include "rt/core/Uncaught.h"

namespace tw {

PvpHillAward* PvpHillAward::getInst() {
    if (!_inst) _inst = std::make_unique<PvpHillAward>();
    return _inst.get();
}

// The value holders never go below 0.
int32_t PvpHillAward::floor0(double v) { return v < 0 ? 0 : rt::toInt32(v); }

int32_t PvpHillAward::min_cost_score() const {
    return VIPLogic::is_vip() ? CShop::PVP_AWD_LOW_VIP.v() : CShop::PVP_AWD_LOW.v();
}

bool PvpHillAward::costMinAndOpenAward(int32_t score) {
    const int32_t min = min_cost_score();
    if (score < min) {
        Pop::pop(langFormat(TEXT_TOO_LOW, std::to_string(min)));
        return false;
    }
    if (!Global::net) return false;
    Global::net->sendJS(CMD_PRICE, rt::Handler::fn([this](rt::Value res) {
                            if (!res.isObject() || !(rt::readNumber(res["price"]).value > 0)) return;
                            _add_score = min_cost_score();
                            _current_cost = 0;
                            // The fee is paid: until the screen closes, the
                            // save knows it is owed back.
                            _open = true;
                            _fee = _add_score;
                            writeOpen();
                            GameDb::commitAfterAction();
                            // The fee is paid: the screen opens. Points that
                            // would wrap into another number are left out,
                            // the last good ones stay.
                            const rt::IntReading price = rt::readInt(res["price"]);
                            if (!price.wraps())
                                view_param = price.value;
                            else
                                ServerData::noteUnusable(CMD_PRICE, "price", res["price"], "points kept");
                            // The screen takes the budget the reply gave as its parameter.
                            GameUi::showView(ViewIds::VIEW_PVP_HILL_AWARD, rt::Value(view_param));
                        }),
                        rt::Value::object({{"price", rt::Value(min)}}), true);
    return true;
}

bool PvpHillAward::getAward(Vo* vo, std::function<void()> cb) {
    if (!vo) return false;
    int32_t price = vo->price();
    if (static_cast<int64_t>(_cur_score) + _add_score < price) {
        Pop::pop(TEXT_NOT_ENOUGH);
        return false;
    }
    // Used up or no longer offered: refused quietly.
    if (vo->vo_count() < 1 || std::find(_last_group.begin(), _last_group.end(), vo) == _last_group.end()) return true;
    if (_add_score >= 1) {
        if (_add_score >= price) {
            removeDtl(vo);
            getItemCb(0, vo, cb);
            return true;
        }
        price -= _add_score;
    }
    if (!Global::net) return false;
    // The award is taken off the group only when the server has been paid:
    // a failed request leaves it on offer.
    return Global::net->sendJS(CMD_PRICE, rt::Handler::fn([this, vo, price, cb](rt::Value) {
                                   removeDtl(vo);
                                   _cur_score = floor0(static_cast<double>(_cur_score) - price);
                                   getItemCb(price, vo, cb);
                               }),
                               rt::Value::object({{"price", rt::Value(price)}}), true);
}

void PvpHillAward::getItemCb(int32_t paid, Vo* vo, const std::function<void()>& cb) {
    _current_cost = floor0(static_cast<double>(_current_cost) + vo->price());
    _add_score = floor0(static_cast<double>(_add_score) + (paid - static_cast<double>(vo->price())));
    const IValue* id = vo->id();
    Item::addItem(vo->type, id, vo->count(), true);
    // What was spent goes into the record with the award, in its commit.
    if (_open) writeOpen();
    // Paid with the hill's score (on the server, or banked here): the award
    // is committed when the action ends.
    GameDb::commitAfterAction();
    Pop::pop(langFormat(TEXT_GOT, vo->name()));
    if (cb) cb();
}

bool PvpHillAward::removeDtl(Vo* vo) {
    const int32_t n = vo->vo_count();
    if (n < 1) return false;
    vo->vo_count(n - 1);
    if (n - 1 > 0) return true;
    auto it = std::find(_last_group.begin(), _last_group.end(), vo);
    if (it == _last_group.end()) return false;
    _last_group.erase(it);
    return true;
}

void PvpHillAward::getClear() {
    // Only an exchange whose fee was paid pays it back, once: the screen
    // shown again (going back to it) paid the same fee again each time it
    // closed, and its budget, already paid out, bought awards again.
    if (_open) {
        _open = false;
        payBack(min_cost_score(), _current_cost);
        _add_score = 0;
        dropOpen();
    }
    _cur_score = 0;
    _current_cost = 0;
    GameDb::commitAfterAction();
}

void PvpHillAward::payBack(int32_t min, int32_t cost, bool aside) {
    if (cost >= min) return;
    GlobalGold::gold(std::trunc(GlobalGold::gold() + (min - cost) * 10.0));
    const std::string text = langFormat(TEXT_CLEAR, std::to_string(min), std::to_string((min - cost) * 10));
    // At a start the offline replay's and the level-ups' toasts come in the
    // same frames and would cover a short one.
    if (aside)
        Pop::pop_aside(text);
    else
        Pop::pop(text);
}

// The record: the fee ("fee", the budget the opening gave) and what awards
// cost since ("cost"); the budget left is fee - cost, as the close counts it.
void PvpHillAward::writeOpen() const {
    if (!GameDb::ext_obj) return;
    GameDb::ext_obj->updateObj(CDbExt::PVP_AWARD_OPEN,
                               rt::Value::object({{"fee", rt::Value(_fee)}, {"cost", rt::Value(_current_cost)}}));
}

void PvpHillAward::dropOpen() {
    if (GameDb::ext_obj && !GameDb::ext_obj->getTempExtVal(CDbExt::PVP_AWARD_OPEN).isNullish())
        GameDb::ext_obj->updateObj(CDbExt::PVP_AWARD_OPEN, rt::Value(nullptr));
}

void PvpHillAward::endAtExit() {
    if (_inst && _inst->_open) _inst->getClear();
}

void PvpHillAward::settleLeftOpen() {
    // Whatever the run before left in memory belongs to its slot (whose
    // record, if any, stays in that save).
    if (_inst) {
        _inst->_open = false;
        _inst->_cur_score = 0;
        _inst->_current_cost = 0;
    }
    if (!GameDb::ext_obj) return;
    const rt::Value rec = GameDb::ext_obj->getTempExtVal(CDbExt::PVP_AWARD_OPEN);
    if (rec.isNullish()) return;
    // The fee is one of the two minimums the game asks; a record that
    // holds no such fee pays nothing (the crash log says so) and goes.
    const double fee = rec["fee"].toNumber(), cost = rec["cost"].toNumber();
    const bool known = fee == CShop::PVP_AWD_LOW.v() || fee == CShop::PVP_AWD_LOW_VIP.v();
    if (known && cost >= 0 && cost == std::trunc(cost)) {
        payBack(static_cast<int32_t>(fee), cost < fee ? static_cast<int32_t>(cost) : static_cast<int32_t>(fee), true);
    } else {
        const int32_t slot = SaveEnv::usingIndex ? SaveEnv::usingIndex() : 1;
        rt::recordHandledNote("save slot " + std::to_string(slot),
                              "the hill exchange's open record skipped: it holds no fee the game asks");
    }
    dropOpen();
    GameDb::commitAfterAction();
}

void PvpHillAward::randGroup(int32_t) {
    _last_group.clear();
    for (int32_t i = 0; i < GROUP_DRAWS; ++i) insert(CPvphillAward::low(), _last_group, CPvphillAward::MAX_RAND());
    std::stable_sort(_last_group.begin(), _last_group.end(),
                     [](const Vo* a, const Vo* b) { return a->name() < b->name(); });
}

void PvpHillAward::insert(const std::vector<CPvphillAward::Pair>& pool, std::vector<Vo*>& group, int32_t max) {
    const int32_t r = rt::toInt32(max * rt::random());
    for (const auto& [threshold, vo] : pool) {
        if (threshold < r) continue;
        if (std::find(group.begin(), group.end(), vo) != group.end()) {
            vo->vo_count(vo->vo_count() + 1);
        } else {
            vo->vo_count(1);
            group.push_back(vo);
        }
        return;
    }
}

}  // namespace tw
