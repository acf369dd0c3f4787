/*
 * Weakens the whole enemy side when a fight starts. The constructors set the trigger and the mana
 * cost; apply2 works out its amount once, goes through the enemy list b, which may be null, and
 * writes one report line. Repeats are limited in two ways: markOnce ends the call at the first
 * enemy that refuses, while stackBelow3 skips just that enemy. Silence and the cure bans use
 * neither. The amounts come from small value methods that des shares, so text and effect stay
 * equal.
 */
#include "mod/skill/sr/SREnemySideSkills.h"

#include "mod/base/VBuffData.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/base/SkillSetup.h"
#include "mod/skill/base/SkillText.h"
#include "mod/skill/sr/SRGuards.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
std::string srenemysideskills_n(double v) { return rt::numberToString(v); }

// The sea-area bonus: half again when the first enemy carries the sea mark.
// With no enemy there is nobody to ask and nobody to change.
int32_t srenemysideskills_sea(const RoleList* b, int32_t v) {
    // The first enemy decides for the whole side.
    if (!b || b->empty() || (*b)[0]->checkBuffType(CSkill::MAP_BTAG_LANG05) == 0) return v;
    // Works for either sign: 1500 becomes 2250 and -600 becomes -900. The product is formed as a
    // double, so tripling a large value cannot overflow before the division.
    return rt::toInt32(static_cast<double>(v) * CCV::INT_3 / CCV::INT_2);
}

const std::string& srenemysideskills_template() {
    static const std::string t = "战斗中令全体敌方分别降低{0}{1}(唯一技能不叠加)\n开局消耗{2}气力";
    return t;
}
}  // namespace

// ---- 51, 52, 54 ------------------------------------------------------------

SR_Attr2::SR_Attr2() { setSteady(*this, 40); }

// The label is chosen here from type, so type has to be set before the level; otherwise des and
// the report would lack the attribute's name.
void SR_Attr2::lvl(int32_t v) {
    VSkillData::lvl(v);
    switch (type) {
        case CSkill::ATTR_TYPE3_ATK: _des_type = "攻击"; break;
        case CSkill::ATTR_TYPE3_MP: _des_type = "气力(对玩家效果+200%)"; break;
        case CSkill::ATTR_TYPE3_CRIT: _des_type = "暴击率"; break;
        default: _des_type.clear(); break;
    }
}

// At level 5 this gives 3000 attack, 150 mana or 250 crit rate. An id outside the three gives 0.
int32_t SR_Attr2::value() const {
    const double l = lvl();
    switch (type) {
        case CSkill::ATTR_TYPE3_ATK: return rt::toInt32(CCV::INT_400 * l + CCV::INT_1000);
        case CSkill::ATTR_TYPE3_MP: return rt::toInt32(CCV::INT_30 * l);
        case CSkill::ATTR_TYPE3_CRIT: return rt::toInt32(CCV::INT_50 * l);
        default: return CCV::INT_0;
    }
}

bool SR_Attr2::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* b, const RoleList*) {
    const int32_t v = value();
    if (b) {
        for (BaseRole* e : *b) {
            // A refusal ends the call before the report line is written, so a repeated skill
            // leaves no message; the result is still true.
            if (!sr::markOnce(e, type)) return true;
            switch (type) {
                case CSkill::ATTR_TYPE3_ATK: sr::lower(e->f_atk, v); break;
                case CSkill::ATTR_TYPE3_MP:
                    // Fighters of rtype 1 lose three times the amount, the +200% named in the
                    // label: 450 instead of 150 at level 5.
                    if (e->rtype == 1) {
                        e->f_mp(rt::toInt32(e->f_mp() - static_cast<double>(v) * CCV::INT_3));
                    } else {
                        e->f_mp(rt::sub32(e->f_mp(), v));
                    }
                    break;
                case CSkill::ATTR_TYPE3_CRIT: sr::lower(e->f_crit_rate, v); break;
                default: break;
            }
        }
    }
    VFightReport::sz(self, this, "敌方全体 -" + srenemysideskills_n(v) + _des_type);
    return true;
}

