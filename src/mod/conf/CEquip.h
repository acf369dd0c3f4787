// STAND-IN for the equipment constants: only the display names of the
// attribute keys. Replaced by the full equipment table.
#pragma once

#include <map>
#include <string>

namespace tw {

class CEquip {
public:
    CEquip() = delete;
    // Attribute field name -> display name.
    static const std::map<std::string, std::string>& ATT_NAME();
};

}  // namespace tw
