// A list of attribute effects applied to a character step by step (the base
// of the pet talent record): activeAttr applies only the triples not yet
// applied, clearAttr takes them off again, last first.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "mod/base/BaseAttr.h"

namespace tw {

class BaseUserRole;

class EquipCommon : public BaseAttr {
public:
    EquipCommon() = default;
    std::string className() const override { return "EquipCommon"; }

    // How many effects are applied now.
    int32_t _actived_index = 0;
    // Effect triples flat: kind, attribute id, amount; none when the record
    // has no effects.
    std::optional<std::vector<int32_t>> ext_attr;

    void shutDown() {}
    void clearAttr(BaseUserRole* role, int32_t n);
    void activeAttr(BaseUserRole* role, int32_t n);
};

}  // namespace tw
