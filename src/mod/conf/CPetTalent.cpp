/*
 * Holds the table of talent pools and level materials, and works out level caps, point costs and
 * the pool text. The table readers go through petTalentData(), which runs classInit on first use,
 * so they need no start-up call. A pool's effects are written as TalentQ entries, flattened to
 * runs of four numbers and read back in that order by flushEft. The level cap and the point cost
 * are plain calculations that do not touch the table.
 */
#include "mod/conf/CPetTalent.h"

#include <memory>

#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CItem.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

// Effect quadruple helpers: an own attribute in percent (type 9) or a talentSkill
// of the talentSkill table (type 3).
constexpr int32_t T_HP = 1, T_MP = 2, T_ATK = 3, T_DEF = 4, T_DEX = 5;

struct PetTalentData {
    // Plain pointers to catalogue items: the table does not own them, so the items must outlive
    // it.
    std::vector<const ItemObject*> materials;
    std::map<int32_t, CPetTalent::Pool> pools;
};

// Null means not built. References and pointers handed out by the readers point into this object
// and end with it.
std::unique_ptr<PetTalentData> g_petTalentData;

const PetTalentData& petTalentData() {
    if (!g_petTalentData) CPetTalent::classInit();
    return *g_petTalentData;
}

struct TalentQ {
    int32_t from, to, type, param;
};
TalentQ talentPct(int32_t from, int32_t to, int32_t attr) { return {from, to, 9, attr}; }
TalentQ talentSkill(int32_t from, int32_t to, int32_t id) { return {from, to, 3, id}; }

// Appends four numbers per entry without a separator: talentSkill(0, 9, 320) becomes 0, 9, 3, 320.
// Readers step by four, so the order and the count per entry must stay as they are.
std::vector<int32_t> talentFlat(std::initializer_list<TalentQ> qs) {
    std::vector<int32_t> out;
    for (const TalentQ& q : qs) out.insert(out.end(), {q.from, q.to, q.type, q.param});
    return out;
}

}  // namespace

void CPetTalent::classInit() {
    if (g_petTalentData) return;
    // Must come before the reads below, because the values of CItem's pointers are copied into the
    // table at this moment.
    CItem::classInit();
    auto d = std::make_unique<PetTalentData>();
    d->materials = {CItem::ITEM_TALENT1, CItem::ITEM_TALENT2, CItem::ITEM_TALENT3,
                    CItem::ITEM_TALENT4, CItem::ITEM_TALENT5, CItem::ITEM_TALENT6,
                    CItem::ITEM_TALENT7, CItem::ITEM_TALENT8, CItem::ITEM_TALENT9};
    // Stores by id with plain assignment, so a second pool with the same id would silently replace
    // the first.
    auto pool = [&](int32_t id, const char* n, int32_t tlv, const ItemObject* umat, int32_t count,
                    const ItemObject* emat, std::vector<int32_t> eft) {
        d->pools[id] = Pool{id, n, tlv, umat, count, emat, std::move(eft)};
    };
    const ItemObject* stone = CItem::ITEM_STONE3;
    pool(101, "默认1", 0, CItem::ITEM_SHELL1, 10, stone,
         talentFlat({talentSkill(0, 9, 320), talentPct(0, 10, T_HP), talentPct(0, 10, T_MP), talentPct(0, 10, T_DEX), talentPct(0, 10, T_DEF), talentPct(0, 10, T_ATK)}));
    pool(102, "默认2", 5, CItem::ITEM_SHELL2, 5, stone,
         talentFlat({talentSkill(0, 19, 320), talentPct(0, 20, T_HP), talentPct(0, 20, T_MP), talentPct(0, 20, T_DEX), talentPct(0, 20, T_DEF), talentPct(0, 20, T_ATK),
               talentSkill(0, 20, 51), talentSkill(0, 10, 52), talentSkill(0, 30, 318)}));
    pool(103, "默认3", 25, CItem::ITEM_SHELL2, 15, stone,
         talentFlat({talentSkill(0, 29, 320), talentPct(0, 55, T_HP), talentPct(0, 55, T_MP), talentPct(0, 50, T_DEX), talentPct(0, 50, T_DEF), talentPct(0, 50, T_ATK),
               talentSkill(0, 30, 51), talentSkill(0, 20, 52), talentSkill(0, 30, 318), talentSkill(10, 40, 308)}));
    pool(104, "默认4", 45, CItem::TOWN_F1, 10, CItem::L5_M4,
         talentFlat({talentPct(0, 58, T_HP), talentPct(0, 55, T_MP), talentPct(0, 50, T_DEX), talentPct(0, 50, T_DEF), talentPct(0, 50, T_ATK), talentSkill(0, 30, 51),
               talentSkill(35, 65, 52), talentSkill(30, 64, 318), talentSkill(10, 50, 308)}));
    pool(201, "灵巧1", 35, CItem::ITEM_PETTALENT_DEX1, 3, stone,
         talentFlat({talentPct(0, 40, T_HP), talentPct(0, 40, T_ATK), talentPct(0, 52, T_DEX), talentSkill(20, 40, 311)}));
    pool(202, "灵巧2", 35, CItem::ITEM_PETTALENT_DEX2, 3, stone,
         talentFlat({talentPct(0, 50, T_HP), talentPct(0, 40, T_ATK), talentPct(0, 55, T_DEX), talentSkill(20, 50, 311), talentSkill(20, 40, 312),
               talentSkill(20, 40, 314)}));
    pool(203, "灵巧3", 55, CItem::L5_STONE3, 50, stone,
         talentFlat({talentPct(0, 50, T_HP), talentPct(0, 40, T_ATK), talentPct(0, 55, T_DEX), talentSkill(20, 50, 311), talentSkill(35, 65, 312),
               talentSkill(50, 70, 54), talentSkill(35, 61, 314)}));
    pool(301, "输出1", 25, CItem::ITEM_PETTALENT_ATK1, 3, stone,
         talentFlat({talentPct(0, 50, T_HP), talentPct(0, 50, T_ATK), talentPct(0, 50, T_DEX), talentSkill(20, 40, 313)}));
    pool(302, "输出2", 35, CItem::ITEM_PETTALENT_ATK2, 3, stone,
         talentFlat({talentPct(0, 50, T_HP), talentPct(0, 55, T_ATK), talentPct(0, 50, T_DEX), talentSkill(20, 50, 313)}));
    pool(401, "坚韧1", 25, CItem::ITEM_PETTALENT_DEF1, 3, stone,
         talentFlat({talentPct(0, 40, T_HP), talentPct(0, 40, T_DEF), talentSkill(0, 30, 51), talentSkill(20, 40, 315)}));
    pool(402, "坚韧2", 35, CItem::ITEM_PETTALENT_DEF2, 3, stone,
         talentFlat({talentPct(0, 40, T_HP), talentPct(0, 55, T_DEF), talentSkill(20, 50, 315), talentSkill(0, 35, 51), talentSkill(20, 50, 316)}));
    pool(403, "坚韧3", 55, CItem::TOWN_F2, 15, stone,
         talentFlat({talentPct(0, 43, T_HP), talentPct(0, 58, T_DEF), talentSkill(20, 50, 315), talentSkill(20, 65, 51), talentSkill(26, 60, 316)}));
    // Set last: if building throws, the pointer is still null and the next use starts again from
    // nothing.
    g_petTalentData = std::move(d);
}

