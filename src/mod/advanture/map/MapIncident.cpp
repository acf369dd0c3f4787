// STAND-IN: see MapIncident.h.
#include "mod/advanture/map/MapIncident.h"
#include "rt/core/SaveState.h"

namespace tw {

namespace {
// The open save's incident states.
rt::PerSave<std::unique_ptr<MapIncident>> mapIncidentInst;
}  // namespace

MapIncident* MapIncident::inst() {
    auto& i = mapIncidentInst.ref();
    if (!i) i = std::make_unique<MapIncident>();
    return i.get();
}

void MapIncident::change(int32_t pIncidentId, const rt::Value& pExt) { _states[pIncidentId] = pExt.toInt32(); }

int32_t MapIncident::state(int32_t pIncidentId) const {
    auto it = _states.find(pIncidentId);
    return it == _states.end() ? 0 : it->second;
}

}  // namespace tw
