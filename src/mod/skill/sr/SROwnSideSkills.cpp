/*
 * Strengthens the fighters of list a, and in SR_All_Hit those of list b too, through raised fight
 * copies or, for the poison dodge, a buff. In every class apply2 works out an amount from the
 * skill level, walks the list and sends a line to VFightReport. Where one class serves several
 * ids, type picks the branch, so it must be set before apply2 runs. Branches guarded by
 * sr::markOnce end the whole call at the first fighter already marked, while the plain raises of
 * hit, dodge and PvP health add up when the skill occurs more than once.
 */
#include "mod/skill/sr/SROwnSideSkills.h"

#include "mod/base/VBuffData.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/base/SkillSetup.h"
#include "mod/skill/base/SkillText.h"
#include "mod/skill/sr/SRGuards.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
std::string srownsideskills_n(double v) { return rt::numberToString(v); }
}  // namespace

// ---- 313, 314, 317, 318 ----------------------------------------------------

SR_Attr::SR_Attr() { setSteady(*this, 20); }

// The word is chosen only here, from the type held at this moment, so type must be set before the
// level; a type set later leaves the old or an empty word in des() and in the report.
void SR_Attr::lvl(int32_t v) {
    VSkillData::lvl(v);
    switch (type) {
        case CSkill::ATTR_R_TYPE_ATK: _des_type = "攻击"; break;
        case CSkill::ATTR_R_TYPE_MP: _des_type = "气力"; break;
        case CSkill::TYPE_SKILL_MISS: _des_type = "精灵闪避"; break;
        default: _des_type.clear(); break;
    }
}

// Computed afresh on each call, so it follows the level. At level 3 attack gives 200 * 3 + 1000 =
// 1600, mana 6 * 3 + 30 = 48 and skill dodge the bare level 3; a type outside these cases gives 0.
int32_t SR_Attr::value() const {
    const double l = lvl();
    switch (type) {
        case CSkill::ATTR_R_TYPE_ATK: return rt::toInt32(CCV::INT_200 * l + CCV::INT_1000);
        case CSkill::ATTR_R_TYPE_MP: return rt::toInt32(CCV::INT_6 * l + CCV::INT_30);
        case CSkill::TYPE_SKILL_MISS: return lvl();
        default: return CCV::INT_0;
    }
}

// The report goes out before the loop, so it appears even when list a is null or a mark ends the
// call early.
bool SR_Attr::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    const int32_t v = value();
    VFightReport::sz(self, this, "我方全体 +" + srownsideskills_n(v) + _des_type);
    if (!a) return true;
    for (BaseRole* m : *a) {
        switch (type) {
            case CSkill::ATTR_R_TYPE_ATK:
                // The mark is kept per id, so an attack skill and a mana skill can both reach the
                // same fighter, but two skills of one id cannot.
                if (!sr::markOnce(m, type)) return true;
                sr::raise(m->f_atk, v);
                break;
            case CSkill::ATTR_R_TYPE_MP:
                if (!sr::markOnce(m, type)) return true;
                // Maximum and current mana rise by the same amount, so the bonus can be spent at
                // once and does not just widen the bar.
                sr::raise(m->f_mp_max, v);
                m->f_mp(rt::add32(m->f_mp(), v));
                break;
            // No mark is taken here, so the dodge of several such skills adds up.
            case CSkill::TYPE_SKILL_MISS: sr::raise(m->f_eqp_skill_miss, v); break;
            default: return true;
        }
    }
    return true;
}

std::string SR_Attr::des() const {
    return skillLang("战斗中令我方全体提高{0}{1}\n开局消耗{2}气力",
                     {rt::Value(value()), rt::Value(_des_type), rt::Value(cost())});
}

// ---- 31002 -----------------------------------------------------------------

SR_Mst_Attr::SR_Mst_Attr() { setSteady(*this, 20); }

// The amount grows with both the owner's level and the skill level: an owner of level 50 with the
// skill at level 2 gives 50 * (100 + 40 * 2) = 9000 regeneration to each fighter. The report comes
// last here, so a mark that ends the loop also suppresses it.
bool SR_Mst_Attr::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    const int32_t e = rt::toInt32(static_cast<double>(self->lvl()) *
                                  (CCV::INT_100 + static_cast<double>(CCV::INT_40) * lvl()));
    if (a) {
        for (BaseRole* m : *a) {
            if (!sr::markOnce(m, type)) return true;
            sr::raise(m->f_hpr, e);
        }
    }
    VFightReport::sz(self, this, "全体 +" + srownsideskills_n(e) + "生命恢复");
    return true;
}

