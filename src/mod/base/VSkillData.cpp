/*
 * Resolves one fighter's attack on one target and keeps the skill's own state. In apply the data
 * runs from the hit test through base damage, critical strike and the buff hooks of the attacker
 * and then the target, to the report and the loss of hit points. Subclasses scale the damage
 * through atk(). Access by name in findProperty uses the same virtual setters for level, cost and
 * pause as direct calls do.
 */
#include "mod/base/VSkillData.h"

#include <cmath>
#include <limits>

#include "dragon/core/DgObjectPool.h"
#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/soul/SoulPlug.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"

namespace tw {

SkillClassNotBuilt::SkillClassNotBuilt(int32_t id, const std::string& cls)
    : rt::Error("skill class " + cls + " of skill id " + std::to_string(id) + " is not built yet"), id_(id), cls_(cls) {}

VSkillData::VSkillData(const rt::Value& data) {
    if (!data.isNullish()) VSkillData::convert(data);
    if (type != 0) _name = CSkill::getName(type);
}

// A field added to the class must be added here too, or a reset instance keeps its old value.
VSkillData& VSkillData::operator=(const VSkillData& o) {
    if (this == &o) return *this;
    triger_type = o.triger_type;
    triger_rate = o.triger_rate;
    profession_type = o.profession_type;
    type = o.type;
    group_type = o.group_type;
    _pause = o._pause;
    triger_rate_scale = o.triger_rate_scale;
    _lvl = o._lvl;
    _cost = o._cost;
    tar_num = o.tar_num;
    _name = o._name;
    tar_type = o.tar_type;
    lvl_max = o.lvl_max;
    _ready = o._ready;
    return *this;
}

void VSkillData::pause(bool v) {
    // Runs only on the change to paused, and before _pause is set, so an overridden setReady still
    // sees the skill as running.
    if (v && !_pause) setReady(nullptr, false);
    _pause = v;
}

bool VSkillData::is_lazy() const {
    return triger_type != CSkill::TRIGER_TYPE_MAIN_CURE && triger_type != CSkill::TRIGER_TYPE_MAIN;
}

std::string VSkillData::name() const { return _name.empty() ? CSkill::getName(type) : _name; }

void VSkillData::setReady(BaseRole*, bool ready) { _ready = ready; }

bool VSkillData::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies,
                       bool doApply) {
    const double a = attacker->f_dex.v();
    const double t = target->f_dex.v();

    // Hit test: a sleeper is always hit, so is a target much slower than the
    // attacker; otherwise the dexterity curve, never below the base hit.
    bool hit;
    if (target->f_sleep != 0) {
        hit = true;
    } else if (t * CCV::NUM_13 <= a) {
        hit = true;
    } else {
        const double baseHit = attacker->f_base_hit.v();
        double chance;
        if (a <= 0) {
            chance = baseHit;
        } else {
            // Equal dexterity gives d = 1 and a curve of 120 - 45 = 75; d = 0.5 gives 30 - 22.5 =
            // 7.5, where a higher base hit takes over.
            const double d = (a + CCV::INT_150) / (t + CCV::INT_150);
            const double curve = 120 * d * d - 45 * d;
            chance = curve >= baseHit ? curve : baseHit;
        }
        hit = chance > rt::random() * CCV::INT_100;
    }
    // A dry run ends here, before hooks, report and damage. Its roll is not kept, so a later full
    // call rolls again.
    if (!doApply) return hit;

    int32_t flags;
    int32_t damage;
    double factor;
    if (hit) {
        flags = 1;
        factor = SoulPlug::inst()->calDamageAdd(attacker, target);
        // Truncated before and after the multiplier: 10.9 with atk() at 1.5 gives 10, then 15, not
        // 16.
        int32_t base = rt::toInt32(factor * attacker->f_atk.v() - target->f_def.v());
        base = rt::toInt32(base * atk());
        if (base < 0) base = 0;
        const int32_t c =
            rt::toInt32(static_cast<double>(attacker->f_crit_rate.v()) + 1200 - target->f_crit_rate_def.v());
        // Equal ratings give c = 1200 and a chance of 1 - 1170 / 1200 = 2.5 percent; at c = 1170
        // or less it is gone. The c >= 1 test also keeps the division away from zero.
        if (c >= 1 && rt::random() < 1 - 1170.0 / c) {
            flags |= 2;
            const int32_t cd = rt::toInt32(target->f_crit_def.v() * 0.01);
            // s rises with the critical size: 3400 gives (1 - 3800 / 7600) * 16 = 8, and large
            // sizes stay below 16.
            const int32_t s =
                rt::toInt32((-3800.0 / (static_cast<double>(attacker->f_crit_size.v()) + 4200) + 1) * 16);
            const double cc = static_cast<double>(cd) * cd;
            double g;
            // cd was truncated toward zero, so a critical defence from -99 to 99 arrives here as
            // 0. A growing cd pulls g down toward 1.
            if (cd >= 0) {
                g = 1 + 150.0 * s / (cc + CCV::INT_150);
            } else {
                g = s + CCV::INT_1 + 3.0 / CCV::INT_2 - CCV::INT_200 / (cc + 150);
            }
            base = rt::toInt32(
                rt::toInt32(static_cast<double>(base) + static_cast<double>(attacker->lvl()) * CCV::INT_10) * g);
        }
        damage = rt::toInt32(base + rt::random() * 100);
        if (attacker->f_silence == 0)
            damage = attacker->walkBuffAft(CSkill::BUFF_TRIGER_FROM, attacker, target, own, enemies, damage, flags);
        // Added after the attacker's hooks, which therefore cannot scale it, but before the
        // target's hooks, which can.
        damage = rt::toInt32(static_cast<double>(damage) + attacker->f_atk2.v());
    } else {
        flags = 0;
        // A miss still carries 1 point into the target's hooks; the factor is NaN because none was
        // worked out.
        damage = 1;
        factor = std::numeric_limits<double>::quiet_NaN();
    }
    if (target->f_silence == 0)
        damage = target->walkBuffAft(CSkill::BUFF_TRIGER_TO, attacker, target, own, enemies, damage, flags);
    if (damage < 0) damage = 0;
    VFightReport::sk(attacker, target, this, damage, flags, factor);
    if (damage != 0) {
        // Compared with the hit points before the loss, so it has to precede fHurtHp; the cast
        // keeps the product from overflowing an int32_t.
        if (damage > static_cast<double>(CCV::INT_3) * target->f_hp()) target->f_ground(false);
        target->fHurtHp(damage);
    }
    return (flags & 1) != 0;
}

