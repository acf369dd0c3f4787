/*
 * Trades a drawn request of three different items for pearl materials, using a packed code that
 * each listed item carries. refreshReq fills _item_req, getSoulType turns its codes into four
 * weights, and getPrise checks and takes the items, pays by those weights and draws the next
 * request without charge. The request must stay in place until the payout weights are read from
 * it.
 */
#include "mod/mapnpc/BallWish.h"

#include <algorithm>

#include "db/CDbExt.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CSoul.h"
#include "mod/core/Global.h"
#include "mod/daily/DailyLogic.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Clock.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

namespace {

// code packs four weights of 0 to 3, two bits each, lowest bits first: 36 is binary 00 10 01 00,
// so its weights are 0, 1, 2, 0.
struct BallWishPair {
    const ItemObject* const* item;
    int32_t code;
};

// Pointers to the item table's statics, read when used (the table is built
// at start-up).
const std::array<BallWishPair, 18>& ballWishPairs() {
    static const std::array<BallWishPair, 18> pairs = {{
        {&CItem::ITEM_JOB1, 36},
        {&CItem::L5_M1, 13},
        {&CItem::ITEM_JOB_ADV1B, 66},
        {&CItem::ITEM_JOB_ADV3B, 176},
        {&CItem::ITEM_JOB_ADV1, 12},
        {&CItem::ITEM_JOB_ADV2, 67},
        {&CItem::ITEM_JOB_ADV3, 208},
        {&CItem::ITEM_JOB_ADV4, 60},
        {&CItem::ITEM_MAT_SOUL_GROUND1, 6},
        {&CItem::ITEM_MAT_SOUL_GROUND2, 7},
        {&CItem::ITEM_MAT_SOUL_FIRE1, 32},
        {&CItem::ITEM_MAT_SOUL_FIRE2, 48},
        {&CItem::ITEM_MAT_SOUL_WIND1, 144},
        {&CItem::ITEM_MAT_SOUL_WIND1, 144},
        {&CItem::ITEM_SOUL1, 3},
        {&CItem::ITEM_SOUL2, 12},
        {&CItem::ITEM_SOUL4, 192},
        {&CItem::ITEM_SOUL3, 48},
    }};
    return pairs;
}

int32_t ballWishFieldSum(int32_t code) { return (code & 3) + ((code >> 2) & 3) + ((code >> 4) & 3) + ((code >> 6) & 3); }

}  // namespace

std::shared_ptr<BallWish> BallWish::getInst() {
    auto& inst = _inst.ref();
    if (!inst) inst = std::make_shared<BallWish>();
    return inst;
}

std::vector<const ItemObject*> BallWish::items() {
    std::vector<const ItemObject*> out;
    for (const auto& p : ballWishPairs()) out.push_back(*p.item);
    return out;
}

int32_t BallWish::affinity(const ItemObject* item) {
    for (const auto& p : ballWishPairs())
        if (item && *p.item == item) return p.code;
    return -1;
}

int32_t BallWish::getCount() const { return DailyLogic::checkTodayTimes(CDbExt::AGE_BALL_TOTEM_LV); }

const std::vector<const ItemObject*>& BallWish::refreshReq(bool free) {
    // A paid draw takes its coin before the old request is cleared, so a missing bank or a refused
    // payment leaves the list as it was.
    if (!free) {
        auto bank = ShellBank::getInst();
        if (!bank || !bank->checkConsume(1)) return _item_req;
        Pop2NoBack::pop("贝壳币 -1");
    }
    _item_req.clear();
    const auto& pairs = ballWishPairs();
    while (_item_req.size() < 3) {
        const int32_t p = rt::toInt32(static_cast<double>(pairs.size()) * rt::random());
        const ItemObject* item = *pairs[static_cast<size_t>(p)].item;
        // An item already in the request is dropped and another draw made, so the loop needs at
        // least three different items in the table.
        if (std::find(_item_req.begin(), _item_req.end(), item) == _item_req.end()) _item_req.push_back(item);
    }
    return _item_req;
}

// Codes 36, 13, 176 in that order give 0,2,4,0 (doubled) plus 1,3,0,0 plus 0,0,3,2, which is
// 1,5,7,2; cancelling leaves 0,3,6,0.
std::array<int32_t, 4> BallWish::getSoulType() const {
    std::array<int32_t, 4> s{0, 0, 0, 0};
    for (size_t i = 0; i < _item_req.size(); ++i) {
        const int32_t code = affinity(_item_req[i]);
        if (code < 0) continue;
        const int32_t m = i == 0 ? 2 : 1;
        for (int k = 0; k < 4; ++k) s[static_cast<size_t>(k)] += ((code >> (2 * k)) & 3) * m;
    }
    // Weight 0 cancels against 2, and 1 against 3: the smaller of a pair becomes 0 and the larger
    // keeps the difference.
    if (s[2] < s[0]) {
        s[0] -= s[2];
        s[2] = 0;
    } else {
        s[2] -= s[0];
        s[0] = 0;
    }
    if (s[3] < s[1]) {
        s[1] -= s[3];
        s[3] = 0;
    } else {
        s[3] -= s[1];
        s[1] = 0;
    }
    return s;
}

// An hour has six ten-minute slots for four types, so types 0 and 1 come up twice: minute 45 gives
// 4 % 4 = 0.
int32_t BallWish::getTimeBonusType() { return (rt::toLocalTime(rt::dateNow()).minutes / 10) % 4; }

void BallWish::getPrise(int32_t times) {
    if (getCount() >= DAILY_MAX) {
        Pop::pop(TEXT_TOMORROW);
        return;
    }
    if (_item_req.empty()) {
        Pop::pop(TEXT_REFRESH_FIRST);
        return;
    }
    const int32_t n = ITEM_COUNT * times;
    int32_t c = 0;
    // All three items are checked before any is removed, so a shortage of the last one costs
    // nothing.
    for (const ItemObject* item : _item_req) {
        if (!Material::preCheckComsumable(item, n)) return;
        const int32_t code = affinity(item);
        if (code < 0) return;
        c += ballWishFieldSum(code);
    }
    for (const ItemObject* item : _item_req) Material::removeMaterial(item, n);
    std::array<int32_t, 4> s = getSoulType();
    const int32_t total = s[0] + s[1] + s[2] + s[3];
    c = std::min(c, 30);
    const double a = Global::player ? Global::player->age() : 0;
    // With c = 12 and age 1000 this is 12 * 8 + 20 + 10 = 126, plus up to 24 by chance.
    const int32_t amount = rt::toInt32(c * (6 + rt::toInt32(a / 500)) + 20 + 25 * rt::random() + rt::toInt32(a / 100));
    const double w = static_cast<double>(amount) * times;
    double q = total;
    // Full cancellation would divide by zero; instead each type gets half of w.
    if (total == 0) {
        s = {1, 1, 1, 1};
        q = 2;
    }
    const int32_t b = getTimeBonusType();
    // q was fixed before this, so the bonus adds pearls without shrinking the other shares: a
    // weight of 6 out of 9 becomes 7 out of 9. A type with weight 0 gets no bonus.
    if (s[static_cast<size_t>(b)] > 0) s[static_cast<size_t>(b)] += 1;
    for (int32_t k = 1; k <= 4; ++k) {
        const int32_t got = rt::toInt32(w * s[static_cast<size_t>(k - 1)] / q);
        if (got > 0) Material::addMaterial(CSoul::getSoulItemIdByType(k), got, true);
    }
    _item_req.clear();
    DailyLogic::setTodayTimes(CDbExt::AGE_BALL_TOTEM_LV, 1);
    refreshReq(true);
}

}  // namespace tw
