// Active skills that change attributes and then strike: SAttrAtkDex (21,
// the attacker's attack up and dexterity down for one strike), SAttr (22, a
// one-round attribute buff on the attacker), SAttrSolid (23 to 27, the own
// side gains a share of the attacker's panel value for the fight) and SAttr2
// (41, 42, the enemy side loses defence or critical defence for the fight).
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SAttrAtkDex : public VSkillData {
public:
    SAttrAtkDex();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    double atk() const override;
    std::string des() const override;
    std::string className() const override { return "SAttrAtkDex"; }
};

class SAttr : public VSkillData {
public:
    SAttr();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    std::string className() const override { return "SAttr"; }
};

class SAttrSolid : public VSkillData {
public:
    SAttrSolid();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    // The share in percent of the attacker's panel value for the skill id.
    int32_t factor() const;
    std::string className() const override { return "SAttrSolid"; }
};

class SAttr2 : public VSkillData {
public:
    SAttr2();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    std::string className() const override { return "SAttr2"; }
};

}  // namespace tw
