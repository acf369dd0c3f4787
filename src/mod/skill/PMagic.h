// The magic profession. Its four skills (made by the profession, never by
// the skill registry) deal damage that bypasses the ordinary attack.
#pragma once

#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillData.h"
#include "mod/skill/SNorAttrEftSkills.h"

namespace tw {

class PMagic : public BaseProfession {
public:
    PMagic();
    void addProfessionChallenge() override;

    // "闪电跳跃": lightning jumping from enemy to enemy from the first one.
    class a : public VSkillData {
    public:
        a();
        bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                   bool doApply) override;
        std::string des() const override;
        std::string className() const override { return "PMagic.a"; }
    };
    // "静电场": every lightning and thunder strike also burns every living
    // enemy by a share of its maximum hit points.
    class b : public VSkillData {
    public:
        b();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b2,
                    const RoleList* c) override;
        void shutdown(BaseRole* role) override;
        std::string des() const override;
        static void electric(BaseRole* owner, const RoleList& enemies);
        std::string className() const override { return "PMagic.b"; }
    };
    // "雷击": the user's mana joins the attack; part of the defence is ignored.
    class c : public VSkillData {
    public:
        c();
        bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                   bool doApply) override;
        std::string des() const override;
        std::string className() const override { return "PMagic.c"; }
    };
    // "气力充沛": mana bonus of 100 a level, out of fights.
    class d : public SNorPlayerAttrCenter {
    public:
        d();
        int32_t attr_type() const override { return 1; }
        int32_t attr_sub_type() const override { return 2; }
        int32_t attr_value() const override;
        std::string className() const override { return "PMagic.d"; }
    };
};

}  // namespace tw
