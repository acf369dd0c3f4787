// Out-of-fight skills that keep effects of the attribute effect centre
// switched on while they are active on their owner: the general one (its
// three figures set from outside or by a subclass; the profession trial and
// four profession skills use it) and the ring totem skills. The effects go
// on in apply2 and off in removeEft; a level change swaps them with the
// figures of the moment, and shutdown takes them off.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "iterface/IPauseSkill.h"
#include "mod/base/VSkillData.h"
#include "utl/ValueHelp.h"

namespace tw {

class BaseUserRole;

class SNorPlayerAttrCenter : public VSkillData, public IPauseSkill {
public:
    SNorPlayerAttrCenter();

    // The owner the effect went to (not owned: the skill leaves its owner
    // through shutdown before the owner goes).
    BaseUserRole* _role = nullptr;
    bool _actived = false;
    ValueHelp _attr_type{0};
    ValueHelp _attr_sub_type{0};
    ValueHelp _attr_value{0};

    bool enablePause() const override { return true; }
    virtual int32_t attr_type() const { return _attr_type.v(); }
    virtual int32_t attr_sub_type() const { return _attr_sub_type.v(); }
    virtual int32_t attr_value() const { return _attr_value.v(); }
    // Takes the effect off, then stores the new figures without applying them.
    virtual void setAttrs(const std::string& name, int32_t type, int32_t subType, int32_t value);
    virtual void removeEft();

    using VSkillData::lvl;
    void lvl(int32_t v) override;
    using VSkillData::pause;
    void pause(bool v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void shutdown(BaseRole* role) override;
    std::string des() const override;
    std::string className() const override { return "SNorPlayerAttrCenter"; }
};

// 603 luck of the owner, 601 defence and 621 attack of every unit of the
// player's side; the id and level give the figures.
class SNorRingTotem1 : public SNorPlayerAttrCenter {
public:
    int32_t attr_type() const override;
    int32_t attr_sub_type() const override;
    int32_t attr_value() const override;
    std::string des() const override;
    std::string className() const override { return "SNorRingTotem1"; }
};

// Effects of the ring totems that act for the player only.
class SNorRingTotemN : public VSkillData {
public:
    SNorRingTotemN();

    BaseUserRole* _role = nullptr;  // not owned, as above
    bool _actived = false;

    struct Eft {
        int32_t type, subType, value;
    };
    // The effects at the current level, in the order they are applied.
    virtual std::vector<Eft> efts() const = 0;
    virtual void removeEft();

    using VSkillData::lvl;
    void lvl(int32_t v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void shutdown(BaseRole* role) override;
};

// 602: defence of all units by level, 100 regeneration at every level.
class SNorRingTotem2 : public SNorRingTotemN {
public:
    int32_t attr_value() const;
    int32_t attr_value2() const;
    std::vector<Eft> efts() const override;
    std::string des() const override;
    std::string className() const override { return "SNorRingTotem2"; }
};

// 623, 624: attack of all units and the double-drop chances of big maps 3 and 4.
class SNorRingTotem3 : public SNorRingTotemN {
public:
    int32_t attr_value() const;
    int32_t attr_value2() const;
    int32_t attr_value3() const;
    std::vector<Eft> efts() const override;
    std::string des() const override;
    std::string className() const override { return "SNorRingTotem3"; }
};

}  // namespace tw
