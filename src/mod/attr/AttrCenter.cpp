/*
 * Applies effects given as a type, a sub-type and a value to roles, pets and global settings, and
 * writes the texts that describe them. Both jobs go through one table keyed by type, which pairs a
 * change handler with a text handler, so a new type needs both. Effects are undone by the same
 * call with add set to false: sums subtract the value again, while settings that are overwritten
 * remember earlier values in a stack per group. A removal therefore has to repeat the sub-type and
 * value of its add. Effects meant for all fighting units reach the units that are out at that
 * moment and are also summed in records held by the centre.
 */
#include "mod/attr/AttrCenter.h"

#include <algorithm>
#include <cmath>

#include "App.h"
#include "dragon/core/DgObjectPool.h"
#include "dragon/core/DgString.h"
#include "kit/core/managers/LangManager.h"
#include "mod/advanture/boss/BossAdditionAttr.h"
#include "mod/advanture/map/MapIncident.h"
#include "mod/advanture/plug/DropItemsPlug.h"
#include "mod/attr/ExtAttrs.h"
#include "mod/base/BaseAttr.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CColor.h"
#include "mod/base/ItemObject.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMapIncident.h"
#include "mod/conf/CProTalent.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/core/SolidGlobal.h"
#include "mod/player/EquipTotem.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/CSkillDes.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/SaveState.h"
#include "utl/CAttrHelp.h"

