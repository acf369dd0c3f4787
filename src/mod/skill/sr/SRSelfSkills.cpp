/*
 * Works out bonuses from the skill level and the owner's panel values and adds them to fight
 * copies, with des() calling the same value() helpers so that text and effect share one formula.
 * Most classes change only self; SR_Poi_Dmg reads the player's worn suit and passes the gain to
 * the pets in list a. The two poison land skills return false without effect when the owner lacks
 * the map tag, and both use sr::markOnce on the owner so the bonus lands once per fight.
 */
#include "mod/skill/sr/SRSelfSkills.h"

#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/role/Pet.h"
#include "mod/skill/base/SSuitSurvey.h"
#include "mod/skill/base/SkillSetup.h"
#include "mod/skill/base/SkillText.h"
#include "mod/skill/sr/SRGuards.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
std::string srselfskills_n(double v) { return rt::numberToString(v); }
}  // namespace

// ---- 319 -------------------------------------------------------------------

SR_Role_Hit::SR_Role_Hit() { setSteady(*this, 0); }

bool SR_Role_Hit::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // The gain is capped at 10, so level 7 gives 7 and level 14 gives 10.
    const int32_t n = lvl() > CCV::INT_10 ? CCV::INT_10 : lvl();
    sr::raise(self->f_base_hit, n);
    VFightReport::sz(self, this, "基础命中+" + srselfskills_n(n));
    return true;
}

std::string SR_Role_Hit::des() const { return "基础命中+" + srselfskills_n(lvl()); }

// ---- 512 -------------------------------------------------------------------

SR_Attr_Sleep_Miss::SR_Attr_Sleep_Miss() { setSteady(*this, 100); }

// Three points per level, so level 4 gives 12.
int32_t SR_Attr_Sleep_Miss::value() const { return rt::toInt32(static_cast<double>(CCV::INT_3) * lvl()); }

bool SR_Attr_Sleep_Miss::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    const int32_t v = value();
    VFightReport::sz(self, this, " 昏睡精灵闪避+" + srselfskills_n(v));
    sr::raise(self->f_anti_sleep, v);
    return true;
}

std::string SR_Attr_Sleep_Miss::des() const {
    return skillLang("战斗中+{0}, \n开局消耗{1}气力",
                     {rt::Value(srselfskills_n(value()) + "昏睡精灵抗性(降低被昏睡精灵命中几率)"), rt::Value(cost())});
}

// ---- 308 -------------------------------------------------------------------

SR_DexDamage::SR_DexDamage() { setSteady(*this, 0); }

// The percentage starts at 25 and gains one per level, while value2 adds a flat 200 per level:
// level 5 gives 30% and 1000.
int32_t SR_DexDamage::value() const { return rt::toInt32(static_cast<double>(CCV::INT_25) + lvl()); }
int32_t SR_DexDamage::value2() const { return rt::toInt32(static_cast<double>(CCV::INT_200) * lvl()); }

bool SR_DexDamage::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // With 1000 panel dexterity at level 5 this is 1000 * 30 / 100 + 1000 = 1300.
    const int32_t e =
        rt::toInt32(static_cast<double>(self->dex()) * value() / CCV::INT_100 + static_cast<double>(value2()));
    // The quarter is taken from the panel attack, not from the fight copy, so bonuses already
    // added by other skills are not reduced: a fight copy of 5000 over a panel of 4000 drops to
    // 4000. No mark guards this, so each application takes another quarter of the panel.
    self->f_atk.v(rt::toInt32(self->f_atk.v() - static_cast<double>(self->atk()) / CCV::INT_4));
    sr::raise(self->f_atk2, e);
    VFightReport::sz(self, this, "自己-25%攻击力, 最终伤害+" + srselfskills_n(e));
    return true;
}

std::string SR_DexDamage::des() const {
    return "自身降低25%攻击(面板), +" + srselfskills_n(value()) + "%敏捷(面板)+" + srselfskills_n(value2()) +
           " 最终伤害";
}

// ---- 10501 -----------------------------------------------------------------

SR_PoisonLand_Atk::SR_PoisonLand_Atk() { setSteady(*this, 100); }

