/*
 * Builds the drop tables that refer to item objects, which can't be constants because the items
 * exist only at run time. One heap structure holds them together, and its pointer doubles as the
 * built flag. Each accessor calls classInit first, so the first one used fills every table and
 * later ones just return a reference. The item catalogue is initialised before any row is read,
 * since the rows copy its item pointers. A reset frees the whole structure, and the next accessor
 * builds a new one.
 */
#include "mod/conf/CDrop.h"

#include <iterator>
#include <memory>

#include "mod/conf/CItem.h"

namespace tw {

namespace {

struct CDropItemTables {
    std::vector<const ItemObject*> EQP_SKILL_SPLIT;
    std::vector<CDrop::IdPairs> POI_SUITS;
    std::map<std::string, CDrop::IdPairs> POI_PAGE_MAP;
    CDrop::ItemPairs MATERIAL_IDENTYFY;
    CDrop::ItemPairs MATERIAL_IDENTYFY2;
    CDrop::ItemPairs MATERIAL_IDENTYFY_SHELL;
    CDrop::ItemPairs EXP_DROP_BALL1;
    CDrop::ItemPairs EXP_DROP_BALL2;
    CDrop::ItemPairs BLESS_DROP0;
    CDrop::ItemPairs BLESS_DROP5;
};

// Null means not built. The accessors dereference it straight after classInit, so nothing else may
// leave it null in between.
std::unique_ptr<CDropItemTables> g_cdropItems;

// Rows carry the address of a catalogue variable, which is read here, after the catalogue is
// ready. A null address marks a row that gives nothing and becomes a null item, so {3000, nullptr}
// ends up as the pair (3000, null).
CDrop::ItemPairs cdropItems(std::initializer_list<std::pair<double, const ItemObject* const*>> rows) {
    CDrop::ItemPairs out;
    for (const auto& [th, item] : rows) out.emplace_back(th, item ? *item : nullptr);
    return out;
}

// Age skills carry bit 28.
constexpr int32_t kCDropAge = 268435456;

}  // namespace



void CDrop::classInit() {
    if (g_cdropItems) return;
    // Must come before the tables: they store the pointer values found at this moment, and would
    // not notice items created later.
    CItem::classInit();
    // The tables are filled in a local object, so an exception halfway leaves the global null and
    // the next call starts afresh.
    auto tp = std::make_unique<CDropItemTables>();
    CDropItemTables& t = *tp;
    // Element 0 is null so that levels 1 to 4 can index directly. The vector has five elements,
    // and a reader must check the level before indexing.
    t.EQP_SKILL_SPLIT = {nullptr, CItem::SRS_STONE1, CItem::SRS_STONE2, CItem::SRS_STONE3, CItem::SRS_STONE4};
    // Thresholds rise from row to row and are running totals, not separate weights: ITEM_STONE2 at
    // 6000 stands 4500 above ITEM_STONE1 at 1500, and ITEM_STONE9 only 3 above its neighbour.
    // Inserting a row means shifting the numbers around it.
    t.MATERIAL_IDENTYFY = cdropItems({{1500, &CItem::ITEM_STONE1}, {6000, &CItem::ITEM_STONE2}, {7500, &CItem::ITEM_STONE3}, {8700, &CItem::ITEM_SOUL1}, {8900, &CItem::ITEM_SOUL2}, {9100, &CItem::ITEM_SOUL3}, {9350, &CItem::ITEM_SOUL4}, {9900, &CItem::ITEM_STONE4}, {9970, &CItem::ITEM_STONE5}, {9985, &CItem::ITEM_STONE6}, {9994, &CItem::ITEM_STONE7}, {9997, &CItem::ITEM_STONE8}, {10000, &CItem::ITEM_STONE9}});
    t.MATERIAL_IDENTYFY2 = cdropItems({{2000, &CItem::ITEM_STONE2}, {6000, &CItem::ITEM_STONE3}, {9200, &CItem::ITEM_STONE4}, {9900, &CItem::ITEM_STONE5}, {9965, &CItem::ITEM_STONE6}, {9990, &CItem::ITEM_STONE7}, {9996, &CItem::ITEM_STONE8}, {10000, &CItem::ITEM_STONE9}});
    t.MATERIAL_IDENTYFY_SHELL = cdropItems({{1500, &CItem::ITEM_STONE}, {2500, &CItem::ITEM_SHELL1}, {6700, &CItem::ITEM_SHELL2}, {8250, &CItem::ITEM_SHELL3}, {8500, &CItem::ITEM_PET_TRAIN2}});
    t.EXP_DROP_BALL1 = cdropItems({{7400, &CItem::SRS_STONE0}, {8700, &CItem::ITEM_SOUL1}, {9000, &CItem::ITEM_SOUL2}, {9300, &CItem::ITEM_SOUL3}, {9600, &CItem::ITEM_SOUL4}});
    t.EXP_DROP_BALL2 = cdropItems({{4000, &CItem::SRS_STONE0}, {6000, &CItem::ITEM_SOUL1}, {7000, &CItem::ITEM_SOUL2}, {8000, &CItem::ITEM_SOUL3}, {9000, &CItem::ITEM_SOUL4}});
    // The scale of this list runs past 10000, to 14200, and items recur: ITEM_WOOD2 stands at both
    // 4500 and 10000. Don't merge such rows, as each has its own threshold. The first row has no
    // item, so readers must expect null.
    t.BLESS_DROP0 = cdropItems({{3000, nullptr}, {4500, &CItem::ITEM_WOOD2}, {5300, &CItem::ITEM_SOUL1}, {6200, &CItem::ITEM_SOUL2}, {7000, &CItem::ITEM_SOUL3}, {7800, &CItem::ITEM_SOUL4}, {8500, &CItem::ITEM_STONE1}, {9000, &CItem::ITEM_ADS_ENERGY}, {10000, &CItem::ITEM_WOOD2}, {10800, &CItem::ITEM_SOUL1}, {11600, &CItem::ITEM_SOUL2}, {12400, &CItem::ITEM_SOUL3}, {13200, &CItem::ITEM_SOUL4}, {13500, &CItem::ITEM_STONE1}, {14200, &CItem::ITEM_PET_LOYAL}});
    t.BLESS_DROP5 = cdropItems({{3000, nullptr}, {4500, &CItem::L5_M1}, {5300, &CItem::ITEM_SOUL1}, {6200, &CItem::ITEM_SOUL2}, {7000, &CItem::ITEM_SOUL3}, {7800, &CItem::ITEM_SOUL4}, {9300, &CItem::SRS_STONE0}, {10100, &CItem::L5_M2}, {10700, &CItem::L5_STONE1}, {11500, &CItem::ITEM_SOUL1}, {12300, &CItem::ITEM_SOUL2}, {13100, &CItem::ITEM_SOUL3}, {13900, &CItem::ITEM_SOUL4}, {14600, &CItem::L5_STONE1}});
    // Suit lists of poison-land equipment.
    static const CDrop::IdPairs kSuits[] = {
    {{5000, 10116}, {8000, 10117}},
    {{6000, 10118}, {6500, 10116}, {8800, 10117}},
    {{6500, 10118}, {8700, 10117}},
    {{6000, 10118}, {8500, 10119}},
    {{5500, 10120}, {6000, 10118}, {8800, 10119}},
    {{6000, 10120}, {8400, 10121}},
    {{7000, 10122}, {7600, 10120}, {8700, 10121}},
    {{7600, 10122}, {8700, 10123}},
};
    // The position in the list is the index readers use, 0 to 7, so reordering the rows changes
    // which suits are drawn. The values are suit ids that also stand in the CEquipForge suit
    // table.
    t.POI_SUITS.assign(std::begin(kSuits), std::end(kSuits));
    // Age-skill lists of the poison land.
    static const std::pair<const char*, CDrop::IdPairs> kPages[] = {
    {"0", {{7500, kCDropAge + 6151}, {8000, kCDropAge + 6157}, {8500, kCDropAge + 6156}, {9000, kCDropAge + 6158}, {9500, kCDropAge + 6159}}},
    {"1", {{9300, kCDropAge + 6151}, {9800, kCDropAge + 6138}, {9900, kCDropAge + 6136}, {9950, kCDropAge + 6146}}},
    {"2", {{9300, kCDropAge + 6138}, {9500, kCDropAge + 6148}, {9750, kCDropAge + 6147}, {9860, kCDropAge + 6145}}},
    {"3", {{9500, kCDropAge + 6140}, {9600, kCDropAge + 6148}, {9850, kCDropAge + 6138}, {9950, kCDropAge + 6137}}},
    {"4", {{9500, kCDropAge + 6140}, {9850, kCDropAge + 6144}, {9910, kCDropAge + 6139}, {9990, kCDropAge + 6142}}},
    {"5", {{9500, kCDropAge + 6140}, {9900, kCDropAge + 6149}, {9950, kCDropAge + 6146}, {9985, kCDropAge + 6150}}},
};
    // Adding the age constant equals setting bit 28, because the small ids lie far below it:
    // 268435456 + 6151 = 268441607.
    for (const auto& [k, v] : kPages) t.POI_PAGE_MAP[k] = v;
    // Publishing comes last, once every table is complete.
    g_cdropItems = std::move(tp);
}

// Destroys the tables, so references obtained from the accessors dangle from here on; fetch them
// again after a reset rather than keeping them.
void CDrop::classReset() { g_cdropItems.reset(); }

const std::vector<const ItemObject*>& CDrop::EQP_SKILL_SPLIT() {
    classInit();
    return g_cdropItems->EQP_SKILL_SPLIT;
}

const CDrop::ItemPairs& CDrop::MATERIAL_IDENTYFY() {
    classInit();
    return g_cdropItems->MATERIAL_IDENTYFY;
}

const CDrop::ItemPairs& CDrop::MATERIAL_IDENTYFY2() {
    classInit();
    return g_cdropItems->MATERIAL_IDENTYFY2;
}

const CDrop::ItemPairs& CDrop::MATERIAL_IDENTYFY_SHELL() {
    classInit();
    return g_cdropItems->MATERIAL_IDENTYFY_SHELL;
}

const CDrop::ItemPairs& CDrop::EXP_DROP_BALL1() {
    classInit();
    return g_cdropItems->EXP_DROP_BALL1;
}

const CDrop::ItemPairs& CDrop::EXP_DROP_BALL2() {
    classInit();
    return g_cdropItems->EXP_DROP_BALL2;
}

const CDrop::ItemPairs& CDrop::BLESS_DROP0() {
    classInit();
    return g_cdropItems->BLESS_DROP0;
}

const CDrop::ItemPairs& CDrop::BLESS_DROP5() {
    classInit();
    return g_cdropItems->BLESS_DROP5;
}

}  // namespace tw

namespace tw {

const std::vector<CDrop::IdPairs>& CDrop::POI_SUITS() {
    classInit();
    return g_cdropItems->POI_SUITS;
}

// The keys are strings, not numbers. The map is const for callers, so they need find() or at(),
// and a key outside "0" to "5" has no entry.
const std::map<std::string, CDrop::IdPairs>& CDrop::POI_PAGE_MAP() {
    classInit();
    return g_cdropItems->POI_PAGE_MAP;
}

}  // namespace tw
