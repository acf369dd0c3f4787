/*
 * Turns the unlocked incidents into a list of start weights and draws an event map from it. change
 * and changeMapCondition rebuild the list from the stored conditions; getIncident draws from it
 * without altering it. Each open save has its own instance, made on first use.
 */
#include "mod/advanture/map/MapIncident.h"

#include <cmath>

#include "mod/conf/CMapIncident.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/SaveState.h"

namespace tw {

namespace {

// A condition that reads as a number of 0 or below (or null) locks; a value
// that is no number (a level holder) stays.
bool mapIncidentLocked(const rt::Value& v) {
    if (v.isNullish()) return true;
    if (!v.isNumber() && !v.isBool() && !v.isString()) return false;
    double n = v.toNumber();
    return !std::isnan(n) && n <= 0;
}

// The open save's incident states.
rt::PerSave<std::unique_ptr<MapIncident>> mapIncidentInst;
}  // namespace

MapIncident* MapIncident::inst() {
    auto& i = mapIncidentInst.ref();
    if (!i) i = std::make_unique<MapIncident>();
    return i.get();
}

void MapIncident::change(int32_t pIncidentId, const rt::Value& pExt) {
    _list[pIncidentId] = pExt;
    // Recomputed for the map last given; before one was given it is null, which filters nothing
    // out.
    changeMapCondition(_cur_map_obj);
}

void MapIncident::changeMapCondition(const CMap::MapObj* map) {
    _cur_map_obj = map;
    _incident_rate = 100;
    _list_in_affect.clear();
    for (auto it = _list.begin(); it != _list.end();) {
        const rt::Value v = it->second;
        if (mapIncidentLocked(v)) {
            // Locked conditions leave the stored list for good, so state then reports 0 for them.
            it = _list.erase(it);
            continue;
        }
        const int32_t id = it->first;
        // Advanced before the checks below, so their continue cannot stay on the same entry.
        ++it;
        const CMapIncident::VDymMapObj* row = CMapIncident::getData(id);
        if (!row) continue;
        const int32_t src = row->src_map_id.v();
        // A source of 1 matches every map.
        if (map && src != 1 && src != map->index) continue;
        // Stores the weight at which this incident's range begins: rates 50 and 30 give starts 100
        // and 150 and a final total of 180.
        _list_in_affect.push_back({static_cast<double>(_incident_rate), Entry{id, &row->tar_map_id, v}});
        _incident_rate = rt::add32(_incident_rate, row->rate);
    }
}

const CMap::MapObj* MapIncident::getIncident() {
    if (_list_in_affect.empty()) return nullptr;
    // With that total of 180, r is a whole number from 0 to 180. The search runs from the highest
    // start down: 151 to 180 picks the second incident, 101 to 150 the first, and 0 to 100 none.
    const double r = rt::toInt32((_incident_rate + 1) * rt::random());
    const Entry* entry = nullptr;
    for (size_t n = _list_in_affect.size(); n-- > 0;) {
        if (_list_in_affect[n].first < r) {
            entry = &_list_in_affect[n].second;
            break;
        }
    }
    if (!entry || !entry->tar) return nullptr;
    const CMap::MapObj* m = CMap::getDynamicMapObj(entry->tar->v());
    if (!m) return nullptr;
    const bool one = entry->tmpv.isNumber() && entry->tmpv.toNumber() == 1;
    // A plain 1 only means unlocked and carries nothing; another condition, such as a level
    // holder, travels in the event map's ext.
    if (!entry->tmpv.isNullish() && !one && m->ext) m->ext->tmp = entry->tmpv;
    return m;
}

int32_t MapIncident::state(int32_t pIncidentId) const {
    auto it = _list.find(pIncidentId);
    return it == _list.end() ? 0 : it->second.toInt32();
}

std::vector<std::pair<int32_t, int32_t>> MapIncident::offer() const {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const auto& [w, e] : _list_in_affect) out.emplace_back(static_cast<int32_t>(w), e.id);
    return out;
}

void MapIncident::reset() {
    _list.clear();
    _list_in_affect.clear();
    // The empty list makes getIncident return before it uses this total; the next recompute starts
    // from 100 again.
    _incident_rate = 0;
    _cur_map_obj = nullptr;
}

}  // namespace tw
