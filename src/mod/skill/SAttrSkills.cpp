/*
 * Changes fight attributes around an ordinary strike. Each apply here ignores its last argument,
 * settles its change first and then calls VSkillData::apply with true. SAttrAtkDex undoes its
 * change after the strike and SAttr hands a BAttr buff to the attacker, while SAttrSolid and
 * SAttr2 write straight into the f_ values of a whole side, picked by the skill id in type, and
 * take nothing back.
 */
#include "mod/skill/SAttrSkills.h"

#include <memory>

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/base/SkillSetup.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

// ---- 21 --------------------------------------------------------------------

SAttrAtkDex::SAttrAtkDex() { setRolled(*this, 40, 40); }

// 2 x 0.7 = 1.4, the 140% that des prints.
double SAttrAtkDex::atk() const { return CCV::INT_2 * CCV::NUM_07; }

bool SAttrAtkDex::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // Both amounts come from the fight values before either is touched. At level 1 the share is 18
    // + 25 = 43%, so a fight attack of 1000 gains 430, while a fight dexterity of 500 loses a
    // fifth, 100. The sign tests skip a value of 0 or below.
    const int32_t gain = rt::toInt32(static_cast<double>(attacker->f_atk.v()) *
                                     (static_cast<double>(lvl()) * CCV::INT_18 + CCV::INT_25) / CCV::INT_100);
    const int32_t loss = rt::toInt32(-static_cast<double>(attacker->f_dex.v()) / CCV::INT_5);
    if (gain > 0) attacker->f_atk.change(gain, 0);
    if (loss < 0) attacker->f_dex.change(loss, 0);
    const bool result = VSkillData::apply(attacker, target, own, enemies, true);
    // The same two locals are given back after the strike. Working them out again here would start
    // from the raised attack and return too much.
    if (gain > 0) attacker->f_atk.change(rt::neg32(gain), 0);
    if (loss < 0) attacker->f_dex.change(rt::neg32(loss), 0);
    return result;
}

std::string SAttrAtkDex::des() const {
    return skillLang("降低{0}%{1}, 提升当前{2}%{3}, 造成{4}%伤害效果",
                     {rt::Value(18), rt::Value("敏捷"), rt::Value(lvl() * 18 + 25), rt::Value("攻击"), rt::Value(140)});
}

// ---- 22 --------------------------------------------------------------------

SAttr::SAttr() { setRolled(*this, 40, 20); }

bool SAttr::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // The cast is unchecked, so getInst must yield a BAttr for BTYPE_ATTR.
    auto buff = std::static_pointer_cast<BAttr>(VBuffData::getInst(CSkill::BTYPE_ATTR, 1));
    if (attacker->f_atk.v() > 0) {
        buff->setAttrType(3, rt::toInt32(static_cast<double>(attacker->f_atk.v()) *
                                         (static_cast<double>(lvl()) * CCV::INT_5 + CCV::INT_25) / CCV::INT_100));
    }
    const int32_t fdef = attacker->f_def.v();
    const double d = fdef > 0 ? fdef : attacker->def();
    int32_t cut = rt::toInt32(-d / CCV::INT_4);
    // The cut never takes the fight defence below 0.
    const int32_t room = fdef > 0 ? fdef : 0;
    // A fight defence of 400 gives a cut of -100 against a room of 400, which stands. At 0 or
    // below the room is 0, so a negative cut becomes 0.
    if (static_cast<int64_t>(cut) + room < 0) cut = -room;
    buff->setAttrType(4, cut);
    buff->left_round(1);
    attacker->addBuff(buff);
    return VSkillData::apply(attacker, target, own, enemies, true);
}

std::string SAttr::des() const {
    return skillLang("降低{0}%{1}, 提升当前{2}%{3}, 效果持续{4}回合",
                     {rt::Value(25), rt::Value("防御"), rt::Value(lvl() * 5 + 25), rt::Value("攻击"), rt::Value(2)});
}

// ---- 23 to 27 --------------------------------------------------------------

SAttrSolid::SAttrSolid() { setRolled(*this, 40, CCV::INT_8); }

