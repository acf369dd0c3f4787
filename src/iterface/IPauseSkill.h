// A profession skill that the player may pause.
#pragma once

namespace tw {

class IPauseSkill {
public:
    virtual ~IPauseSkill() = default;
    virtual bool enablePause() const = 0;
};

}  // namespace tw
