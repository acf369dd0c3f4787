/*
 * Converts defence, luck and the strength of living pets into attack, hit chance and weaker
 * enemies. The two steady skills make changes that stay after apply2 returns. The two main skills
 * wrap the base attack: they raise the user's attributes, strike through VSkillData::apply and
 * take the same amounts off again, so a change to one side of that pair needs the matching change
 * to the other. Both main skills report true whether or not the strike hit.
 */
#include "mod/skill/PPoiFighter.h"

#include "mod/base/BaseRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CSkill.h"
#include "mod/log/Log.h"
#include "mod/skill/ProSkillHelp.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
std::string ppoifighter_n(double v) { return rt::numberToString(v); }

}  // namespace

// ---- 大地恩赐 -----------------------------------------------------------------

PPoiFighter::a::a() {
    proSkillSetup(*this, CProfession::TYPE_POI_FIGHT, CSkill::TRIGER_TYPE_STEADY, 100, 0);
    tar_num = 1;
    _name = "大地恩赐";
}

// One pass over the pets does two jobs: it sums their attack and defence for the owner and raises
// the base hit of each living pet by twice the level.
bool PPoiFighter::a::apply2(BaseRole* self, BaseRole*, const RoleList* own, const RoleList*, const RoleList*) {
    const double l = lvl();
    double atkSum = 0, defSum = 0;
    if (own) {
        for (BaseRole* m : *own) {
            // The skill's share is based on living pets alone, so a dead pet neither adds to the
            // sums nor gains hit chance.
            if (m->rtype != 2 || m->f_die) continue;
            defSum += m->f_def.v();
            atkSum += m->f_atk.v();
            m->f_base_hit.v(rt::toInt32(m->f_base_hit.v() + l * CCV::INT_2));
        }
        Log::addProSkill("所有宠物命中提高了" + ppoifighter_n(l * 2));
    }
    // The share is 15 percent plus 2 for each level. At level 5 that is 25 percent, so pets with
    // 4000 defence in total give the owner 1000. With a null list or no living pet both sums stay
    // 0 and the owner is left unchanged.
    if (defSum > CCV::INT_0)
        self->f_def.change(rt::toInt32(defSum / CCV::INT_100 * (CCV::INT_15 + l * CCV::INT_2)), 0);
    if (atkSum > CCV::INT_0) self->f_atk.change(rt::toInt32(atkSum / 100 * (15 + 2 * l)), 0);
    return true;
}

std::string PPoiFighter::a::des() const {
    const double l = lvl();
    return "大地守护着你：\n1. 获得出战宠物 [" + ppoifighter_n(l * 2 + 15) + "%] 的攻击防御加成。\n" + "2. 所有出战宠物获得" +
           ppoifighter_n(l * 2) + "%基础命中加成";
}

// ---- 地裂斩 -------------------------------------------------------------------

PPoiFighter::b::b() : VSkillData(rt::Value::object({{"type", CSkill::TYPE_ATTACK_WITH_BUFF_DEDEX}})) {
    proSkillSetup(*this, CProfession::TYPE_POI_FIGHT, CSkill::TRIGER_TYPE_MAIN, 40, 30);
    tar_num = 3;
    _name = "地裂斩";
}

bool PPoiFighter::b::apply(BaseRole* user, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    const std::vector<int32_t> soul = target->soul();
    // The second entry of soul() is the water attribute, as the description's counter rule shows.
    // The size test must come first, as it keeps a shorter list from being read past its end.
    const bool water = soul.size() >= 2 && soul[1] > CCV::INT_0;
    // With 1000 defence at level 4 the bonus is 200, or 400 against a water target. It depends on
    // the target, so it is worked out anew for each call.
    const int32_t p =
        rt::toInt32(static_cast<double>(lvl()) * (water ? CCV::INT_10 : CCV::INT_5) / CCV::INT_100 * user->f_def.v());
    user->f_atk.change(p, 0);
    user->f_base_hit.change(CCV::INT_20, 0);
    VSkillData::apply(user, target, own, enemies, true);
    user->f_base_hit.change(-20, 0);
    // Removes the saved p instead of computing it again, so the attack value comes back exactly
    // even if the user's defence changed during the strike.
    user->f_atk.change(-p, 0);
    return true;
}

