/*
 * Builds and serves the settings of two expedition sites, 1001 and 1002, and computes the skill
 * experience curve. The prize lists are compile-time tables that refer to items indirectly; init
 * resolves them to real item pointers after the item table is up and stores one ConfigObj per
 * site. classInit must run before getConfig, which requires the built state and then hands out
 * pointers into the shared site map. Those pointers last only until the next init or classReset.
 */
#include "mod/conf/CPetAdv.h"

#include <map>
#include <memory>

#include "mod/base/ItemObject.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CItem.h"
#include "mod/conf/ConfTableState.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

using CPetAdvPair = std::pair<int32_t, const ItemObject* const*>;

// Prize lists; null is nothing.
constexpr CPetAdvPair kPetAdvDrop1001[] = {
    {9000, nullptr}, {10240, &CItem::ITEM_WOOD1}, {10590, &CItem::ITEM_WOOD2}, {10650, &CItem::ITEM_WOOD3},
    {11400, nullptr}, {11600, &CItem::ITEM_WOOD1}, {11800, &CItem::ITEM_WOOD2}, {11950, &CItem::ITEM_WOOD3},
    {12400, nullptr}, {12680, &CItem::ITEM_WOOD2}, {12840, &CItem::ITEM_WOOD3}, {12930, &CItem::ITEM_EXP_BEAN1E},
    {13600, nullptr}, {13660, &CItem::ITEM_SOUL1}, {13720, &CItem::ITEM_WOOD4}, {13770, &CItem::ITEM_SKILL_EQP_4},
    {14700, nullptr}, {14780, &CItem::ITEM_WOOD4}, {14820, &CItem::ITEM_SKILL_EQP_5}, {14880, &CItem::ITEM_WOOD3},
    {15600, nullptr}, {15760, &CItem::ITEM_EQP_FORGE2}, {15940, &CItem::ITEM_WOOD3},
    {16600, nullptr}, {16650, &CItem::ITEM_SOUL4}, {16690, &CItem::ITEM_WOOD5},
    {17500, nullptr}, {17640, &CItem::ITEM_WOOD3}, {17710, &CItem::ITEM_WOOD4},
    {18450, nullptr}, {18670, &CItem::ITEM_WOOD3}, {18740, &CItem::ITEM_WOOD4}, {18840, &CItem::ITEM_WOOD5},
    {20000, nullptr}, {20450, &CItem::ITEM_WOOD3}, {20680, &CItem::ITEM_WOOD4}, {20860, &CItem::ITEM_WOOD5},
    {20920, &CItem::ITEM_WOOD6}, {21220, &CItem::ITEM_WOOD3}, {21340, &CItem::ITEM_WOOD4}, {21440, &CItem::ITEM_WOOD5},
    {21530, &CItem::ITEM_WOOD6}, {21640, &CItem::ITEM_WOOD7}, {22000, nullptr},
};

// The last pair (10000, nothing) is lower than the one before it: shipped so.
constexpr CPetAdvPair kPetAdvDrop1002[] = {
    {10000, nullptr}, {10080, &CItem::L5_STONE1}, {10140, &CItem::ITEM_PET_TRAIN1},
    {11000, nullptr}, {11100, &CItem::L5_STONE1}, {11170, &CItem::ITEM_PET_TRAIN1}, {11260, &CItem::ITEM_SHELL1},
    {12000, nullptr}, {12150, &CItem::L5_STONE1}, {12190, &CItem::ITEM_SHELL2}, {12330, &CItem::ITEM_SOUL2},
    {13000, nullptr}, {13150, &CItem::L5_STONE1}, {13210, &CItem::L5_STONE12},
    {14000, nullptr}, {14150, &CItem::L5_STONE1}, {14200, &CItem::L5_STONE12},
    {15000, nullptr}, {15180, &CItem::L5_STONE1}, {15240, &CItem::L5_STONE31}, {15320, &CItem::L5_STONE12},
    {16000, nullptr}, {16180, &CItem::L5_STONE1}, {16240, &CItem::L5_STONE31}, {16310, &CItem::L5_STONE12},
    {17000, nullptr}, {17170, &CItem::L5_STONE1}, {17230, &CItem::L5_STONE31},
    {18000, nullptr}, {18180, &CItem::L5_STONE1},
    {19000, nullptr}, {19180, &CItem::L5_STONE1},
    {10000, nullptr},
};

