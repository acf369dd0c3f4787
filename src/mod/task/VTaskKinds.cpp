/*
 * Defines the task kinds: how each one words its target, sets its demand and measures progress.
 * getTargetStr does double duty: given only a record it returns the text, and given a task as well
 * it also stores the demand and the kind's arguments on it, which is why init calls it. Event
 * kinds add to cur_val from the data they receive, and a met demand turns need_save off. State
 * kinds ignore the data and overwrite cur_val with what the player has now, so their progress can
 * also fall. Small templates and helpers carry the logic that several kinds share.
 */
#include "mod/task/VTaskKinds.h"

#include <algorithm>

#include "mod/base/ItemObject.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/advanture/eggtower/EggTowerAdvanture.h"
#include "mod/advanture/tower/TowerAdvanture.h"
#include "mod/attr/AttrCenter.h"
#include "mod/base/BaseAttr.h"
#include "mod/base/BaseProfession.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CEquip.h"
#include "mod/conf/CEquipForge.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CMap.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/conf/CProfession.h"
#include "mod/core/Global.h"
#include "mod/items/Equip.h"
#include "mod/items/Material.h"
#include "mod/pet/PetTotem.h"
#include "mod/player/ArmsCtl.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/role/Pet.h"
#include "mod/role/Player.h"
#include "mod/shop/ShellBank.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"
#include "utl/CAttrHelp.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

std::string vtkNum(int32_t n) { return rt::numberToString(n); }

// N of a record: its demand.
int32_t vtkDemand(const TaskConf* r) { return r ? r->demand() : 0; }

// The number an event carries: the senders pass plain numbers where a
// holder's value is meant (a floor, a round, a cost).
int32_t vtkEventNumber(const rt::Value& v) { return v.toInt32(); }

// Null while there is no player, so callers test the result before reading from it.
Player* vtkPlayer() { return Global::player ? Global::player.ref().get() : nullptr; }

// The kinds shared start: text (which also sets the demand), then the base.
template <class Kind>
void vtkInit(Kind& t, const TaskConf* conf, bool needSave) {
    // Passing the task makes getTargetStr store the demand and arguments as well as return the
    // text; without that the task would keep its previous demand.
    t.task_name = Kind::getTargetStr(conf, &t).value_or("");
    // The flag is only raised here. A state kind passes false and leaves it as it was.
    if (needSave) t.need_save = true;
    // The qualified call reaches the base directly. A plain t.init(conf) would dispatch back to
    // the kind's own init and recurse without end.
    t.VTask::init(conf);
}

// Adds d to the progress unless the demand is already met, in which case
// the task stops taking events.
void vtkCount(VTask& t, int32_t d) {
    // The check comes before adding, so the event that reaches the demand leaves need_save on and
    // the next one clears it.
    if (t.checkDemand()) {
        t.need_save = false;
        return;
    }
    // The sum is not cut to the demand: 8 of 10 plus an event worth 5 becomes 13.
    t.cur_val.change(d, 0);
}

int32_t vtkEggTowerLevel() { return EggTowerAdvanture::cur_level(); }

std::string vtkAttrName(const std::string& key) { return CEquip::ATT_NAME(key).value_or(""); }

// Counts worn pieces that pass the test in the first eight slots. Empty slots are skipped, and a
// missing arms list gives 0.
int32_t vtkArmsCount(const std::function<bool(const Equip&)>& pred) {
    if (!Global::armsCtl) return CCV::INT_0;
    const auto* list = Global::armsCtl->data();
    if (!list) return CCV::INT_0;
    int32_t n = 0;
    for (size_t i = 0; i < 8 && i < list->size(); ++i)
        if ((*list)[i] && pred(*(*list)[i])) ++n;
    return n;
}

}  // namespace

// ---- kills -----------------------------------------------------------------------

TaskText VTaskKillMst::getTargetStr(const TaskConf* r, VTask* t) {
    // Without a record only the opening words are returned and the task is left untouched.
    if (!r) return std::string("消灭 ");
    std::string prefix = "消灭 ";
    if (r->map) {
        if (const CMap::MapObj* m = CMap::getMapObj(*r->map)) prefix = "前往 <u>" + m->name + "</u> 打败 ";
    }
    std::string names = "<u><font color=\"#eeeeee\">";
    for (int32_t id : r->targ1.ids) names += CMst::getName(id) + ".";
    const int32_t n = vtkDemand(r);
    std::string text = prefix + names + " </font></u>  共" + vtkNum(n) + "只 ";
    if (t) {
        t->demand_main.v(n);
        if (auto* k = dynamic_cast<VTaskKillMst*>(t)) {
            // Only a species target fills demand_mids. With any other target it is empty, and
            // update then ignores every event.
            if (r->targ1.kind == TaskTarget::SPECIES)
                k->demand_mids = r->targ1.ids;
            else
                k->demand_mids.reset();
        }
    }
    return text;
}

