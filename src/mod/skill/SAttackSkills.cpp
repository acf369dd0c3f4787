/*
 * Implements five attack skills as variations on the base attack. Each atk() turns the level into
 * a damage multiplier, where 1.0 is the 100% of the descriptions, and the apply overrides add
 * repeated strikes, temporary attribute changes or a stun around VSkillData::apply. The repeated
 * strike keeps a counter that its atk() reads, so for that skill the multiplier depends on where
 * in the series it is asked for.
 */
#include "mod/skill/SAttackSkills.h"

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/base/VFightReport.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/skill/base/SkillSetup.h"
#include "mod/skill/base/SkillText.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

namespace {
// A stun of the skill's level on the target, for the given turns.
void sattackskills_stun(BaseRole* target, int32_t lvl, int32_t rounds) {
    std::shared_ptr<VBuffDataBase> buff = VBuffData::getInst(CSkill::BTYPE_STUN, lvl);
    // The length is set before the buff is handed over, so the target receives it with its final
    // number of turns.
    buff->left_round(rounds);
    target->addBuff(buff);
}
}  // namespace

// ---- 61 --------------------------------------------------------------------

SAttackMult::SAttackMult(int32_t pmult) : _mult(pmult) { setRolled(*this, 25, 20); }

double SAttackMult::atk() const {
    // The cast keeps the starting half, as an integer 1 / 2 would be 0. At level 10 the first
    // strike gives 0.5 + 0.3 = 0.8, and each further tick raises it.
    return static_cast<double>(CCV::INT_1) / CCV::INT_2 +
           static_cast<double>(_atk_tick + CCV::INT_1) * CCV::INT_3 * lvl() / CCV::INT_100;
}

// Every strike is a separate base attack, and the counter moves only after it, so the first one
// sees tick 0.
bool SAttackMult::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    _atk_tick = 0;
    for (int32_t i = 0; i < _mult.v(); ++i) {
        VSkillData::apply(attacker, target, own, enemies, true);
        _atk_tick += 1;
    }
    // Back to 0 so that atk() read between uses gives the first strike's figure.
    _atk_tick = 0;
    return true;
}

std::string SAttackMult::des() const {
    return skillLang("攻击目标{0}次,第一次造成{1}%伤害,后续攻击每次提高{2}%伤害",
                     {rt::Value(_mult.v()), rt::Value(lvl() * 3 + 50), rt::Value(lvl() * 2.5)});
}

// ---- 67 --------------------------------------------------------------------

SAttackNor::SAttackNor() {
    setRolled(*this, 20, 20);
    tar_num = CCV::INT_5;
}

// Level 5 gives (60 + 30) / 100 = 0.9 against each target.
double SAttackNor::atk() const {
    return (static_cast<double>(CCV::INT_60) + CCV::INT_6 * lvl()) / CCV::INT_100;
}

std::string SAttackNor::des() const {
    // The conversion to a whole number keeps a floating point tail out of the text.
    return rt::numberToString(rt::toInt32(atk() * 100)) + "%攻击力攻击" + rt::numberToString(tar_num) + "目标";
}

// ---- 71 --------------------------------------------------------------------

SAtkJB::SAtkJB() { setRolled(*this, 40, 40); }

double SAtkJB::atk() const { return (static_cast<double>(CCV::INT_150) + CCV::INT_10 * lvl()) / CCV::INT_100; }

bool SAtkJB::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // v is the loyalty lost, in percent: a loyalty of 800 gives 20, and 1000 gives 0.
    const int32_t v = rt::toInt32(100 - static_cast<double>(attacker->loyal()) / CCV::INT_10);
    // The chance is drawn only for a fighter that has lost enough loyalty.
    const bool turn = v > 10 && rt::random() < v * 0.0038;
    // Written on every call, so a -1 from an earlier turn against the own side does not linger.
    tar_type = turn ? -1 : 1;
    // An attacker that drew itself only reports and returns false. This stands before the
    // attribute changes, so nothing has to be undone on this path.
    if (target == attacker) {
        VFightReport::sb(attacker, attacker, nullptr, 0, "NoNo");
        return false;
    }
    // With 20 percent lost and 500 attack the gain is 500 * (1 + 1) = 1000; full loyalty still
    // doubles the attack, as the gain is then the attack itself.
    const int32_t gain =
        rt::toInt32(static_cast<double>(attacker->f_atk.v()) * (CCV::INT_1 + static_cast<double>(v) / CCV::INT_20));
    const int32_t loss = rt::toInt32(-(static_cast<double>(attacker->f_dex.v()) * CCV::INT_7) / CCV::INT_40);
    attacker->f_atk.change(gain, 0);
    attacker->f_dex.change(loss, 0);
    const bool result = VSkillData::apply(attacker, target, own, enemies, true);
    // Both saved amounts are negated; loss is already negative, so its negation gives the
    // dexterity back.
    attacker->f_atk.change(rt::neg32(gain), 0);
    attacker->f_dex.change(rt::neg32(loss), 0);
    return result;
}

std::string SAtkJB::des() const {
    return "降低16%敏捷,提高（ 100% + 损失忠诚度x5% ）攻击力, 造成(150%+技能等级*10%)伤害\n忠诚低于90时有一定几率攻击己方单位\n（ "
           "几率为损失忠诚度x0.25% ）";
}

// ---- 68 --------------------------------------------------------------------

SStun::SStun() { setRolled(*this, 30, 30); }

// Level 3 gives 0.6; without the cast, integer division would give 0 for levels below 5.
double SStun::atk() const { return static_cast<double>(lvl()) / CCV::INT_5; }

bool SStun::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    // A failed draw ends the skill with neither stun nor damage.
    if (rt::random() < 0.55) return false;
    // The stun is placed before the strike and does not depend on whether it lands. The draw
    // spreads the length over the 1 to 3 turns named in the description.
    sattackskills_stun(target, lvl(), rt::toInt32(rt::random() * 3 + 1));
    VSkillData::apply(attacker, target, own, enemies, true);
    return true;
}

std::string SStun::des() const {
    return "攻击" + rt::numberToString(tar_num) + "个目标, 分别造成" + rt::numberToString(atk() * 100) + "%伤害, \n随机" +
           CSkill::getBuffName(CSkill::BTYPE_STUN) + "1~3回合";
}

// ---- 92 --------------------------------------------------------------------

SFighterStun::SFighterStun() { setRolled(*this, 30, 20); }

double SFighterStun::atk() const { return (static_cast<double>(CCV::INT_100) + CCV::INT_15 * lvl()) / CCV::INT_100; }

// Unlike the skill above there is no draw: the stun is placed on each call, with a fixed length,
// and the strike's own result is not passed on.
bool SFighterStun::apply(BaseRole* attacker, BaseRole* target, const RoleList& own, const RoleList& enemies, bool) {
    sattackskills_stun(target, lvl(), 2);
    VSkillData::apply(attacker, target, own, enemies, true);
    return true;
}

std::string SFighterStun::des() const {
    return "对目标造成" + rt::numberToString(atk() * 100) + "%伤害, \n(目标晕2回合)";
}

}  // namespace tw
