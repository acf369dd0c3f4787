// Battle events as a short record shown over a fighter (a damage number,
// "Miss", a skill name, a state text) and a line of the battle log. A record
// lives only while it is published: it is taken from the pool, announced as
// the fighter's "last_fight_report" and returned at once, so listeners copy
// what they need during the notification.
//
// While PlayerSet::HIDE_OFFLINE_LOG2 is on every builder but getInst does
// nothing at all.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/core/Value.h"

namespace tw {

class BaseRole;
class IBuffData;
class VSkillData;
class VBuffData;

class VFightReport : public rt::NativeObject {
public:
    int32_t type = 0;    // 1 attack result or skill name, 2 state, guard or buff text
    int32_t damage = 0;  // the number shown (0 when none)
    std::string name;    // the text shown

    // Hands the record back to the pool.
    virtual void shut();

    // A buff event with a value; without a buff the text is logged through a
    // default buff named name.
    static void sb(BaseRole* attacker, BaseRole* target, IBuffData* buff, int32_t value, const std::string& name);
    // A state text for role.
    static void st(BaseRole* role, const std::string& text);
    // A skill of role was triggered; text is appended to the log line.
    static void sz(BaseRole* role, VSkillData* skill, const std::string& text);
    // One attack result: flags 1 hit, 2 critical; factor is the element
    // factor (not a number on a miss).
    static void sk(BaseRole* attacker, BaseRole* target, VSkillData* skill, int32_t damage, int32_t flags,
                   double factor);
    static void cure(BaseRole* healer, BaseRole* healed, VSkillData* skill, int32_t amount);
    // A guard took a hit for role.
    static void usePuppet(BaseRole* role, BaseRole* guard);
    // Publishes one record on a fighter (nothing is published for a null
    // role); an empty name shows "攻击".
    static void getInst(BaseRole* role, const std::string& name, int32_t damage, int32_t type);

    // The default buff that stands in when a text is logged without a buff.
    static VBuffData& _def_buff();

    std::string className() const override { return "VFightReport"; }
};

}  // namespace tw
