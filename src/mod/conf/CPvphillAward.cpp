/*
 * Builds the weighted reward pool from a static row table and answers draws against it. classInit
 * turns each row into an award and files it under the running sum of the weights, so the list is
 * sorted by construction and pick can take the first entry that reaches the draw. The awards live
 * in one shared table until classReset, and low(), MAX_RAND() and pick() need classInit to have
 * run. Callers get pointers into that table, not copies.
 */
#include "mod/conf/CPvphillAward.h"

#include <deque>

#include "mod/base/ItemObject.h"
#include "mod/conf/ConfTableState.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

// Rows in registration order; item rows name their item, others carry the
// argument in arg.
struct CPvphillAwardRow {
    // Share of the draw relative to the sum of all rows, not a percentage; adding or changing a
    // row shifts the odds of the others.
    int32_t weight;
    int32_t kind;  // 0 item, 1 gold, otherwise the plain reward-type code
    const ItemObject* const* item;
    int32_t arg;
    int32_t price, count;
};

// An item may stand in several rows with its own weight, price and count: ITEM_SOUL1 is offered as
// 100 for 2500 and as 20 for 400, and these are separate awards.
constexpr CPvphillAwardRow kPvphillAwardRows[] = {
    {45, 0, &CItem::ITEM_PET_SKILL1, 0, 500, 1},
    {45, 0, &CItem::ITEM_PET_SKILL2, 0, 500, 1},
    {50, 0, &CItem::ITEM_PET_SKILL3, 0, 500, 1},
    {45, 0, &CItem::ITEM_PET_SKILL4, 0, 500, 1},
    {45, 0, &CItem::ITEM_PET_SKILL5, 0, 500, 1},
    {45, 0, &CItem::ITEM_PET_SKILL6, 0, 500, 1},
    {25, 0, &CItem::ITEM_PET_SKILL7, 0, 500, 1},
    {38, 0, &CItem::ITEM_PET_SKILL8, 0, 600, 1},
    {38, 0, &CItem::ITEM_PET_SKILL9, 0, 600, 1},
    {38, 0, &CItem::ITEM_PET_SKILL10, 0, 600, 1},
    {38, 0, &CItem::ITEM_PET_SKILL11, 0, 750, 1},
    {50, 0, &CItem::ITEM_PET_SKILL_FORGET, 0, 600, 1},
    {90, 0, &CItem::ITEM_PET_FORGE_1, 0, 600, 1},
    {95, 0, &CItem::ITEM_SOUL1, 0, 2500, 100},
    {95, 0, &CItem::ITEM_SOUL2, 0, 2500, 100},
    {95, 0, &CItem::ITEM_SOUL3, 0, 2500, 100},
    {95, 0, &CItem::ITEM_SOUL4, 0, 2500, 100},
    {95, 0, &CItem::ITEM_SOUL1, 0, 400, 20},
    {95, 0, &CItem::ITEM_SOUL2, 0, 400, 20},
    {95, 0, &CItem::ITEM_SOUL3, 0, 400, 20},
    {95, 0, &CItem::ITEM_SOUL4, 0, 400, 20},
    {90, 0, &CItem::ITEM_PET_LOYAL, 0, 900, 10},
    {100, 0, &CItem::ITEM_PVP_ANNOY, 0, 250, 5},
    {5, 0, &CItem::ITEM_PET_TRAIN3, 0, 1500, 5},
    {12, 0, &CItem::ITEM_PET_TRAIN3, 0, 500, 1},
    {15, 0, &CItem::ITEM_PET_TRAIN2, 0, 1000, 10},
    {19, 0, &CItem::ITEM_PET_TRAIN2, 0, 100, 1},
    {40, 0, &CItem::ITEM_EGG_UNPACK1, 0, 4000, 1},
    {40, 0, &CItem::ITEM_EGG_UNPACK2, 0, 4000, 1},
    {45, 0, &CItem::ITEM_JOB1, 0, 1000, 3},
    {45, 0, &CItem::ITEM_JOB2, 0, 1000, 3},
    {45, 0, &CItem::ITEM_JOB3, 0, 1000, 3},
    {45, 0, &CItem::ITEM_JOB4, 0, 1000, 3},
    {45, 0, &CItem::ITEM_BAG_NUM, 0, 2000, 1},
    {36, 0, &CItem::ITEM_STONE_IDENTY_1, 0, 500, 20},
    {36, 0, &CItem::ITEM_EQP_FORGE2, 0, 3000, 20},
    {20, 0, &CItem::ITEM_EQP_FORGE3, 0, 10000, 20},
    {20, 0, &CItem::ITEM_SKILL_EQP_2, 0, 4000, 15},
    {20, 0, &CItem::ITEM_SKILL_EQP_3, 0, 4000, 15},
    {20, 0, &CItem::ITEM_SKILL_EQP_6, 0, 4000, 15},
    {20, 0, &CItem::ITEM_SKILL_EQP_7, 0, 4000, 15},
    {20, 0, &CItem::ITEM_SKILL_EQP_8, 0, 4000, 15},
    {20, 0, &CItem::ITEM_SKILL_EQP_9, 0, 4000, 15},
    {20, 0, &CItem::ITEM_SKILL_EQP_10, 0, 5000, 15},
    {20, 0, &CItem::ITEM_SKILL_EQP_11, 0, 6000, 15},
    {30, 0, &CItem::ITEM_EXP_BEAN1A, 0, 3000, 10},
    {30, 0, &CItem::ITEM_EXP_BEAN1B, 0, 3200, 10},
    {30, 0, &CItem::ITEM_EXP_BEAN1C, 0, 3400, 10},
    {30, 0, &CItem::ITEM_EXP_BEAN1D, 0, 3600, 10},
    {30, 0, &CItem::ITEM_PLAYER_FACE, 0, 6000, 1},
    {30, 0, &CItem::ITEM_JOB5, 0, 2000, 2},
    {120, 1, nullptr, 500000, 200, 1},
    {180, 1, nullptr, 100000, 50, 1},
    {30, CItem::TYPE_PET_RAND_HIGH, nullptr, 96, 3000, 1},
    {36, CItem::TYPE_PET_RAND, nullptr, 96, 600, 1},
};