std::string SR_Attr2::des() const {
    return skillLang(srenemysideskills_template(), {rt::Value(value()), rt::Value(_des_type), rt::Value(cost())});
}

// ---- 31003 -----------------------------------------------------------------

SR_Attr_Mst::SR_Attr_Mst() { setSteady(*this, 40); }

void SR_Attr_Mst::lvl(int32_t v) {
    VSkillData::lvl(v);
    if (type == CSkill::MST_MIN_SKILL_MISS) {
        _des_type = "精灵闪避";
    } else {
        _des_type.clear();
    }
}

// Level 10 takes 40 points.
int32_t SR_Attr_Mst::value() const { return rt::toInt32(static_cast<double>(CCV::INT_4) * lvl()); }

bool SR_Attr_Mst::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* b, const RoleList*) {
    const int32_t v = value();
    if (b) {
        for (BaseRole* e : *b) {
            if (!sr::markOnce(e, type)) return true;
            sr::lower(e->f_eqp_skill_miss, v);
        }
    }
    VFightReport::sz(self, this, "敌方全体 -" + srenemysideskills_n(v) + "精灵闪避");
    return true;
}

std::string SR_Attr_Mst::des() const {
    return skillLang(srenemysideskills_template(), {rt::Value(value()), rt::Value(_des_type), rt::Value(cost())});
}

// ---- 53 --------------------------------------------------------------------

SR_FrogPoison::SR_FrogPoison() { setSteady(*this, 30); }

int32_t SR_FrogPoison::value() const { return rt::toInt32(static_cast<double>(CCV::INT_400) * lvl()); }

bool SR_FrogPoison::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* b, const RoleList*) {
    const int32_t v = value();
    if (b) {
        for (BaseRole* e : *b) {
            if (!sr::markOnce(e, type)) return true;
            // The loss of hit is fixed at 5 whatever the level; just the dexterity loss grows, by
            // 400 per level.
            sr::lower(e->f_base_hit, CCV::INT_5);
            sr::lower(e->f_dex, v);
        }
    }
    VFightReport::sz(self, this, "敌方全体 命中-5, 敏捷-" + srenemysideskills_n(v));
    return true;
}

std::string SR_FrogPoison::des() const {
    return skillLang("开局降低所有敌人{0}点基础命中, {1}点敏捷(唯一效果不叠加)\n开局消耗{2}气",
                     {rt::Value(5), rt::Value(value()), rt::Value(cost())});
}

// ---- 10102 -----------------------------------------------------------------

SR_1Attr::SR_1Attr() { setSteady(*this, 90); }

int32_t SR_1Attr::value() const { return rt::toInt32(static_cast<double>(lvl()) + CCV::INT_5); }
int32_t SR_1Attr::Evalue() const { return rt::toInt32(static_cast<double>(CCV::INT_300) * lvl()); }

bool SR_1Attr::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* b, const RoleList*) {
    const int32_t v = value();
    // The gain is a share of atk(), not of the f_atk being raised, so a second use adds the same
    // amount and does not compound. At level 10 the share is 15%, so an attack of 2000 adds 300.
    // This part runs even with no enemies.
    self->f_atk.v(rt::toInt32(self->f_atk.v() + static_cast<double>(v) * self->atk() / CCV::INT_100));
    // Computed once before the loop. The report shows this amount with the sea bonus, while des
    // shows the plain Evalue.
    const int32_t e = srenemysideskills_sea(b, Evalue());
    if (b) {
        for (BaseRole* m : *b) {
            if (!sr::stackBelow3(m, type)) continue;
            // Defence stops at 0: a negative defence would turn into extra damage.
            m->f_def.change(rt::neg32(e), 0);
        }
    }
    VFightReport::sz(self, this, "+" + srenemysideskills_n(v) + "%攻击, 敌方全体-防御" + srenemysideskills_n(e));
    return true;
}

