// The fighter: every combatant of a battle (the player, the player's pets,
// every monster). Besides the persistent attributes of BaseAttr it carries
// the fight copies (fields f_...), which the fight preparation fills before a
// fight and the battle engine alone changes, the per-fight state counters,
// the skill lists by trigger type, the buffs with their per-kind counts, and
// the guards that take hits for it.
//
// Fighters are passed around by plain pointer; their owners (the player,
// the pet bag, the adventure modes) keep them alive for the whole fight.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "mod/base/BaseAttr.h"
#include "utl/FValueHelp.h"
#include "utl/ValueHelp.h"

namespace tw {

class CSkillCommon;
class IBuffData;
class SoulPlug;
class VFightReport;
class VSkillData;

class BaseRole;
using RoleList = std::vector<BaseRole*>;
using SkillList = std::vector<std::shared_ptr<VSkillData>>;

class BaseRole : public BaseAttr {
public:
    // Fields get their initial values, then initRole runs (the base one: a
    // subclass that overrides initRole runs its own from its constructor).
    BaseRole();
    ~BaseRole() override;
    BaseRole(const BaseRole&) = delete;
    BaseRole& operator=(const BaseRole&) = delete;

    // ---- data ----------------------------------------------------------
    int32_t special = 0;     // > 0: a special monster (counted at the fight end)
    int32_t f_ride_mid = 0;  // kind id of the ridden pet during a fight
    int32_t f_state = 0;     // reset by readyFight
    int32_t win_exp = 0;     // experience given when its side loses
    std::string buff_bind;   // only its name is used, as a notification
    ValueHelp _lvl{2};
    ValueHelp _exp{0};
    std::string nickname;
    ValueHelp _mid{0};
    int32_t rtype = 0;  // 1 the player, 2 a pet, 4 a monster of the adventure modes
    ValueHelp _f_team_id{0};
    FValueHelp _f_hp{0};
    FValueHelp _f_mp{0};
    FValueHelp f_atk{0};
    FValueHelp f_def{0};
    FValueHelp f_dex{0};
    FValueHelp f_crit_size{1};
    FValueHelp f_crit_def{0};
    FValueHelp f_crit_rate{0};
    FValueHelp f_crit_rate_def{0};
    FValueHelp f_hp_max{0};
    FValueHelp f_mp_max{0};
    FValueHelp f_atk2{0};  // flat damage added to every hit dealt
    FValueHelp f_def2{0};
    FValueHelp f_anti_sleep{0};
    int32_t f_disabled = 0;        // > 0: cannot act at all
    int32_t f_round_disabled = 0;  // >= 1: loses its next turn
    int32_t f_chaos = 0;           // > 0: confused
    int32_t f_sleep = 0;           // != 0: every attack on it hits
    int32_t f_silence = 0;         // != 0: plain attack only, no triggers, no buff hooks
    int32_t f_enmity = 0;
    FValueHelp f_enmity_add{0};
    FValueHelp f_hpr{0};
    FValueHelp f_mpr{0};
    FValueHelp f_base_hit{0};  // lowest hit chance of its attacks, in percent
    FValueHelp f_eqp_skill_miss{0};
    int32_t f_ready = 0;
    double f_hp_percent = 0.5;  // allies below this share of max hp get the cure skill
    bool _f_ground = false;
    bool f_die = false;
    ValueHelp _soul{0};
    FValueHelp f_soul{0};
    SoulPlug* soul_plug = nullptr;
    // Per-fight counts keyed by buff kind, skill id or map tag; the fight
    // preparation replaces the table before every fight.
    std::unordered_map<int32_t, double> buff_state_count;
    std::shared_ptr<VFightReport> last_fight_report;
    std::shared_ptr<CSkillCommon> skill_common;
    std::vector<std::shared_ptr<IBuffData>> buffs;
    std::unordered_map<int32_t, std::shared_ptr<IBuffData>> buffs_dic;
    SkillList skills_nor;  // trigger types 1 and 256
    SkillList skill_arr;   // trigger type 2, rolled
    SkillList skill_lazy;  // trigger types 8, 16, 32, 64
    std::shared_ptr<VSkillData> _cure_skill;
    RoleList f_puppets;
    int32_t _skill_arr_max_rate = 100;

