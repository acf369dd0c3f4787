// Active strikes with a twist: SAttackMult (61, several hits on one target
// with a rising multiplier), SAttackNor (67, boss sweep over five targets),
// SAtkJB (71, the loyalty strike that may turn on its own side), SStun (68,
// a chance stun) and SFighterStun (92, a sure stun).
#pragma once

#include "mod/base/VSkillData.h"
#include "utl/ValueHelp.h"

namespace tw {

class SAttackMult : public VSkillData {
public:
    explicit SAttackMult(int32_t pmult = 3);
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    // 0.5 + (hit + 1) x 3 x lvl / 100 for the hit under way.
    double atk() const override;
    std::string des() const override;
    std::string className() const override { return "SAttackMult"; }

    int32_t _atk_tick = 0;  // hits already dealt in this use
    ValueHelp _mult{3};     // hits per use
};

class SAttackNor : public VSkillData {
public:
    SAttackNor();
    double atk() const override;
    std::string des() const override;
    std::string className() const override { return "SAttackNor"; }
};

class SAtkJB : public VSkillData {
public:
    SAtkJB();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    double atk() const override;
    std::string des() const override;
    std::string className() const override { return "SAtkJB"; }
};

class SStun : public VSkillData {
public:
    SStun();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    double atk() const override;
    std::string des() const override;
    std::string className() const override { return "SStun"; }
};

class SFighterStun : public VSkillData {
public:
    SFighterStun();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    double atk() const override;
    std::string des() const override;
    std::string className() const override { return "SFighterStun"; }
};

}  // namespace tw
