/*
 * Trades eggs and wish points for progress on the seal tasks. Creating the shared instance loads
 * the saved points and grants the daily bonus; a paid flush then draws requests, and submitting
 * one opens an egg picker whose answer is settled in _selectEgg. The requests live in memory only,
 * while save() writes the points and the bonus time. Pop-up callbacks hold the instance weakly and
 * pass requests by index, so the index and the conditions are checked again when the answer
 * arrives.
 */
#include "mod/mapnpc/MapNpcSealWish.h"

#include <algorithm>
#include <cmath>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CItem.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/core/GlobalGold.h"
#include "mod/core/ViewIds.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/log/Pop.h"
#include "mod/mapnpc/MapNpcCenter.h"
#include "mod/pet/PetEggCtl.h"
#include "mod/pet/VPetEgg.h"
#include "mod/player/PetsBag.h"
#include "mod/rebirth/SealBlack.h"
#include "mod/rebirth/VSealTask.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

int32_t sealWishAge() { return Global::player ? Global::player->age() : 0; }

void sealWishEvent() { GameEventCenter::inst().createUIEvent(MapNpcSealWish::EVENT_REQS, 11, rt::Value(nullptr)); }

}  // namespace

// init() runs once per created instance, so the daily bonus is worked out at creation and not on
// later calls.
std::shared_ptr<MapNpcSealWish> MapNpcSealWish::getInst() {
    auto& inst = _inst.ref();
    if (!inst) {
        inst = std::make_shared<MapNpcSealWish>();
        inst->init();
    }
    return inst;
}

void MapNpcSealWish::init() {
    const int32_t lv = sumLv();
    if (lv < TOTEM_LV || _last_bonus_time.v() > 0 || !GameDb::ext_obj) return;
    // The salt must match the one save() writes with, here the id plus SALT_OFFSET, or the stored
    // values can't be read back.
    const int32_t b = GameDb::ext_obj->getXInt(CDbExt::MAPNPC_SEAL_WISH_BONUS_TIME,
                                               CDbExt::MAPNPC_SEAL_WISH_BONUS_TIME + SALT_OFFSET);
    const int32_t p =
        GameDb::ext_obj->getXInt(CDbExt::MAPNPC_SEAL_WISH_POINT, CDbExt::MAPNPC_SEAL_WISH_POINT + SALT_OFFSET);
    _wish_point.v(p);
    _last_bonus_time.v(b);
    // The bonus time is kept in minutes, since epoch milliseconds don't fit in an int32; the
    // multiplication is done in double for the same reason. With no earlier bonus, one day is
    // granted.
    int32_t w = b > 0 ? TimeHelp::getLocalDayDiff(static_cast<double>(b) * 60 * 1000) : 1;
    if (w <= 0) return;
    // Points per day grow with the level sum and stop at 5: 270 gives 20 / 20 + 3 = 4. At most 5
    // missed days count, so 3 days at 270 add 12 points.
    const int32_t d = std::min(rt::toInt32((lv - 250) / 20.0 + 3), 5);
    w = std::min(w, 5);
    _wish_point.change2(d * w, POINT_MAX);
    _last_bonus_time.v(rt::toInt32(TimeHelp::getLocalTodayUTC() / 60000));
    save();
}

void MapNpcSealWish::save() {
    if (!GameDb::ext_obj) return;
    GameDb::ext_obj->updateXInt(CDbExt::MAPNPC_SEAL_WISH_BONUS_TIME, _last_bonus_time.v(),
                                CDbExt::MAPNPC_SEAL_WISH_BONUS_TIME + SALT_OFFSET);
    GameDb::ext_obj->updateXInt(CDbExt::MAPNPC_SEAL_WISH_POINT, _wish_point.v(),
                                CDbExt::MAPNPC_SEAL_WISH_POINT + SALT_OFFSET);
}

void MapNpcSealWish::start(const rt::Value&) {
    if (sumLv() < TOTEM_LV) {
        Pop::pop(TEXT_TOTEM);
        return;
    }
    const int32_t a = sealWishAge();
    if (a == 0 || a % 5 != 0) {
        // Names the next multiple of five: at 7 it is (7 / 5 + 1) * 5 = 10, and at 0 it is 5.
        Pop::pop("别太心急了, 等玩家" + std::to_string((a / 5 + 1) * 5) + "转再来吧!");
        return;
    }
    GameUi::openPop(PopIds::SEAL_WISH, rt::Value(true));
}

