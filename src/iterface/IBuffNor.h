// A buff that acts once per round on its role.
#pragma once

#include "iterface/IBuffData.h"

namespace tw {

// IBuffData is a virtual base: the buff and skill-buff bases implement
// IBuffData, and their per-round kinds add IBuffNor on top, which must not
// bring a second IBuffData.
class IBuffNor : public virtual IBuffData {
public:
    virtual void update(BaseRole* role) = 0;
    IBuffNor* asNor() override { return this; }
};

}  // namespace tw