namespace tw {

namespace {

// The open save's effect centre.
rt::PerSave<std::unique_ptr<AttrCenter>> attrCenterInst;

// Hands out the owning pointer itself, not the object, so that getInst can fill the slot and
// resetInst can empty it.
std::unique_ptr<AttrCenter>& attrCenterInstance() { return attrCenterInst.ref(); }

// Adds d to the stat of that name; a name the record has no stat for
// changes nothing. The stored luck is read without the player's charm (its
// getter shows luck + charm; adding through it would fold the charm in).
void addStatByName(BaseAttr& a, const std::string& name, int32_t d) {
    if (!a.hasProperty(name)) return;
    // The qualified call skips the player's own getter. With a stored luck of 10 and a charm of 5,
    // adding 3 has to store 13; starting from the shown 15 would store 18, and the charm would
    // then count twice.
    int32_t cur = name == "lucky" ? a.BaseAttr::lucky() : a.getProperty(name).toInt32();
    a.setProperty(name, rt::Value(rt::add32(cur, d)));
}

// Empty for an id without a stat name; the handlers test for that and then leave everything
// unchanged.
std::optional<std::string> effectAttrName(int32_t type2) { return CAttrHelp::trans_attr_from_int(type2); }

// Takes a double so that whole values and computed ones, such as half of an odd number, print
// through the same helper.
std::string effectNum(double v) { return rt::numberToString(v); }

// The display name of an attribute id.
std::string effectAttrDisplayName(int32_t type2) { return CAttrHelp::trans_attrname_from_int(type2); }

// Gives only the plus sign, because a negative number prints its own minus. Zero counts as
// positive and shows as +0.
std::string effectSign(int32_t v) { return v >= 0 ? "+" : ""; }

// Tenths of a percent, with one decimal.
std::string effectTenths(double v) { return rt::toFixed(v * 0.1, 1); }

// 在大地图"<zone>"战斗,
std::string effectZoneText(int32_t zone) {
    // A zone that the map table does not know still yields the sentence, with nothing between the
    // quotes.
    const CMap::MapZone* z = CMap::getMapZoneObj(zone);
    return std::string("在大地图\"") + (z ? z->name : std::string()) + "\"战斗, ";
}

// The drop-chance texts of the extra global values, whose values are tenths
// of a percent; null for the other sub-types.
std::optional<std::string> effectDropChance(int32_t t2, double v) {
    // The sub-types map to zones exactly as in _changeExtGlobal: 520 to 522 are zones 0 to 2, 523
    // and 524 are zones 3 and 4, 525 is zone 5, and 531 to 535 are zones 0 to 4. Both switches
    // have to change together. A value of 25 for 521 prints as 2.5% for zone 1.
    switch (t2) {
        case 506: return "野外地图" + effectTenths(v) + "%几率材料掉落加倍";
        case 520:
        case 521:
        case 522:
        case 525: return effectZoneText(t2 == 525 ? 5 : t2 - 520) + effectTenths(v) + "%几率材料掉落数量加倍";
        case 523:
        case 524:
            return effectZoneText(t2 == 523 ? 3 : 4) + effectTenths(v) +
                   "%几率材料掉落数量加倍\n(勇者图腾每400幸运额外+1%几率, 最高额外+10%)";
        case 530: return "野外地图" + effectTenths(v) + "%几率材料3倍掉落";
        case 531:
        case 532:
        case 533:
        case 534:
        case 535: return effectZoneText(t2 - 531) + effectTenths(v) + "%几率材料掉落数量+200%";
        default: return std::nullopt;
    }
}

// The two functions refer to the holder itself, so the field must not outlive it. setFields keeps
// only the numbers it read, never the field, so a temporary one is enough.
AttrCenter::Field effectHolderField(ValueHelp& h) {
    return {[&h] { return h.v(); }, [&h](int32_t v) { h.v(v); }};
}

// Presents a flag as 0 or 1, so that setFields can keep its earlier state in the same integer list
// as other settings.
AttrCenter::Field effectBoolField(bool& b) {
    return {[&b] { return b ? 1 : 0; }, [&b](int32_t v) { b = v != 0; }};
}

}  // namespace

// Builds the centre on first use in the open save. The pointer is not owned by the caller and is
// invalid after resetInst.
AttrCenter* AttrCenter::getInst() {
    auto& inst = attrCenterInstance();
    if (!inst) inst = std::make_unique<AttrCenter>();
    return inst.get();
}

// Throws away the sums and the remembered settings together. Effects already written into roles or
// globals are not undone by this, and the next getInst starts with the constructor's values and
// empty stacks.
void AttrCenter::resetInst() { attrCenterInstance().reset(); }

AttrCenter::AttrCenter()
    : _all_attr_percent(std::make_shared<BaseAttr>()),
      _all_attr(std::make_shared<BaseAttr>()),
      _fpet_all_attr(std::make_shared<BaseAttr>()),
      _pet_equip_all(std::make_shared<BaseAttr>()),
      _land05_attr(std::make_shared<BaseAttr>()),
      _land03x_attr(std::make_shared<BaseAttr>()),
      _land_poi_attr(std::make_shared<BaseAttr>()) {
    // The land sets start as penalties that bonuses reduce.
    _land05_attr->hp(-(CCV::INT_5000 * CCV::INT_11));
    // Type 33 effects on attack add to this same stat, so a bonus moves it towards zero and its
    // removal brings the penalty back.
    _land05_attr->atk(-(CCV::INT_5000 * CCV::INT_6));
    _land05_attr->def(-(CCV::INT_5000 * CCV::INT_6));
    _land05_attr->dex(-(CCV::INT_1000 * CCV::INT_15));
    _land03x_attr->hp(-(CCV::INT_10000 * CCV::INT_2));
    _land03x_attr->atk(-(CCV::INT_10000 * CCV::INT_5));
    _land03x_attr->def(-(CCV::INT_10000 * CCV::INT_1));
    _land03x_attr->dex(-(CCV::INT_10000 * CCV::INT_3));
    _land_poi_attr->atk(-(CCV::INT_10000 * CCV::INT_5));
    _land_poi_attr->dex(-(CCV::INT_10000 * CCV::INT_2));
    _land_poi_attr->crit_rate(-(CCV::INT_1000 * CCV::INT_2));

    // Each entry is the change handler followed by the text handler for one effect type. A type
    // without an entry is ignored by addAttr and gives no text from getDes.
    _attr_map[7] = {&AttrCenter::_changeBossAttr, &AttrCenter::_desBossAttr};
    _attr_map[1] = {&AttrCenter::_changeAttr, &AttrCenter::_desAttr};
    _attr_map[3] = {&AttrCenter::_changeSkill, &AttrCenter::_desAddSkill};
    _attr_map[5] = {&AttrCenter::_changeExtGlobal, &AttrCenter::_desExtGlobal};
    _attr_map[19] = {&AttrCenter::_changSolidtGlobal, &AttrCenter::_desSolidGlobal};
    _attr_map[6] = {&AttrCenter::_changeCommonSkill, &AttrCenter::_desCommonSkill};
    _attr_map[4] = {&AttrCenter::_changeSkillLvl, &AttrCenter::_desSkillLvl};
    _attr_map[18] = {&AttrCenter::_changeSkillLvlAll, &AttrCenter::_desSkillLvlAll};
    _attr_map[8] = {&AttrCenter::_changeAllPercentAttr, &AttrCenter::_desAllPercentAttr};
    _attr_map[9] = {&AttrCenter::_changePercentAttr, &AttrCenter::_desAttrPercent};
    _attr_map[14] = {&AttrCenter::_changeAllAttr, &AttrCenter::_desAllAttr};
    _attr_map[15] = {&AttrCenter::_changeSpecAttr, &AttrCenter::_desSpecAttr};
    _attr_map[31] = {&AttrCenter::_changeAllFightPetAttr, &AttrCenter::_desAllFightPetAttr};
    // Text only: applying or removing type 101 changes nothing here, and its meaning is carried by
    // the description alone.
    _attr_map[101] = {&AttrCenter::_nullCb, &AttrCenter::_desOnlyDes};
    _attr_map[33] = {&AttrCenter::_totemLand5Attr, &AttrCenter::_totem_desLand5Attr};
    _attr_map[34] = {&AttrCenter::_land03XAttr, &AttrCenter::_land03x_Attr_Des};
}

AttrCenter::~AttrCenter() = default;

// ---- dispatch ----------------------------------------------------------------

void AttrCenter::addAttr(Role* role, int32_t type, int32_t type2, int32_t value, bool add) {
    // An unknown type is skipped both when adding and when removing, so the two stay balanced. For
    // summed effects the value must be the same both times: adding 5 and removing 3 would leave 2
    // behind.
    auto it = _attr_map.find(type);
    if (it == _attr_map.end() || !it->second.cb) return;
    (this->*(it->second.cb))(role, type2, value, add);
}

void AttrCenter::addAttrArray(Role* role, const std::vector<AttrEft>& attrArray, bool add) {
    // An entry without a value holder is still dispatched, with 0. That matters for effects that
    // act as switches, such as type 5 sub-type 33, which turn on whatever their value is.
    for (const AttrEft& e : attrArray) addAttr(role, e.type, e.type2, e.value ? e.value->v() : 0, add);
}

// The same for loosely typed data: an array of triples of type, sub-type and value. Anything that
// is not an array is ignored, and a malformed entry is skipped without stopping the ones after it.
void AttrCenter::addAttrArray(Role* role, const rt::Value& attrArray, bool add) {
    if (!attrArray.isArray()) return;
    for (size_t i = 0; i < attrArray.length(); ++i) {
        const rt::Value& e = attrArray[i];
        if (!e.isArray() || e.length() != 3) continue;
        const rt::Value& holder = e[2];
        int32_t value = 0;
        // The third element may be a value holder or a plain number. A native object that is no
        // value holder drops the whole entry instead of counting as 0.
        if (holder.isNative()) {
            auto* h = dynamic_cast<const IValue*>(holder.asNative().get());
            if (!h) continue;
            value = h->v();
        } else {
            value = holder.toInt32();
        }
        addAttr(role, e[0].toInt32(), e[1].toInt32(), value, add);
    }
}

// Collects the three fighting slots and the ridden pet, leaving out empty slots; without a player
// the list is empty. The pointers are borrowed, so the list is meant for use at once and not for
// keeping.
std::vector<AttrCenter::Role*> AttrCenter::fightingPets() const {
    std::vector<Role*> out;
    Player* p = Global::player.get();
    if (!p) return out;
    for (Role* r : {static_cast<Role*>(p->fighting_pet()), static_cast<Role*>(p->fighting_pet2()),
                    static_cast<Role*>(p->fighting_pet3()), static_cast<Role*>(p->ride_pet.get())})
        if (r) out.push_back(r);
    return out;
}

// Overwrites settings in a way that can be undone in any order. Effects that write the same fields
// must share a group name, and values runs parallel to fields, one number for each. Each entry
// remembers what the fields held just before it was applied.
void AttrCenter::setFields(const std::string& group, int32_t type2, int32_t value, bool add,
                           const std::vector<Field>& fields, const std::vector<int32_t>& values) {
    auto& stack = _set_stacks[group];
    if (add) {
        SetEntry e{type2, value, {}};
        // The old values are read before any field is written; read afterwards, the entry would
        // remember its own setting and removal would restore nothing.
        for (const Field& f : fields) e.previous.push_back(f.get());
        stack.push_back(std::move(e));
        for (size_t i = 0; i < fields.size(); ++i) fields[i].set(values[i]);
        return;
    }
    // The latest effect that is the one removed; an effect that was never
    // applied changes nothing.
    for (size_t i = stack.size(); i-- > 0;) {
        // The search runs from the newest entry down, and both sub-type and value must match. Two
        // identical effects are interchangeable, so it does not matter which of them is found.
        if (stack[i].type2 != type2 || stack[i].value != value) continue;
        // Only the newest entry's values are live in the fields, so only its removal writes them
        // back.
        if (i + 1 == stack.size()) {
            for (size_t k = 0; k < fields.size(); ++k) fields[k].set(stack[i].previous[k]);
        } else {
            // A later effect is still in force, so the fields stay and the later entry inherits
            // the older values. Say a field holds 30, effect A sets 45 and effect B sets 15.
            // Removing A leaves 15 but changes B's remembered 45 to 30, so removing B then
            // restores 30.
            stack[i + 1].previous = stack[i].previous;
        }
        stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(i));
        return;
    }
}

