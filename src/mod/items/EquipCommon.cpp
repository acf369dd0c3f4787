/*
 * Applies a flat list of effect triples to a role up to a wanted count and takes them off in
 * reverse, with _actived_index marking how far it got; a record without a list only moves that
 * counter.
 */
#include "mod/items/EquipCommon.h"

#include <algorithm>

#include "mod/attr/AttrCenter.h"

namespace tw {

void EquipCommon::activeAttr(BaseUserRole* role, int32_t n) {
    if (!ext_attr) {
        _actived_index = n;
        return;
    }
    if (!role || _actived_index >= n) return;
    const auto& a = *ext_attr;
    // The wider type keeps n * 3 from overflowing. With n = 4 and 9 numbers stored, min(12, 9) / 3
    // = 3 triples count.
    auto count = static_cast<int32_t>(std::min<int64_t>(static_cast<int64_t>(n) * 3, static_cast<int64_t>(a.size())) / 3);
    while (_actived_index < count) {
        auto i = static_cast<size_t>(_actived_index) * 3;
        AttrCenter::getInst()->addAttr(role, a[i], a[i + 1], a[i + 2], true);
        ++_actived_index;
    }
}

void EquipCommon::clearAttr(BaseUserRole* role, int32_t n) {
    if (!ext_attr) {
        _actived_index = 0;
        return;
    }
    if (!role) return;
    const auto& a = *ext_attr;
    int32_t k = n;
    if (static_cast<int64_t>(a.size()) < static_cast<int64_t>(n) * 3) k = static_cast<int32_t>(a.size() / 3);
    for (int32_t i = k - 1; i >= 0; --i) {
        auto j = static_cast<size_t>(i) * 3;
        AttrCenter::getInst()->addAttr(role, a[j], a[j + 1], a[j + 2], false);
    }
    _actived_index = 0;
}

}  // namespace tw