// The extra x is read from ExtGlobal on every call and counts like additional levels: level 3 with
// x = 2 gives 50 + 15 * 5 = 125.
int32_t SR_PoisonLand_Atk::value() const {
    const double x = ExtGlobal::getLowData("poi268441612", 0);
    return rt::toInt32(CCV::INT_50 + CCV::INT_15 * (lvl() + x));
}

bool SR_PoisonLand_Atk::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    if (self->checkBuffType(CSkill::MAP_BTAG_POISONLAND_1) < 1) return false;
    // Uses the panel defence, so defence gained during the fight does not count. A value of 125
    // with 2000 defence gives 2500 attack.
    const int32_t add = rt::toInt32(static_cast<double>(value()) * self->def() / CCV::INT_100);
    VFightReport::sz(self, this, " 攻击 +" + srselfskills_n(add));
    if (sr::markOnce(self, type)) sr::raise(self->f_atk, add);
    return true;
}

std::string SR_PoisonLand_Atk::des() const {
    return "(限定在乌鲁鲁山谷中有效)战斗开始时, 提高攻击力(每100点面板防御提高" + srselfskills_n(value()) + "点攻击)";
}

// ---- 10521 -----------------------------------------------------------------

SR_Poi_Dmg::SR_Poi_Dmg() { setSteady(*this, 20); }

// A percentage, later applied to the suit's attributes: level 4 with x = 0 gives 600 + 50 * 4 =
// 800.
int32_t SR_Poi_Dmg::value() const {
    const double x = ExtGlobal::getLowData("poi268441614", 0);
    return rt::toInt32(static_cast<double>(CCV::INT_6) * CCV::INT_100 + CCV::INT_50 * (lvl() + x));
}

bool SR_Poi_Dmg::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    if (self->checkBuffType(CSkill::MAP_BTAG_POISONLAND_1) < 1) return false;
    // The worn equipment comes from a global and not from self, so the skill makes sense only when
    // self is the player.
    if (!isThePlayer(self)) return false;
    // The mark is tested last because testing also sets it; a call refused by the map or the owner
    // check must not use it up. It sits on the player, not on the pets.
    if (!sr::markOnce(self, type)) return false;
    const SuitSums suit = surveySuit(WornEquipment::current(), type);
    const double v = value();
    // Attack takes the full percentage, dexterity and defence a third of it. With a value of 800,
    // a suit attack of 500 gives 4000 and a suit dexterity of 300 gives 800.
    const int32_t atkAdd = rt::toInt32(suit.atk * (v / CCV::INT_100));
    const int32_t dexAdd = rt::toInt32(suit.dex * (v / CCV::INT_300));
    const int32_t defAdd = rt::toInt32(suit.def * (v / CCV::INT_300));
    // A flat 10000 and 1000 per suit piece come on top, so 4000 from the suit with three pieces
    // makes 17000.
    const int32_t total = rt::toInt32(static_cast<double>(atkAdd) + CCV::INT_10000 +
                                      static_cast<double>(CCV::INT_1000) * suit.count);
    if (a) {
        for (BaseRole* m : *a) {
            // Other members of the side, the player included, are passed over; a side without pets
            // still returns true.
            if (!dynamic_cast<Pet*>(m)) continue;
            sr::raise(m->f_atk, total);
            sr::raise(m->f_dex, dexAdd);
            sr::raise(m->f_def, defAdd);
            // Each suit piece adds 300 critical rate, so three pieces add 900.
            m->f_crit_rate.v(rt::toInt32(m->f_crit_rate.v() + static_cast<double>(suit.count) * CCV::INT_100 * CCV::INT_3));
        }
    }
    return true;
}

std::string SR_Poi_Dmg::des() const {
    const int32_t v = value();
    // Cut to a whole number for display only: 800 shows as 266%, while apply2 multiplies by the
    // unrounded 800 / 300.
    const int32_t third = rt::toInt32(static_cast<double>(v) / 3);
    return "(限乌鲁鲁)宠物攻击提升1w,每件套装部+300暴击率\n宠物获得部分套装属性加成\n+攻击" + srselfskills_n(v) +
           "%\n+防御" + srselfskills_n(third) + "%\n+敏捷" + srselfskills_n(third) + "%";
}

}  // namespace tw