// ---- change handlers ----------------------------------------------------------

void AttrCenter::_changeAttr(Role* role, int32_t type2, int32_t value, bool add) {
    // Changes one role's stat directly, with the negated value on removal. No sum is kept in the
    // centre, so the caller has to remove the effect from the same role.
    auto name = effectAttrName(type2);
    if (!role || !name) return;
    addStatByName(*role, *name, add ? value : rt::neg32(value));
    role->setDirty();
}

void AttrCenter::_changeSkill(Role* role, int32_t type2, int32_t value, bool add) {
    // The direction travels as the flag and the value, which is the skill level in the texts, is
    // passed unchanged. This differs from the stat handlers, which negate it.
    if (role) role->checkEquipSkillByID(type2, value, add, 0, 1);
}

void AttrCenter::_changeSkillLvl(Role* role, int32_t type2, int32_t value, bool add) {
    // On removal the value is multiplied by a CCV constant; it has to be -1 for the add and the
    // removal to cancel out.
    if (role) role->addSkillExtLvl(type2, add ? value : rt::mul32(value, CCV::INT_1_MIN));
}

void AttrCenter::_changeCommonSkill(Role* role, int32_t type2, int32_t value, bool add) {
    // These effects count only when they come through the player. The same effect on a pet, or on
    // a player without the common skill record, is ignored.
    if (!role || role != Global::player.get() || !role->skill_common) return;
    role->skill_common->changeFromAttrcenter(type2, add ? value : rt::mul32(value, CCV::INT_1_MIN));
}

// The role plays no part: the bonus goes into the shared boss record, whose numbers the matching
// text presents as percentages.
void AttrCenter::_changeBossAttr(Role*, int32_t type2, int32_t value, bool add) {
    auto name = effectAttrName(type2);
    if (name) addStatByName(*BossAdditionAttr::getInst(), *name, add ? value : rt::neg32(value));
}

