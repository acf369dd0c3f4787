// Fight-start skills that strengthen their owner alone, and the two bound
// to the poison land: SR_Role_Hit (319, base hit), SR_Attr_Sleep_Miss (512,
// sleep resistance), SR_DexDamage (308, attack traded for flat damage),
// SR_PoisonLand_Atk (10501, attack by defence) and SR_Poi_Dmg (10521, the
// player's pets share the worn suit's attributes).
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SR_Role_Hit : public VSkillData {
public:
    SR_Role_Hit();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SR_Role_Hit"; }
};

class SR_Attr_Sleep_Miss : public VSkillData {
public:
    SR_Attr_Sleep_Miss();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SR_Attr_Sleep_Miss"; }
};

class SR_DexDamage : public VSkillData {
public:
    SR_DexDamage();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    // Percent of the panel dexterity turned into flat damage.
    int32_t value() const;
    int32_t value2() const;
    std::string className() const override { return "SR_DexDamage"; }
};

class SR_PoisonLand_Atk : public VSkillData {
public:
    SR_PoisonLand_Atk();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    // Attack per 100 panel defence.
    int32_t value() const;
    std::string className() const override { return "SR_PoisonLand_Atk"; }
};

class SR_Poi_Dmg : public VSkillData {
public:
    SR_Poi_Dmg();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SR_Poi_Dmg"; }
};

}  // namespace tw
