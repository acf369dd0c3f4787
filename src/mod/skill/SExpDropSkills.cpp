/*
 * Adds equipment bonuses to shared counters and takes them off again. Because the counters are
 * shared, a skill can withdraw only its own amount, which it works out again from its level and
 * does not store. A flag or count in each object records whether the amount is in, which keeps
 * repeated applies from stacking. Where lvl is overridden, a level change on an active skill
 * removes the old amount, sets the level and adds the new one, in that order.
 */
#include "mod/skill/SExpDropSkills.h"

#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseUserRole.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CDrop.h"
#include "mod/conf/CExp.h"
#include "mod/conf/CSkill.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/rebirth/PlayerExpDropItemsPlug.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {
// The null test matters when no player exists: a null role would otherwise equal the null player
// and pass.
bool sexpdrop_isPlayer(BaseRole* r) { return r != nullptr && r == Global::player.get(); }
}  // namespace

// ---- 5004 ----------------------------------------------------------------------

SNorPetExp::SNorPetExp() { triger_type = CSkill::TRIGER_TYPE_NOR; }

int32_t SNorPetExp::value() const { return rt::toInt32(CCV::INT_4 * static_cast<double>(lvl()) + CCV::INT_25); }

bool SNorPetExp::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    // A repeated apply returns false and leaves the counter alone.
    if (!sexpdrop_isPlayer(self) || _actived) return false;
    _actived = true;
    AttrCenter::getInst()->addAttr(Global::player.get(), 6, 604, value(), true);
    return true;
}

void SNorPetExp::shutdown(BaseRole* role) {
    if (_actived) {
        _actived = false;
        // Removal is an addition of the negated amount, so the last argument stays true. It must
        // use the level the amount was added at, which the lvl override ensures.
        AttrCenter::getInst()->addAttr(dynamic_cast<BaseUserRole*>(role), 6, 604, rt::neg32(value()), true);
    }
    VSkillData::shutdown(role);
}

void SNorPetExp::lvl(int32_t v) {
    if (!_actived) {
        VSkillData::lvl(v);
        return;
    }
    // value() depends on the level, so the old amount must go before the level changes. From level
    // 5 to 6 this takes off 45 and adds 49.
    AttrCenter::getInst()->addAttr(Global::player.get(), 6, 604, rt::neg32(value()), true);
    VSkillData::lvl(v);
    AttrCenter::getInst()->addAttr(Global::player.get(), 6, 604, value(), true);
}

std::string SNorPetExp::des() const {
    return " 宠物战斗经验+" + rt::numberToString(4.0 * lvl() + 25) + "% (该效果会被驯兽“经验技能”效果覆盖) ";
}

// ---- 5005, 5007 ------------------------------------------------------------------

SNorExpDropItem::SNorExpDropItem() { triger_type = CSkill::TRIGER_TYPE_NOR; }

// At level 2, type 5007 gives 40 + 15 * 2 = 70 and the other type 25 + 8 * 2 = 41.
int32_t SNorExpDropItem::amount() const {
    const double l = lvl();
    if (type == 5007) return rt::toInt32(CCV::INT_40 + CCV::INT_15 * l);
    return rt::toInt32(CCV::INT_25 + CCV::INT_8 * l);
}

bool SNorExpDropItem::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    if (!sexpdrop_isPlayer(self) || _actived) return false;
    _activeFun();
    return true;
}

// Sets up the player's experience plug and adds the drop amount. Both depend on the level, so the
// level may change only while the skill is off.
void SNorExpDropItem::_activeFun() {
    if (_actived) return;
    Player* p = Global::player.get();
    const int32_t max = rt::mul32(CCV::INT_1000, lvl());
    // Without a player or plug the drop counter is still raised, and _deactiveFun mirrors that by
    // lowering it under the same flag alone.
    if (p && p->exp_drop_item) {
        if (type == 5007)
            p->exp_drop_item->change(&CDrop::EXP_DROP_BALL2(), max, CCV::INT_20);
        else
            p->exp_drop_item->change(&CDrop::EXP_DROP_BALL1(), max, CCV::INT_60);
    }
    AttrCenter::getInst()->addAttr(nullptr, 5, 506, amount(), true);
    _actived = true;
}

void SNorExpDropItem::_deactiveFun() {
    if (!_actived) return;
    _actived = false;
    Player* p = Global::player.get();
    // A null item with zero limits clears what _activeFun put into the plug.
    if (p && p->exp_drop_item) p->exp_drop_item->change(nullptr, 0, 0);
    AttrCenter::getInst()->addAttr(nullptr, 5, 506, rt::neg32(amount()), true);
}

