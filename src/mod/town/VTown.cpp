#include "mod/town/VTown.h"

#include <algorithm>

#include "db/GameDb.h"
#include "db/XGameDbTimeEvent.h"
#include "mod/daily/DailyLogic.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
// A daily reputation price rises by a quarter per purchase today.
constexpr int32_t kVTownPriceStepPct = 25;
}  // namespace

int32_t VTownShopBase::dayCount() const {
    if (_daily) return DailyLogic::checkTodayTimes(id());
    std::shared_ptr<XGameDbTimeEvent> t = GameDb::time;
    return t ? t->getDataX(id(), 0) : 0;
}

int32_t VTownShopBase::price(const ItemObject* type, int32_t base) const {
    if (!_daily || type) return base;
    return rt::toInt32(static_cast<double>(base) * (100 + static_cast<double>(kVTownPriceStepPct) * dayCount()) / 100);
}

namespace {
// The entry at position i (empty places count too) gets the id startId + i.
template <class T>
void vtownNumber(int32_t startId, const std::vector<std::shared_ptr<T>>& entries, std::vector<std::shared_ptr<T>>& out) {
    out.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
        if (!entries[i]) continue;
        entries[i]->id(rt::add32(startId, static_cast<int32_t>(i)));
        out.push_back(entries[i]);
    }
}
}  // namespace

void VTown::initPetShopCfg(int32_t startId, std::vector<std::shared_ptr<VTownShopPet>> entries) {
    vtownNumber(startId, entries, pet_shop);
    // Ordered as text, as the table's sort did (the levels are single digits).
    std::stable_sort(pet_shop.begin(), pet_shop.end(), [](const auto& a, const auto& b) {
        return rt::numberToString(a->reqLvl()) < rt::numberToString(b->reqLvl());
    });
}

void VTown::initItemShopCfg(int32_t startId, std::vector<std::shared_ptr<VTownShopBase>> entries) {
    vtownNumber(startId, entries, item_shop);
    std::stable_sort(item_shop.begin(), item_shop.end(), [](const auto& a, const auto& b) {
        std::string la = rt::numberToString(a->reqLvl()), lb = rt::numberToString(b->reqLvl());
        if (la != lb) return la < lb;
        return rt::numberToString(a->id()) < rt::numberToString(b->id());
    });
}

}  // namespace tw
