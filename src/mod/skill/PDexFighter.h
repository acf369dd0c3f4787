// The dex fighter profession. Its four skills (made by the profession, never
// by the skill registry) turn the player's dexterity into damage.
#pragma once

#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillBuffData.h"
#include "mod/skill/SAttackSkills.h"

namespace tw {

class PDexFighter : public BaseProfession {
public:
    PDexFighter();
    void addProfessionChallenge() override;

    // "双重攻击": two hits; the talent adds flat damage for the rest of the fight.
    class a : public SAttackMult {
    public:
        a();
        bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                   bool doApply) override;
        std::string des() const override;
        double atk() const override;
        std::string className() const override { return "PDexFighter.a"; }
    };
    // "弱点洞察": the owner's critical rate at the fight start; the talent
    // multiplies the others' critical size.
    class b : public VSkillData {
    public:
        b();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b2,
                    const RoleList* c) override;
        std::string des() const override;
        std::string className() const override { return "PDexFighter.b"; }
    };
    // "迟缓陷阱": three targets lose dexterity for two turns; poisoned ones
    // are hurt by the talent.
    class c : public VSkillData {
    public:
        c();
        bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                   bool doApply) override;
        std::string des() const override;
        double atk() const override;
        std::string className() const override { return "PDexFighter.c"; }
    };
    // "额外一击": every hit the owner lands deals a share of its dexterity.
    class d : public VSkillBuffData {
    public:
        d();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b2,
                    const RoleList* c) override;
        std::string des() const override;
        int32_t btriger_type() const override;
        int32_t btype() const override;
        int32_t afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>& ateam,
                           const std::vector<BaseRole*>& bteam, int32_t hurt, int32_t flag) override;
        std::string className() const override { return "PDexFighter.d"; }
    };
};

}  // namespace tw