void AttrCenter::_changeAllPercentAttr(Role*, int32_t type2, int32_t value, bool add) {
    auto name = effectAttrName(type2);
    if (!name) return;
    int32_t d = add ? value : rt::neg32(value);
    // The scratch record carries only this one change, because changeAttrRate takes a whole
    // attribute record and not a single stat.
    auto scratch = DgObjectPool::getObject<BaseAttr>();
    addStatByName(*scratch, *name, d);
    // The loop below reaches only units that are out now, so the running sum is kept here as well.
    addStatByName(*_all_attr_percent, *name, d);
    if (Player* p = Global::player.get()) {
        p->changeAttrRate(scratch.get());
        // The growth is recalculated after the rate has changed, so that it works from the new
        // rate.
        p->recalculateGrowth();
    }
    for (Role* pet : fightingPets()) {
        pet->changeAttrRate(scratch.get());
        pet->recalculateGrowth();
    }
    // The record goes back to a pool and can be handed out again, so this change is cleared from
    // it first.
    scratch->reset();
    DgObjectPool::freeObject(scratch);
}

// The single-role form of _changeAllPercentAttr: the same scratch record and the same order of
// rate, then growth, but no sum in the centre.
void AttrCenter::_changePercentAttr(Role* role, int32_t type2, int32_t value, bool add) {
    auto name = effectAttrName(type2);
    if (!name || !role) return;
    auto scratch = DgObjectPool::getObject<BaseAttr>();
    addStatByName(*scratch, *name, add ? value : rt::neg32(value));
    role->changeAttrRate(scratch.get());
    role->recalculateGrowth();
    scratch->reset();
    DgObjectPool::freeObject(scratch);
}

// Adds a flat amount to the player and the fighting pets. The role passed in is not used, so it
// makes no difference which unit carries the effect.
void AttrCenter::_changeAllAttr(Role*, int32_t type2, int32_t value, bool add) {
    auto name = effectAttrName(type2);
    if (!name) return;
    int32_t d = add ? value : rt::neg32(value);
    if (Player* p = Global::player.get()) {
        addStatByName(*p, *name, d);
        // Its combat value must be recomputed too.
        p->setDirty();
    }
    for (Role* pet : fightingPets()) {
        addStatByName(*pet, *name, d);
        pet->setDirty();
    }
    // Both sums take the change because pets are raised by types 14 and 31, the player only by
    // type 14. With 10 from type 14 and 5 from type 31, _all_attr holds 10 and _fpet_all_attr
    // holds 15.
    addStatByName(*_all_attr, *name, d);
    addStatByName(*_fpet_all_attr, *name, d);
}

// Pets only: neither the player nor _all_attr is touched.
void AttrCenter::_changeAllFightPetAttr(Role*, int32_t type2, int32_t value, bool add) {
    auto name = effectAttrName(type2);
    if (!name) return;
    int32_t d = add ? value : rt::neg32(value);
    for (Role* pet : fightingPets()) {
        addStatByName(*pet, *name, d);
        pet->setDirty();
    }
    addStatByName(*_fpet_all_attr, *name, d);
}

// Raises a skill's extra level on the given role and the fighting pets, and sums it by skill id. A
// missing role does not stop the other two steps.
void AttrCenter::_changeSkillLvlAll(Role* role, int32_t type2, int32_t value, bool add) {
    int32_t v = add ? value : rt::mul32(value, CCV::INT_1_MIN);
    if (role) role->addSkillExtLvl(type2, v);
    for (Role* pet : fightingPets()) pet->addSkillExtLvl(type2, v);
    // Removal adds the negative value, so after +2 and -2 the skill keeps an entry holding 0. An
    // entry being present therefore does not mean that a bonus is active.
    auto it = _ext_skill_lvl.find(type2);
    if (it == _ext_skill_lvl.end())
        _ext_skill_lvl.emplace(type2, ValueHelp(v));
    else
        it->second.v(rt::add32(it->second.v(), v));
}

// The bonus stays in the land set and is not written to any role, which is why the role is not
// used.
void AttrCenter::_totemLand5Attr(Role*, int32_t type2, int32_t value, bool add) {
    auto name = effectAttrName(type2);
    if (name) addStatByName(*_land05_attr, *name, add ? value : rt::neg32(value));
}

void AttrCenter::_land03XAttr(Role*, int32_t type2, int32_t value, bool add) {
    auto name = effectAttrName(type2);
    if (name) addStatByName(*_land03x_attr, *name, add ? value : rt::neg32(value));
}

// Type 15 is accepted without effect, and its text is empty to match.
void AttrCenter::_changeSpecAttr(Role*, int32_t, int32_t, bool) {}

void AttrCenter::_nullCb(Role*, int32_t, int32_t, bool) {}