bool VSkillData::apply2(BaseRole*, BaseRole*, const RoleList*, const RoleList*, const RoleList*) { return true; }

std::string VSkillData::des() const { return "技能说明"; }

double VSkillData::atk() const { return CCV::INT_1; }

void VSkillData::shutdown(BaseRole*) {
    _ready = false;
    triger_rate_scale = 1;
    // The freed object may be reused, so a subclass must undo its effects before calling this.
    if (obj_cls) DgObjectPool::freeObject(*obj_cls, *this);
}

std::string VSkillData::eft() const { return ""; }

std::string VSkillData::getLogModul(const std::string& from, const std::string&, int32_t) {
    return from + "发动【" + name() + "】";
}

VSkillData& VSkillData::def() {
    static const std::shared_ptr<VSkillData> d = std::make_shared<VSkillData>(rt::Value::object({
        {"triger_type", 1},
        {"triger_rate", 100},
        {"type", 0},
        {"lvl", 1},
        {"tar_num", 1},
        {"cost", 0},
    }));
    return *d;
}

const DgProperty* VSkillData::findProperty(std::string_view name) const {
    static const DgPropertyTable<VSkillData> table = [] {
        DgPropertyTable<VSkillData> t;
        auto field = [&t](const char* n, int32_t VSkillData::*m) {
            t.add(
                n, [m](const VSkillData& s) { return rt::Value(s.*m); },
                [m](VSkillData& s, const rt::Value& v) { s.*m = v.toInt32(); });
        };
        field("triger_type", &VSkillData::triger_type);
        field("triger_rate", &VSkillData::triger_rate);
        field("profession_type", &VSkillData::profession_type);
        field("type", &VSkillData::type);
        field("group_type", &VSkillData::group_type);
        field("tar_num", &VSkillData::tar_num);
        field("tar_type", &VSkillData::tar_type);
        field("lvl_max", &VSkillData::lvl_max);
        t.add(
            "triger_rate_scale", [](const VSkillData& s) { return rt::Value(s.triger_rate_scale); },
            [](VSkillData& s, const rt::Value& v) { s.triger_rate_scale = v.toNumber(); });
        t.add(
            "lvl", [](const VSkillData& s) { return rt::Value(s.lvl()); },
            [](VSkillData& s, const rt::Value& v) { s.lvl(v.toInt32()); });
        t.add(
            "cost", [](const VSkillData& s) { return rt::Value(s.cost()); },
            [](VSkillData& s, const rt::Value& v) { s.cost(v.toInt32()); });
        t.add(
            "pause", [](const VSkillData& s) { return rt::Value(s.pause()); },
            [](VSkillData& s, const rt::Value& v) { s.pause(v.toBoolean()); });
        // These three have no setter, so by name they can only be read.
        t.add("name", [](const VSkillData& s) { return rt::Value(s.name()); });
        t.add("is_lazy", [](const VSkillData& s) { return rt::Value(s.is_lazy()); });
        t.add("des", [](const VSkillData& s) { return rt::Value(s.des()); });
        return t;
    }();
    if (const DgProperty* p = table.find(name)) return p;
    return DgVo::findProperty(name);
}

}  // namespace tw
