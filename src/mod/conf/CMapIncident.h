// The map incidents: chance events that, on a given map, can send the party
// to an event map for one fight. Compiled in, built once, keyed by id.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "rt/core/Reset.h"
#include "utl/ValueHelpConst.h"

namespace tw {

class CMapIncident {
public:
    CMapIncident() = delete;
    static void classInit();
    static void classReset();
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Tables, &classReset};

    struct VDymMapObj {
        int32_t incident_id = 0;
        int32_t rate = 0;
        ValueHelpConst src_map_id{0};
        ValueHelpConst tar_map_id{0};
        std::string des;
    };

    // The row of that incident, or null.
    static const VDymMapObj* getData(int32_t pIId);
    // The description of the incident; empty for an id without a row.
    static std::string getDes(int32_t pIId);
    // The rows in registration order.
    static const std::vector<const VDymMapObj*>& rows();
};

}  // namespace tw