// Dereferences the CItem pointers at the moment of the call, so the items must be built first.
// Order and length are kept, empty prizes included: {9000, nullptr} becomes (9000, null), and
// {10240, &CItem::ITEM_WOOD1} becomes 10240 with whatever ITEM_WOOD1 points at now.
template <size_t N>
std::vector<std::pair<int32_t, const ItemObject*>> petAdvDrops(const CPetAdvPair (&list)[N]) {
    std::vector<std::pair<int32_t, const ItemObject*>> out;
    for (const auto& [th, item] : list) out.emplace_back(th, item ? *item : nullptr);
    return out;
}

struct CPetAdvData {
    std::map<int32_t, std::unique_ptr<CPetAdv::ConfigObj>> sites;
};

// Kept apart from the data pointer, so the two must change together: a set flag promises that
// g_petAdv is not null.
ConfTableState g_petAdvState{"CPetAdv"};
std::unique_ptr<CPetAdvData> g_petAdv;

}  // namespace

void CPetAdv::classInit() {
    if (g_petAdvState.built()) return;
    init();
}

// Has no built check of its own, unlike classInit, so a direct call always rebuilds. Assigning to
// a site's slot destroys the old ConfigObj, and pointers obtained earlier from getConfig then
// dangle.
void CPetAdv::init() {
    // Has to come first: the ticket pointers and the prize lists below are read from CItem's
    // static members by value.
    CItem::classInit();
    if (!g_petAdv) g_petAdv = std::make_unique<CPetAdvData>();
    // The arguments are positional and neighbours often share a type, so a swap still compiles.
    // Here 4001 is the skill, V12 its level cap, V1 the learning price, 10113 and 10114 the two
    // extra skills, and 501 the boss.
    g_petAdv->sites[1001] = std::make_unique<ConfigObj>(
        "伐木场",
        "【{0}】正在伐木场努力砍木头\n累计耗时:{1}\n剩余忠诚:{2} ( 可探索: {3} )\n探索能够提升技能熟练度, "
        "升级技能可探索到更稀有的材料",
        CItem::TICKET_1, &CCVC::V1, 4001, &CCVC::V12, &CCVC::V1, 10113, 10114, 501, petAdvDrops(kPetAdvDrop1001),
        std::vector<int32_t>{10509, 10510});
    g_petAdv->sites[1002] = std::make_unique<ConfigObj>(
        "尼斯海滩",
        "{0}正在海滩捡贝壳\n累计耗时:{1}\n剩余忠诚{2}( 可探索: {3} )\n探索能够提升技能熟练度, "
        "升级技能可探索到更稀有的材料",
        CItem::L5_M2, &CCVC::V50, 4011, &CCVC::V10, &CCVC::V15, 10115, 10116, 502, petAdvDrops(kPetAdvDrop1002),
        std::vector<int32_t>{});
    // Marked last, so an exception during the first build leaves the table unbuilt and classInit
    // can try again.
    g_petAdvState.markBuilt();
}

void CPetAdv::classReset() {
    // Destroys both sites. The flag must be cleared too, or classInit would return early and
    // getConfig would dereference a null g_petAdv.
    g_petAdv.reset();
    g_petAdvState.reset();
}

bool CPetAdv::built() { return g_petAdvState.built(); }

const CPetAdv::ConfigObj* CPetAdv::getConfig(int32_t pCid) {
    g_petAdvState.require();
    // find rather than operator[], which would insert a null site for each unknown id.
    auto it = g_petAdv->sites.find(pCid);
    return it == g_petAdv->sites.end() ? nullptr : it->second.get();
}

const CPetAdv::ConfigObj* CPetAdv::rand(int32_t pCid, int32_t) {
    (void)getConfig(pCid);
    return nullptr;
}

int32_t CPetAdv::getSkillExpMax(int32_t pLvl) {
    // Worked in double because the int32_t product would overflow from level 755 on. Level 3 gives
    // 3 x 3 x 4 x 5 = 180, and level 0 gives 0.
    const double l = pLvl;
    return rt::toInt32(l * l * (l + 1) * 5);
}

}  // namespace tw
