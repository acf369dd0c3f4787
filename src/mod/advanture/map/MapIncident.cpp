// STAND-IN: see MapIncident.h.
#include "mod/advanture/map/MapIncident.h"

namespace tw {

MapIncident* MapIncident::inst() {
    static MapIncident* i = new MapIncident();
    return i;
}

void MapIncident::change(int32_t pIncidentId, const rt::Value& pExt) { _states[pIncidentId] = pExt.toInt32(); }

int32_t MapIncident::state(int32_t pIncidentId) const {
    auto it = _states.find(pIncidentId);
    return it == _states.end() ? 0 : it->second;
}

}  // namespace tw
