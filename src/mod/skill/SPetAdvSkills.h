// Pet expedition skills: SPetAdv (4001, 4011) is read by the expedition code
// for its level; SDropPetAdv (10509, 10510) adds element pearls to an
// expedition's prize.
#pragma once

#include <cstdint>
#include <string>

#include "mod/base/VSkillData.h"

namespace tw {

class BaseUserRole;

class SPetAdv : public VSkillData {
public:
    SPetAdv();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SPetAdv"; }
};

class SDropPetAdv : public VSkillData {
public:
    // Adds this skill's pearls for an expedition whose prize amount is n.
    virtual void applyDrop(BaseUserRole* role, int32_t n);
    std::string des() const override;
    std::string className() const override { return "SDropPetAdv"; }
};

}  // namespace tw
