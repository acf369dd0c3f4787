// The logic behind the soul page of the character screen: a paid step of the
// player's soul towards an element, or the hint why it was refused.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class SoulUILogic {
public:
    virtual ~SoulUILogic() = default;
    // One paid step for the player (type code 1 .. 4).
    virtual void addSoul(int32_t type);
    // "+" and value x 20 and the attribute the element's points raise.
    virtual std::string getSoulAddDes(int32_t type, int32_t value) const;
};

}  // namespace tw