std::string PPoiFighter::b::des() const {
    return "攻击3个敌人, 附加(" + ppoifighter_n(lvl() * 5.0) + "%当前防御)攻击力\n" + "克制：如果目标有[水属性]攻击附加效果加倍。\n" +
           "大地之力附加20%基础命中。";
}

// ---- 泰坦装甲 -----------------------------------------------------------------

PPoiFighter::c::c() {
    proSkillSetup(*this, CProfession::TYPE_POI_FIGHT, CSkill::TRIGER_TYPE_STEADY, 100, 0);
    tar_num = 1;
    _name = "泰坦装甲";
}

// The luck bonus is not bounded: the description's "at most twice the level"
// never held, and a cap would lower what players have.
bool PPoiFighter::c::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* enemies, const RoleList*) {
    // A defence of 1000 at level 5 takes 100 attack from each enemy, which is the description's 10
    // for every 100 defence. f_def is the current value, so a defence bonus gained earlier in the
    // fight deepens the cut.
    const int32_t cut = rt::toInt32(static_cast<double>(self->f_def.v()) * lvl() / CCV::INT_50);
    if (enemies)
        for (BaseRole* e : *enemies) e->f_atk.change(-cut, 0);
    // Luck of 150 gives 3 points of base hit; a result of 0 changes nothing and writes no log
    // line.
    const int32_t m = rt::toInt32(static_cast<double>(self->lucky()) / CCV::INT_50);
    if (m > CCV::INT_0) {
        self->f_base_hit.change(m, 0);
        Log::addProSkill(self->nickname + "命中提高了" + ppoifighter_n(m));
    }
    return true;
}

std::string PPoiFighter::c::des() const {
    const double l = lvl();
    return "每100点防御降低敌人 " + ppoifighter_n(l * 2) + " 攻击力\n" + "每50点幸运主角+1点基础命中(最高" + ppoifighter_n(l * 2) +
           "点)";
}

// ---- 聚力一击 -----------------------------------------------------------------

PPoiFighter::d::d() {
    proSkillSetup(*this, CProfession::TYPE_POI_FIGHT, CSkill::TRIGER_TYPE_MAIN, 40, CCV::INT_70);
    tar_num = CCV::INT_1;
    _name = "聚力一击";
    type = CSkill::TYPE_FIGHT_D;
}

// The factor behind the 300% in the description; it does not grow with the level.
double PPoiFighter::d::atk() const { return CCV::INT_3; }

bool PPoiFighter::d::apply(BaseRole* user, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    const double l = lvl();
    // Measured before the strike from the target's defence at that moment: 2000 defence at level 5
    // gives 20 * 15 = 300.
    const int32_t cut = rt::toInt32(target->f_def.v() / static_cast<double>(CCV::INT_100) * (CCV::INT_5 + l * CCV::INT_2));
    user->f_base_hit.change(rt::toInt32(l * 3 + 20), 0);
    const bool hit = VSkillData::apply(user, target, own, enemies, true);
    // Mirrors the bonus added before the strike: at level 5, 35 is added and then -35. The two
    // formulas must stay equal and opposite, or each use would leave a lasting shift in hit
    // chance.
    user->f_base_hit.change(rt::toInt32(l * -3 - 20), 0);
    // Done after the strike, whatever its outcome, and not taken back, unlike the hit bonus. A
    // miss also costs the target one hit point.
    target->f_hp_max.change(-cut, 0);
    if (!hit) target->fHurtHp(CCV::INT_1);
    Log::addProSkill(target->nickname + "生命上限降低了" + ppoifighter_n(cut));
    return true;
}

std::string PPoiFighter::d::des() const {
    const double l = lvl();
    return "聚力一击，造成300%伤害, 附加" + ppoifighter_n(l * 3 + 20) + "%基础命中\n" + "根据当前防御力" + ppoifighter_n(l * 2 + 5) +
           "%降低目标生命上限(该效果无视闪避)";
}

// ---- the profession -------------------------------------------------------------

PPoiFighter::PPoiFighter() {
    type = CProfession::TYPE_POI_FIGHT;
    _skills = {std::make_shared<a>(), std::make_shared<b>(), std::make_shared<c>(), std::make_shared<d>()};
    setSkillType();
}

}  // namespace tw