struct CPvphillAwardData {
    // A deque, because low keeps raw pointers to its elements: emplace_back on a deque leaves
    // existing elements where they are, while a growing vector would move them.
    std::deque<CPvphillAward::vo> awards;
    std::vector<CPvphillAward::Pair> low;
    int32_t maxRand = 0;

    // Adds the weight to the running total and registers the award under it.
    void init(int32_t rand, RewardKind t, const IValue* id, int32_t arg, int32_t price, int32_t cnt) {
        // The total is raised first, so an award is filed under the upper end of its span: weights
        // 45, 45, 50 give the keys 45, 90, 140, and after the last row maxRand equals the last
        // key.
        maxRand += rand;
        // A null id selects the constructor that wraps arg in a holder owned by the award.
        CPvphillAward::vo& a = id ? awards.emplace_back(t, id, price, cnt) : awards.emplace_back(t, arg, price, cnt);
        low.emplace_back(maxRand, &a);
    }
};

ConfTableState g_pvphillAwardState{"CPvphillAward"};
std::unique_ptr<CPvphillAwardData> g_pvphillAward;

}  // namespace

CPvphillAward::vo::vo(RewardKind t, int32_t id, int32_t p, int32_t c)
    : type(t), _ownId(std::make_unique<ValueHelpConst>(id)), _price(p), _count(c) {
    // Set in the body because _id is declared before _ownId and so is initialised first; in the
    // initialiser list the holder would not exist yet.
    _id = _ownId.get();
}

std::string CPvphillAward::vo::name() const {
    std::string n = CItem::getNameByType(type, _id);
    if (count() >= 2) n += "x" + rt::numberToString(count());
    return n;
}

void CPvphillAward::classInit() {
    if (g_pvphillAwardState.built()) return;
    // Must precede the loop: it reads the item pointers through the rows, and one that is still
    // null would be taken for a row without an item.
    CItem::classInit();
    auto d = std::make_unique<CPvphillAwardData>();
    for (const CPvphillAwardRow& r : kPvphillAwardRows) {
        // Kinds 0 and 1 are markers of this table, translated here; other values pass through
        // unchanged as reward codes.
        RewardKind kind = r.kind == 0   ? RewardKind(CItem::TYPE_ITEM_NORMAL)
                          : r.kind == 1 ? RewardKind(CItem::TYPE_GOLD)
                                        : RewardKind(r.kind);
        d->init(r.weight, kind, r.item ? *r.item : nullptr, r.arg, r.price, r.count);
    }
    g_pvphillAward = std::move(d);
    g_pvphillAwardState.markBuilt();
}

void CPvphillAward::classReset() {
    // Frees the awards as well, so pointers obtained from low() or pick() must not be kept across
    // a reset.
    g_pvphillAward.reset();
    g_pvphillAwardState.reset();
}

bool CPvphillAward::built() { return g_pvphillAwardState.built(); }

const std::vector<CPvphillAward::Pair>& CPvphillAward::low() {
    g_pvphillAwardState.require();
    return g_pvphillAward->low;
}

int32_t CPvphillAward::MAX_RAND() {
    g_pvphillAwardState.require();
    return g_pvphillAward->maxRand;
}

// With keys 45, 90, 140 a draw of 45 still takes the first award and 46 takes the second. A draw
// above the last key finds nothing and gives null.
CPvphillAward::vo* CPvphillAward::pick(int32_t r) {
    for (const Pair& p : low())
        if (p.first >= r) return p.second;
    return nullptr;
}

}  // namespace tw
