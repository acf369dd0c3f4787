/*
 * Keeps the gift packs by rebirth count and builds each one on demand. classInit only enters the
 * counts with empty slots; getGift fills a slot through initAge when it is first asked for, hands
 * the rows to the caller's pay function and shows the toast. The rows hold pointers to value
 * holders, so the table, the catalogue items and the holders have to stay alive while a pack is in
 * use.
 */
#include "mod/conf/CRebirthGift.h"

#include <deque>
#include <map>
#include <memory>
#include <optional>

#include "App.h"
#include "kit/core/managers/LangManager.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CCVC.h"
#include "mod/conf/CSoul.h"
#include "mod/conf/ConfTableState.h"
#include "mod/log/Pop.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"
#include "utl/ValueHelpConst.h"

namespace tw {

namespace {

// Counts with a pack; nullopt marks a pack not built yet.
constexpr int32_t kRebirthGiftCounts[] = {1, 50, 100};

struct CRebirthGiftData {
    std::map<int32_t, std::optional<CRebirthGift::Pack>> packs;
    // Owns amounts created while building a pack. Rows keep the address, which a deque leaves
    // valid when more holders are appended.
    std::deque<ValueHelpConst> holders;
};

ConfTableState g_rebirthGiftState{"CRebirthGift"};
std::unique_ptr<CRebirthGiftData> g_rebirthGift;

const IValue* rebirthGiftSoul(int32_t type) { return CSoul::getSoulItemIdByType(type); }

}  // namespace

void CRebirthGift::classInit() {
    if (g_rebirthGiftState.built()) return;
    auto d = std::make_unique<CRebirthGiftData>();
    for (int32_t c : kRebirthGiftCounts) d->packs[c] = std::nullopt;
    g_rebirthGift = std::move(d);
    g_rebirthGiftState.markBuilt();
}

void CRebirthGift::classReset() {
    g_rebirthGift.reset();
    g_rebirthGiftState.reset();
}

bool CRebirthGift::built() { return g_rebirthGiftState.built(); }

// Replaces whatever the slot held, so a second call for count 1 draws its souls anew. A count
// without a case gets an empty pack, and from then on hasEntry is true for it and pack() returns
// that empty list rather than null.
void CRebirthGift::initAge(int32_t age) {
    g_rebirthGiftState.require();
    CItem::classInit();
    Pack p;
    const RewardKind normal = CItem::TYPE_ITEM_NORMAL;
    switch (age) {
        case 1: {
            // Two separate draws: the same element may come twice.
            const IValue* soulA = rebirthGiftSoul(rt::toInt32(rt::random() * 4 + 1));
            const IValue* soulB = rebirthGiftSoul(rt::toInt32(rt::random() * 4 + 1));
            p = {
                {normal, CItem::ITEM_PROFESSION_UPGRADE, &CCVC::V500},
                {normal, soulA, &CCVC::V7},
                {normal, soulB, &CCVC::V4},
                {CItem::TYPE_PET_RIDER, &CCVC::V61, &g_rebirthGift->holders.emplace_back(206)},
                {CItem::TYPE_EQUIP, &CCVC::V5, &CCVC::V4},
                {CItem::TYPE_GOLD, &CCVC::V100w, &CCVC::V1},
            };
            break;
        }
        case 20: p = {{normal, CItem::ITEM_ADS_ENERGY, &CCVC::V200}}; break;
        case 50:
            p = {{normal, CItem::ITEM_SOUL1, &CCVC::V1000}, {normal, CItem::ITEM_SOUL2, &CCVC::V1000},
                 {normal, CItem::ITEM_SOUL3, &CCVC::V1000}, {normal, CItem::ITEM_SOUL4, &CCVC::V1000}};
            break;
        case 100:
            p = {{normal, CItem::ITEM_SOUL1, &CCVC::V2000}, {normal, CItem::ITEM_SOUL2, &CCVC::V2000},
                 {normal, CItem::ITEM_SOUL3, &CCVC::V2000}, {normal, CItem::ITEM_SOUL4, &CCVC::V2000}};
            break;
        default: break;
    }
    g_rebirthGift->packs[age] = std::move(p);
}

bool CRebirthGift::hasEntry(int32_t age) {
    g_rebirthGiftState.require();
    return g_rebirthGift->packs.count(age) > 0;
}

const CRebirthGift::Pack* CRebirthGift::pack(int32_t age) {
    g_rebirthGiftState.require();
    auto it = g_rebirthGift->packs.find(age);
    if (it == g_rebirthGift->packs.end() || !it->second) return nullptr;
    return &*it->second;
}

const CRebirthGift::Pack* CRebirthGift::getGift(int32_t age, const std::function<void(const Pack&)>& pay) {
    g_rebirthGiftState.require();
    auto it = g_rebirthGift->packs.find(age);
    // A count without an entry leaves here, before anything is built, paid or announced.
    if (it == g_rebirthGift->packs.end()) return nullptr;
    if (!it->second) initAge(age);
    const Pack* p = pack(age);
    // Received once granted.
    if (p && pay) pay(*p);
    Pop::pop(langFormat("成功获得【{0}转】转生礼包", age));
    return p;
}

}  // namespace tw
