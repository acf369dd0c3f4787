/*
 * Raises the fight values of the side passed as list a, without any strike. The constructors set
 * trigger, rate and cost, and apply2 then walks the list, adds an amount that grows with the level
 * and writes to the fight report. The amounts come from small const methods that des reads too, so
 * the text follows the effect. Nothing here takes a raise back, and each apply2 returns true even
 * when it changed nothing.
 */
#include "mod/skill/SAuraSkills.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/log/Log.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Str.h"

namespace tw {

namespace {
void sauraskills_triggered(VSkillData& s, int32_t trigger, int32_t rate, int32_t cost) {
    s.triger_type = trigger;
    s.triger_rate = rate;
    s.cost(cost);
}

// The sum is formed in double, because signed int32 addition that overflows is undefined in C++.
void sauraskills_add(FValueHelp& h, int32_t v) { h.v(rt::toInt32(static_cast<double>(h.v()) + v)); }

// An unknown id gives an empty word and not null, so des can pass the result on as it is.
const char* sauraskills_element(int32_t id) {
    switch (id) {
        case CSkill::TYPE_SOUL_GROUND: return "地";
        case CSkill::TYPE_SOUL_WATER: return "水";
        case CSkill::TYPE_SOUL_FIRE: return "火";
        case CSkill::TYPE_SOUL_WIND: return "风";
        default: return "";
    }
}
}  // namespace

// ---- 1011 to 1014 ----------------------------------------------------------

SLand5Attr::SLand5Attr() { sauraskills_triggered(*this, CSkill::TRIGER_TYPE_STEADY, 100, 120); }

// The word is picked from type at this moment, so type must be set before the level. Setting type
// later leaves the old word in the texts.
void SLand5Attr::lvl(int32_t v) {
    VSkillData::lvl(v);
    switch (type) {
        case CSkill::TYPE_LAND5_ATTR1: _des_type = "攻击"; break;
        case CSkill::TYPE_LAND5_ATTR2: _des_type = "防御"; break;
        case CSkill::TYPE_LAND5_ATTR3: _des_type = "敏捷"; break;
        case CSkill::TYPE_LAND5_ATTR4: _des_type = "生命"; break;
        default: _des_type.clear(); break;
    }
}

// Level 2 gives 2 x 500 x 3 = 3000 attack or defence, 1600 dexterity, or 2 x 2 x 400 = 1600 hit
// points. Hit points grow with the square of the level, so level 4 gives 6400.
int32_t SLand5Attr::value() const {
    const double l = lvl();
    switch (type) {
        case CSkill::TYPE_LAND5_ATTR1:
        case CSkill::TYPE_LAND5_ATTR2: return rt::toInt32(l * CCV::INT_500 * CCV::INT_3);
        case CSkill::TYPE_LAND5_ATTR3: return rt::toInt32(l * CCV::INT_800);
        case CSkill::TYPE_LAND5_ATTR4: return rt::toInt32(l * l * CCV::INT_400);
        default: return rt::toInt32(l * 2);
    }
}

bool SLand5Attr::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    // The range test relies on the four ids being consecutive. It also means that the default case
    // in the loop below can only be TYPE_LAND5_ATTR4.
    if (type < CSkill::TYPE_LAND5_ATTR1 || type > CSkill::TYPE_LAND5_ATTR4 || !a) return true;
    const int32_t v = value();
    for (BaseRole* m : *a) {
        // True means this aura id already acted on the member. The whole call then ends, without
        // raising the members after it and without the report line.
        if (m->checkAndSetBuffState(type)) {
            Log::addFightAlert("同种光环特效不叠加");
            return true;
        }
        switch (type) {
            case CSkill::TYPE_LAND5_ATTR1: sauraskills_add(m->f_atk, v); break;
            case CSkill::TYPE_LAND5_ATTR2: sauraskills_add(m->f_def, v); break;
            case CSkill::TYPE_LAND5_ATTR3: sauraskills_add(m->f_dex, v); break;
            default:
                // Maximum and current hit points rise by the same amount, so a member who was 500
                // short of full is still 500 short.
                sauraskills_add(m->f_hp_max, v);
                m->f_hp(rt::add32(m->f_hp(), v));
                break;
        }
    }
    VFightReport::sz(self, this, "我方全体 +" + rt::numberToString(v) + _des_type);
    return true;
}