// Does the steps of vtkInit by hand because the map incident has to be set up as well. _emap is
// overwritten, so an incident from an earlier record must be released through shutdown before init
// runs again.
void VTaskKillMst::init(const TaskConf* conf) {
    task_name = getTargetStr(conf, this).value_or("");
    need_save = true;
    _emap = conf && conf->map2 ? *conf->map2 : 0;
    if (_emap > CCV::INT_0) AttrCenter::getInst()->addAttr(nullptr, 5, 101, _emap, true);
    VTask::init(conf);
}

// Undoes the addAttr of init with the same arguments and the last flag turned off. Zeroing _emap
// makes a second call do nothing, which matters because both update and shutdown come here.
void VTaskKillMst::releaseIncident() {
    if (_emap > CCV::INT_0) {
        AttrCenter::getInst()->addAttr(nullptr, 5, 101, _emap, false);
        _emap = CCV::INT_0;
    }
}

void VTaskKillMst::update(const rt::Value& data) {
    if (data.isNullish()) return;
    // Events without a kill list return before the demand check, so they neither count nor stop
    // the task.
    if (!demand_mids || !data.has("mst")) return;
    // The incident is released by the first kill event after the demand was met, not by the one
    // that met it. Until then, or until shutdown, it stays in force.
    if (checkDemand()) {
        need_save = false;
        releaseIncident();
        return;
    }
    const rt::Value& mst = data["mst"];
    int32_t d = 0;
    // Each entry of the list counts separately: kills 3, 5, 3 against a wanted species 3 add 2.
    for (size_t i = 0; i < mst.length(); ++i) {
        const int32_t id = mst[i].toInt32();
        if (std::find(demand_mids->begin(), demand_mids->end(), id) != demand_mids->end()) ++d;
    }
    cur_val.change(d, 0);
}

void VTaskKillMst::shutdown() {
    releaseIncident();
    VTask::shutdown();
}

// ---- captures --------------------------------------------------------------------

TaskText VTaskPet::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    const int32_t n = vtkDemand(r);
    // A record without a holder gets the same marker value as one that asks for any species, so
    // both end up with an empty demand_mids.
    const int32_t species = r->targ1.holder ? r->targ1.holder->v() : CCV::INT_1_MIN;
    if (t) {
        t->demand_main.v(n);
        if (auto* k = dynamic_cast<VTaskPet*>(t)) {
            if (species == CCV::INT_1_MIN)
                k->demand_mids.reset();
            else
                k->demand_mids = species;
        }
    }
    if (species == CCV::INT_1_MIN) return "抓获 任意宠物 x" + vtkNum(n) + "只";
    return "抓获 " + CMst::getName(species) + " x" + vtkNum(n) + "只";
}

void VTaskPet::init(const TaskConf* conf) { vtkInit(*this, conf, true); }

// The event must carry a native Pet; anything else is ignored before the demand is looked at.
void VTaskPet::update(const rt::Value& data) {
    if (data.isNullish()) return;
    auto pet = data.native<Pet>();
    if (!pet) return;
    if (checkDemand()) {
        need_save = false;
        return;
    }
    // Another species counts nothing.
    if (!demand_mids || *demand_mids == pet->mid()) cur_val.change(CCV::INT_1, 0);
}

// An empty demand_mids means any species to update, so the task needs a new init before it takes
// events again.
void VTaskPet::shutdown() {
    demand_mids.reset();
    VTask::shutdown();
}

// ---- strengthening ---------------------------------------------------------------

