// Skill 5011, the fighter ring: at every fight start it switches on the
// marker state of its id on its wearer (the warrior's reflect reads it).
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SBuffState : public VSkillData {
public:
    SBuffState();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SBuffState"; }
};

}  // namespace tw
