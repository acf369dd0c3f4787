// Skill-buffs that boost their owner for a span of the fight.
// Until the owner's next turn start: SBD_Dog (103, rolled: heals, guards the
// player once), SBD_JumpFight (315, rolled: skips the attack for hit and
// dexterity), SBD_Atk3 (105, before an attack) and SBD_GROUND_DEF (104, when
// targeted). For the owner's first turns: SBD_FFight_R3 (510) and
// SBD_FFight_R6 (514) cancel one disabling effect; for the whole fight:
// SBD_HP2_ATK (106) raises the attack as the hit points fall.
#pragma once

#include <memory>

#include "iterface/IBuffNor.h"
#include "mod/skill/base/SSharedBuff.h"
#include "utl/ValueHelp.h"

namespace tw {

// Ends at the owner's next turn start: never any turns left.
class SOneTurnBoost : public SSharedBuff {
public:
    int32_t left_round() const override { return 0; }
    using SSharedBuff::left_round;
    int32_t btriger_type() const override { return 1; }
    std::string className() const override { return "SOneTurnBoost"; }
};

class SBD_Dog : public SOneTurnBoost {
public:
    SBD_Dog();
    using SOneTurnBoost::lvl;
    // Stores the level; the roll weight follows it.
    void lvl(int32_t v) override;
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    void add(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string des() const override;
    int32_t cure_hp() const;
    int32_t add_def() const;
    int32_t reduce_dex() const { return 30; }
    std::string className() const override { return "SBD_Dog"; }

    int32_t _m_dex = 0;
    int32_t _m_crit_def = 0;
    // The guarded player; the fighter may be gone by the next fight.
    std::weak_ptr<rt::NativeObject> _target;

private:
    BaseRole* target() const;
};

class SBD_JumpFight : public SOneTurnBoost {
public:
    SBD_JumpFight();
    bool apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
               bool doApply) override;
    void add(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string des() const override;
    int32_t getHitRate(int32_t x) const { return x; }
    int32_t getCritRate(int32_t x) const;
    std::string className() const override { return "SBD_JumpFight"; }

    ValueHelp _buff_lvl{0};
};

class SBD_Atk3 : public SOneTurnBoost {
public:
    SBD_Atk3();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void add(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    double eftRate() const;
    std::string className() const override { return "SBD_Atk3"; }

private:
    void shift(BaseRole* role, double sign);
};

class SBD_GROUND_DEF : public SOneTurnBoost {
public:
    SBD_GROUND_DEF();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void add(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    int32_t cure_val() const;
    std::string className() const override { return "SBD_GROUND_DEF"; }
};

// The two "act through one disabling effect" skills: a fight-start skill of
// 200 mana whose countdown really counts; levels stop at 15.
class SForceFight : public SSharedBuff {
public:
    SForceFight();
    using SSharedBuff::lvl;
    void lvl(int32_t v) override;
    int32_t left_round() const override { return __round_left.v(); }
    void left_round(int32_t v) override { __round_left.v(v); }
    int32_t btriger_type() const override { return 3; }
    std::string className() const override { return "SForceFight"; }

    ValueHelp __round_left{0};
};

class SBD_FFight_R3 : public SForceFight {
public:
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void add(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string des() const override;
    int32_t getAddRoundRate() const;
    std::string className() const override { return "SBD_FFight_R3"; }

    ValueHelp _hit_add{0};
};

class SBD_FFight_R6 : public SForceFight {
public:
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void add(BaseRole* role) override;
    void remove(BaseRole* role) override;
    std::string des() const override;
    std::string className() const override { return "SBD_FFight_R6"; }

    ValueHelp _reduce_atk{0};
};

class SBD_HP2_ATK : public SSharedBuff, public IBuffNor {
public:
    SBD_HP2_ATK();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void update(BaseRole* role) override;
    int32_t left_round() const override { return 99; }
    using SSharedBuff::left_round;
    int32_t btriger_type() const override { return 1; }
    std::string des() const override;
    // Percent of the persistent attack per 5 % of hit points lost.
    int32_t stepRate() const;
    std::string className() const override { return "SBD_HP2_ATK"; }

    int32_t _last_num = 0;
};

}  // namespace tw
