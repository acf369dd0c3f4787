// Fight-start skill-buffs that work only on the poison land (map mark 3003):
// SBD_Passive_POi (10522, the player's poison suit: weakens the enemies by the
// worn suit's attributes, and every hit of the side may poison) and
// SBDPoisonLand_PassiveCure (10502, 10511: lowers the enemies' attack, then
// restores the owner every eight or four turns). Both act once per fight and
// fighter, and gain levels from the player's age effects.
#pragma once

#include "iterface/IBuffNor.h"
#include "mod/skill/base/SSharedBuff.h"
#include "utl/ValueHelp.h"

namespace tw {

class SBD_Passive_POi : public SSharedBuff {
public:
    SBD_Passive_POi();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    int32_t btriger_type() const override { return 2; }
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    std::string className() const override { return "SBD_Passive_POi"; }

    ValueHelp _rate_add{0};  // extra poison chance in percent
    ValueHelp _wait_round{0};
};

class SBDPoisonLand_PassiveCure : public SSharedBuff, public IBuffNor {
public:
    SBDPoisonLand_PassiveCure();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void update(BaseRole* role) override;
    std::string des() const override;
    // Percent of the maximum hit points restored.
    int32_t value() const;
    std::string className() const override { return "SBDPoisonLand_PassiveCure"; }

    ValueHelp _wait_round{0};  // the healing period in turns
    ValueHelp _wait{0};        // the turn counter
};

}  // namespace tw