std::string SLand5Attr::des() const {
    return skillLang("战斗中令我方全体提高{0}{1}\n开局消耗{2}气力",
                     {rt::Value(value()), rt::Value(_des_type), rt::Value(cost())});
}

// ---- 81 to 84 --------------------------------------------------------------

SSoulStr::SSoulStr() { sauraskills_triggered(*this, CSkill::TRIGER_TYPE_STEADY, 100, 0); }

int32_t SSoulStr::value() const { return rt::toInt32(static_cast<double>(lvl()) * CCV::INT_2 + CCV::INT_1); }

// Each member is judged by its own points in the element that type names. Another id leaves soul
// at 0, which applyToRole skips.
bool SSoulStr::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    if (!a) return true;
    for (BaseRole* m : *a) {
        int32_t soul = 0;
        switch (type) {
            case CSkill::TYPE_SOUL_GROUND: soul = m->soul_1(); break;
            case CSkill::TYPE_SOUL_WATER: soul = m->soul_2(); break;
            case CSkill::TYPE_SOUL_FIRE: soul = m->soul_3(); break;
            case CSkill::TYPE_SOUL_WIND: soul = m->soul_4(); break;
            default: break;
        }
        applyToRole(self, m, soul, value());
    }
    return true;
}

// The gain is value percent of the member's own panel value for each point: value 7 (level 3), 10
// points and panel attack 1000 give 7 x (10 x 1000 / 100) = 700. A member with 0 points gets
// neither a raise nor a report line.
void SSoulStr::applyToRole(BaseRole* from, BaseRole* r, int32_t soulval, int32_t val) {
    if (soulval == 0) return;
    const int32_t atkGain =
        rt::toInt32(val * (static_cast<double>(soulval) * r->atk() / CCV::INT_100));
    const int32_t defGain =
        rt::toInt32(val * (static_cast<double>(soulval) * r->def() / CCV::INT_100));
    r->f_atk.v(rt::add32(atkGain, r->f_atk.v()));
    r->f_def.v(rt::add32(defGain, r->f_def.v()));
    // Pet names come from players: escaped before they enter the log markup.
    VFightReport::sz(from, this,
                     ":" + rt::escapeMarkup(r->nickname) + "攻击+" + rt::numberToString(atkGain) + ",防御+" +
                         rt::numberToString(defGain));
}

std::string SSoulStr::des() const {
    const char* e = sauraskills_element(type);
    return skillLang("我方所有{0}属性单位提高({1}%*{2}属性点数)攻击、防御(基于面板属性)",
                     {rt::Value(e), rt::Value(value()), rt::Value(e)});
}

// ---- 131 -------------------------------------------------------------------

SBD_FIRE_ATK::SBD_FIRE_ATK() { sauraskills_triggered(*this, CSkill::TRIGER_TYPE_LAZY_FROM, 20, 0); }

// Level 1 gives 800 + 800 = 1600.
int32_t SBD_FIRE_ATK::cure_val() const {
    return rt::toInt32(static_cast<double>(lvl()) * CCV::INT_800 + CCV::INT_800);
}

// The owner is left out of the raise. The report line is written even when there is no list.
bool SBD_FIRE_ATK::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList*, const RoleList*) {
    if (a) {
        for (BaseRole* m : *a)
            if (m != self) m->f_atk.change(cure_val(), 0);
    }
    VFightReport::sz(self, this, "触发【" + name() + "】全体宠物+" + rt::numberToString(cure_val()) + "攻击");
    return true;
}

std::string SBD_FIRE_ATK::des() const {
    return skillLang("攻击时,{0}%几率触发火精灵祝福,全体宠物+{1}攻击(持续到回合结束)",
                     {rt::Value(triger_rate), rt::Value(cure_val())});
}

}  // namespace tw
