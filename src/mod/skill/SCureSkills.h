// Healing skills: the side-wide cure skills SCure (4, a fixed amount), SCure2
// (509, a share of each maximum) and SCureFromAttacked (508, the light buff
// on every member), and the drain strikes SAttackCure (66) and SAttackCure2
// (69, with an attack and dexterity raise while the attacker is low).
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SCure : public VSkillData {
public:
    SCure();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    int32_t cure_val() const;
    std::string className() const override { return "SCure"; }
};

class SCure2 : public VSkillData {
public:
    SCure2();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    std::string className() const override { return "SCure2"; }
};

class SCureFromAttacked : public VSkillData {
public:
    SCureFromAttacked();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    std::string className() const override { return "SCureFromAttacked"; }
};

class SAttackCure : public VSkillData {
public:
    SAttackCure();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    double atk() const override;
    std::string des() const override;
    int32_t heal_rate() const;
    std::string className() const override { return "SAttackCure"; }
};

class SAttackCure2 : public SAttackCure {
public:
    SAttackCure2();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    int32_t add_atk_dex() const;
    std::string className() const override { return "SAttackCure2"; }
};

}  // namespace tw
