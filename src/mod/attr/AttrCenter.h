// STAND-IN for the attribute effect centre: only the effect descriptions of
// the two kinds the pet talent pools show (3: a granted skill, 9: an own
// attribute in percent). Replaced by the centre with all its handlers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tw {

class AttrCenter {
public:
    virtual ~AttrCenter() = default;
    static AttrCenter* getInst();
    // The description of one effect; null for a type without a description.
    virtual std::optional<std::string> getDes(int32_t type, int32_t type2, int32_t value) const;
};

}  // namespace tw
