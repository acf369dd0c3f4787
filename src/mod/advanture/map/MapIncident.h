// STAND-IN for the map-incident service: only the switch state of each
// incident that bonuses turn on and off. Replaced by the incident logic of
// the idle adventure (which also re-evaluates the current map).
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "rt/core/Value.h"

namespace tw {

class MapIncident {
public:
    static MapIncident* inst();
    virtual ~MapIncident() = default;
    // pExt 1 switches the incident on, -1 off.
    virtual void change(int32_t pIncidentId, const rt::Value& pExt);
    int32_t state(int32_t pIncidentId) const;
    void reset() { _states.clear(); }

private:
    std::map<int32_t, int32_t> _states;
};

}  // namespace tw
