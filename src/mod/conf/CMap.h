// STAND-IN for the world map table: only the map records whose names the
// profession table shows. Replaced by the full table of zones and maps.
#pragma once

#include <cstdint>
#include <string>

#include "rt/core/Reset.h"

namespace tw {

class CMap {
public:
    CMap() = delete;
    static void classInit();
    // Drops the built table (benchmarks rebuild it).
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    struct MapObj {
        int32_t index;
        std::string name;
    };
    // The normal map with that id, or null.
    static const MapObj* getMapObj(int32_t id);

    struct MapZone {
        int32_t zone_index;
        std::string name;
    };
    // The zone of that index (0 to 5), or null.
    static const MapZone* getMapZoneObj(int32_t idx);
};

}  // namespace tw
