// The one funnel of every bonus from outside a character's own growth:
// equipment skills, totems, talents, faces, age effects, contracts,
// materials, tasks and timed bonuses describe what they give as effects
// (type, sub-type, value) and hand them here once when the bonus starts
// (add true) and once more, identical, when it ends (add false). A fixed
// table of 16 types maps each to a change handler and a description.
//
// Removal is exact: additive kinds subtract what they added, and the kinds
// that set a field (a switch, a level, a permanent value) remember the value
// they replaced and put it back when the same effect is removed; while
// several such effects overlap the latest one counts.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseAttr;
class BaseUserRole;
class IValue;
struct AttrEft;

class AttrCenter {
public:
    using Role = BaseUserRole;

    static AttrCenter* getInst();
    // A fresh centre (a new start; tests).
    static void resetInst();

    AttrCenter();
    virtual ~AttrCenter();
    AttrCenter(const AttrCenter&) = delete;
    AttrCenter& operator=(const AttrCenter&) = delete;

    // Each effect of the list in order.
    virtual void addAttrArray(Role* role, const std::vector<AttrEft>& attrArray, bool add = true);
    // A dynamic list: each element that is an array of exactly three entries
    // (type, sub-type, value as a number or a native IValue holder); other
    // elements are skipped.
    virtual void addAttrArray(Role* role, const rt::Value& attrArray, bool add = true);
    // Applies (add) or removes one effect; an unknown type does nothing.
    virtual void addAttr(Role* role, int32_t type, int32_t type2, int32_t value, bool add = true);

    // The player-facing text of an effect; null for an unknown type.
    virtual std::optional<std::string> getDes(int32_t type, int32_t type2, int32_t value) const;
    std::optional<std::string> getDes(int32_t type, int32_t type2, const IValue& value) const;
    // A value with a fraction (the ring totems' 1.25-fold drop chances).
    std::optional<std::string> getDes(int32_t type, int32_t type2, double value) const;
    // A short label: skill name and level for type 3, else getDes.
    virtual std::optional<std::string> getName(int32_t type, int32_t type2, int32_t value) const;

    // ---- change handlers (role, sub-type, value, add) -------------------
    virtual void _changeAttr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeSkill(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeExtGlobal(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changSolidtGlobal(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeCommonSkill(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeSkillLvl(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeSkillLvlAll(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeBossAttr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeAllPercentAttr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changePercentAttr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeAllAttr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeAllFightPetAttr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _changeSpecAttr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _totemLand5Attr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _land03XAttr(Role* role, int32_t type2, int32_t value, bool add);
    virtual void _nullCb(Role* role, int32_t type2, int32_t value, bool add);

    // ---- description handlers (sub-type, value) ------------------------
    using Text = std::optional<std::string>;
    virtual Text _desAttr(int32_t type2, int32_t value) const;
    virtual Text _desAddSkill(int32_t type2, int32_t value) const;
    virtual Text _desSkillLvl(int32_t type2, int32_t value) const;
    virtual Text _desExtGlobal(int32_t type2, int32_t value) const;
    virtual Text _desCommonSkill(int32_t type2, int32_t value) const;
    virtual Text _desBossAttr(int32_t type2, int32_t value) const;
    virtual Text _desAllPercentAttr(int32_t type2, int32_t value) const;
    virtual Text _desAttrPercent(int32_t type2, int32_t value) const;
    virtual Text _desAllAttr(int32_t type2, int32_t value) const;
    virtual Text _desSpecAttr(int32_t type2, int32_t value) const;
    virtual Text _desSkillLvlAll(int32_t type2, int32_t value) const;
    virtual Text _desSolidGlobal(int32_t type2, int32_t value) const;
    virtual Text _desAllFightPetAttr(int32_t type2, int32_t value) const;
    virtual Text _totem_desLand5Attr(int32_t type2, int32_t value) const;
    virtual Text _land03x_Attr_Des(int32_t type2, int32_t value) const;
    virtual Text _desOnlyDes(int32_t type2, int32_t value) const;

    // ---- the sets (callers change them in place) -------------------------
    BaseAttr& all_attr_percent() { return *_all_attr_percent; }
    BaseAttr& all_attr() { return *_all_attr; }
    BaseAttr& fpet_all_attr() { return *_fpet_all_attr; }
    BaseAttr& pet_equip_all_attr() { return *_pet_equip_all; }
    BaseAttr& land05_attr() { return *_land05_attr; }
    std::map<int32_t, ValueHelp>& all_skill_ext_lvl() { return _ext_skill_lvl; }
    BaseAttr& land03x_attr() { return *_land03x_attr; }
    BaseAttr& land_poi_attr() { return *_land_poi_attr; }

    // A field that a setting kind writes, read and written as an int.
    struct Field {
        std::function<int32_t()> get;
        std::function<void(int32_t)> set;
    };

private:
    using ChangeCb = void (AttrCenter::*)(Role*, int32_t, int32_t, bool);
    using DesCb = Text (AttrCenter::*)(int32_t, int32_t) const;
    struct Entry {
        ChangeCb cb;
        DesCb des;
    };
    // An effect of a setting kind that is on, with the values it replaced.
    struct SetEntry {
        int32_t type2;
        int32_t value;
        std::vector<int32_t> previous;
    };
    // Sets the fields (on) or takes the effect back (off). Effects are kept
    // per group of fields; removing the latest puts back what it replaced,
    // removing an older one hands its replaced values to the next.
    void setFields(const std::string& group, int32_t type2, int32_t value, bool add, const std::vector<Field>& fields,
                   const std::vector<int32_t>& values);
    // The player and the set pets of the fighting places and the ride.
    std::vector<Role*> fightingPets() const;

    std::map<int32_t, Entry> _attr_map;
    std::map<int32_t, ValueHelp> _ext_skill_lvl;
    std::shared_ptr<BaseAttr> _all_attr_percent, _all_attr, _fpet_all_attr, _pet_equip_all, _land05_attr,
        _land03x_attr, _land_poi_attr;
    std::map<std::string, std::vector<SetEntry>> _set_stacks;
};

}  // namespace tw
