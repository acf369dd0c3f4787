// The poison fighter profession. Its four skills (made by the profession,
// never by the skill registry) draw on defence and on the fighting pets.
#pragma once

#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillData.h"

namespace tw {

class PPoiFighter : public BaseProfession {
public:
    PPoiFighter();
    // No trial skill.
    void addProfessionChallenge() override {}

    // "大地恩赐": at the fight start a share of the living pets' attack and
    // defence goes to the owner, and the pets' base hit chance rises.
    class a : public VSkillData {
    public:
        a();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b,
                    const RoleList* c) override;
        std::string des() const override;
        std::string className() const override { return "PPoiFighter.a"; }
    };
    // "地裂斩": up to three targets; a share of the user's defence joins the
    // attack (doubled against water), with 20 more base hit.
    class b : public VSkillData {
    public:
        b();
        bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                   bool doApply) override;
        std::string des() const override;
        std::string className() const override { return "PPoiFighter.b"; }
    };
    // "泰坦装甲": at the fight start every enemy loses attack by the owner's
    // defence; the owner's luck raises its base hit.
    class c : public VSkillData {
    public:
        c();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* enemies,
                    const RoleList* d) override;
        std::string des() const override;
        std::string className() const override { return "PPoiFighter.c"; }
    };
    // "聚力一击": triple damage; the target's maximum hit points fall by a
    // share of its defence, hit or miss.
    class d : public VSkillData {
    public:
        d();
        bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                   bool doApply) override;
        std::string des() const override;
        double atk() const override;
        std::string className() const override { return "PPoiFighter.d"; }
    };
};

}  // namespace tw