namespace {

template <class Kind>
TaskText vtkStrengthText(const char* head, const TaskConf* r, VTask* t) {
    if (!r) return std::string(head);
    const int32_t n = vtkDemand(r);
    // Success is wanted only when the target is a flag and that flag is true. A target of another
    // type reads as failure, in both the text and _target_sub.
    const bool success = r->targ1.kind == TaskTarget::FLAG && r->targ1.flag;
    if (t) {
        t->demand_main.v(n);
        if (auto* k = dynamic_cast<Kind*>(t)) k->_target_sub = success;
    }
    return std::string(head) + (success ? "成功" : "失败") + " " + vtkNum(n) + " 次";
}

// Any event stops a task whose demand is met; only a Boolean equal to the
// flag counts (null never does).
template <class Kind>
void vtkStrengthUpdate(Kind& t, const rt::Value& data) {
    if (t.checkDemand()) {
        t.need_save = false;
        return;
    }
    if (data.isBool() && data.asBool() == t._target_sub) t.cur_val.change(CCV::INT_1, 0);
}

}  // namespace

TaskText VTaskStrength::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkStrengthText<VTaskStrength>("强化装备 ", r, t);
}
void VTaskStrength::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskStrength::update(const rt::Value& data) { vtkStrengthUpdate(*this, data); }

TaskText VTaskStrengthSkill::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkStrengthText<VTaskStrengthSkill>("精灵祝福 ", r, t);
}
void VTaskStrengthSkill::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskStrengthSkill::update(const rt::Value& data) { vtkStrengthUpdate(*this, data); }

// ---- sweeps, forging, hand-ins -----------------------------------------------------

TaskText VTaskTowerSaoDang::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    if (t) t->demand_main.v(vtkDemand(r));
    return "累计扫荡百人道场 " + vtkNum(vtkDemand(r)) + "层";
}
void VTaskTowerSaoDang::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskTowerSaoDang::update(const rt::Value& data) {
    if (!data.isNumber()) return;
    // The event's number is the amount added, so a sweep reported as 30 moves progress by 30.
    vtkCount(*this, vtkEventNumber(data));
}

TaskText VTaskTowerSaoDangTimes::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    if (t) t->demand_main.v(vtkDemand(r));
    return "累计扫荡百人道场 " + vtkNum(vtkDemand(r)) + "次";
}
void VTaskTowerSaoDangTimes::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskTowerSaoDangTimes::update(const rt::Value& data) {
    // The number only shows that this is a sweep event; its size is not used, and a sweep reported
    // as 30 adds 1.
    if (!data.isNumber()) return;
    vtkCount(*this, 1);
}

TaskText VTaskTowerGold::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    if (t) t->demand_main.v(vtkDemand(r));
    return "累计扫荡百人道场花费 " + vtkNum(vtkDemand(r)) + "WG";
}
void VTaskTowerGold::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskTowerGold::update(const rt::Value& data) {
    if (data.isNullish()) return;
    // The demand is in units of ten thousand. The division is truncated for each event separately
    // and the rest is not carried over: a cost of 25000 adds 2, and one of 9999 adds 0.
    vtkCount(*this, rt::toInt32(vtkEventNumber(data) / static_cast<double>(CCV::INT_10000)));
}

TaskText VTaskForge::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    if (t) t->demand_main.v(vtkDemand(r));
    return "合成( 或重铸 )装备 " + vtkNum(vtkDemand(r)) + " 次";
}
void VTaskForge::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskForge::update(const rt::Value& data) {
    // Any non-null data counts as one, whatever it contains.
    if (data.isNullish()) return;
    vtkCount(*this, CCV::INT_1);
}

TaskText VTaskDailyTask::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::string("成功提交无聊任务 ");
    if (t) t->demand_main.v(vtkDemand(r));
    return "成功提交无聊任务  " + vtkNum(vtkDemand(r)) + " 次";
}
void VTaskDailyTask::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskDailyTask::update(const rt::Value& data) {
    if (data.isNullish()) return;
    vtkCount(*this, CCV::INT_1);
}

// ---- tower wins ------------------------------------------------------------------------

