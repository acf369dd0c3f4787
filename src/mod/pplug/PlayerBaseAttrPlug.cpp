/*
 * Moves, reduces and converts the player's permanent base points, with every spend checked by
 * hasPoints() against a floor per attribute. changePoint() shifts points between two attributes,
 * while MinusAttr() only grows a separate reduction record. A level-cap raise runs in two stages:
 * getChangeObj() works out the whole trade without changing anything, and changeLvMaxTag() applies
 * it, marks the tag as used and pays out soul items. The tag bits are the source of the extra
 * level cap, so the cap is always counted from them and not stored here.
 */
#include "mod/pplug/PlayerBaseAttrPlug.h"

#include <bit>
#include <cmath>

#include "App.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "dragon/binding/DgBindingUtils.h"
#include "kit/core/managers/LangManager.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSoul.h"
#include "mod/core/Global.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {

int32_t baseAttrPlugStat(const BaseAttr* a, const std::string& name) {
    return a ? a->getProperty(name).toInt32() : 0;
}
void baseAttrPlugAdd(BaseAttr* a, const std::string& name, int32_t delta) {
    if (a) a->setProperty(name, rt::Value(rt::add32(a->getProperty(name).toInt32(), delta)));
}

}  // namespace

PlayerBaseAttrPlug::PlayerBaseAttrPlug(BaseAttr* base) : _base(base) {
    _inst.ref() = this;
    // Without the save's extension object the bits stay 0, so every tag reads as unused.
    if (GameDb::ext_obj)
        _lvl_max_tag.v(GameDb::ext_obj->getXInt(CDbExt::PLAYER_EXT_LVL_MAX, CDbExt::PLAYER_EXT_LVL_MAX));
}

PlayerBaseAttrPlug::~PlayerBaseAttrPlug() {
    // A newer plug registers itself in its constructor, so an older one destroyed afterwards must
    // leave the pointer alone.
    if (_inst.ref() == this) _inst.ref() = nullptr;
}

rt::Value PlayerBaseAttrPlug::LvlMaxPreview::toValue() const {
    return rt::Value::object({{"old_avg", old_avg},
                              {"old_age", old_age},
                              {"old_maxlv", old_maxlv},
                              {"avg", avg},
                              {"age", age},
                              {"maxlv", maxlv},
                              {"ball", ball},
                              {"oatk", oatk},
                              {"odef", odef},
                              {"odex", odex},
                              {"atk", atk},
                              {"def", def},
                              {"dex", dex}});
}

// The floor that hasPoints() keeps for each attribute type. A type outside 3 to 5 gets the much
// higher default.
int32_t PlayerBaseAttrPlug::getAttrMin(int32_t type) const {
    switch (type) {
        case 3: return CCV::INT_100 + CCV::INT_30;
        case 4: return CCV::INT_100 + CCV::INT_50;
        case 5: return CCV::INT_60 + CCV::INT_5;
        default: return CCV::INT_1000;
    }
}

int32_t PlayerBaseAttrPlug::getLvlMax() const {
    // The mask keeps bits 0 to 9, so the result runs from 0 to 50. With tags 0, 2 and 9 used the
    // bits are 0x205, three are set, and the cap grows by 15.
    return 5 * std::popcount(static_cast<uint32_t>(_lvl_max_tag.v()) & 0x3FFu);
}

bool PlayerBaseAttrPlug::checkTag(int32_t tag) const {
    // Masking with 31 keeps the shift defined for any int; tag 32 therefore reads the same bit as
    // tag 0.
    return ((static_cast<uint32_t>(_lvl_max_tag.v()) >> (static_cast<uint32_t>(tag) & 31u)) & 1u) == 0;
}

bool PlayerBaseAttrPlug::hasPoints(const std::string& name, int32_t type, int32_t n) const {
    Player* p = Global::player.ref().get();
    const double reduce = p ? baseAttrPlugStat(p->getBaseReduce(), name) : 0;
    // Points already given up through MinusAttr() count as gone. With a base of 200, a reduction
    // of 20 and a floor of 150, n = 30 passes (200 >= 200) and n = 31 fails.
    return static_cast<double>(baseAttrPlugStat(_base, name)) >= reduce + n + getAttrMin(type);
}

bool PlayerBaseAttrPlug::changePoint(int32_t from, int32_t to, int32_t n) {
    auto fromName = CAttrHelp::trans_attr_from_int(from);
    auto toName = CAttrHelp::trans_attr_from_int(to);
    if (!fromName || !toName) return false;
    if (!hasPoints(*fromName, from, n)) {
        Pop::pop(TEXT_NO_POINTS);
        return false;
    }
    baseAttrPlugAdd(_base, *fromName, rt::neg32(n));
    baseAttrPlugAdd(_base, *toName, n);
    Player* p = Global::player.ref().get();
    if (!p) return true;
    // The final base gets the same two deltas as the plain base, so whatever else it contains is
    // kept.
    baseAttrPlugAdd(p->base_final(), *fromName, rt::neg32(n));
    baseAttrPlugAdd(p->base_final(), *toName, n);
    p->save();
    GameDb::commitAfterAction();
    p->recalculateGrowth();
    DgBindingUtils::propertyChanged(p, "base_final");
    return true;
}