std::string SR_1Attr::des() const {
    return skillLang("战斗中提高自己{0}%面板攻击, 降低敌方全体{1}防御效果(最多可叠加3次{2})\n开局消耗{3}气力",
                     {rt::Value(value()), rt::Value(Evalue()), rt::Value(", 尼斯海域效果+50%"), rt::Value(cost())});
}

// ---- 10112 -----------------------------------------------------------------

SR_Attr3::SR_Attr3() { setSteady(*this, 100); }

// Already negative, unlike the other amounts here, so it goes into the buff and the texts without
// a change of sign: level 2 gives -600.
int32_t SR_Attr3::dexvalue() const { return rt::toInt32(-(static_cast<double>(CCV::INT_300) * lvl())); }

bool SR_Attr3::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* b, const RoleList*) {
    const int32_t d = srenemysideskills_sea(b, dexvalue());
    if (b) {
        for (BaseRole* m : *b) {
            if (!sr::stackBelow3(m, type)) continue;
            // Every enemy gets a buff object of its own, since the remaining rounds are stored in
            // it. The cast gives null if the factory returns nothing or another class, and that
            // enemy is then skipped.
            auto buff = std::dynamic_pointer_cast<BAttr>(VBuffData::getInst(CSkill::BTYPE_ATTR, 1));
            if (!buff) continue;
            buff->setAttrType(5, d);
            // des writes the same 7 as a plain number, so both must change together.
            buff->left_round(CCV::INT_7);
            m->addBuff(buff);
        }
    }
    VFightReport::sz(self, this, "降低敌方全体敏捷" + srenemysideskills_n(d));
    return true;
}

std::string SR_Attr3::des() const {
    return skillLang("战斗中全体敌方{0}敏捷, 持续{1}回合(最多可叠加3次{2})\n开局消耗{3}气力",
                     {rt::Value(dexvalue()), rt::Value(7), rt::Value(",尼斯海域效果+50%"), rt::Value(cost())});
}

// ---- 40 --------------------------------------------------------------------

SR_Silence::SR_Silence() { setSteady(*this, 0); }

// Five rounds per level: level 3 silences for 15.
int32_t SR_Silence::bround() const { return rt::toInt32(5.0 * lvl()); }

bool SR_Silence::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* b, const RoleList*) {
    if (b) {
        for (BaseRole* e : *b) {
            // Created inside the loop, so that the fighters do not share one round counter.
            std::shared_ptr<VBuffDataBase> buff = VBuffData::getInst(CSkill::BTYPE_SILENCE, lvl());
            if (!buff) continue;
            buff->left_round(bround());
            e->addBuff(buff);
        }
    }
    VFightReport::sz(self, this, "敌方全体攻击沉默");
    return true;
}

std::string SR_Silence::des() const { return skillLang("令对方沉默{0}回合", {rt::Value(bround())}); }

// ---- 401, 402 --------------------------------------------------------------

SR_BanCure::SR_BanCure() { setSteady(*this, 0); }

bool SR_BanCure::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* b, const RoleList*) {
    if (b) {
        // Sets a state under the skill's own id and stores no amount, so the skill level has no
        // influence here.
        for (BaseRole* e : *b) e->checkAndSetBuffState(type);
    }
    // Any id other than TYPE_BAN_CURE_HP is reported as the mana ban, and des follows the same
    // rule.
    VFightReport::sz(self, this,
                     std::string("敌方全体禁止回复") + (type == CSkill::TYPE_BAN_CURE_HP ? "生命" : "气力"));
    return true;
}

std::string SR_BanCure::des() const {
    return type == CSkill::TYPE_BAN_CURE_HP ? "敌方全体禁止回血" : "敌方全体禁止回气";
}

}  // namespace tw
