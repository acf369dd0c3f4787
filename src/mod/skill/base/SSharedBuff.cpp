/*
 * Lets one buff object sit in several fighters' lists and leave them all together. attach adds it
 * to a list and records the fighter by weak reference, so a record keeps no fighter alive;
 * shutdown goes through the records before the base class does its part.
 */
#include "mod/skill/base/SSharedBuff.h"

#include <algorithm>

#include "mod/base/BaseRole.h"

namespace tw {

bool SSharedBuff::heldBy(const BaseRole* role) const {
    const IBuffData* self = this;
    return std::any_of(role->buffs.begin(), role->buffs.end(), [self](const auto& b) { return b.get() == self; });
}

void SSharedBuff::attach(BaseRole* role) {
    if (!role) return;
    // Lists emptied since the last fight no longer count as holders.
    std::erase_if(_holders, [this](const std::weak_ptr<rt::NativeObject>& w) {
        auto r = std::dynamic_pointer_cast<BaseRole>(w.lock());
        return !r || !heldBy(r.get());
    });
    role->addBuff(asBuff());
    std::weak_ptr<rt::NativeObject> w = role->weak_from_this();
    if (w.expired()) return;
    const bool known = std::any_of(_holders.begin(), _holders.end(), [&w](const auto& h) {
        // Weak pointers have no equality; two share an owner when neither orders before the other.
        return !h.owner_before(w) && !w.owner_before(h);
    });
    if (!known) _holders.push_back(std::move(w));
}

void SSharedBuff::shutdown(BaseRole* role) {
    IBuffData* self = this;
    // Moved out first, so the member is already empty while the fighters are being changed.
    const auto holders = std::move(_holders);
    _holders.clear();
    for (const auto& w : holders) {
        auto r = std::dynamic_pointer_cast<BaseRole>(w.lock());
        if (!r) continue;
        // A list may hold it more than once (attached in two fights with no
        // preparation between): every entry goes.
        while (heldBy(r.get())) {
            remove(r.get());
            r->removeBuff(self);
            r->changeBuffState(btype(), -1);
        }
        // The entry is erased only if it is this object, since another buff of the same type may
        // hold the key.
        auto d = r->buffs_dic.find(btype());
        if (d != r->buffs_dic.end() && d->second.get() == self) r->buffs_dic.erase(d);
    }
    VSkillBuffData::shutdown(role);
}

size_t SSharedBuff::holderCount() const {
    size_t n = 0;
    for (const auto& w : _holders) {
        auto r = std::dynamic_pointer_cast<BaseRole>(w.lock());
        if (r && heldBy(r.get())) ++n;
    }
    return n;
}

}  // namespace tw
