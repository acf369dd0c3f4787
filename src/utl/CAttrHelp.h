// Attribute ids of the content tables: their keys, display names and
// positions in the saved attribute array, and the displayed values of the
// critical ratings.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace tw {

class BaseAttr;

class CAttrHelp {
public:
    CAttrHelp() = delete;

    // Attribute key -> id.
    static const std::map<std::string, int32_t>& ARRT_2_NUM();

    // The key of an id, nullopt for an unknown id.
    static std::optional<std::string> trans_attr_from_int(int32_t key);
    // The display name of an id; "?" for an unknown id.
    static std::string trans_attrname_from_int(int32_t key);
    // Position in the saved attribute array: 8 for 7, 6 for 9, else id - 1.
    static int32_t attrTypeToBaseAttrDbIndex(int32_t pType);
    // The record's stat named by the id; 0 for an unknown id or no record.
    static int32_t getRoleAttrByInt(const BaseAttr* role, int32_t type);

    static double Ntrans_crit_rate(double val);
    static std::string trans_crit_rate(double val);
    static std::string trans_crit_size(double val);
    static std::string trans_crit_def(int32_t val);
};

}  // namespace tw
