/*
 * Computes equipment names and attribute limits from constant tables, and turns to CEquipForge for
 * pieces that belong to a suit. Limits go from attribute key to id to scale, and the scale
 * multiplies a formula of level and growth. Nothing is stored between calls, but a non-zero suit
 * id needs the forge tables built first.
 */
#include "mod/conf/CEquip.h"

#include <algorithm>
#include <cmath>

#include "mod/base/BaseAttr.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquipForge.h"
#include "rt/core/Int32.h"
#include "rt/core/Value.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {

// The id of an attribute key; nullopt for a key the attribute table lacks.
std::optional<int32_t> cequipAttrId(const std::string& key) {
    const auto& ids = CAttrHelp::ARRT_2_NUM();
    auto it = ids.find(key);
    if (it == ids.end()) return std::nullopt;
    return it->second;
}

// The scale of an attribute id; 0 for ids past the table (mpr, attr_all).
double cequipScale(int64_t id) {
    // The parameter is 64-bit so that an unsigned 32-bit id keeps its value and fails the upper
    // bound instead of turning negative.
    if (id < 0 || id >= static_cast<int64_t>(CEquip::ATT_SCALE_SIZE.size())) return 0;
    return CEquip::ATT_SCALE_SIZE[static_cast<size_t>(id)];
}

}  // namespace

std::optional<std::string> CEquip::ATT_NAME(std::string_view key) {
    for (const auto& [k, name] : ATT_NAME_LIST)
        if (k == key) return std::string(name);
    return std::nullopt;
}

std::optional<std::string> CEquip::getName(int32_t part, int32_t suitId) {
    // A non-zero suit id never falls back to the plain part name.
    if (suitId != 0) return CEquipForge::getEquipName(part, suitId);
    if (part >= 0 && part < static_cast<int32_t>(PART_NAME.size())) return std::string(PART_NAME[part]);
    return std::string("noequip");
}

// With glvl 10, growth 5, s 2 and scale 2: c = 15 + 5 + 1 = 21, then (3 * 42 * 0.5 + 131) * 2 =
// 388, cut to cap if that is lower. An unknown key has scale 0, which makes the limit 0 before the
// cap.
int32_t CEquip::getBaseAttrMax(int32_t cap, const std::string& key, int32_t glvl, int32_t growth, int32_t s) {
    if (s > MAX_EQP_STRENGTH_LVL) s = CCV::INT_1;
    double c = rt::toInt32(glvl * 1.5 + growth + 1);
    auto id = cequipAttrId(key);
    double scale = id ? cequipScale(*id) : 0;
    int32_t h = rt::toInt32(((s + 1.0) * (s * c) * 0.5 + 131) * scale);
    return std::min(h, cap);
}

int32_t CEquip::getExtArrtMax(int32_t level, const std::string& key) {
    // A key the attribute table lacks counts as id 0 (scale 1) here.
    uint32_t id = rt::toUint32(cequipAttrId(key).value_or(0));
    // Level 9 with scale 2 gives 10 * 2 * 1.3 = 26.
    return rt::toInt32((level + 1.0) * cequipScale(id) * 1.3);
}

int32_t CEquip::findEquipOriginGlvl(int32_t glvl, int32_t suitId, int32_t growth) {
    if (suitId == CCV::INT_0) return glvl;
    int32_t t = CEquipForge::getForgeType(suitId);
    int32_t add = CEquipForge::getForgeGrowthAdd(t);
    if (!CEquipForge::FORGE_TYPE_CLASS_has(t)) return glvl;
    // The cast keeps the division fractional: growth 19 and add 5 give 14 / 3 * 2 = 9.33, rounded
    // up to 10, where integer division would give 8.
    return rt::toInt32(std::ceil((static_cast<double>(growth) - add) / CCV::INT_3 * CCV::INT_2));
}

void CEquip::addAttr2Role(BaseAttr& target, const std::map<std::string, double>& bonus) {
    for (const auto& [key, value] : bonus)
        target.setProperty(key, rt::Value(target.getProperty(key).toNumber() + value));
}

}  // namespace tw