const std::vector<const ItemObject*>& CPetTalent::talent_material_lvl() { return petTalentData().materials; }

// The result points into the table and holds until classReset. No pool has id 0, which is why 0
// gives null without a check of its own.
const CPetTalent::Pool* CPetTalent::eft_pool_list(int32_t id) {
    const auto& pools = petTalentData().pools;
    auto it = pools.find(id);
    return it == pools.end() ? nullptr : &it->second;
}

const std::map<int32_t, CPetTalent::Pool>& CPetTalent::allPools() { return petTalentData().pools; }

// Ages 1 to 4 give 20 levels each, the last reaching MAX_LVL. Any other age, 0 included, gives 0.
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

// The cost depends on the effect type. A value of 10 takes 10 points for type 6, 5 points for type
// 9, and 30 points for type 3, except that skills 318 and 320 take 10. Unknown types cost nothing.
int32_t CPetTalent::getTalentPoint(int32_t, int32_t type, int32_t param, int32_t value) {
    switch (type) {
        case 6: return value;
        case 3: return (param == 318 || param == 320) ? value : rt::mul32(3, value);
        case 9: return rt::toInt32(value / 2.0);
        default: return 0;
    }
}

void CPetTalent::classReset() {
    g_petTalentData.reset();
}

std::string CPetTalent::flushEft(int32_t id) {
    // at() throws std::out_of_range for an unknown id, so check ids from outside with
    // eft_pool_list first.
    const Pool& pool = petTalentData().pools.at(id);
    std::string text = "<b>" + pool.n + "</b>\n................................................................\n\n";
    // Four numbers make one effect: pool 101 holds 24 numbers and so prints 6 lines.
    size_t count = static_cast<size_t>(rt::toInt32(pool.eft.size() * 0.25));
    for (size_t i = 0; i < count; ++i) {
        int32_t from = pool.eft[4 * i], to = pool.eft[4 * i + 1], type = pool.eft[4 * i + 2], param = pool.eft[4 * i + 3];
        int32_t t = to - from;
        // The shown amount grows with the width of the level range, not with its end. Type 9 over
        // 0 to 10 gives 2 * 10 + 7 = 27; type 3 over 20 to 40 gives 0.5 * 20 + 5 = 15. The pools
        // above hold no type 6 entries.
        int32_t v = type == 9 ? 2 * t + 7 : type == 3 ? rt::toInt32(0.5 * t + 5) : type == 6 ? t + 10 - 1 : 0;
        // An effect without a description prints the word null instead of failing, and the level
        // shown is the upper end of the range.
        text += "▲" + AttrCenter::getInst()->getDes(type, param, v).value_or("null") + "(天赋Lv." +
                rt::numberToString(to) + ")\n";
    }
    return text;
}

}  // namespace tw