void AttrCenter::_changeExtGlobal(Role*, int32_t type2, int32_t value, bool add) {
    // The signed change serves the summed settings below. Cases that go through setFields pass the
    // plain value with the flag instead, because the entry is looked up by the value it was added
    // with.
    const int32_t v = add ? value : rt::neg32(value);
    auto addTo = [v](ValueHelp& h) { h.v(rt::add32(h.v(), v)); };
    // The last argument chooses between the two drop bonuses: true for doubled drops, false for
    // the ones the texts give as +200%.
    auto landDrop = [v](int32_t zone, bool dbl) { DropItemsPlug::getInst()->changeLandDrop(zone, v, dbl); };
    // The rune set is taken off and put on around a change of its factors.
    auto runeFactor = [&addTo](ValueHelp& h) {
        // The set has to come off while the old factor still holds. If a bonus were put on at a
        // factor of 10 and taken off at 15, more would be removed than was given.
        if (Global::equip_totem) Global::equip_totem->ActiveFromOut(false);
        addTo(h);
        if (Global::equip_totem) Global::equip_totem->ActiveFromOut(true);
    };
    // A zone whose doubled drops the rune set's luck also raises.
    auto luckZone = [v, &landDrop](int32_t zone) {
        // The zone's own drop chance changes first and does not depend on the extra attributes;
        // without those, only the luck part is left out.
        landDrop(zone, true);
        ExtAttrs* x = ExtAttrs::inst.get();
        if (!x) return;
        // The luck share is withdrawn before the flag changes and given again afterwards, for the
        // same reason as the rune factors. The flag is a sum, so several effects on one zone add
        // up.
        x->flushEqpTotLuckDrop(zone, -1);
        ValueHelp& flag = zone == 3 ? x->_eqp_tot_x3_luck_drop_flag : x->_eqp_tot_x4_luck_drop_flag;
        flag.v(rt::add32(flag.v(), v));
        x->flushEqpTotLuckDrop(zone, 1);
    };
    // Sub-types not listed change nothing. Among them are 201 to 204, for which _desExtGlobal has
    // a text but this switch has no case.
    switch (type2) {
        case 21: ExtGlobal::ex_mst_exp(rt::add32(ExtGlobal::ex_mst_exp(), v)); break;
        case 22: ExtGlobal::ex_mst_gold(rt::add32(ExtGlobal::ex_mst_gold(), v)); break;
        case 24: ExtGlobal::ex_white_rate(rt::add32(ExtGlobal::ex_white_rate(), v)); break;
        case 25: ExtGlobal::map_mid_hp(rt::add32(ExtGlobal::map_mid_hp(), v)); break;
        // Sub-type 26 is a reduction written as a positive value, so it is subtracted from the
        // number that 1001 raises. A 26 and a 1001 of equal value cancel out.
        case 26: ExtGlobal::ex_mst_atk(rt::sub32(ExtGlobal::ex_mst_atk(), v)); break;
        case 27: ExtGlobal::ex_mst_lvl_1(rt::add32(ExtGlobal::ex_mst_lvl_1(), v)); break;
        case 28: ExtGlobal::map_mid_mp(rt::add32(ExtGlobal::map_mid_mp(), v)); break;
        case 31:
        case 32: {
            Field f{[] { return ExtGlobal::ex_soul_scale(); }, [](int32_t x) { ExtGlobal::ex_soul_scale(x); }};
            // Both sub-types write one setting and therefore share a group: the one applied last
            // wins, and removing it brings the other's value back if that is still active.
            setFields("ex_soul_scale", type2, value, add, {f}, {type2 == 31 ? 45 : 15});
            break;
        }
        case 33: setFields("annoy_pvp", type2, value, add, {effectBoolField(ExtGlobal::annoy_pvp)}, {1}); break;
        case 34: addTo(ExtGlobal::freshman_task_add); break;
        case 35:
            ExtGlobal::freshman_exp3.change2(v, 15);
            // The change is negative on removal, so the result is held at zero or above.
            if (ExtGlobal::freshman_exp3.v() < 0) ExtGlobal::freshman_exp3.v(0);
            break;
        case 36:
            setFields("auto_eat_low_egg", type2, value, add, {effectHolderField(ExtGlobal::auto_eat_low_egg)}, {value});
            break;
        case 37: addTo(ExtGlobal::ex_drop_win_egg_map); break;
        case 38:
            setFields("auto_rename_same_eqp", type2, value, add, {effectBoolField(ExtGlobal::auto_rename_same_eqp)}, {1});
            break;
        // Here the value is the id of a map incident, as the text handler shows, so it must not be
        // negated. The direction goes in the second argument.
        case 101: MapIncident::inst()->change(value, rt::Value(add ? 1 : -1)); break;
        // The list is treated as a set: adding a ticket that is already there and removing one
        // that is absent both do nothing.
        case 504: {
            auto& list = ExtGlobal::ADV_TICKET_FREE;
            int32_t ticket = CItem::TICKET_1->v();
            auto it = std::find(list.begin(), list.end(), ticket);
            if (add && it == list.end()) list.push_back(ticket);
            if (!add && it != list.end()) list.erase(it);
            break;
        }
        case 506: DropItemsPlug::getInst()->changeAllDrop(v, true); break;
        case 507: ExtGlobal::tower_auto_luck = rt::add32(ExtGlobal::tower_auto_luck, v); break;
        case 508: addTo(ExtGlobal::tour_mst_def); break;
        case 509: addTo(ExtGlobal::tour_mst_hp); break;
        case 511: addTo(ExtGlobal::tour_ex_ball1); break;
        case 512: addTo(ExtGlobal::tour_ex_ball2); break;
        case 513: addTo(ExtGlobal::tour_ex_ball3); break;
        case 514: addTo(ExtGlobal::tour_ex_ball4); break;
        case 515: runeFactor(ExtGlobal::eqp_totem_add); break;
        case 516: runeFactor(ExtGlobal::eqp_totem_min); break;
        case 517:
        case 518:
            // The attribute kind and its level form one pair and are saved and restored together.
            // Sub-types 517 and 518 share the group, so only one kind is favoured at a time, the
            // one applied last.
            setFields("tower_eqp_attr", type2, value, add,
                      {effectHolderField(ExtGlobal::tower_eqp_attr_type), effectHolderField(ExtGlobal::tower_eqp_attr_type_add)},
                      {type2 == 517 ? 6 : 2, value});
            break;
        case 519:
            // The setting is capped at 10, but the entry is remembered under the uncapped value.
            // An effect of 15 sets 10 and must still be removed with 15.
            setFields("tower_gold_reduce", type2, value, add, {effectHolderField(ExtGlobal::tower_gold_reduce)},
                      {std::min(value, 10)});
            break;
        case 520: landDrop(0, true); break;
        case 521: landDrop(1, true); break;
        case 522: landDrop(2, true); break;
        case 525: landDrop(5, true); break;
        case 523: luckZone(3); break;
        case 524: luckZone(4); break;
        case 530: DropItemsPlug::getInst()->changeAllDrop(v, false); break;
        case 531:
        case 532:
        case 533:
        case 534:
        case 535: landDrop(type2 - 531, false); break;
        case 1001: ExtGlobal::ex_mst_atk(rt::add32(ExtGlobal::ex_mst_atk(), v)); break;
        case 1004: ExtGlobal::ex_mst_hp(rt::add32(ExtGlobal::ex_mst_hp(), v)); break;
        case 1005: ExtGlobal::ex_mst_hp(rt::sub32(ExtGlobal::ex_mst_hp(), v)); break;
        default: break;
    }
}

