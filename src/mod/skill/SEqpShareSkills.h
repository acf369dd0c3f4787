// Equipment skills that give the player's pets a share of the player's
// equipment: 5001 the neck item whole (mp halved), 5006 30% of it, 10506 and
// 10507 a multiple of the head, belt and shoes defence with a bonus by the
// set's luck. The share is worked out when the skill is applied and goes to
// the pet-equipment record and every fighting and ridden pet.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "mod/base/VSkillData.h"

namespace tw {

class BaseAttr;

class SNorEqpPetAttr : public VSkillData {
public:
    SNorEqpPetAttr();

    // What the pets are given now (all 0 when nothing).
    std::shared_ptr<BaseAttr> _eft_attr;

    // Adds the record to the pets (1) or takes it off (-1); an empty record
    // (combat 0) is never added.
    virtual void applyAttr(int32_t sign);
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void shutdown(BaseRole* role) override;
    std::string des() const override;
    std::string className() const override { return "SNorEqpPetAttr"; }
};

class SNorEqpPetAttr2 : public SNorEqpPetAttr {
public:
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SNorEqpPetAttr2"; }
};

class SNorEqpDefPet : public VSkillData {
public:
    SNorEqpDefPet();

    // The worked-out defence and the set's summed luck.
    std::shared_ptr<BaseAttr> _eft_attr;
    // Whether the defence is given now, and the luck level given with it
    // (10507), so that taking it off mirrors exactly what went on.
    bool _given = false;
    int32_t _given_luck_lv = 0;

    virtual void applyAttr(int32_t sign);
    // 0 to 3 from the set's luck.
    virtual int32_t getLuckEftLevel() const;
    using VSkillData::lvl;
    // At most 3.
    void lvl(int32_t v) override;
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void shutdown(BaseRole* role) override;
    std::string des() const override;
    std::string className() const override { return "SNorEqpDefPet"; }
};

}  // namespace tw