// Level 4 gives 7 for attack and defence, 4 for dexterity, 18 for critical size and 13 for
// critical rate. apply and des both read this, so a change here moves the effect and the text
// together.
int32_t SAttrSolid::factor() const {
    const int32_t l = lvl();
    switch (type) {
        case CSkill::ATTR_TYPE_ATK:
        case CSkill::ATTR_TYPE_DEF: return l + CCV::INT_3;
        case CSkill::ATTR_TYPE_DEX: return l;
        case CSkill::ATTR_TYPE_CRIT_SIZE: return CCV::INT_10 + CCV::INT_2 * l;
        case CSkill::ATTR_TYPE_CRIT: return CCV::INT_5 + CCV::INT_2 * l;
        default: return 0;
    }
}

bool SAttrSolid::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // The member pointer names the fight value to raise, so one loop serves all five ids. For
    // another id it stays null and only the strike is left.
    FValueHelp BaseRole::*copy = nullptr;
    int32_t panel = 0;
    switch (type) {
        case CSkill::ATTR_TYPE_ATK: copy = &BaseRole::f_atk, panel = attacker->atk(); break;
        case CSkill::ATTR_TYPE_DEF: copy = &BaseRole::f_def, panel = attacker->def(); break;
        case CSkill::ATTR_TYPE_DEX: copy = &BaseRole::f_dex, panel = attacker->dex(); break;
        case CSkill::ATTR_TYPE_CRIT_SIZE: copy = &BaseRole::f_crit_size, panel = attacker->crit_size(); break;
        case CSkill::ATTR_TYPE_CRIT: copy = &BaseRole::f_crit_rate, panel = attacker->crit_rate(); break;
        default: break;
    }
    if (copy) {
        // The amount depends on the attacker alone and is the same for each member: panel attack
        // 2000 at level 2 gives 5%, so 100 each. A second use adds it again.
        const double add = static_cast<double>(panel) * factor() / CCV::INT_100;
        for (BaseRole* m : own) (m->*copy).v(rt::toInt32((m->*copy).v() + add));
    }
    return VSkillData::apply(attacker, target, own, enemies, true);
}

std::string SAttrSolid::des() const {
    const char* word = nullptr;
    switch (type) {
        case CSkill::ATTR_TYPE_ATK: word = "攻击"; break;
        case CSkill::ATTR_TYPE_DEF: word = "防御"; break;
        case CSkill::ATTR_TYPE_DEX: word = "敏捷"; break;
        case CSkill::ATTR_TYPE_CRIT_SIZE: word = "暴击伤害"; break;
        case CSkill::ATTR_TYPE_CRIT: word = "暴击率"; break;
        default: return "";
    }
    return skillLang("我方全体提高技能发动者{0}的{1},持续到战斗结束",
                     {rt::Value(rt::numberToString(factor()) + "%"), rt::Value(word)});
}

// ---- 41, 42 ----------------------------------------------------------------

SAttr2::SAttr2() { setRolled(*this, 40, 25); }

bool SAttr2::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    const double l = lvl();
    for (BaseRole* e : enemies) {
        if (type == 41) {
            const int32_t d = e->f_def.v();
            // Without this test the clamp would lift a fight defence already below 0 up to 0.
            if (d >= 1) {
                // The cut never takes the fight defence below 0.
                const int32_t n = rt::toInt32(d - (static_cast<double>(d) / CCV::INT_100 * l + CCV::INT_70 * l));
                e->f_def.v(n < 0 ? 0 : n);
            }
        } else if (type == 42) {
            // Critical defence may go below 0: the attack resolution has a
            // branch of its own for it.
            const int32_t c = e->f_crit_def.v();
            // The tenth is taken only from a positive value, as subtracting a tenth of a negative
            // one would raise it. At level 2, 300 loses 30 + 100 and ends at 170, while -40 loses
            // just 100 and ends at -140.
            if (c >= 1) {
                e->f_crit_def.v(rt::toInt32(c - (static_cast<double>(c) / CCV::INT_10 + CCV::INT_50 * l)));
            } else {
                e->f_crit_def.v(rt::toInt32(c - CCV::INT_50 * l));
            }
        }
    }
    return VSkillData::apply(attacker, target, own, enemies, true);
}

std::string SAttr2::des() const {
    if (type == 41) {
        const std::string a = rt::numberToString(lvl() * 80) + "+当前" + rt::numberToString(lvl());
        return skillLang("降低敌方全体{0}%{1}持续到战斗结束", {rt::Value(a), rt::Value("防御")});
    }
    return skillLang("降低敌方全体{0}%{1},{2}{3},持续到战斗结束",
                     {rt::Value("10"), rt::Value("当前暴击抵抗"), rt::Value(lvl() * 50), rt::Value("暴击抵抗")});
}

}  // namespace tw
