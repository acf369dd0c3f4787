// Base of the active skills that attack and may leave a buff of their own
// kind (the skill id) on each target: the ordinary attack, then a landing
// roll per target. Rolled skill (trigger type 2), weight 30, 20 mp, two
// targets; the buff's turns follow a level table.
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SBuff : public VSkillData {
public:
    SBuff();

    // Attack (always applied), then the landing roll and the buff; false
    // only when the skill id is not a buff kind.
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    // (60 + lvl) / 100.
    double atk() const override;

    // The buff lands when 100 x r >= 60 + (target miss - attacker hit) x 0.5.
    virtual bool check_skill_hit(BaseRole* attacker, BaseRole* target);
    // The buff's turns by skill level.
    virtual int32_t round() const;
    virtual std::string buffDes() const { return ""; }
    // The buff's level: the skill level, at most ExtGlobal::skill_lvl() + 30.
    virtual int32_t b_lvl() const;

    std::string className() const override { return "SBuff"; }

protected:
    // The landing threshold with an extra resistance of the target.
    static bool rollLanding(BaseRole* attacker, BaseRole* target, double extraMiss);
};

}  // namespace tw