// The base itself stays as it is. The growing reduction is what hasPoints() subtracts, so repeated
// calls stop at the same floor that changePoint() respects. A refusal here shows no toast.
bool PlayerBaseAttrPlug::MinusAttr(int32_t type, int32_t n) {
    auto name = CAttrHelp::trans_attr_from_int(type);
    if (!name) return false;
    if (!hasPoints(*name, type, n)) return false;
    Player* p = Global::player.ref().get();
    if (!p) return false;
    baseAttrPlugAdd(p->getBaseReduce(), *name, n);
    p->save();
    GameDb::commitAfterAction();
    return true;
}

std::optional<PlayerBaseAttrPlug::LvlMaxPreview> PlayerBaseAttrPlug::getChangeObj() const {
    Player* p = Global::player.ref().get();
    const int32_t age = p ? p->age() : 0;
    // The rebirth count is rounded down to a full block of five: 23 gives 20, and 0 to 4 give 0,
    // which must leave here because A is a divisor below.
    const int32_t A = 5 * rt::toInt32(age / 5.0);
    if (A == 0) return std::nullopt;
    LvlMaxPreview o{};
    o.oatk = rt::toInt32(static_cast<double>(baseAttrPlugStat(_base, "atk")) - 130);
    o.odef = rt::toInt32(static_cast<double>(baseAttrPlugStat(_base, "def")) - 150);
    o.odex = rt::toInt32(static_cast<double>(baseAttrPlugStat(_base, "dex")) - 65);
    const int32_t P = rt::toInt32(static_cast<double>(o.oatk) + o.odef + o.odex);
    // P is what was earned above the starting 130, 150 and 65. Each rebirth counts 9 points plus
    // 0.9 per average level above 80, so A = 20 and P = 1980 give 80 + (1800 / 20) / 0.9 = 180.
    o.old_avg = CCV::INT_20 * CCV::INT_4 + (P - 9.0 * A) / A / (CCV::INT_9 / static_cast<double>(CCV::INT_10));
    // About a fifth of the rebirths is given up, again in blocks of five: A = 20 gives 16, then B
    // = 15. The points are rebuilt for B rebirths at an average 5 levels higher: 15 * 105 * 0.9 +
    // 135, cut to 1552.
    const int32_t B = 5 * rt::toInt32(rt::toInt32(A * 4 / 5.0) / 5.0);
    o.avg = o.old_avg + 5;
    const int32_t newP = rt::toInt32(B * (o.avg - 80) * 0.9 + B * 9.0);
    const double r = static_cast<double>(newP) / P;
    int32_t natk = rt::toInt32(o.oatk * r), ndef = rt::toInt32(o.odef * r), ndex = rt::toInt32(o.odex * r);
    // Cutting the three shares can lose a point or two, and dexterity takes them up. Shares of 660
    // each scaled by 1552 / 1980 become 517 each, or 1551, so dexterity ends at 518.
    if (static_cast<double>(natk) + ndef + ndex < newP)
        ndex = rt::toInt32(static_cast<double>(ndex) + (static_cast<double>(newP) - natk - ndef - ndex));
    // The payment for the rebirths given up grows with their height: A = 20 and B = 15 give 35 * 5
    // / 2 * 4 / 5 = 70.
    o.ball = (A + B) * static_cast<double>(A - B) / 2 * 4 / 5;
    o.old_age = A;
    o.old_maxlv = getLvlMax();
    o.age = B + 1;
    o.maxlv = o.old_maxlv + 5;
    o.atk = rt::add32(natk, 130);
    o.def = rt::add32(ndef, 150);
    o.dex = rt::add32(ndex, 65);
    return o;
}

// A used tag is refused silently, while a missing preview or player shows the toast. The preview
// must be taken before the first write, since it reads the base and the rebirth count that are
// replaced here.
bool PlayerBaseAttrPlug::changeLvMaxTag(int32_t tag) {
    if (!checkTag(tag)) return false;
    std::optional<LvlMaxPreview> o = getChangeObj();
    Player* p = Global::player.ref().get();
    if (!o || !p) {
        Pop::pop(TEXT_RAISE_REFUSED);
        return false;
    }
    // Through the player's base setter, so the reduced base follows.
    BaseAttr raised(_base);
    raised.atk(o->atk);
    raised.def(o->def);
    raised.dex(o->dex);
    p->base(&raised);
    p->age(o->age);
    _lvl_max_tag.v(static_cast<int32_t>(static_cast<uint32_t>(_lvl_max_tag.v()) |
                                        (1u << (static_cast<uint32_t>(tag) & 31u))));
    if (GameDb::ext_obj)
        GameDb::ext_obj->updateXInt(CDbExt::PLAYER_EXT_LVL_MAX, _lvl_max_tag.v(), CDbExt::PLAYER_EXT_LVL_MAX);
    // Must follow the marking of the tag, because getLvlMax() counts the bits.
    p->ext_lvl.v(getLvlMax());
    // The rebirth points are trimmed against the new, lower rebirth count and the new cap, ahead
    // of the save and the recalculation.
    if (auto& rebirth = RebirthPlug::inst.ref()) rebirth->clearOverPoint(o->age, p->ext_lvl.v());
    p->save();
    GameDb::commitAfterAction();
    p->recalculateAll();
    const int32_t ball = rt::toInt32(o->ball);
    // Each of the four soul items is paid the full amount, not a quarter of it.
    for (int32_t k = 1; k <= 4; ++k) Material::addMaterial(CSoul::getSoulItemIdByType(k), ball, true);
    const int32_t maxLvl = rt::add32(p->ext_lvl.v(), CCV::INT_140);
    std::string text = langFormat(TEXT_RAISED, maxLvl, o->age, o->avg);
    Pop::pop_long(text);
    return true;
}

}  // namespace tw