// ---- 31001 -----------------------------------------------------------------

SR_All_Hit::SR_All_Hit() { setSteady(*this, 0); }

bool SR_All_Hit::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList* b, const RoleList*) {
    // Either list may be null and is then skipped without affecting the other.
    for (const RoleList* side : {a, b}) {
        if (!side) continue;
        for (BaseRole* m : *side) sr::raise(m->f_base_hit, lvl());
    }
    VFightReport::sz(self, this, "所有角色 基础命中+" + srownsideskills_n(lvl()));
    return true;
}

std::string SR_All_Hit::des() const { return "战斗开始时,双份所有角色基础命中+" + srownsideskills_n(lvl()); }

// ---- 711, 712 --------------------------------------------------------------

SR_Pvp::SR_Pvp() { setSteady(*this, 2); }

// Returns false, with no change and no report, unless the owner carries the PvP map tag. At level
// 3 the hit id gives 3 * 2 = 6 and the health id 3 * 1000 * 6 = 18000; any other type passes
// through both branches untouched and still returns true.
bool SR_Pvp::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    if (self->checkBuffType(CSkill::MAP_BTAG_PVP) < 1) return false;
    const bool hit = type == CSkill::TYPE_PVP_HIT;
    const int32_t hitAdd = rt::toInt32(static_cast<double>(lvl()) * CCV::INT_2);
    const int32_t hpAdd = rt::toInt32(static_cast<double>(lvl()) * CCV::INT_1000 * CCV::INT_6);
    if (a) {
        for (BaseRole* m : *a) {
            // Only fighters of rtype 2 gain; the report text calls them pets.
            if (m->rtype != 2) continue;
            if (hit) {
                sr::raise(m->f_base_hit, hitAdd);
            } else if (type == CSkill::TYPE_PVP_HP) {
                // Current and maximum health move together, so a pet at full health stays full.
                m->f_hp(rt::add32(m->f_hp(), hpAdd));
                sr::raise(m->f_hp_max, hpAdd);
            }
        }
    }
    if (hit) {
        VFightReport::sz(self, this, "全体宠物 命中 +" + srownsideskills_n(hitAdd));
    } else if (type == CSkill::TYPE_PVP_HP) {
        VFightReport::sz(self, this, "全体宠物 当前生命 +" + srownsideskills_n(hpAdd));
    }
    return true;
}

std::string SR_Pvp::des() const {
    if (type == CSkill::TYPE_PVP_HIT) return "战斗开始的时候, 全体宠物保底命中 + " + srownsideskills_n(lvl());
    return "战斗开始的时候, 全体宠物当前防御 +" + srownsideskills_n(2000.0 * lvl());
}

// ---- 10504 -----------------------------------------------------------------

SR_PoinsonX_FAIL::SR_PoinsonX_FAIL() { setSteady(*this, 100); }

bool SR_PoinsonX_FAIL::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    if (a) {
        // The buff receives the bare level, while the report and des() show level + 10, so level 5
        // reads as 15%. A change to that offset has to be made in both texts.
        for (BaseRole* m : *a) m->addBuffSingle(VBuffData::getInst(CSkill::BTYPE_POISON_FAIL, lvl()));
    }
    VFightReport::sz(self, this, "敌方发动毒精灵有" + srownsideskills_n(lvl() + 10.0) + "%概率落空");
    return true;
}

// Builds the log line from the source's name and the skill name alone; the target and the damage
// play no part.
std::string SR_PoinsonX_FAIL::getLogModul(const std::string& from, const std::string&, int32_t) {
    return from + "触发【" + name() + "】 ";
}

std::string SR_PoinsonX_FAIL::des() const {
    return "我方全体获得毒克星状态( " + srownsideskills_n(lvl() + 10.0) +
           "%概率完全闪避毒精灵的攻击, 在乌鲁鲁山谷概率+20% )(不可叠加), 状态持续8回合";
}

}  // namespace tw