namespace {

template <class Kind>
TaskText vtkRoundText(const TaskConf* r, VTask* t, const char* prefix, const char* middle) {
    if (!r) return std::nullopt;
    const int32_t rounds = r->targ1.holder ? r->targ1.holder->v() : 0;
    if (t) {
        if (auto* k = dynamic_cast<Kind*>(t)) {
            // The record's demand is the floor here and its target holder is the round limit. Both
            // are kept apart from demand_main, which is set to one win, so checkDemand must not be
            // read as a floor comparison.
            k->_tower_lvl = r->tdemand;
            k->_demand_round = r->targ1.holder;
        }
        t->demand_main.v(CCV::INT_1);
    }
    return std::string(prefix) + vtkNum(rounds) + middle + vtkNum(vtkDemand(r)) + "层或以上";
}

// One win at or above the floor within the rounds completes the task.
template <class Kind>
void vtkRoundUpdate(Kind& t, const rt::Value& data) {
    if (data.isNullish()) return;
    const int32_t floor = vtkEventNumber(data["lv"]);
    const int32_t round = vtkEventNumber(data["r"]);
    // With floor 50 and limit 10, a win on floor 52 in 9 rounds passes, while floor 49 or 11
    // rounds does not. A missing floor reads as 0 and lets any non-negative floor through; a
    // missing limit also reads as 0, which no win of one round or more meets.
    if (floor < (t._tower_lvl ? t._tower_lvl->v() : 0)) return;
    if (round > (t._demand_round ? t._demand_round->v() : 0)) return;
    // Progress is set, not added, so repeated wins keep it at one. The flag is cleared in the same
    // event, unlike in vtkCount.
    t.cur_val.v(CCV::INT_1);
    if (t.checkDemand()) t.need_save = false;
}

}  // namespace

TaskText VTaskTowerRound::getTargetStr(const TaskConf* r, VTask* t) {
    // The wording follows the record's ttype while update tests the task's own type, so the two
    // must agree for the text to match what is counted.
    const bool job = r && r->ttype && *r->ttype == CTask::TARGET_TOWER_ROUND_JOB1;
    return vtkRoundText<VTaskTowerRound>(r, t, job ? "战士在" : "在", "回合内击败百人道场");
}
void VTaskTowerRound::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskTowerRound::update(const rt::Value& data) {
    if (data.isNullish()) return;
    // For the job variant the profession is read when the event arrives, so the player must be a
    // fighter at that moment. Without a player or a profession the win is ignored.
    if (type == CTask::TARGET_TOWER_ROUND_JOB1) {
        Player* p = vtkPlayer();
        if (!p || !p->profession || p->profession->type != CProfession::TYPE_FIGHT) return;
    }
    vtkRoundUpdate(*this, data);
}

TaskText VTaskEggTowerRound::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkRoundText<VTaskEggTowerRound>(r, t, "在", "回合内击败米娜幻境");
}
void VTaskEggTowerRound::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskEggTowerRound::update(const rt::Value& data) { vtkRoundUpdate(*this, data); }

// ---- state kinds -------------------------------------------------------------------

namespace {

// The text of a state kind that has one without a record (N read as 0).
TaskText vtkStateText(const TaskConf* r, VTask* t, const std::string& head, const std::string& tail) {
    const int32_t n = vtkDemand(r);
    // Without a record the text shows 0 and the task keeps the demand it had.
    if (r && t) t->demand_main.v(n);
    return head + vtkNum(n) + tail;
}

}  // namespace

TaskText VTaskTowerLvl::getTargetStr(const TaskConf* r, VTask* t) { return vtkStateText(r, t, "百人塔层数 >=  ", " 层"); }
void VTaskTowerLvl::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskTowerLvl::update(const rt::Value&) { cur_val.v(TowerAdvanture::cur_level()); }

TaskText VTaskAge::getTargetStr(const TaskConf* r, VTask* t) { return vtkStateText(r, t, "人物达到  ", " 转"); }
void VTaskAge::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskAge::update(const rt::Value&) {
    // Without a player the last value stays, rather than dropping to 0.
    if (Player* p = vtkPlayer()) cur_val.v(p->age());
}

TaskText VTaskLevel::getTargetStr(const TaskConf* r, VTask* t) { return vtkStateText(r, t, "人物达到  ", " 级"); }
void VTaskLevel::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskLevel::update(const rt::Value&) {
    if (Player* p = vtkPlayer()) cur_val.v(p->lvl());
}

TaskText VTaskEqp::getTargetStr(const TaskConf* r, VTask* t) {
    const int32_t n = vtkDemand(r);
    if (r && t) {
        // The record's number is the grade wanted, so it goes to arg1, while the demand becomes
        // eight pieces. arg1 points at the record's own holder.
        t->arg1 = r->tdemand;
        t->demand_main.v(CCV::INT_8);
    }
    return "全身穿着一套  " + vtkNum(n) + " 阶+ 装备(非套装)";
}
void VTaskEqp::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskEqp::update(const rt::Value&) {
    const int32_t grade = arg1 ? arg1->v() : 0;
    // A higher grade counts as well. For grade 5, seven pieces of grade 5 or more and one of grade
    // 4 give 7 of 8, which is not enough.
    cur_val.v(vtkArmsCount([grade](const Equip& e) { return e.glvl() >= grade; }));
}

