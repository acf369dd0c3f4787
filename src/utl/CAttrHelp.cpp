/*
 * Translates numeric attribute ids through one constant table. Lookups by id share a linear search
 * that yields null for an unknown id, so each caller supplies its own fallback. The key-to-id map
 * is filled from the same table on first use, and the rating functions are plain formulas over
 * their argument.
 */
#include "utl/CAttrHelp.h"

#include <memory>

#include "mod/base/BaseAttr.h"
#include "mod/conf/CEquip.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

struct Row {
    int32_t id;
    const char* key;
};

constexpr Row kAttrs[] = {
    {1, "hp"},        {2, "mp"},         {3, "atk"},      {4, "def"}, {5, "dex"},  {6, "lucky"},
    {7, "crit_size"}, {8, "crit_rate"},  {9, "crit_def"}, {10, "hpr"}, {11, "mpr"}, {99, "attr_all"},
};

std::unique_ptr<std::map<std::string, int32_t>> g_toNum;

const char* keyOf(int32_t id) {
    for (const Row& r : kAttrs)
        if (r.id == id) return r.key;
    return nullptr;
}

}  // namespace

const std::map<std::string, int32_t>& CAttrHelp::ARRT_2_NUM() {
    if (!g_toNum) {
        g_toNum = std::make_unique<std::map<std::string, int32_t>>();
        for (const Row& r : kAttrs) (*g_toNum)[r.key] = r.id;
    }
    return *g_toNum;
}

std::optional<std::string> CAttrHelp::trans_attr_from_int(int32_t key) {
    const char* k = keyOf(key);
    if (!k) return std::nullopt;
    return std::string(k);
}

std::string CAttrHelp::trans_attrname_from_int(int32_t key) {
    const char* k = keyOf(key);
    if (!k) return "?";
    return CEquip::ATT_NAME(k).value_or("?");
}

// Ids 7 and 9 trade places: 7 goes to 8 and 9 to 6, while 8 still goes to 7. The id is not
// checked, so 99 gives 98.
int32_t CAttrHelp::attrTypeToBaseAttrDbIndex(int32_t pType) {
    if (pType == 7) return 8;
    if (pType == 9) return 6;
    return pType - 1;
}

int32_t CAttrHelp::getRoleAttrByInt(const BaseAttr* role, int32_t type) {
    const char* k = keyOf(type);
    if (!role || !k) return 0;
    return role->getProperty(k).toInt32();
}

double CAttrHelp::Ntrans_crit_rate(double val) {
    if (val < 0) return 0;
    // Climbs from 0.025 at 0 towards 1; 1140 gives 1 - 1170 / 2340 = 0.5.
    return 1 - 1170 / (val + 1200);
}

std::string CAttrHelp::trans_crit_rate(double val) { return rt::toFixed(Ntrans_crit_rate(val) * 100, 0); }

// Approaches 1600 for large ratings; 0 gives (1 - 3800 / 4200) * 1600, shown as 152.
std::string CAttrHelp::trans_crit_size(double val) { return rt::toFixed((1 - 3800 / (val + 4200)) * 1600, 0); }

std::string CAttrHelp::trans_crit_def(int32_t val) {
    double r = val;
    // 0 gives 0.0, and 1000 gives 100 - 15000 / (100 + 150) = 40.0.
    if (r >= 0) return rt::toFixed(100 - 15000 / (r * r / 10000 + 150), 1);
    double e = rt::toInt32(r / 100);
    return rt::toFixed(1.5 - 200 / (e * e + 150), 0);
}

}  // namespace tw
