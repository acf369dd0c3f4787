// A map NPC or map object, run with the data of the map event that was met.
#pragma once

#include "rt/core/Value.h"

namespace tw {

class IMapNpc {
public:
    virtual ~IMapNpc() = default;
    virtual void start(const rt::Value& dtl) = 0;
};

}  // namespace tw