TaskText VTaskTotemLvl::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkStateText(r, t, "图腾等级之和达到  ", " 级");
}
void VTaskTotemLvl::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskTotemLvl::update(const rt::Value&) {
    PetTotem* totem = PetTotem::getInst();
    cur_val.v(totem ? totem->getSumLvl() : 0);
}

TaskText VTaskPlayerBase::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    const int32_t n = vtkDemand(r);
    // The attribute is stored in the record as a number and translated to its property key. An
    // unknown number gives an empty key, which makes update leave progress alone.
    const std::string key =
        CAttrHelp::trans_attr_from_int(r->targ1.holder ? r->targ1.holder->v() : 0).value_or("");
    if (t) {
        t->demand_main.v(n);
        if (auto* k = dynamic_cast<VTaskPlayerBase*>(t)) k->demand_key = key;
    }
    return "主角【裸" + vtkAttrName(key) + "】(固定属性+转生宏利+成长属性)达到" + vtkNum(n);
}
// Raises need_save although progress is read from the player, as VTaskPlayerAttr does too.
void VTaskPlayerBase::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskPlayerBase::update(const rt::Value&) {
    Player* p = vtkPlayer();
    if (!p || demand_key.empty()) return;
    // A missing attribute block contributes 0, so the sum still works when one of the parts is
    // absent.
    auto read = [this](const BaseAttr* a) { return a ? a->getProperty(demand_key).toNumber() : 0.0; };
    const double b = read(p->base());
    const double g = read(p->growth());
    const double o = RebirthPlug::inst ? read(RebirthPlug::inst->old_att()) : 0.0;
    // Growth applies from the second level on, and the sum is truncated once at the end: base 10,
    // growth 2.3, level 4 and rebirth part 3 give 10 + 6.9 + 3 = 19.9, stored as 19.
    cur_val.v(rt::toInt32(b + g * (p->lvl() - CCV::INT_1) + o));
}

TaskText VTaskMaterial::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    if (t) {
        t->demand_main.v(vtkDemand(r));
        // update and takeHandIn cast arg1 back to an ItemObject, so for this kind it must point at
        // an item.
        t->arg1 = r->targ1.item;
    }
    return "提交 " + CItem::getName(r->targ1.item) + "x" + vtkNum(vtkDemand(r));
}
void VTaskMaterial::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskMaterial::update(const rt::Value&) {
    cur_val.v(Material::getItemNum(dynamic_cast<const ItemObject*>(arg1)));
}
// Asks for the demanded amount, not for everything the player holds. A task without an item
// refuses the hand-in before the bag is touched.
bool VTaskMaterial::takeHandIn() {
    const auto* item = dynamic_cast<const ItemObject*>(arg1);
    return item && Material::checkComsumable(item, demand_main.v());
}

TaskText VTaskShellGold::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkStateText(r, t, "上缴 ", " 贝壳币");
}
void VTaskShellGold::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskShellGold::update(const rt::Value&) { cur_val.v(ShellBank::getInst()->shell_gold()); }
// The amount is the demand, however many coins the last update saw.
bool VTaskShellGold::takeHandIn() { return ShellBank::getInst()->checkConsume(demand_main.v()); }

// A state packs a stage in the tens and a status in the last digit. For state 23 the stage is 2:
// the result is 2 when the digit 3 reaches STATE_UNLOCK, otherwise 1, the last stage fully
// unlocked. A first stage still locked gives -1.
int32_t VTaskPlayerFace::getUnlockEftIndexByState(int32_t state) {
    const int32_t stage = rt::toInt32(state / 10.0);
    return state % 10 >= CPlayerFace::STATE_UNLOCK ? stage : stage - 1;
}
TaskText VTaskPlayerFace::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkStateText(r, t, "菜鸟角色卡 >=  ", " 级");
}
void VTaskPlayerFace::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskPlayerFace::update(const rt::Value&) {
    int32_t state = CPlayerFace::STATE_NONE;
    // The faceState hook, when set, takes priority over the state in the face table. With neither,
    // STATE_NONE is used.
    if (faceState) {
        state = faceState(CCV::INT_8);
    } else if (const CPlayerFace::Face* f = CPlayerFace::getFace(CCV::INT_8)) {
        state = f->st;
    }
    // Turns the index from zero into a count, so the -1 of a locked first stage becomes level 0.
    cur_val.v(CCV::INT_1 + getUnlockEftIndexByState(state));
}

