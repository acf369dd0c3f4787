// STAND-IN for the map incident table: the descriptions of the incidents,
// which effect texts show. Replaced by the table with its maps and weights.
#pragma once

#include <cstdint>
#include <string>

namespace tw {

class CMapIncident {
public:
    CMapIncident() = delete;
    // The description of the incident; empty for an id without a row.
    static std::string getDes(int32_t pIId);
};

}  // namespace tw
