#include "mod/conf/CPetTalent.h"

#include <memory>

#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CItem.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

// Effect quadruple helpers: an own attribute in percent (type 9) or a skill
// of the skill table (type 3).
constexpr int32_t HP = 1, MP = 2, ATK = 3, DEF = 4, DEX = 5;

struct Data {
    std::vector<const ItemObject*> materials;
    std::map<int32_t, CPetTalent::Pool> pools;
};

std::unique_ptr<Data> g_data;

const Data& data() {
    if (!g_data) CPetTalent::classInit();
    return *g_data;
}

struct Q {
    int32_t from, to, type, param;
};
Q pct(int32_t from, int32_t to, int32_t attr) { return {from, to, 9, attr}; }
Q skill(int32_t from, int32_t to, int32_t id) { return {from, to, 3, id}; }

std::vector<int32_t> flat(std::initializer_list<Q> qs) {
    std::vector<int32_t> out;
    for (const Q& q : qs) out.insert(out.end(), {q.from, q.to, q.type, q.param});
    return out;
}

}  // namespace

void CPetTalent::classInit() {
    if (g_data) return;
    CItem::classInit();
    auto d = std::make_unique<Data>();
    d->materials = {CItem::ITEM_TALENT1, CItem::ITEM_TALENT2, CItem::ITEM_TALENT3,
                    CItem::ITEM_TALENT4, CItem::ITEM_TALENT5, CItem::ITEM_TALENT6,
                    CItem::ITEM_TALENT7, CItem::ITEM_TALENT8, CItem::ITEM_TALENT9};
    auto pool = [&](int32_t id, const char* n, int32_t tlv, const ItemObject* umat, int32_t count,
                    const ItemObject* emat, std::vector<int32_t> eft) {
        d->pools[id] = Pool{id, n, tlv, umat, count, emat, std::move(eft)};
    };
    const ItemObject* stone = CItem::ITEM_STONE3;
    pool(101, "默认1", 0, CItem::ITEM_SHELL1, 10, stone,
         flat({skill(0, 9, 320), pct(0, 10, HP), pct(0, 10, MP), pct(0, 10, DEX), pct(0, 10, DEF), pct(0, 10, ATK)}));
    pool(102, "默认2", 5, CItem::ITEM_SHELL2, 5, stone,
         flat({skill(0, 19, 320), pct(0, 20, HP), pct(0, 20, MP), pct(0, 20, DEX), pct(0, 20, DEF), pct(0, 20, ATK),
               skill(0, 20, 51), skill(0, 10, 52), skill(0, 30, 318)}));
    pool(103, "默认3", 25, CItem::ITEM_SHELL2, 15, stone,
         flat({skill(0, 29, 320), pct(0, 55, HP), pct(0, 55, MP), pct(0, 50, DEX), pct(0, 50, DEF), pct(0, 50, ATK),
               skill(0, 30, 51), skill(0, 20, 52), skill(0, 30, 318), skill(10, 40, 308)}));
    pool(104, "默认4", 45, CItem::TOWN_F1, 10, CItem::L5_M4,
         flat({pct(0, 58, HP), pct(0, 55, MP), pct(0, 50, DEX), pct(0, 50, DEF), pct(0, 50, ATK), skill(0, 30, 51),
               skill(35, 65, 52), skill(30, 64, 318), skill(10, 50, 308)}));
    pool(201, "灵巧1", 35, CItem::ITEM_PETTALENT_DEX1, 3, stone,
         flat({pct(0, 40, HP), pct(0, 40, ATK), pct(0, 52, DEX), skill(20, 40, 311)}));
    pool(202, "灵巧2", 35, CItem::ITEM_PETTALENT_DEX2, 3, stone,
         flat({pct(0, 50, HP), pct(0, 40, ATK), pct(0, 55, DEX), skill(20, 50, 311), skill(20, 40, 312),
               skill(20, 40, 314)}));
    pool(203, "灵巧3", 55, CItem::L5_STONE3, 50, stone,
         flat({pct(0, 50, HP), pct(0, 40, ATK), pct(0, 55, DEX), skill(20, 50, 311), skill(35, 65, 312),
               skill(50, 70, 54), skill(35, 61, 314)}));
    pool(301, "输出1", 25, CItem::ITEM_PETTALENT_ATK1, 3, stone,
         flat({pct(0, 50, HP), pct(0, 50, ATK), pct(0, 50, DEX), skill(20, 40, 313)}));
    pool(302, "输出2", 35, CItem::ITEM_PETTALENT_ATK2, 3, stone,
         flat({pct(0, 50, HP), pct(0, 55, ATK), pct(0, 50, DEX), skill(20, 50, 313)}));
    pool(401, "坚韧1", 25, CItem::ITEM_PETTALENT_DEF1, 3, stone,
         flat({pct(0, 40, HP), pct(0, 40, DEF), skill(0, 30, 51), skill(20, 40, 315)}));
    pool(402, "坚韧2", 35, CItem::ITEM_PETTALENT_DEF2, 3, stone,
         flat({pct(0, 40, HP), pct(0, 55, DEF), skill(20, 50, 315), skill(0, 35, 51), skill(20, 50, 316)}));
    pool(403, "坚韧3", 55, CItem::TOWN_F2, 15, stone,
         flat({pct(0, 43, HP), pct(0, 58, DEF), skill(20, 50, 315), skill(20, 65, 51), skill(26, 60, 316)}));
    g_data = std::move(d);
}

const std::vector<const ItemObject*>& CPetTalent::talent_material_lvl() { return data().materials; }

const CPetTalent::Pool* CPetTalent::eft_pool_list(int32_t id) {
    const auto& pools = data().pools;
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : &it->second;
}

const std::map<int32_t, CPetTalent::Pool>& CPetTalent::allPools() { return data().pools; }

int32_t CPetTalent::getMaxTalentLvl(const BaseUserRole* pet) {
    if (!pet) return 0;
    switch (pet->age()) {
        case 1: return 20;
        case 2: return 40;
        case 3: return 60;
        case 4: return 80;
        default: return 0;
    }
}

int32_t CPetTalent::getTalentPoint(int32_t, int32_t type, int32_t param, int32_t value) {
    switch (type) {
        case 6: return value;
        case 3: return (param == 318 || param == 320) ? value : rt::mul32(3, value);
        case 9: return rt::toInt32(value / 2.0);
        default: return 0;
    }
}

void CPetTalent::classReset() {
    g_data.reset();
}

std::string CPetTalent::flushEft(int32_t id) {
    const Pool& pool = data().pools.at(id);
    std::string text = "<b>" + pool.n + "</b>\n................................................................\n\n";
    size_t count = static_cast<size_t>(rt::toInt32(pool.eft.size() * 0.25));
    for (size_t i = 0; i < count; ++i) {
        int32_t from = pool.eft[4 * i], to = pool.eft[4 * i + 1], type = pool.eft[4 * i + 2], param = pool.eft[4 * i + 3];
        int32_t t = to - from;
        int32_t v = type == 9 ? 2 * t + 7 : type == 3 ? rt::toInt32(0.5 * t + 5) : type == 6 ? t + 10 - 1 : 0;
        text += "▲" + AttrCenter::getInst()->getDes(type, param, v).value_or("null") + "(天赋Lv." +
                rt::numberToString(to) + ")\n";
    }
    return text;
}

}  // namespace tw