void MapNpcSealWish::flushReq() {
    if (!GlobalGold::consumableMaterial(CItem::ITAG_SHELL, FLUSH_PRICE)) return;
    _flush_count.change2(1, FLUSH_MAX);
    const double f = _flush_count.v();
    _reqs.clear();
    const auto& tasks = SealBlack::inst().getTaskData();
    const int32_t lv = sumLv();
    const double a = sealWishAge();
    for (size_t i = 0; i < 3 && i < tasks.size(); ++i) {
        const auto& t = tasks[i];
        if (!t) continue;
        const int32_t count = t->count();
        const int32_t dm = t->demand_max();
        // Tasks within 10 of their demand get no request. hasDemand uses the same limit and the
        // same first three tasks, so keep both in step.
        if (count >= dm - 10) continue;
        const double u1 = rt::random();
        const double u2 = rt::random();
        // Progress per unit of k, about 15% of the demand plus a little chance. With a demand of
        // 100 and both draws at 0.5, it is 15.75 + 1.5 + 1, cut to 18.
        int32_t r = rt::toInt32(dm * 15.0 * (100 + 10 * u1) / 10000 + 3 * u2 + 1);
        if (dm < r) r = dm;
        int32_t k = rt::toInt32(1 + 3 * rt::random());
        // Caps k at the units still needed: with 30 left and r = 18 that is 2, so a drawn 3
        // becomes 2.
        const int32_t c = r > 0 ? rt::toInt32(std::ceil(static_cast<double>(dm - count) / r)) : 1;
        if (k > c) k = c;
        if (k < 1) k = 1;
        // The egg experience rises with k, and a higher flush count narrows its random part. For k
        // = 2, f = 10 and a draw of 0.5: 37 * 17 * 105 / 1000, cut to 66.
        const double base = rt::toInt32(37.0 * (9 + 8 * (k - 1)) * (100 + (20 - f) * rt::random()) / 1000);
        const int32_t eggexp = rt::toInt32(base + 10 * rt::random() + rt::toInt32(a / 250));
        int32_t cnt = k * r;
        if (lv >= 300) cnt = rt::toInt32(cnt * 11.0 / 10);
        // The index runs from 0 to 14, so REQ_EGGS needs at least 15 entries.
        const int32_t egg = REQ_EGGS[rt::toInt32(15 * rt::random())];
        _reqs.push_back(Req{k, t, t->req1(), t->req2(), cnt, egg, eggexp});
        sealWishEvent();
    }
}

const std::vector<MapNpcSealWish::Req>& MapNpcSealWish::getReqs() {
    // The flush happens only if the player accepts the alert, so this call still returns the empty
    // list.
    if (_reqs.empty()) {
        std::weak_ptr<MapNpcSealWish> self = getInst();
        GameUi::showAlert(TEXT_EMPTY_ASK, [self] {
            if (auto s = self.lock()) s->flushReq();
        });
    }
    return _reqs;
}

bool MapNpcSealWish::hasDemand() const {
    const auto& tasks = SealBlack::inst().getTaskData();
    for (size_t i = 0; i < 3 && i < tasks.size(); ++i)
        if (tasks[i] && tasks[i]->count() < tasks[i]->demand_max() - 10) return true;
    return false;
}

void MapNpcSealWish::trySubmitReq(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= _reqs.size()) return;
    const Req& req = _reqs[static_cast<size_t>(index)];
    if (_wish_point.v() < req.wish) {
        Pop::pop(TEXT_NO_POINT);
        return;
    }
    rt::Value arr = rt::Value::array();
    for (const auto& e : PetsBag::show_egg_list.ref())
        if (e && e->pet_id == 0 && e->eggid() == req.egg) arr.push(rt::Value(e));
    std::weak_ptr<MapNpcSealWish> self = getInst();
    auto cb = rt::Handler::fn([self, index](const rt::Value& v) {
        auto s = self.lock();
        if (!s) return;
        s->_selectEgg(v.isArray() ? (v.length() ? v[0].native<VPetEgg>() : nullptr) : v.native<VPetEgg>(), index);
    });
    rt::Value kinds = rt::Value::array();
    kinds.push(rt::Value(req.egg));
    GameUi::openPop(PopIds::EGG_SELECT,
                         rt::Value::object({{"cb", cb}, {"arr", arr}, {"kinds", kinds}, {"cnt", rt::Value(1)}}));
}

void MapNpcSealWish::_selectEgg(const std::shared_ptr<VPetEgg>& egg, int32_t index) {
    if (!egg) return;
    if (index < 0 || static_cast<size_t>(index) >= _reqs.size()) {
        Pop::pop(TEXT_BAD_INDEX);
        return;
    }
    // A copy, so it stays valid whatever happens to _reqs during the calls below.
    const Req req = _reqs[static_cast<size_t>(index)];
    if (req.egg != egg->eggid()) return;
    if (egg->exp() < req.eggexp) {
        Pop::pop(TEXT_LOW_EXP);
        return;
    }
    if (_wish_point.v() < req.wish) {
        Pop::pop(TEXT_NO_POINT);
        return;
    }
    if (!req.task) {
        Pop::pop(TEXT_NO_TASK);
        return;
    }
    // An exact match uses up the whole egg; one with more experience is kept and pays only the
    // difference. If costExp refuses, nothing has changed yet: progress, points and the request
    // are touched only after payment.
    if (egg->exp() == req.eggexp) {
        PetsBag::removeEgg(egg, true);
    } else if (!PetEggCtl::getInst().costExp(egg, req.eggexp)) {
        return;
    }
    SealBlack::inst().addTaskProgress(req.task, req.cnt);
    _wish_point.change(-req.wish, 0);
    _reqs.erase(_reqs.begin() + index);
    save();
    sealWishEvent();
}

}  // namespace tw
