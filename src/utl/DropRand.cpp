/*
 * Turns random rolls into quality indexes, amounts and item counts. The mass-drop functions walk a
 * table whose thresholds must ascend, since both stop at the first one above the limit.
 */
#include "utl/DropRand.h"

#include <algorithm>

#include "mod/conf/CItem.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

int32_t DropRand::getCIdxRand(int32_t max) {
    int32_t count = max;
    if (count < 2) return 1;
    count = std::min(count, 24);
    double total = _2_common_rand_sum[count - 1];
    int32_t c = rt::toInt32(total * rt::random());
    // With count 3 the total is 66: c below 10 gives 3, 10 to 28 gives 2, and 29 to 65 gives 1. As
    // c stays below the total, the scan ends within the first count entries.
    int32_t i = 0;
    while (c >= _2_common_rand_sum[i]) ++i;
    return count - i;
}

// The inner draw starts at 1, so results run from min + 1.
int32_t DropRand::getCIdxRand2(int32_t min, int32_t len) { return min + getCIdxRand(len); }

int32_t DropRand::getRand50(int32_t max) { return rt::toInt32(max * (rt::random() + 1) / 2); }

DropRand::MassResult DropRand::getRandMass50(MassDrop table, int32_t limit, int32_t amount) {
    MassResult out;
    // Fewer than 3 flat entries: not even one item pair after the base.
    if (table.size() * 2 < 3) return out;
    for (size_t k = 1; k < table.size(); ++k) {
        const ItemObject* item = table[k].second;
        // A row without an item uses no draw, but its threshold is still the base for the next
        // row.
        if (!item) continue;
        if (limit < table[k].first) break;
        double g = 2 * rt::random() - 1;
        auto it = std::find_if(out.begin(), out.end(), [&](const auto& e) { return e.first == item; });
        double have = it == out.end() ? 0 : it->second;
        // The cubed g keeps most factors near 1 within 0.6 to 1.4. For amount 10 and a step of
        // 5000 the share is 5 before the factor, so a new item gets 3 to 6.
        double share = static_cast<double>(amount) * (table[k].first - table[k - 1].first) / 10000 *
                       (1 + 0.4 * (g * g * g));
        int32_t n = rt::toInt32(have + share);
        if (n > 0) {
            if (it == out.end())
                out.emplace_back(item, n);
            else
                it->second = n;
        }
    }
    return out;
}

std::string DropRand::getMassDropDes(MassDrop table, int32_t limit) {
    std::vector<const ItemObject*> seen;
    std::string out;
    for (const auto& [threshold, item] : table) {
        if (threshold > limit) break;
        if (!item || std::find(seen.begin(), seen.end(), item) != seen.end()) continue;
        seen.push_back(item);
        if (!out.empty()) out += ", ";
        out += CItem::getName(item);
    }
    return out;
}

}  // namespace tw
