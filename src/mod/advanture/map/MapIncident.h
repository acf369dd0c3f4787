// Which incident follows a fight on a map: skills and effects unlock
// incidents by id; for the current map the unlocked incidents whose source is
// that map are offered with their weights against 100 for none, and one (or
// none) is drawn after a fight. Not saved: what is unlocked is rebuilt by the
// effects that unlock it.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "mod/conf/CMap.h"
#include "rt/core/Value.h"

namespace tw {

class IValue;

class MapIncident {
public:
    static MapIncident* inst();
    MapIncident() = default;
    virtual ~MapIncident() = default;

    // Sets an incident's condition (1 unlocked, -1 or null locked, or a level
    // holder that travels to the event map) and recomputes the offer.
    virtual void change(int32_t pIncidentId, const rt::Value& pExt);
    // Computes the offer for a map (null: every unlocked incident).
    virtual void changeMapCondition(const CMap::MapObj* map);
    // The event map drawn, or null.
    virtual const CMap::MapObj* getIncident();

    // The condition as a number (0 when the id is not in the list).
    int32_t state(int32_t pIncidentId) const;
    int32_t incident_rate() const { return _incident_rate; }
    // The offer: (start weight, incident id) per offered incident.
    std::vector<std::pair<int32_t, int32_t>> offer() const;
    const CMap::MapObj* cur_map_obj() const { return _cur_map_obj; }
    // Back to nothing unlocked (a new start; tests).
    void reset();

private:
    struct Entry {
        int32_t id = 0;
        const IValue* tar = nullptr;
        rt::Value tmpv;
    };
    int32_t _incident_rate = 0;
    std::map<int32_t, rt::Value> _list;
    std::vector<std::pair<double, Entry>> _list_in_affect;
    const CMap::MapObj* _cur_map_obj = nullptr;
};

}  // namespace tw