void AttrCenter::_changSolidtGlobal(Role*, int32_t type2, int32_t value, bool add) {
    // Without this object nothing is recorded either, so a later removal finds no entry and
    // changes nothing.
    SolidGlobal* g = Global::solid_global.get();
    if (!g) return;
    // The getter and the setter share one overloaded name, so callers pass it twice and the two
    // parameter types pick the right overload.
    auto accessor = [g](int32_t (SolidGlobal::*get)() const, void (SolidGlobal::*set)(int32_t)) {
        return Field{[g, get] { return (g->*get)(); }, [g, set](int32_t x) { (g->*set)(x); }};
    };
    switch (type2) {
        case 501: {
            // Doubled as a floating number so that a large value cannot overflow before the cap is
            // applied. A value of 3 gives 6, 11 gives 22, and 12 or more stays at 22.
            double twice = static_cast<double>(value) * 2;
            int32_t lvl = twice >= 23 ? 22 : rt::toInt32(twice);
            setFields("tower_neck_lvl", type2, value, add,
                      {accessor(&SolidGlobal::tower_neck_lvl, &SolidGlobal::tower_neck_lvl)}, {lvl});
            break;
        }
        case 502:
            setFields("eqp_skill_down", type2, value, add,
                      {accessor(&SolidGlobal::eqp_skill_down, &SolidGlobal::eqp_skill_down)}, {value});
            break;
        case 503:
            setFields("tower_saodanglvl_add", type2, value, add,
                      {accessor(&SolidGlobal::tower_saodanglvl_add, &SolidGlobal::tower_saodanglvl_add)}, {value});
            break;
        case 505:
            setFields("tower_reset_time_plus", type2, value, add, {effectHolderField(g->tower_reset_time_plus)}, {value});
            break;
        default: break;
    }
}

// ---- descriptions -------------------------------------------------------------

std::optional<std::string> AttrCenter::getDes(int32_t type, int32_t type2, int32_t value) const {
    // Null means that the type is unknown or that its handler has no text for the sub-type. Some
    // handlers return an empty string instead, so callers have to expect both.
    auto it = _attr_map.find(type);
    if (it == _attr_map.end() || !it->second.des) return std::nullopt;
    return (this->*(it->second.des))(type2, value);
}

// For type 5 and sub-type 506 a value of 12.8 prints as 1.3%, while the whole number 12 would
// print as 1.2%.
std::optional<std::string> AttrCenter::getDes(int32_t type, int32_t type2, double value) const {
    // The drop chances print their tenths with one decimal, so a fractional
    // value keeps its fraction; every other text takes the whole number.
    if (type == 5)
        if (auto t = effectDropChance(type2, value)) return t;
    return getDes(type, type2, rt::toInt32(value));
}

std::optional<std::string> AttrCenter::getDes(int32_t type, int32_t type2, const IValue& value) const {
    return getDes(type, type2, value.v());
}

// A shorter label for an effect: a granted skill shows just its name and level, without the long
// description that getDes adds. For the other types the label is the full text.
std::optional<std::string> AttrCenter::getName(int32_t type, int32_t type2, int32_t value) const {
    auto it = _attr_map.find(type);
    if (it == _attr_map.end() || !it->second.des) return std::nullopt;
    if (type == 3) return CSkill::getName(type2) + "Lv." + effectNum(value);
    return getDes(type, type2, value);
}

AttrCenter::Text AttrCenter::_desAttr(int32_t t2, int32_t v) const { return effectAttrDisplayName(t2) + " +" + effectNum(v); }

AttrCenter::Text AttrCenter::_desAddSkill(int32_t t2, int32_t v) const {
    // A skill without a description still shows its name and level, with nothing after the colon.
    return "【" + CSkill::getName(t2) + "】 Lv." + effectNum(v) + ": " + CSkillDes::getSkillDes(t2, v).value_or("");
}

AttrCenter::Text AttrCenter::_desSkillLvl(int32_t t2, int32_t v) const {
    return CSkill::getName(t2) + "等级提高 " + effectNum(v) + "级";
}

AttrCenter::Text AttrCenter::_desBossAttr(int32_t t2, int32_t v) const {
    return "挑战BOSS时 全体" + effectAttrDisplayName(t2) + " +" + effectNum(v) + "%";
}

