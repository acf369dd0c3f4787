// Triggered skills that raise the owner's whole side without attacking:
// the aura SLand5Attr (1011 to 1014, once per aura id and fight), the element
// raise SSoulStr (81 to 84) and the fire blessing SBD_FIRE_ATK (131, may fire
// before each action of its owner).
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SLand5Attr : public VSkillData {
public:
    SLand5Attr();
    using VSkillData::lvl;
    // Stores the level, then the attribute word of the id.
    void lvl(int32_t v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SLand5Attr"; }

    std::string _des_type;
};

class SSoulStr : public VSkillData {
public:
    SSoulStr();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    // The raise of one member by its points in the element.
    void applyToRole(BaseRole* from, BaseRole* r, int32_t soulval, int32_t val);
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SSoulStr"; }
};

class SBD_FIRE_ATK : public VSkillData {
public:
    SBD_FIRE_ATK();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    // Attack points added to every other member.
    int32_t cure_val() const;
    std::string className() const override { return "SBD_FIRE_ATK"; }
};

}  // namespace tw
