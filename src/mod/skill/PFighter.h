// The warrior profession. Its four skills (made by the profession, never by
// the skill registry) make the player a tank.
#pragma once

#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillBuffData.h"
#include "mod/skill/SNorAttrEftSkills.h"

namespace tw {

class PFighter : public BaseProfession {
public:
    PFighter();
    void addProfessionChallenge() override;

    // "HP天赋": a hit-point rate bonus of 4 percent a level, out of fights.
    class a : public SNorPlayerAttrCenter {
    public:
        a();
        int32_t attr_type() const override { return 9; }
        int32_t attr_sub_type() const override { return 1; }
        int32_t attr_value() const override;
        std::string className() const override { return "PFighter.a"; }
    };
    // "战士反伤(群)": more enmity, and every hit on the owner strikes back
    // at the whole attacking team.
    class b : public VSkillBuffData {
    public:
        b();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b2,
                    const RoleList* c) override;
        std::string des() const override;
        std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
        int32_t btriger_type() const override;
        int32_t btype() const override { return 502; }
        int32_t afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>& ateam,
                           const std::vector<BaseRole*>& bteam, int32_t hurt, int32_t flag) override;
        std::string className() const override { return "PFighter.b"; }
    };
    // "伤害减免": every incoming hit is cut by 3 percent a level.
    class c : public VSkillBuffData {
    public:
        c();
        int32_t value() const;
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b2,
                    const RoleList* c2) override;
        std::string des() const override;
        std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
        int32_t btriger_type() const override;
        int32_t btype() const override { return 503; }
        int32_t afterFight(BaseRole* from, BaseRole* to, const std::vector<BaseRole*>& ateam,
                           const std::vector<BaseRole*>& bteam, int32_t hurt, int32_t flag) override;
        std::string className() const override { return "PFighter.c"; }
    };
    // "双刃剑": a fifth of the user's hit points for heavy damage that
    // ignores the target's buffs and splashes onto its neighbours.
    class d : public VSkillData {
    public:
        d();
        bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                   bool doApply) override;
        std::string des() const override;
        std::string className() const override { return "PFighter.d"; }
    };
};

}  // namespace tw
