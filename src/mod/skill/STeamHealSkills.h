// Triggered skills (trigger type 8) that heal the owner's whole side just
// before the owner strikes: S_Passive_Hp_Team (102, attack share plus a level
// bonus), SPassiveHpTeamLand5 (1015, stronger, tripled on the sea maps, and a
// one-time cut of the enemies' critical rate) and S_Passive_PetHp_Player
// (10508, a fixed amount per level). They never enter a buff list.
#pragma once

#include "mod/base/VSkillBuffData.h"

namespace tw {

class S_Passive_Hp_Team : public VSkillBuffData {
public:
    S_Passive_Hp_Team();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    virtual int32_t cure_val() const;
    std::string className() const override { return "S_Passive_Hp_Team"; }
};

class SPassiveHpTeamLand5 : public VSkillBuffData {
public:
    SPassiveHpTeamLand5();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    std::string className() const override { return "SPassiveHpTeamLand5"; }
};

class S_Passive_PetHp_Player : public VSkillBuffData {
public:
    S_Passive_PetHp_Player();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    int32_t cure_val() const;
    std::string className() const override { return "S_Passive_PetHp_Player"; }
};

}  // namespace tw