AttrCenter::Text AttrCenter::_desAllPercentAttr(int32_t t2, int32_t v) const {
    // Unlike the texts with a fixed plus, this one suits negative values: 5 shows as +5% and -5 as
    // -5%.
    return "出战单位 基础属性 " + effectSign(v) + effectNum(v) + "%" + effectAttrDisplayName(t2);
}

AttrCenter::Text AttrCenter::_desAttrPercent(int32_t t2, int32_t v) const {
    return effectAttrDisplayName(t2) + " +" + effectNum(v) + "%";
}

AttrCenter::Text AttrCenter::_desAllAttr(int32_t t2, int32_t v) const {
    return "出战单位 基础属性 " + effectSign(v) + effectNum(v) + effectAttrDisplayName(t2);
}

AttrCenter::Text AttrCenter::_desSpecAttr(int32_t, int32_t) const { return std::string(); }

AttrCenter::Text AttrCenter::_desSkillLvlAll(int32_t t2, int32_t v) const {
    return "出战宠物 " + CSkill::getName(t2) + "等级提高 " + effectNum(v) + "级";
}

AttrCenter::Text AttrCenter::_desAllFightPetAttr(int32_t t2, int32_t v) const {
    return "出战宠物 基础属性 " + effectSign(v) + effectNum(v) + effectAttrDisplayName(t2);
}

AttrCenter::Text AttrCenter::_totem_desLand5Attr(int32_t t2, int32_t v) const {
    return "在深海中 全体" + effectAttrDisplayName(t2) + " +" + effectNum(v);
}

AttrCenter::Text AttrCenter::_land03x_Attr_Des(int32_t t2, int32_t v) const {
    return "在格尔顿秘境 全体" + effectAttrDisplayName(t2) + " +" + effectNum(v);
}

AttrCenter::Text AttrCenter::_desOnlyDes(int32_t t2, int32_t v) const {
    // Only sub-type 2001 has a text; the rest give null.
    if (t2 == 2001) return "主角等级上限+" + effectNum(v) + "(自动按照平均转生等级计算转生数)";
    return std::nullopt;
}

AttrCenter::Text AttrCenter::_desSolidGlobal(int32_t t2, int32_t v) const {
    switch (t2) {
        case 501:
            // Doubles the value as _changSolidtGlobal does: a value of 3 names tiers above 6.
            return "百人道场掉落项链几率附带“兽环”技能, 其中(大于" + effectNum(v * 2.0) +
                   "阶)为破损兽环 (穿上后该装备加成效果同时对主角和出战宠物有效)";
        case 502: return std::string("学会降低装备精灵技能等级");
        // The reduction is 3 floors by default and each point takes one off, so a value of 1
        // prints 2.
        case 503: return "每次扫荡百人塔后层数+1 (默认降低3层, 升级后降低" + effectNum(3.0 - v) + "层)";
        case 505:
            // Keeps to one sweep per two hours, the period of the tower's resets: a value of 1
            // reads as 2 sweeps in a row every 4 hours.
            return "百人道场扫荡次可累积, 每" + effectNum(v * 2.0 + 2) + "小时可以连续扫" + effectNum(v + 1.0) + "次";
        default: return std::string();
    }
}

AttrCenter::Text AttrCenter::_desCommonSkill(int32_t t2, int32_t v) const {
    // Four ways to place the number: P adds a percent sign, H prints half the value as a
    // percentage, B ends with the bare number, and M puts it between two pieces of text.
    auto P = [v](const char* s) { return std::string(s) + effectNum(v) + "%"; };
    auto H = [v](const char* s) { return std::string(s) + effectNum(v * 0.5) + "%"; };
    auto B = [v](const char* s) { return std::string(s) + effectNum(v); };
    auto M = [v](const char* a, const char* b) { return std::string(a) + effectNum(v) + b; };
    switch (t2) {
        // The stored value counts half percents, so 5 prints as 2.5%.
        case 602: return H("全体精灵魔法命中率 +");
        case 603: return H("全体精灵魔法闪避率 +");
        case 604: return P("当主角职业不是驯兽师或者没有学习驯兽师“经验加成”技能时可额外获得宠物经验加成:");
        case 613: return B("全体敌方攻击-");
        case 614: return B("全体敌方防御-");
        case 615: return B("全体敌方敏捷-");
        case 618: return B("全体敌方暴击-");
        case 701: return M("宠物护盾被击破时,对攻击者造成护盾最大值", "%伤害");
        case 702: return M("驯兽师加强宠物攻击的同时,提高宠物 (宠物攻击加强等级*", ") 生命");
        case 703: return M("驯兽师加强宠物攻击的同时,提高宠物 (宠物攻击加强等级*", ") 防御");
        case 704: return M("驯兽师为宠物祈福时增加效果: 每回合恢复 (宠物祈福等级/2 + 1)*", ") 生命");
        case 705: return M("驯兽师为宠物祈福时增加效果: 每回合恢复 (宠物祈福等级/2 + 1)*", ") 气力");
        case 721: return M("战士反伤技能额外附加", "仇恨(吸引攻击)");
        case 722:
            return M("战士发动双刃剑时,对自身的伤害减少", "%\n该技能10级时, 双刃剑命中额外降低目标5%生命上限");
        case 723: return M("战士被攻击时, 降低目标生命上限", "点");
        case 741: return P("魔法师技能闪电跳跃增强: 提高每次跳跃真实伤害");
        case 742: return B("魔法师技能闪电跳跃增强: 对某个敌人追加真实伤害");
        case 743:
            return M("魔法师技能雷击增强: 额外增加真实伤害( 雷击等级*当前气力*0.01*",
                     " ),如果目标不是怪物伤害大幅降低");
        case 744: return M("魔法师技能雷击增强: 攻击恢复", "%气力");
        case 761: return M("猎人敏捷额外伤害技能技能增强: +", "%额外伤害");
        case 762: return M("猎人弱点洞察的同时, 提高所有其他角色暴击伤害倍数:", "% * 弱点洞察等级");
        case 763:
            return M("猎人陷阱技能命中敌人时, 如果对方当前带有中毒buff,则额外造成",
                     " * 迟缓陷阱等级 * 毒buff等级伤害(可叠加)");
        case 764: return B("猎人每次发动双重攻击后, 使后续攻击的最终伤害都+");
        // An unlisted sub-type gives null here, while _desExtGlobal and _desSolidGlobal give an
        // empty string.
        default: return std::nullopt;
    }
}

