/*
 * Both passives start only when the owner carries the poison-land mark, and each uses its buff
 * state to keep a second copy from stacking. SBD_Passive_POi turns the sums of the worn suit into
 * cuts on every listed enemy and attaches itself to its own side, where afterFight rolls for
 * poison. SBDPoisonLand_PassiveCure attaches to its owner alone, and update counts calls until the
 * next heal. The fields set in apply2 are read by those later callbacks, so apply2 must have run
 * first.
 */
#include "mod/skill/SPoisonLandSkills.h"

#include <limits>

#include "mod/base/BaseRole.h"
#include "mod/base/VBuffData.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/log/Log.h"
#include "mod/skill/base/SSuitSurvey.h"
#include "mod/skill/base/SkillSetup.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "rt/core/Random.h"

namespace tw {

namespace {
std::string spoisonlandskills_n(double v) { return rt::numberToString(v); }

// The result stays a double, so the extra level is added before any rounding. A key without stored
// data counts as 0.
double spoisonlandskills_lvl(int32_t lvl, const char* key) {
    return static_cast<double>(lvl) + ExtGlobal::getLowData(key, 0);
}
}  // namespace

// ---- 10522 -----------------------------------------------------------------

SBD_Passive_POi::SBD_Passive_POi() { setSteady(*this, 100); }

bool SBD_Passive_POi::apply2(BaseRole* self, BaseRole*, const RoleList* a, const RoleList* b, const RoleList*) {
    // The map and player checks come before checkAndSetBuffState, so a fighter they refuse does
    // not take up the state.
    if (self->checkBuffType(CSkill::MAP_BTAG_POISONLAND_1) < 1) return false;
    if (!isThePlayer(self)) return false;
    if (self->checkAndSetBuffState(CSkill::TYPE_POI_PATTR2)) {
        Log::addFightAlert("同种光环特效不叠加");
        return false;
    }
    const SuitSums suit = surveySuit(WornEquipment::current(), CSkill::TYPE_POI_PATTR2);
    const double l = spoisonlandskills_lvl(lvl(), "poi268441615");
    // The division is done in doubles and gives a multiplier, not a percentage. At level 4 it is
    // (800 + 280) / 100 = 10.8, so a suit attack of 100 cuts 1080 from each enemy. The weak factor
    // for dexterity would be 8 there.
    const double strong = (static_cast<double>(CCV::INT_8) * CCV::INT_100 + CCV::INT_70 * l) / 100;
    const double weak = (static_cast<double>(CCV::INT_6) * CCV::INT_100 + CCV::INT_50 * l) / 100;
    const int32_t atkCut = rt::toInt32(suit.atk * strong);
    const int32_t defCut = rt::toInt32(suit.def * strong);
    const int32_t dexCut = rt::toInt32(suit.dex * weak);
    if (b) {
        for (BaseRole* e : *b) {
            // Attack is lowered without a floor here, unlike defence below, and the same holds for
            // dexterity.
            e->f_atk.v(rt::sub32(e->f_atk.v(), atkCut));
            // Defence stops at 0: a negative defence would turn into extra damage.
            e->f_def.change(rt::neg32(defCut), 0);
            e->f_dex.v(rt::sub32(e->f_dex.v(), dexCut));
        }
    }
    if (a) {
        for (BaseRole* m : *a) attach(m);
    }
    // Four suit pieces store 20, which lifts the poison chance in afterFight from 30 to 50
    // percent.
    _rate_add.v(rt::toInt32(static_cast<double>(CCV::INT_5) * suit.count));
    return true;
}

int32_t SBD_Passive_POi::afterFight(BaseRole*, BaseRole* to, const RoleList&, const RoleList&, int32_t hurt,
                                    int32_t pFightFlag) {
    // Without the lowest flag bit there is no roll, and the damage passes through unchanged.
    if ((pFightFlag & 1) == 0) return hurt;
    if (rt::random() * CCV::INT_100 > static_cast<double>(CCV::INT_30) + _rate_add.v()) return hurt;
    // The poison level is three per skill level plus 2, so level 4 gives 14.
    std::shared_ptr<VBuffDataBase> buff =
        VBuffData::getInst(CSkill::TYPE_POISON, rt::toInt32(static_cast<double>(lvl()) * CCV::INT_3 + CCV::INT_2), 1);
    if (buff) {
        buff->left_round(CCV::INT_3);
        to->addBuff(buff);
    }
    return hurt;
}

std::string SBD_Passive_POi::getLogModul(const std::string&, const std::string&, int32_t) {
    return "触发【" + name() + "】";
}

std::string SBD_Passive_POi::des() const {
    const double l = lvl();
    const std::string strong = spoisonlandskills_n(l * 70 + 800);
    return "(限乌鲁鲁)宠物攻击30%附加毒攻击(每件套装部位+5%几率)\n根据套装攻击防御敏捷属性削弱敌人\n敌人-" + strong +
           "%攻击" + "\n敌人-" + strong + "%防御" + "\n敌人-" + spoisonlandskills_n(l * 50 + 600) + "%敏捷";
}

// ---- 10502, 10511 ----------------------------------------------------------

SBDPoisonLand_PassiveCure::SBDPoisonLand_PassiveCure() { setSteady(*this, 30); }

// The quick variant heals less each time: at level 6 it gives 8 + 3 = 11, the slow one 16. The
// shift halves the level and drops the remainder.
int32_t SBDPoisonLand_PassiveCure::value() const {
    const double l = spoisonlandskills_lvl(lvl(), "poi268441613");
    if (type == CSkill::XLAND1_HP_CURE_PASSIVE2) return CCV::INT_8 + rt::sar32(rt::toInt32(l), CCV::INT_1);
    return rt::toInt32(CCV::INT_10 + l);
}

bool SBDPoisonLand_PassiveCure::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList* b,
                                       const RoleList*) {
    if (self->checkBuffType(CSkill::MAP_BTAG_POISONLAND_1) < 1) return false;
    _wait.v(CCV::INT_1);
    // A duplicate returns here before attaching or cutting, so one fighter never runs two healing
    // counters of the same kind.
    if (self->checkAndSetBuffState(type)) {
        Log::addFightAlert("同种光环特效不叠加");
        return true;
    }
    const bool quick = type == CSkill::XLAND1_HP_CURE_PASSIVE2;
    _wait_round.v(quick ? CCV::INT_4 : CCV::INT_8);
    attach(self);
    // The cut is flat: 8000 for the quick variant and 4000 for the slow one, whatever the level.
    const int32_t cut = CCV::INT_1000 * (quick ? 8 : 4);
    if (b) {
        for (BaseRole* e : *b) e->f_atk.change(-cut);
    }
    return true;
}

void SBDPoisonLand_PassiveCure::update(BaseRole* role) {
    // The counter starts at 1 and fires once it passes the period. With a period of 4 it goes 2,
    // 3, 4, 5, so the fourth call heals and the count returns to 1.
    _wait.change(1);
    if (_wait.v() <= _wait_round.v()) return;
    _wait.v(CCV::INT_1);
    role->cureMP(CCV::INT_50);
    // cure stops at the maximum anyway; a product beyond 32 bits must not
    // wrap into a negative heal.
    const double amount = static_cast<double>(value()) * role->f_hp_max.v();
    const double cap = std::numeric_limits<int32_t>::max();
    role->cure(rt::toInt32(amount > cap ? cap : amount));
}

std::string SBDPoisonLand_PassiveCure::des() const {
    const char* every = type == CSkill::XLAND1_HP_CURE_PASSIVE2 ? "4" : "8";
    return std::string("(限定在乌鲁鲁山谷中有效)降低敌人攻击, 每") + every + "回合恢复" + spoisonlandskills_n(value()) +
           "%最大生命及少量气力";
}

}  // namespace tw
