// Passive skill-buffs that join buff lists at the fight start.
// On the owner's hits (outgoing hooks): SAttackMp (65, mana burn and
// silence), SBD_FIRE_DAMAGE (132, fire damage), SBD_Black_Cure (6, every pet
// of the side heals from its hits), SBD_Poison_HpMax (311) and
// SBD_Poison_Dex (312, cut the target's maximum hp or dexterity) and
// SBD_Passive_Sleep (511, sleep after a warm-up).
// On attacks received (incoming hooks): SBD_HPBack (101, reflect), SBD_FightBack
// (34, counter attack), SBD_ATKED_ATK (316, attack grows with every attack
// taken) and SBD_FIRE_SRROUND (133, burns the attacker, raises the side).
#pragma once

#include "iterface/IBuffNor.h"
#include "mod/skill/base/SSharedBuff.h"
#include "utl/ValueHelp.h"

namespace tw {

// Trigger type 16 at weight 100; cost and hook type as given.
class SPassiveBuff : public SSharedBuff {
public:
    SPassiveBuff(int32_t cost, int32_t hookType);
    int32_t btriger_type() const override { return _hook; }
    std::string className() const override { return "SPassiveBuff"; }

protected:
    // Joins the owner's list unless the owner already has a skill of this
    // id at work this fight (then only the alert); true either way.
    bool attachOnce(BaseRole* self);

private:
    int32_t _hook;
};

class SAttackMp : public SPassiveBuff {
public:
    SAttackMp();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    std::string eft() const override;
    int32_t mp_hurt() const;
    std::string className() const override { return "SAttackMp"; }
};

class SBD_FIRE_DAMAGE : public SPassiveBuff {
public:
    SBD_FIRE_DAMAGE();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    int32_t cure_val() const;
    std::string className() const override { return "SBD_FIRE_DAMAGE"; }
};

class SBD_Black_Cure : public SPassiveBuff {
public:
    SBD_Black_Cure();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    double cure_rate() const;
    std::string className() const override { return "SBD_Black_Cure"; }
};

// 311 and 312: one class per id, sharing the cut.
class SBD_Poison_HpMax : public SPassiveBuff {
public:
    SBD_Poison_HpMax();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    int32_t left_round() const override { return 999; }
    std::string des() const override;
    virtual int32_t value() const;
    std::string className() const override { return "SBD_Poison_HpMax"; }
};

class SBD_Poison_Dex : public SBD_Poison_HpMax {
public:
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    std::string des() const override;
    int32_t value() const override;
    std::string className() const override { return "SBD_Poison_Dex"; }
};

class SBD_Passive_Sleep : public SPassiveBuff {
public:
    SBD_Passive_Sleep();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    std::string className() const override { return "SBD_Passive_Sleep"; }

    ValueHelp _wait_round{0};  // hits counted since the fight start
};

class SBD_HPBack : public SPassiveBuff, public IBuffNor {
public:
    SBD_HPBack();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    void update(BaseRole* role) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    std::string des() const override;
    int32_t back_rate() const;
    int32_t reduce() const { return 80; }
    std::string className() const override { return "SBD_HPBack"; }

    int32_t _trigered_ = 0;  // 1 once attacked since the owner's last turn start
};

class SBD_FightBack : public SPassiveBuff {
public:
    SBD_FightBack();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    // Damage factor of the counter attack.
    double atk() const override;
    std::string des() const override;
    std::string className() const override { return "SBD_FightBack"; }

    ValueHelp _untrigger{0};  // counter attacks missed in a row
};

class SBD_ATKED_ATK : public SPassiveBuff {
public:
    SBD_ATKED_ATK();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    int32_t left_round() const override { return 999; }
    std::string des() const override;
    int32_t value() const;
    std::string className() const override { return "SBD_ATKED_ATK"; }
};

class SBD_FIRE_SRROUND : public SPassiveBuff {
public:
    SBD_FIRE_SRROUND();
    bool apply2(BaseRole* self, BaseRole* target, const RoleList* a, const RoleList* b, const RoleList* c) override;
    int32_t afterFight(BaseRole* from, BaseRole* to, const RoleList& ateam, const RoleList& bteam, int32_t hurt,
                       int32_t pFightFlag) override;
    std::string getLogModul(const std::string& from, const std::string& to, int32_t damage) override;
    int32_t btype() const override;
    std::string des() const override;
    int32_t cure_val() const;
    int32_t add_atk() const;
    std::string className() const override { return "SBD_FIRE_SRROUND"; }
};

}  // namespace tw
