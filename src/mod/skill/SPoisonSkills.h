// Poison strikes and poison resistance: SPoison (1), SPoisonN1 (93, also
// breaks defence), the boss poison SPoisonMst1 (31006, first tick at once)
// and SBD_POI_Poinson_DEF (10503, resistance for the whole side at the fight
// start). A target's kind-10504 buff may make a poison skill miss, its
// kind-10503 buff lowers the poison level.
#pragma once

#include "mod/base/VSkillData.h"

namespace tw {

class SPoison : public VSkillData {
public:
    SPoison();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    double atk() const override;
    std::string des() const override;
    // Poison level before resistance, and its rounds.
    virtual int32_t b_lvl() const;
    virtual int32_t round() const;
    std::string className() const override { return "SPoison"; }

protected:
    // The shared steps: the poison-spirit miss (10504 level + failAdd), the
    // strike, the resistance roll (base resistBase), the poison at level
    // less the 10503 level; tickNow runs one poison round on the spot.
    bool poisonStrike(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                      int32_t failAdd, int32_t resistBase, int32_t level, bool tickNow);
};

class SPoisonN1 : public SPoison {
public:
    SPoisonN1();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    std::string des() const override;
    int32_t b_lvl() const override;
    int32_t round() const override;
    std::string className() const override { return "SPoisonN1"; }
};

class SPoisonMst1 : public SPoison {
public:
    SPoisonMst1();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    double atk() const override;
    std::string des() const override;
    int32_t round() const override;
    std::string className() const override { return "SPoisonMst1"; }
};

class SBD_POI_Poinson_DEF : public VSkillData {
public:
    SBD_POI_Poinson_DEF();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string des() const override;
    std::string className() const override { return "SBD_POI_Poinson_DEF"; }
};

}  // namespace tw
