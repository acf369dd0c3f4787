#include "mod/advanture/pvp/PvpHillAward.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "db/GameDb.h"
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

namespace tw {

namespace {

}  // namespace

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
    const int32_t cost = _current_cost, min = min_cost_score();
    if (cost < min) {
        GlobalGold::gold(std::trunc(GlobalGold::gold() + (min - cost) * 10.0));
        Pop::pop(langFormat(TEXT_CLEAR, std::to_string(min), std::to_string((min - cost) * 10)));
    }
    _cur_score = 0;
    _current_cost = 0;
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
