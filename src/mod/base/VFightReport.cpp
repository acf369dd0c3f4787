/*
 * Turns battle events into a record shown over a fighter and a line in the battle log. Most
 * builders work out the text and flags, then call getInst for the record and Log for the line;
 * cure writes only to the log. getInst fills a pooled record, announces it through the role's
 * last_fight_report and takes it back before returning.
 */
#include "mod/base/VFightReport.h"

#include <cmath>

#include "dragon/binding/DgBindingUtils.h"
#include "dragon/core/DgObjectPool.h"
#include "iterface/IBuffData.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VSkillData.h"
#include "mod/conf/PlayerSet.h"
#include "mod/log/Log.h"
#include "rt/core/Str.h"

namespace tw {

namespace {

// Fighter names come from players (pet names) and servers (hill opponents):
// they are escaped before they enter a markup line.
std::string nick(const BaseRole* r) { return r ? rt::escapeMarkup(r->nickname) : std::string(); }

}  // namespace

void VFightReport::shut() { DgObjectPool::freeObject(std::static_pointer_cast<VFightReport>(shared_from_this())); }

// One buff shared by all calls: sb renames it each time, so its name holds only until the next
// call without a buff.
VBuffData& VFightReport::_def_buff() {
    static const std::shared_ptr<VBuffData> b = std::make_shared<VBuffData>();
    return *b;
}

void VFightReport::getInst(BaseRole* role, const std::string& name, int32_t damage, int32_t type) {
    std::shared_ptr<VFightReport> r = DgObjectPool::getObject<VFightReport>();
    r->name = name.empty() ? "攻击" : name;
    r->type = type;
    r->damage = damage;
    if (!role) return;
    role->last_fight_report = r;
    if (DgBindingUtils::isWatched(role)) DgBindingUtils::propertyChanged(role, "last_fight_report");
    // The role's pointer is cleared right after the record goes back, so it cannot show a record
    // that the pool has handed out again.
    r->shut();
    role->last_fight_report = nullptr;
}

void VFightReport::sk(BaseRole* attacker, BaseRole* target, VSkillData* skill, int32_t damage, int32_t flags,
                      double factor) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    std::string label = skill->name();
    if (label.empty()) label = "unknown";
    if (flags & 2) label += "<font color='#ff0000'>·暴</font>";
    // A factor of 1.2 turns flags 3 into 7, and 0.8 turns 3 into 11. On a miss the factor is not a
    // number, both comparisons fail and no mark is added.
    if (factor > 1.05) {
        label += "<font color='#ff0000'>·克</font>";
        flags |= 4;
    } else if (factor < 0.95) {
        label += "<font color='#aaaaaa'>·弱</font>";
        flags |= 8;
    }
    getInst(attacker, label, damage, 1);
    Log::addFightReport(skill->type, attacker->nickname, target->nickname, flags, damage, label, skill->eft());
    // On a miss the attacker still shows the skill name, and the target gets this second record.
    if (!(flags & 1)) getInst(target, "Miss", 0, 1);
}

void VFightReport::sz(BaseRole* role, VSkillData* skill, const std::string& text) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    const std::string sname = skill->name();
    Log::addProSkill(nick(role) + "触发<font color=\"#dd22ff\">" + sname + "</font>" + text);
    getInst(role, sname.empty() ? "unknown" : sname, 0, 1);
}

void VFightReport::st(BaseRole* role, const std::string& text) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    getInst(role, text, 0, 2);
    Log::addProSkill(nick(role) + text);
}

void VFightReport::sb(BaseRole* attacker, BaseRole* target, IBuffData* buff, int32_t value, const std::string& name) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    std::string shown = name;
    // A given buff's own name wins over the name argument. Without one, the shared buff must be
    // renamed before getLogModul builds the line from it.
    if (buff) {
        shown = buff->name();
    } else {
        _def_buff().name(name);
        buff = &_def_buff();
    }
    getInst(attacker, shown, value, 2);
    Log::addProSkill(buff->getLogModul(nick(attacker), nick(target), value));
}

void VFightReport::cure(BaseRole* healer, BaseRole* healed, VSkillData* skill, int32_t amount) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    Log::addFightCure(healer->nickname, healed->nickname, skill->name(), amount);
}

void VFightReport::usePuppet(BaseRole* role, BaseRole* guard) {
    if (PlayerSet::HIDE_OFFLINE_LOG2) return;
    // The record appears over the guard, not over the role it protects.
    getInst(guard, "护卫", 0, 2);
    Log::addPuppetLog(role->nickname, guard->nickname);
}

}  // namespace tw
