/*
 * Turns the trainer's skill levels and talents into benefits for the pets, which are the members
 * of the own side with rtype 2. Two steady skills raise pet attributes, one through a buff and one
 * directly, and a third hands out shields. The experience skill works differently: it remembers
 * its owner and keeps a bonus in that owner's common skill record, rewriting it whenever the level
 * changes and clearing it on shutdown. Talent values are read through proSkillCommon, so a trainer
 * without a record simply gets zeros for them.
 */
#include "mod/skill/PPetTrainer.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CProfession.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/BAttr.h"
#include "mod/skill/BHPShield.h"
#include "mod/skill/CSkillCommon.h"
#include "mod/skill/ProSkillHelp.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
// Takes a double so that whole and fractional figures share one path; an int32 argument converts
// without loss.
std::string ppettrainer_n(double v) { return rt::numberToString(v); }
}  // namespace

// ---- 宠物攻击加强 ---------------------------------------------------------------

PPetTrainer::a::a() {
    proSkillSetup(*this, CProfession::TYPE_PET_TRAINER, CSkill::TRIGER_TYPE_STEADY, 100, 0);
    _name = "宠物攻击加强";
}

// The hit point and defence parts depend only on level and talent, so they are computed once for
// the side; the attack part depends on the pet and is computed inside the loop.
bool PPetTrainer::a::apply2(BaseRole* self, BaseRole*, const RoleList* own, const RoleList*, const RoleList*) {
    const double l = lvl();
    const int32_t v = rt::toInt32(proSkillCommon(self, &CSkillCommon::ppet_atk_ext1) * l);
    const int32_t def = rt::toInt32(proSkillCommon(self, &CSkillCommon::ppet_atk_ext2) * l);
    std::string tail;
    // A zero talent is left out of the report text, although its zero is still set on the buff
    // below.
    if (v > 0) tail = "; 生命 +" + ppettrainer_n(v);
    if (def > 0) tail += "; 防御 +" + ppettrainer_n(def);
    if (!own) return true;
    for (BaseRole* m : *own) {
        if (m->rtype != 2) continue;
        // A pet with 1000 attack and a level 5 skill gives 1000 * 3 / 100 * 5 = 150. The cast to
        // double comes first, so the division keeps its fraction.
        const int32_t s = rt::toInt32(static_cast<double>(m->atk()) * CCV::INT_3 / CCV::INT_100 * l);
        auto buff = std::dynamic_pointer_cast<BAttr>(VBuffData::getInst(CSkill::BTYPE_ATTR, 1));
        // The cast yields null when the buff obtained is not a BAttr; that pet is then passed over
        // and the loop goes on.
        if (!buff) continue;
        // As the report text shows, type 3 is attack, 1 is hit points and 4 is defence.
        buff->setAttrType(3, s);
        buff->setAttrType(1, v);
        buff->setAttrType(4, def);
        buff->left_round(100);
        m->addBuff(buff);
        VFightReport::sz(self, this, ":" + m->nickname + "攻击" + " +" + ppettrainer_n(s) + tail);
    }
    return true;
}

std::string PPetTrainer::a::des() const {
    return skillLang("战斗中全体宠物攻击力提升{0}", {rt::Value(ppettrainer_n(lvl() * 3.0) + "%")});
}

// ---- 经验加成 -----------------------------------------------------------------

PPetTrainer::b::b() {
    proSkillSetup(*this, CProfession::TYPE_PET_TRAINER, CSkill::TRIGER_TYPE_NOR, 0, 0);
    _name = "经验加成";
}

// Stores the level first, because apply2 reads it back. The all-null call is a refresh: it
// rewrites the bonus for the owner already remembered, and writes nothing if there is none yet. A
// level above 15 is stored as 1.
void PPetTrainer::b::lvl(int32_t v) {
    VSkillData::lvl(v > CCV::INT_15 ? CCV::INT_1 : v);
    apply2(nullptr, nullptr, nullptr, nullptr, nullptr);
}

bool PPetTrainer::b::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // A null self keeps the previous owner, which is what lets lvl() refresh the bonus without
    // knowing the fighter.
    if (self) _role = self;
    if (!_role || !_role->skill_common) return false;
    // Level 10 writes 80, the percentage that des() shows.
    _role->skill_common->ex_pet_exp1.v(rt::toInt32(static_cast<double>(CCV::INT_8) * lvl()));
    _role->skill_common->flushPetExp();
    return true;
}