void SNorExpDropItem::shutdown(BaseRole* role) {
    _deactiveFun();
    VSkillData::shutdown(role);
}

void SNorExpDropItem::lvl(int32_t v) {
    // The cap comes before the active test, so it holds for both paths; there is no lower bound
    // here.
    if (v > CCV::INT_15) v = CCV::INT_15;
    if (!_actived) {
        VSkillData::lvl(v);
        return;
    }
    // A full off and on is needed because the plug's limit, 1000 per level, has to follow the
    // level as well as the drop amount.
    _deactiveFun();
    VSkillData::lvl(v);
    _activeFun();
}

std::string SNorExpDropItem::des() const {
    const double l = lvl();
    if (type == 5007)
        return "野外战斗有" + rt::numberToString(2 * l + 5) +
               "%几率掉落物品数量+100%\n如果主角战斗经验大于10000,降低80%经验,额外有几率获得地水火风灵珠\n等级越高提升掉率越多";
    return "野外战斗有" + rt::numberToString(l + 5) +
           "%几率掉落物品数量+100%\n如果主角战斗经验大于10000,降低30%经验,额外有几率获得地水火风灵珠\n等级越高提升掉率越多";
}

// ---- 5002, 5003 ------------------------------------------------------------------

SNorNewManExp::SNorNewManExp() { triger_type = CSkill::TRIGER_TYPE_NOR; }

int32_t SNorNewManExp::getValue() const {
    // The cap meets the line below without a jump: level 15 gives 2 * 15 + 8 = 38, and higher
    // levels stay at 38.
    if (lvl() > CCV::INT_15) return CCV::INT_30 + CCV::INT_8;
    return rt::add32(rt::mul32(CCV::INT_2, lvl()), CCV::INT_8);
}

int32_t SNorNewManExp2::getValue() const {
    // Same shape with a later cap: level 25 gives 2 * 25 + 25 = 75, the value kept above it.
    if (lvl() > CCV::INT_25) return CCV::INT_50 + CCV::INT_25;
    return rt::add32(rt::mul32(CCV::INT_2, lvl()), CCV::INT_25);
}

bool SNorNewManExp::apply2(BaseRole* self, BaseRole*, const RoleList*, const RoleList*, const RoleList*) {
    if (!sexpdrop_isPlayer(self) || _acnum.v() > CCV::INT_0) return false;
    _acnum.v(CCV::INT_1);
    ValueHelp& f = ExtGlobal::freshman_exp.ref();
    // Adds to the running total and does not set it, so several such skills can contribute side by
    // side.
    f.v(rt::add32(f.v(), getValue()));
    return true;
}

void SNorNewManExp::shutdown(BaseRole* role) {
    // Only an amount that is in comes off (a skill never applied to the
    // player would otherwise take its amount from another's).
    if (_acnum.v() > CCV::INT_0) {
        ValueHelp& f = ExtGlobal::freshman_exp.ref();
        f.v(rt::sub32(f.v(), getValue()));
    }
    // Clearing the count lets the skill be applied again and keeps a second shutdown from
    // subtracting twice.
    _acnum.v(CCV::INT_0);
    VSkillData::shutdown(role);
}

namespace {
// Shows this skill's own value beside the combined effect. getValue is virtual, so one helper
// serves both classes.
std::string snewman_des(const SNorNewManExp& s, const char* tail) {
    const Player* p = Global::player.get();
    // The result is used as the share of the requirement that remains: 0.75 is shown as a
    // reduction of 25 percent. Without a player the age counts as 0.
    const double f = CExp::_create_exp_200(ExtGlobal::freshman_exp->v(), ExtGlobal::freshman_exp3->v(), p ? p->age() : 0);
    return "降低主角升级需要的经验" + std::to_string(s.getValue()) + "% (当前叠加效果: 降低" +
           std::to_string(rt::toInt32(100 - f * 100)) + "%)" + tail;
}
}  // namespace

std::string SNorNewManExp::des() const {
    return snewman_des(*this,
                       "\n\n每级效果+1%, 人物每转生-1% \n人物低于60转时, 最高叠加降低60%\n低于100转, "
                       "最高叠加降低45%\n低于250转, 最高叠加降低30%\n(百人道场有几率掉落)");
}

std::string SNorNewManExp2::des() const {
    return snewman_des(*this,
                       "\n\n每级效果+2%, 人物每转生-1% \n人物低于60转时, 最高叠加降低60%\n低于100转, "
                       "最高叠加降低45%\n低于250转, 最高叠加降低30%\n百人道场200~600层掉落");
}

}  // namespace tw
