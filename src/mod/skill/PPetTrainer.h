// The pet trainer profession. Its four skills (made by the profession, never
// by the skill registry) work through the player's pets; the talents feed
// their numbers through the common skill record.
#pragma once

#include "mod/base/BaseProfession.h"
#include "mod/base/VSkillData.h"

namespace tw {

class PPetTrainer : public BaseProfession {
public:
    PPetTrainer();
    void addProfessionChallenge() override;

    // "宠物攻击加强": at the fight start every pet of the side gets an
    // attribute buff (attack by level, hit points and defence by talent).
    class a : public VSkillData {
    public:
        a();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b,
                    const RoleList* c) override;
        std::string des() const override;
        std::string className() const override { return "PPetTrainer.a"; }
    };
    // "经验加成": outside fights, the pets' experience bonus replaces every
    // other pet-experience bonus while the skill is held.
    class b : public VSkillData {
    public:
        b();
        // The owner whose record holds the bonus (not owned: the skill
        // leaves its owner through shutdown first).
        BaseRole* _role = nullptr;
        using VSkillData::lvl;
        void lvl(int32_t v) override;
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b2,
                    const RoleList* c) override;
        void shutdown(BaseRole* role) override;
        std::string des() const override;
        std::string className() const override { return "PPetTrainer.b"; }
    };
    // "宠物护盾": before the owner acts, every living pet gets a fresh shield.
    class c : public VSkillData {
    public:
        c();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b,
                    const RoleList* c2) override;
        std::string des() const override;
        std::string className() const override { return "PPetTrainer.c"; }
    };
    // "宠物祈福": at the fight start every pet's critical defence and, by
    // talent, its regeneration rise for the whole fight.
    class d : public VSkillData {
    public:
        d();
        bool apply2(BaseRole* self, BaseRole* target, const RoleList* own, const RoleList* b,
                    const RoleList* c) override;
        std::string des() const override;
        std::string className() const override { return "PPetTrainer.d"; }
    };
};

}  // namespace tw
