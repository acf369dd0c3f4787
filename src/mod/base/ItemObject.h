// One kind of item. The item table makes exactly one per catalogue entry;
// everywhere else an item kind is that shared object, compared by identity.
// Name and description live in the item table, keyed by the object.
#pragma once

#include <cstdint>

#include "iterface/IValue.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class ItemObject final : public IValue {
public:
    ItemObject() = default;
    ItemObject(const ItemObject&) = delete;
    ItemObject& operator=(const ItemObject&) = delete;

    // Tag kind of the special items (0 for normal items).
    int32_t type_tag = 0;

    // The catalogue id; null for special items.
    const ValueHelpConst* cid() const { return _hasCid ? &_cid : nullptr; }
    // The selling price of one unit; null for items without a price.
    const ValueHelpConst* ps() const { return _hasPs ? &_ps : nullptr; }

    // Set by the item table while it builds the catalogue.
    void setCid(int32_t id) {
        _cid = ValueHelpConst(id);
        _hasCid = true;
    }
    void setPs(int32_t price) {
        _ps = ValueHelpConst(price);
        _hasPs = true;
    }

    // The catalogue id. Special items have none and read 0.
    int32_t v() const override { return _hasCid ? _cid.v() : 0; }

private:
    ValueHelpConst _cid{0};
    ValueHelpConst _ps{0};
    bool _hasCid = false;
    bool _hasPs = false;
};

}  // namespace tw