TaskText VTaskEggTowerLvl::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkStateText(r, t, "米娜幻境 >=  ", " 层");
}
void VTaskEggTowerLvl::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskEggTowerLvl::update(const rt::Value&) { cur_val.v(vtkEggTowerLevel()); }

TaskText VTaskRiderLevel::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkStateText(r, t, "骑宠达到  ", " 级");
}
void VTaskRiderLevel::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskRiderLevel::update(const rt::Value&) {
    Player* p = vtkPlayer();
    // Without a player or a ridden pet the level is 0, so dismissing the pet takes the progress
    // away, unlike the age and level kinds, which keep their last value.
    cur_val.v(p && p->ride_pet ? p->ride_pet->lvl() : CCV::INT_0);
}

TaskText VTaskEqpSuit::getTargetStr(const TaskConf* r, VTask* t) {
    int32_t suit = 0;
    if (r) {
        suit = vtkDemand(r);
        if (t) {
            // As with the grade kind, the record's number moves to arg1 and the demand is the
            // eight slots.
            t->arg1 = r->tdemand;
            t->demand_main.v(CCV::INT_8);
        }
    } else if (t && t->arg1) {
        // Without a record the name can still come from the suit already stored on the task.
        suit = t->arg1->v();
    }
    return "穿着一套  " + CEquipForge::getSuitName(suit).value_or("") + "  装备";
}
void VTaskEqpSuit::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskEqpSuit::update(const rt::Value&) {
    const int32_t suit = arg1 ? arg1->v() : 0;
    // The suit must match exactly, where the grade kind accepts anything higher, so one piece of
    // another suit leaves 7 of 8.
    cur_val.v(vtkArmsCount([suit](const Equip& e) { return e.sub_type() == suit; }));
}

TaskText VTaskJobLv::getTargetStr(const TaskConf* r, VTask* t) {
    return vtkStateText(r, t, "人物(任一)职业等级  ", " 级");
}
void VTaskJobLv::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskJobLv::update(const rt::Value&) {
    Player* p = vtkPlayer();
    // Progress follows the current profession only, so changing to a lower one can reduce it.
    if (p && p->profession) cur_val.v(p->profession->lvl());
}

TaskText VTaskPlayerAttr::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    const int32_t n = vtkDemand(r);
    // The attribute number comes from the plain target here, not from a holder as in
    // VTaskPlayerBase.
    const std::string key = CAttrHelp::trans_attr_from_int(r->targ1.plain).value_or("");
    if (t) {
        t->demand_main.v(n);
        if (auto* k = dynamic_cast<VTaskPlayerAttr*>(t)) k->demand_key = key;
    }
    return "主角【" + vtkAttrName(key) + "】达到" + vtkNum(n);
}
void VTaskPlayerAttr::init(const TaskConf* conf) { vtkInit(*this, conf, true); }
void VTaskPlayerAttr::update(const rt::Value&) {
    Player* p = vtkPlayer();
    if (!p || demand_key.empty()) return;
    // Reads the player's property as one value instead of adding up parts, and drops any fraction.
    cur_val.v(p->getProperty(demand_key).toInt32());
}

TaskText VTaskStateMaterial::getTargetStr(const TaskConf* r, VTask* t) {
    if (!r) return std::nullopt;
    if (t) {
        t->demand_main.v(vtkDemand(r));
        t->arg1 = r->targ1.item;
    }
    return "背包中[ " + CItem::getName(r->targ1.item) + " ]数量大于" + vtkNum(vtkDemand(r));
}
void VTaskStateMaterial::init(const TaskConf* conf) { vtkInit(*this, conf, false); }
void VTaskStateMaterial::update(const rt::Value&) {
    // The bag is counted again at every update, so using up the items before the hand-in lowers
    // progress.
    cur_val.v(Material::getItemNum(dynamic_cast<const ItemObject*>(arg1)));
}

}  // namespace tw
