// Skill 403, the third pet's stand-by: the player's third fighting pet (place
// 7) carries it at level 1. At every fight start (trigger type 16, always
// fired: rate 100, cost 0) it disables its owner for the whole fight unless
// the owner's side has only one member. readyFight sets f_disabled back to 0
// before the fight-start triggers, so each fight decides afresh.
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SDontFight : public VSkillData {
public:
    SDontFight();
    // a is the owner's own side (the fight start passes own, enemies,
    // enemies): more than one member disables the owner.
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    // "不攻击" through the language manager.
    std::string des() const override;
    std::string className() const override { return "SDontFight"; }
};

}  // namespace tw
