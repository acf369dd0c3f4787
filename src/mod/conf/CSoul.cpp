/*
 * Turns element codes 1 to 4 and their values into HTML text, and maps a code to its soul item.
 * The role and species entry points each gather four values and pass them to getSoulDesValues,
 * which joins the parts in code order.
 */
#include "mod/conf/CSoul.h"

#include "mod/base/BaseRole.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

constexpr const char* kLabels[] = {
    "<font color='#008000'>地</font>",
    "<font color='#2233dd'>水</font>",
    "<font color='#ee0000'>火</font>",
    "<font color='#ffee22'>风</font>",
};

}  // namespace

std::string CSoul::getLabel(int32_t type) {
    if (type < 1 || type > 4) return "";
    return kLabels[type - 1];
}

std::optional<std::string> CSoul::getSoulDes_(int32_t type, int32_t value) {
    // Zero is tested before the type, so a zero value gives an empty string even for an unknown
    // type.
    if (value == 0) return std::string();
    if (type < 1 || type > 4) return std::nullopt;
    return std::string(kLabels[type - 1]) + rt::numberToString(value);
}

std::string CSoul::getSoulDesValues(const std::array<int32_t, 4>& values) {
    std::string s;
    // For {0, 5, 0, 2} this joins the water label with 5 and the wind label with 2; four zeros
    // leave the string empty and give the dashes.
    for (int32_t i = 0; i < 4; ++i) s += getSoulDes_(i + 1, values[static_cast<size_t>(i)]).value_or("");
    if (s.empty()) s = "---";
    return "<b>" + s + "</b>";
}

std::string CSoul::getSoulDes(const BaseRole& role) {
    return getSoulDesValues({role.soul_1(), role.soul_2(), role.soul_3(), role.soul_4()});
}

std::optional<std::string> CSoul::getSoulDesByMid(int32_t mid) {
    const CMstObj* row = CMst::getMstCfg(mid);
    if (!row || !row->soul) return std::nullopt;
    return getSoulDesValues(*row->soul);
}

const ItemObject* CSoul::getSoulItemIdByType(int32_t type) {
    // Runs before the item pointers are read.
    CItem::classInit();
    switch (type) {
        case TYPE_GROUND: return CItem::ITEM_SOUL1;
        case TYPE_WATER: return CItem::ITEM_SOUL2;
        case TYPE_FIRE: return CItem::ITEM_SOUL3;
        case TYPE_WIND: return CItem::ITEM_SOUL4;
        default: return nullptr;
    }
}

}  // namespace tw