// Clears the bonus on the remembered owner, not on the argument.
void PPetTrainer::b::shutdown(BaseRole* role) {
    if (_role && _role->skill_common) {
        _role->skill_common->ex_pet_exp1.v(CCV::INT_0);
        _role->skill_common->flushPetExp();
    }
    // The skill stays with its profession: it is not pooled.
    (void)role;
    // Forgetting the owner comes last, since the clearing above needs it. A later level change
    // then finds no owner and cannot bring the bonus back.
    _role = nullptr;
}

std::string PPetTrainer::b::des() const {
    return skillLang("宠物额外获得{0}%经验值加成(该效果覆盖所有其他宠物经验加成特效)", {rt::Value(lvl() * 8)});
}

// ---- 宠物护盾 -----------------------------------------------------------------

PPetTrainer::c::c() {
    proSkillSetup(*this, CProfession::TYPE_PET_TRAINER, CSkill::TRIGER_TYPE_LAZY_FROM, 40, 0);
    _name = "宠物护盾";
}

// Returns true only if at least one living pet received a shield; a null list, a side without
// living pets or a failed cast for each of them gives false.
bool PPetTrainer::c::apply2(BaseRole* self, BaseRole*, const RoleList* own, const RoleList*, const RoleList*) {
    const int32_t v = rt::toInt32(static_cast<double>(lvl()) * 600);
    int32_t n = 0;
    if (own) {
        for (BaseRole* m : *own) {
            if (m->rtype != 2 || m->f_die) continue;
            auto shield = std::dynamic_pointer_cast<BHPShield>(
                VBuffData::getInst(CSkill::BTYPE_HP_SHIELD, 1, rt::Value::object({{"atk", 1}})));
            if (!shield) continue;
            shield->setData(v, rt::toInt32(static_cast<double>(proSkillCommon(self, &CSkillCommon::ppet_shield_ext1)) * v));
            m->addBuffSingle(shield);
            VFightReport::sz(self, this, ":" + m->nickname + "获得HP护甲" + ppettrainer_n(v));
            ++n;
        }
    }
    return n > 0;
}

std::string PPetTrainer::c::des() const {
    return skillLang("每回合概率触发, 给每个宠物一个护盾效果, 持续3回合, 护盾最多可以抵挡{0}伤害", {rt::Value(lvl() * 500)});
}

// ---- 宠物祈福 -----------------------------------------------------------------

PPetTrainer::d::d() {
    proSkillSetup(*this, CProfession::TYPE_PET_TRAINER, CSkill::TRIGER_TYPE_STEADY, 100, 0);
    _name = "宠物祈福";
}

bool PPetTrainer::d::apply2(BaseRole* self, BaseRole*, const RoleList* own, const RoleList*, const RoleList*) {
    const double l = lvl();
    // Level 5 gives a factor of 3.5, so a talent value of 4 becomes 14. As l is a double, odd
    // levels keep their half.
    const double factor = l / CCV::INT_2 + CCV::INT_1;
    const int32_t hpr = rt::toInt32(proSkillCommon(self, &CSkillCommon::ppet_cure_ext1) * factor);
    const int32_t mpr = rt::toInt32(proSkillCommon(self, &CSkillCommon::ppet_cure_ext2) * factor);
    // The critical defence rise needs no talent: level 5 gives 500.
    const int32_t k = rt::toInt32(CCV::INT_100 * l);
    std::string tail;
    if (hpr > 0) tail = "; 生命 +" + ppettrainer_n(hpr);
    if (mpr > 0) tail += "; 气力 +" + ppettrainer_n(mpr);
    if (!own) return true;
    for (BaseRole* m : *own) {
        if (m->rtype != 2) continue;
        // These rises go straight onto the pet's fight attributes instead of through a buff as in
        // the attack skill, so no round count is set here.
        m->f_crit_def.change(k, 0);
        m->f_hpr.change(hpr, 0);
        m->f_mpr.change(mpr, 0);
        VFightReport::sz(self, this, ":" + m->nickname + "暴击抵抗" + " +" + ppettrainer_n(k) + tail);
    }
    return true;
}

std::string PPetTrainer::d::des() const {
    return skillLang("全体宠物暴抗提升{0}(持续15回合)", {rt::Value(lvl() * 100)});
}

// ---- the profession -------------------------------------------------------------

PPetTrainer::PPetTrainer() {
    type = CProfession::TYPE_PET_TRAINER;
    _skills = {std::make_shared<a>(), std::make_shared<b>(), std::make_shared<c>(), std::make_shared<d>()};
    setSkillType();
}

void PPetTrainer::addProfessionChallenge() { makeChallenge("驯兽师的试炼", 1001); }

}  // namespace tw