AttrCenter::Text AttrCenter::_desExtGlobal(int32_t t2, int32_t v) const {
    auto A = [v](const char* s) { return std::string(s) + effectNum(v) + "%"; };
    auto B = [v](const char* s) { return std::string(s) + effectNum(v); };
    // The two names fill the {0} and {1} of the template. The effect's value does not appear,
    // since the text expresses the amount through the talent level.
    auto sealTask = [](const char* a, const char* b) {
        std::string tpl = "永久效果:\n5转封印任务{0}装备需要数量降低(天赋等级*天赋等级)件\n装备精灵技能{1}几率提升";
        return langFormat(tpl, a, b);
    };
    // Drop chances are handled first by the helper that the fractional getDes also uses, so both
    // routes print the same wording and the switch below needs no cases for them.
    if (auto t = effectDropChance(t2, v)) return t;
    switch (t2) {
        case 21: return A("野怪经验提高+");
        case 22: return A("野怪石币掉落提高+");
        case 24: return std::string("【BOSS】白虎 到100级地图砸场");
        case 25: return B("休息时, HP回复值 +");
        case 26: return A("地图野怪攻击力-");
        case 27: return A("提高野外地图1级怪物出现几率");
        case 28: return B("休息时, MP回复值 +");
        case 31: return std::string("使用后全场灵属性相克效果加倍");
        case 32: return std::string("使用后全场灵属性相克效果减半");
        case 33: return std::string("匿名进出狩猎场,打人再也不怕被报复");
        case 34: {
            // Each point covers 4 rebirths, and the +400% part ends at 30. A value of 5 reads as
            // below 20; a value of 10 makes 40, so the text gives +400% below 30 and +200% from 30
            // to 39.
            double x = v * 4.0;
            if (x > 30) return "主角低于30转时, 无聊任务经验奖励+400%, 30~" + effectNum(x - 1) + "转+200%";
            return "主角低于 " + effectNum(x) + "转时, 无聊任务经验奖励+400%";
        }
        case 35:
            return B("当角色低于250转时, 降低角色升级所需经验") +
                   "%\n该效果与装备技能-经验光环, 新人经验光环不叠加, 取最优值";
        case 36: {
            const auto& names = CColor::NAME;
            // The value is an index into the quality names. The test for negatives comes before
            // the cast, which would turn them into huge indexes; out of range, the name is left
            // empty.
            std::string q(v >= 0 && static_cast<size_t>(v) < names.size() ? names[static_cast<size_t>(v)] : "");
            return "地图挂机掉落的幻化石图纸如果品质低于" + q + "自动转为经验被吞噬";
        }
        case 37: return B("通关掉落幻化石图纸的地图关卡时, ") + "%几率额外掉落5倍材料";
        case 38: return std::string("如果掉落的装备有5条相同附属性, 自动改名");
        // The value is an incident id here and not an amount, so the whole text comes from the
        // incident table.
        case 101: return CMapIncident::getDes(v);
        case 201: return sealTask("毒雾精灵", "命中");
        case 202: return sealTask("混乱精灵", "命中");
        case 203: return sealTask("昏睡精灵", "闪避");
        case 204: return sealTask("滋润精灵", "闪避");
        case 504: return std::string("伐木免门票");
        case 507: return std::string("扫荡百人,幻境时,自动以装备栏中幸运最高的一套结算");
        case 508: return B("百人道场怪物防御 -") + "(不会降低为负数)";
        case 509: return B("百人道场怪物生命 -") + "(不会降低为负数)";
        case 511: return std::string("扫荡百人道场时,每30层额外增加地灵珠");
        case 512: return std::string("扫荡百人道场时,每30层额外增加水灵珠");
        case 513: return std::string("扫荡百人道场时,每30层额外增加火灵珠");
        case 514: return std::string("扫荡百人道场时,每30层额外增加风灵珠");
        case 515: return A("勇者图腾对我方宠物加成效果 +");
        case 516: return A("勇者图腾对敌方降低效果 +");
        case 517: return B("百人道场掉落装备带有幸运属性的几率提高Lv.") + "(级别越高,几率越大)";
        case 518: return B("百人道场掉落装备带有气力属性的几率提高Lv.") + "(级别越高,几率越大)";
        case 519: return A("百人扫荡价格 -");
        case 1001: return A("地图野怪攻击力+");
        case 1004: return A("地图野怪生命+");
        case 1005: return A("地图野怪生命-");
        default: return std::string();
    }
}

}  // namespace tw