    // ---- accessors -----------------------------------------------------
    virtual int32_t max_lvl() const;
    virtual int32_t lvl() const { return _lvl.v(); }
    // Ignores the current level, levels of 0 or less and levels above max_lvl;
    // otherwise stores and announces "lvl" and "lvl_text".
    virtual void lvl(int32_t n);
    virtual std::string lvl_text() const;
    virtual int32_t loyal() const { return 100; }
    virtual int32_t exp() const { return _exp.v(); }
    virtual void exp(int32_t v);
    virtual int32_t mid() const { return _mid.v(); }
    virtual void mid(int32_t v) { _mid.v(v); }
    virtual int32_t f_team_id() const { return _f_team_id.v(); }
    virtual void f_team_id(int32_t v) { _f_team_id.v(v); }
    virtual int32_t f_mp() const { return _f_mp.v(); }
    // Stores and announces "f_mp" when the value changes.
    virtual void f_mp(int32_t v);
    virtual int32_t f_hp() const { return _f_hp.v(); }
    // Stores and announces "f_hp" when the value changes.
    virtual void f_hp(int32_t v);
    virtual bool f_ground() const { return _f_ground; }
    // Setting false first sets f_die; announces "f_ground".
    virtual void f_ground(bool v);
    virtual int32_t soul0() const { return _soul.v(); }
    virtual void soul0(int32_t v) { _soul.v(v); }
    virtual int32_t soul_1() const;
    virtual int32_t soul_2() const;
    virtual int32_t soul_3() const;
    virtual int32_t soul_4() const;
    virtual std::vector<int32_t> soul() const;
    // Only the first assignment counts: it binds the shared element system
    // and lets it initialise this fighter's soul.
    virtual void soul(const std::vector<double>& values);
    virtual int32_t skill_arr_max_rate() const { return _skill_arr_max_rate; }

    // ---- life ----------------------------------------------------------
    // Attaches the skill-enhancement record when none is set.
    virtual void initRole();
    // Releases buffs, skills and the pooled parts.
    virtual void shutDown();

    // ---- guards --------------------------------------------------------
    // The fighter that really takes the next hit: the guard added last (one
    // guard absorbs one hit and is gone), else this fighter.
    virtual BaseRole* getRole();
    virtual void addPuppet(BaseRole* guard);
    virtual void removePuppet(BaseRole* guard);

    // ---- fight ---------------------------------------------------------
    // Per-fight reset at the fight start (the fight copies are not touched).
    virtual void readyFight();
    // Upkeep at the start of the own turn: buff countdown, regeneration.
    virtual void preFight();
    // Passes a damage through the hooks of one type (2 outgoing, 3 incoming);
    // a silenced fighter runs none.
    virtual int32_t walkBuffAft(int32_t hookType, BaseRole* attacker, BaseRole* target, const RoleList& own,
                                const RoleList& enemies, int32_t value, int32_t flags);
    // Takes a buff out of the list without its removal hook.
    virtual void removeBuff(IBuffData* buff);
    // Before being attacked: wakes a sleeper at its next turn start.
    virtual void prebeFighted();
    // Fires the triggered skills of one trigger type (0: all).
    virtual void trigerLazySkill(BaseRole* source, SkillList& skills, const RoleList* a, const RoleList* b,
                                 const RoleList* c, int32_t type);
    // The skill for this turn; never null.
    virtual VSkillData* getSkill(const RoleList& own, const RoleList& enemies);
    virtual void flushSkillTrigerRate();
    // Adds a buff; buffs of one kind stack.
    virtual void addBuff(const std::shared_ptr<IBuffData>& buff);
    virtual void changeBuffState(int32_t type, int32_t delta);
    // Adds a buff, replacing the last one of its kind.
    virtual void addBuffSingle(const std::shared_ptr<IBuffData>& buff);
    virtual void _flushBuff();
    virtual int32_t checkBuffType(int32_t type) const;
    // True when the count is above 0; otherwise sets it to 1.
    virtual bool checkAndSetBuffState(int32_t type);
    virtual void addSkill(const std::shared_ptr<VSkillData>& skill);
    virtual void checkSkill(const std::shared_ptr<VSkillData>& skill, SkillList& list, bool rated);
    virtual void removeSkill(const std::shared_ptr<VSkillData>& skill);
    virtual void checkRemoveSkill(const std::shared_ptr<VSkillData>& skill, SkillList& list, bool rated);
    virtual std::string fight_name() const { return nickname; }
    virtual void addFightAttrByType(int32_t type, int32_t value);
    // Adds k times every attribute of attr to the fight copies.
    virtual void addFight(const BaseAttr* attr, int32_t k);
    virtual void fHurtHp(int32_t damage);
    virtual void fHurtMp(int32_t amount);
    // Heal; return the amount really restored.
    virtual int32_t cure(int32_t amount);
    virtual int32_t cureMP(int32_t amount);
    // Consequences of a lost fight (the player and the pets override it).
    virtual void fightFail() {}
    virtual int32_t show_mid() const { return mid(); }
    virtual void createEnmity();

    const DgProperty* findProperty(std::string_view name) const override;
    std::string className() const override { return "BaseRole"; }

protected:
    // Announces a property of this fighter.
    void notify(const char* name);
};

}  // namespace tw
