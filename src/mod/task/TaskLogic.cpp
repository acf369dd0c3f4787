/*
 * Rebuilds the player's task list from the rows of the save and keeps both in step while tasks
 * advance, are refreshed or are handed in. A record's ttype picks the class through classes(),
 * _getNewTaskVo makes the object, and flushTask swaps a position's task together with its row.
 * Progress comes in two ways: onGameEvent routes events to the counting tasks, while forceUpdate
 * makes the other kinds read their state again. Positions below MAX_TASK_DAILY_COUNT are slots
 * that get refilled; a task behind them disappears when it is removed and the later ones move up.
 * Operations that touch several stored values hold a SaveUnit and call done() as their last saving
 * step.
 */
#include "mod/task/TaskLogic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "mod/base/ItemObject.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "db/SaveEnv.h"
#include "db/SaveUnit.h"
#include "db/XGameDbTask.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/core/CoreGold.h"
#include "mod/core/ExtGlobal.h"
#include "mod/core/Global.h"
#include "mod/core/Item.h"
#include "mod/daily/DailyLogic.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/task/VTaskKinds.h"
#include "rt/core/Int32.h"
#include "rt/core/Random.h"
#include "rt/core/Uncaught.h"
#include "utl/DBValueHelp.h"
#include "utl/TimeHelp.h"

namespace tw {

namespace {

// Pairs a factory with the kind's static text function, so that getDesByType can ask for a target
// text without making a task.
template <class Kind>
TaskLogic::KindClass taskLogicKind() {
    return {[] { return std::make_shared<Kind>(); }, [](const TaskConf* r, VTask* t) { return Kind::getTargetStr(r, t); }};
}

// Which kinds an event type advances.
using TaskLogicRoute = bool (*)(const VTask&);
// One plain function per class, so the route table can hold them as pointers. The cast also
// accepts classes derived from Kind.
template <class Kind>
bool taskLogicIs(const VTask& t) {
    return dynamic_cast<const Kind*>(&t) != nullptr;
}

// One event type may advance several classes: ETYPE_TOWER_SAODANG_LVL serves both the sweep task
// and the one that counts times. A type without an entry is ignored by onGameEvent, so a new
// counting class needs a route here as well as its entry in classes().
const std::map<int32_t, std::vector<TaskLogicRoute>>& taskLogicRoutes() {
    static const std::map<int32_t, std::vector<TaskLogicRoute>> routes = {
        {VGameEvent::ETYPE_KILL_MST, {&taskLogicIs<VTaskKillMst>}},
        {VGameEvent::ETYPE_CATCHE_PET, {&taskLogicIs<VTaskPet>}},
        {VGameEvent::ETYPE_STRENGTH_EQP, {&taskLogicIs<VTaskStrength>}},
        {VGameEvent::ETYPE_STRENGTH_EQP_SKILL, {&taskLogicIs<VTaskStrengthSkill>}},
        {VGameEvent::ETYPE_TASK_SUC, {&taskLogicIs<VTaskDailyTask>}},
        {VGameEvent::ETYPE_TOWER_SAODANG_LVL, {&taskLogicIs<VTaskTowerSaoDang>, &taskLogicIs<VTaskTowerSaoDangTimes>}},
        {VGameEvent::ETYPE_TOWER_SAODANG_GOLD, {&taskLogicIs<VTaskTowerGold>}},
        {VGameEvent::ETYPE_TOWER_WIN, {&taskLogicIs<VTaskTowerRound>}},
        {VGameEvent::ETYPE_EQPFORGE, {&taskLogicIs<VTaskForge>}},
        {VGameEvent::ETYPE_EGGTOWER_WIN, {&taskLogicIs<VTaskEggTowerRound>}},
    };
    return routes;
}

// A null pointer becomes a null value, not a value that wraps an empty pointer; resetTask relies
// on this for an empty position.
rt::Value taskLogicNative(const std::shared_ptr<VTask>& t) { return t ? rt::Value(t) : rt::Value(nullptr); }

// For the coded columns of a task row (stype, req1, val). The columns type and id are plain
// numbers and must not go through here.
int32_t taskLogicDecode(const rt::Value& code) { return DBValueHelp::decodeInt(code, CDbExt::DMASK_TASK); }

// Task rows the load leaves in the save, by why.
using TaskLogicSkipped = std::map<std::string, std::vector<int32_t>>;

// Whether the list can have written a row of this family and key: a record
// of the table, or any index of the main line up to its end. A hand-in after
// the last main task may still pick the main line and store family 102 with
// the index past the last record; that task carries the first daily record
// and loads as such.
bool taskLogicWritable(int32_t family, int32_t key) {
    if (CTask::getConf(family, key)) return true;
    return family == CTask::TASK_MAIN && key >= 0 && static_cast<size_t>(key) < CTask::main_data().size();
}

// Why a stored row makes no task of the list, or null when it can.
const char* taskLogicUnreadable(const rt::Value& row) {
    const rt::Value& type = row["type"];
    // A type that is not a number becomes NaN, which differs from every family, so the test below
    // refuses the row. The cast to int32_t further down is therefore reached only with one of the
    // four known families.
    const double family = type.isNumber() ? type.toNumber() : std::nan("");
    if (family != CTask::TASK_MAIN && family != CTask::TASK_DAILY && family != CTask::TASK_PLAYER_FACE &&
        family != CTask::TASK_NPC_DY)
        return "a family that no task list loads";
    // This has to come before the decoding below. req2 and demand are not used by the load, yet a
    // row in which they cannot be read is refused too.
    for (const char* col : {"stype", "req1", "req2", "demand", "val"})
        if (!DBValueHelp::isCode(row[col])) return "fields that cannot be read";
    if (!taskLogicWritable(static_cast<int32_t>(family), taskLogicDecode(row["stype"])))
        return "a task the table does not have";
    // The same upper bound that flushTask applies when it writes the step, so a row stored by it
    // passes.
    const int32_t add = taskLogicDecode(row["req1"]);
    if (add < 0 || add > CTask::MAX_TASK_PRISE_ADD) return "a prize step out of range";
    return nullptr;
}

// One line in the crash log for each reason, naming the rows.
void taskLogicNoteSkipped(const TaskLogicSkipped& skipped) {
    const int32_t slot = SaveEnv::usingIndex ? SaveEnv::usingIndex() : 1;
    for (const auto& [why, ids] : skipped) {
        std::string line = "task row" + std::string(ids.size() > 1 ? "s " : " ");
        constexpr size_t kShown = 10;
        // At most ten ids are written out: 12 skipped rows give ten numbers followed by "and 2
        // more".
        for (size_t i = 0; i < ids.size() && i < kShown; ++i) line += (i ? ", " : "") + std::to_string(ids[i]);
        if (ids.size() > kShown) line += " and " + std::to_string(ids.size() - kShown) + " more";
        rt::recordHandledNote("save slot " + std::to_string(slot), line + " skipped: " + why);
    }
}

// A borrowed pointer, null while there is no player; the callers then go on with age 0 and level 0
// or leave out the step.
Player* taskLogicPlayer() { return Global::player ? Global::player.ref().get() : nullptr; }

}  // namespace

// Keyed by the ttype of a table record. VTaskTowerRound stands under two codes, so the class alone
// does not tell the kind; _getNewTaskVo stores the code in the task's type for that reason.
const std::map<int32_t, TaskLogic::KindClass>& TaskLogic::classes() {
    static const std::map<int32_t, KindClass> map = {
        {CTask::TARGET_KILL_MONSTER, taskLogicKind<VTaskKillMst>()},
        {CTask::TARGET_COLLECT_PET, taskLogicKind<VTaskPet>()},
        {CTask::TARGET_EQP_STRENGTH_SKILL, taskLogicKind<VTaskStrengthSkill>()},
        {CTask::TARGET_STATE_TOWER, taskLogicKind<VTaskTowerLvl>()},
        {CTask::TARGET_STATE_AGE, taskLogicKind<VTaskAge>()},
        {CTask::TARGET_STATE_LVL, taskLogicKind<VTaskLevel>()},
        {CTask::TARGET_STATE_EQP, taskLogicKind<VTaskEqp>()},
        {CTask::TARGET_STATE_TOTEM_LVL, taskLogicKind<VTaskTotemLvl>()},
        {CTask::TARGET_PLAYER_BASE, taskLogicKind<VTaskPlayerBase>()},
        {CTask::TARGET_SUBMIT_MAT, taskLogicKind<VTaskMaterial>()},
        {CTask::TARGET_TOWER_SAODANG, taskLogicKind<VTaskTowerSaoDang>()},
        {CTask::TARGET_TOWER_GOLD, taskLogicKind<VTaskTowerGold>()},
        {CTask::TARGET_SHELL_GOLD, taskLogicKind<VTaskShellGold>()},
        {CTask::TARGET_NEW_MAN, taskLogicKind<VTaskPlayerFace>()},
        {CTask::TARGET_TOWER_ROUND, taskLogicKind<VTaskTowerRound>()},
        {CTask::TARGET_EQP_STRENGTH, taskLogicKind<VTaskStrength>()},
        {CTask::TARGET_EQP_FORGE, taskLogicKind<VTaskForge>()},
        {CTask::TARGET_DAILY_TASK, taskLogicKind<VTaskDailyTask>()},
        {CTask::TARGET_STATE_EGG_TOWER, taskLogicKind<VTaskEggTowerLvl>()},
        {CTask::TARGET_EGG_TOWER_ROUND, taskLogicKind<VTaskEggTowerRound>()},
        {CTask::TARGET_TOWER_ROUND_JOB1, taskLogicKind<VTaskTowerRound>()},
        {CTask::TARGET_STATE_RIDER_LVL, taskLogicKind<VTaskRiderLevel>()},
        {CTask::TARGET_STATE_EQP_SUIT, taskLogicKind<VTaskEqpSuit>()},
        {CTask::TARGET_STATE_JOB_LV, taskLogicKind<VTaskJobLv>()},
        {CTask::TARGET_STATE_ATTR, taskLogicKind<VTaskPlayerAttr>()},
        {CTask::TARGET_STATE_MATIRAL, taskLogicKind<VTaskStateMaterial>()},
        {CTask::TARGET_TOWER_SAODANG_TIMES, taskLogicKind<VTaskTowerSaoDangTimes>()},
    };
    return map;
}

TaskLogic* TaskLogic::inst() { return Global::task_logic ? Global::task_logic.ref().get() : nullptr; }

// The order matters: initDb reads the cool-downs through _give_up_arr, and listening starts only
// once the list is loaded, so no event meets a half-filled list. The array has one key per slot
// and resetTask indexes it by position, so it must have at least MAX_TASK_DAILY_COUNT entries.
TaskLogic::TaskLogic() {
    _give_up_arr = {CDbExt::TASK_GIVEUP_TIME1, CDbExt::TASK_GIVEUP_TIME2, CDbExt::TASK_GIVEUP_TIME3};
    initDb();
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_NAME, rt::Handler(this, &TaskLogic::onGameEvent));
}

// The tasks go with the save; what they hold (a kill task's map incident)
// is the save's too and goes with it.
TaskLogic::~TaskLogic() = default;

// ---- the list ----------------------------------------------------------------------

const std::vector<std::shared_ptr<VTask>>& TaskLogic::list() {
    // Family daily with key 0 asks flushTask to draw a task. A slot can still be empty afterwards
    // if the drawn record's kind has no class, so readers test each entry for null. The returned
    // reference is the live list and changes with the next flushTask.
    for (int32_t i = 0; i < CTask::MAX_TASK_DAILY_COUNT; ++i)
        if (!_getExistTask(i)) flushTask(i, 0, CTask::TASK_DAILY, 0);
    return _list;
}

// Gives null alike for a negative position, one past the end and an empty slot, so callers need no
// range check of their own.
std::shared_ptr<VTask> TaskLogic::_getExistTask(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= _list.size()) return nullptr;
    return _list[static_cast<size_t>(position)];
}

// Looks at the slots only; a main-line task standing behind them does not keep getPrise from
// putting the next one into a slot.
bool TaskLogic::_existMainTask() const {
    for (int32_t i = 0; i < CTask::MAX_TASK_DAILY_COUNT; ++i)
        if (auto t = _getExistTask(i); t && t->is_main_task()) return true;
    return false;
}

// Changes the list only, never the save. Removing position 3 of five entries moves the task at 4
// to 3, so a position kept from before a removal may name another task afterwards.
void TaskLogic::place(size_t position, std::shared_ptr<VTask> task) {
    if (!task) {
        if (position >= _list.size()) return;
        // A slot stays a slot (list() fills it); an appended task's
        // position goes and the ones behind move up.
        if (position < static_cast<size_t>(CTask::MAX_TASK_DAILY_COUNT))
            _list[position] = nullptr;
        else
            _list.erase(_list.begin() + static_cast<std::ptrdiff_t>(position));
        return;
    }
    if (position >= _list.size()) _list.resize(position + 1);
    _list[position] = std::move(task);
}

// Walks a copy, so an update that changes the list cannot invalidate the loop, and the tasks stay
// alive until it ends. Event tasks are left out because their count comes from events, not from a
// state that can be read again.
void TaskLogic::forceUpdate() {
    for (const auto& t : std::vector<std::shared_ptr<VTask>>(_list))
        if (t && !dynamic_cast<IEventTask*>(t.get())) t->update(rt::Value(nullptr));
}

// A task is advanced only if it is marked for saving, is an event task and matches one of the
// classes routed for this type. The loop runs over a copy because an update may lead to a change
// of the list.
void TaskLogic::onGameEvent(rt::Event& e) {
    auto* ge = dynamic_cast<VGameEvent*>(&e);
    if (!ge) return;
    auto route = taskLogicRoutes().find(ge->etype);
    if (route == taskLogicRoutes().end()) return;
    for (const auto& t : std::vector<std::shared_ptr<VTask>>(_list)) {
        if (!t || !t->need_save || !dynamic_cast<IEventTask*>(t.get())) continue;
        const auto& kinds = route->second;
        if (std::none_of(kinds.begin(), kinds.end(), [&](TaskLogicRoute is) { return is(*t); })) continue;
        t->update(e.data);
        // Hands the new count to the delayed row update, which flushTask clears before it deletes
        // the row.
        if (GameDb::task) GameDb::task->dellayUpdateObj(taskLogicNative(t));
    }
}

// ---- making and replacing tasks ----------------------------------------------------

std::shared_ptr<VTask> TaskLogic::_getNewTaskVo(int32_t family, int32_t key, int32_t id) {
    const TaskConf* conf = CTask::getConf(family, key);
    // Falls back to the first daily record, while family and key below keep the values asked for.
    // A main-line index without a record thus carries daily content but still counts as a main
    // task.
    if (!conf) conf = CTask::getConf(CTask::TASK_DAILY, 0);
    const int32_t kind = conf && conf->ttype ? *conf->ttype : 0;
    auto cls = classes().find(kind);
    if (cls == classes().end()) {
        // A record whose kind has no class makes no task (never a hole in
        // the list); told once per kind.
        if (std::find(_reported_kinds.begin(), _reported_kinds.end(), kind) == _reported_kinds.end()) {
            _reported_kinds.push_back(kind);
            std::fprintf(stderr, "tarnwick: task %d/%d has kind %d, which no task class counts; it is skipped\n",
                         family, key, kind);
        }
        return nullptr;
    }
    std::shared_ptr<VTask> task = cls->second.make();
    task->reset();
    task->id = id;
    // Two codes that are easily confused: type is the record's kind, while config_type is the
    // family, which the row's column "type" holds.
    task->type = kind;
    task->init(conf);
    task->config_type = family;
    task->config_subtype = key;
    return task;
}

// Daily keys are drawn ahead and kept in the save. The queue is topped up to five, the first key
// is used and four are stored back: from 7, 2, 9, 4 one more is drawn, 7 is returned and 2, 9, 4
// and the new key remain. A queued key is used as it stands, even if age or level has changed
// since its draw.
int32_t TaskLogic::drawDailyKey() {
    Player* p = taskLogicPlayer();
    const int32_t age = p ? p->age() : 0;
    const int32_t lvl = p ? p->lvl() : 0;
    // Age 0, which also stands for no player, draws directly and leaves the stored queue
    // untouched.
    if (age == 0) return CTask::randDailyIndex(0, lvl, false);
    std::vector<int32_t> queue;
    if (GameDb::ext_obj) {
        rt::Value stored = GameDb::ext_obj->getTempExtVal(CDbExt::TASK_NEXT_DAILY_SUBID);
        if (stored.isArray())
            for (size_t i = 0; i < stored.length(); ++i) queue.push_back(stored[i].toInt32());
    }
    // Read once, so all keys drawn in this call share the flag; it turns false when today's count
    // reaches 3.
    const int32_t special = DailyLogic::checkTodayTimes(CDbExt::TASK_SPECIAL_TODAY);
    while (queue.size() < 5) queue.push_back(CTask::randDailyIndex(age, lvl, special < 3));
    const int32_t key = queue.front();
    queue.erase(queue.begin());
    rt::ValueArray out;
    for (int32_t k : queue) out.emplace_back(static_cast<double>(k));
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::TASK_NEXT_DAILY_SUBID, rt::Value::array(std::move(out)));
    return key;
}

// Replaces, fills or removes a position. Family 0 makes no task and so only removes; a daily
// family with key 0 draws the key. Returns the new task, or null when none was made. Save and list
// are changed in that order, so an exception leaves the list as it was.
std::shared_ptr<VTask> TaskLogic::flushTask(int32_t position, int32_t increase, int32_t family, int32_t key) {
    if (position < 0) return nullptr;
    std::shared_ptr<VTask> old = _getExistTask(position);
    int32_t step = 0;
    // For a position without an old task the cool-down stays NaN; the comparison in cooldownLeft
    // is then false and gives 0.
    double keep = std::numeric_limits<double>::quiet_NaN();
    if (old) {
        // The prize step passes from the old task to its successor: with an old step of 3 and an
        // increase of 2 the new task gets 5, cut to MAX_TASK_PRISE_ADD below.
        step = rt::add32(increase, old->prise_add.v());
        keep = old->cdtime;
    }
    // The old row goes and the new one comes in one unit: a failed insert
    // leaves the save (and the list) with the old task.
    SaveUnit unit;
    std::shared_ptr<VTask> task;
    try {
        // Drawn inside the unit, because the draw also rewrites the stored queue, which belongs
        // with the exchange of the rows.
        if (family == CTask::TASK_DAILY && key == CCV::INT_0) key = drawDailyKey();
        if (family != 0) {
            task = _getNewTaskVo(family, key, 0);
            if (task) {
                task->prise_add.v(std::min(step, CTask::MAX_TASK_PRISE_ADD));
                task->cdtime = keep;
            }
        }
        if (old && GameDb::task) {
            // The pending update goes first, so that none is left for a row that is about to be
            // deleted.
            GameDb::task->clearDellayUpdateObj(taskLogicNative(old));
            GameDb::task->deleteTask(old->id, 0);
        }
        if (task && task->id == 0 && GameDb::task)
            task->id = GameDb::task->insertObj(family, key, task->prise_add.v(), 0, 0);
        unit.done();
    } catch (...) {
        // The new task never reached the list, so nobody else would shut it down. The old one has
        // not been touched and goes on working.
        if (task) task->shutdown();
        throw;
    }
    // Only after the unit is done, since a task that has been shut down could not be kept after a
    // failed save.
    if (old) old->shutdown();
    place(static_cast<size_t>(position), task);
    return task;
}

std::shared_ptr<VTask> TaskLogic::appendTask(int32_t family, int32_t key) {
    // The position just past the end holds no old task, so the list grows by one, or stays as it
    // is when no task could be made.
    return flushTask(static_cast<int32_t>(_list.size()), 0, family, key);
}

// ---- loading -------------------------------------------------------------------------

void TaskLogic::initDb() {
    _main_task_index = GameDb::ext_int ? GameDb::ext_int->getTempExtVal(CDbExt::TASK_MAIN_INDEX) : 0;
    // Every row is looked at, so that one the list cannot take is named
    // rather than left unseen in the save.
    rt::Value rows = GameDb::task ? GameDb::task->selectAll() : rt::Value(nullptr);
    TaskLogicSkipped skipped;
    std::vector<rt::Value> sorted;
    for (size_t i = 0; i < rows.length(); ++i) {
        const rt::Value& row = rows[i];
        const int32_t family = row["type"].toInt32();
        // The rebirth seal's rows: loaded by the seal.
        if (family == CTask::TASK_REBIRTH_5 && row["type"].isNumber()) continue;
        if (const char* why = taskLogicUnreadable(row)) {
            skipped[why].push_back(row["id"].toInt32());
            continue;
        }
        sorted.push_back(row);
    }
    // By family; rows of one family keep the table's order.
    std::stable_sort(sorted.begin(), sorted.end(), [](const rt::Value& a, const rt::Value& b) {
        // Reading the column as a number is sound here, because rows with a non-numeric type were
        // sorted out above; a NaN would break the ordering.
        return a["type"].toNumber() < b["type"].toNumber();
    });
    // The main task and the daily tasks share the daily positions; a task
    // added by a feature is held once. Tasks at the main line's end are not
    // counted: an earlier load skipped them and filled their slot anew, so
    // a save may hold them beside three slot tasks. They load (in the list's
    // order, main line first), and whatever stands behind the slots goes
    // when handed in or refreshed, as appended tasks do, until three remain.
    const int32_t lineEnd = static_cast<int32_t>(CTask::main_data().size()) - 1;
    int32_t daily = 0;
    std::vector<std::pair<int32_t, int32_t>> held;
    for (const rt::Value& row : sorted) {
        const int32_t family = row["type"].toInt32();
        const int32_t key = taskLogicDecode(row["stype"]);
        if (family == CTask::TASK_MAIN || family == CTask::TASK_DAILY) {
            const bool atLineEnd = family == CTask::TASK_MAIN && key == lineEnd;
            // The counter rises only for rows that are not at the line's end, as the first
            // condition cuts the second off. With three slots a fourth such row is noted and left
            // in the save, not deleted.
            if (!atLineEnd && ++daily > CTask::MAX_TASK_DAILY_COUNT) {
                skipped["more daily tasks than the list holds"].push_back(row["id"].toInt32());
                continue;
            }
        } else if (std::find(held.begin(), held.end(), std::make_pair(family, key)) != held.end()) {
            skipped["another copy of a task already loaded"].push_back(row["id"].toInt32());
            continue;
        }
        // Main and daily tasks are entered too but never looked up, so two daily tasks with the
        // same key both load; only the other families are held once.
        held.emplace_back(family, key);
        auto task = _getNewTaskVo(family, key, row["id"].toInt32());
        // The kind has no class, which _getNewTaskVo has already told. The row stays in the save.
        if (!task) continue;
        task->cur_val.v(taskLogicDecode(row["val"]));
        task->prise_add.v(taskLogicDecode(row["req1"]));
        _list.push_back(task);
    }
    taskLogicNoteSkipped(skipped);
    for (int32_t i = static_cast<int32_t>(_list.size()); i < CTask::MAX_TASK_DAILY_COUNT; ++i)
        flushTask(i, 0, CTask::TASK_DAILY, 0);
    // The cool-downs belong to the positions, whatever task stands there now.
    for (size_t i = 0; i < _give_up_arr.size(); ++i) {
        auto t = _getExistTask(static_cast<int32_t>(i));
        if (!t) continue;
        // Stored as the time at which the cool-down ends, not as a duration. This also replaces
        // the NaN that flushTask gave the tasks made just above.
        t->cdtime = GameDb::ext_obj ? GameDb::ext_obj->getTempExtVal(_give_up_arr[i]).toNumber() : 0;
    }
}

// ---- lookups ---------------------------------------------------------------------------

std::shared_ptr<VTask> TaskLogic::getTaskById(int32_t id) const {
    for (const auto& t : _list)
        if (t && t->id == id) return t;
    return nullptr;
}

std::shared_ptr<VTask> TaskLogic::getTaskByType(int32_t family, int32_t key) const {
    for (const auto& t : _list) {
        if (!t) continue;
        if (t->config_type == family && t->config_subtype == key) return t;
        // The lookup has a side effect: it raises max_task_id to the largest id it passes before a
        // match.
        if (t->id > ExtGlobal::max_task_id) ExtGlobal::max_task_id = t->id;
    }
    return nullptr;
}

// Compares the record's kind, not its key, so several tasks may fit; the first in list order is
// returned.
std::shared_ptr<VTask> TaskLogic::checkTaskByTtype(int32_t family, int32_t kind) const {
    for (const auto& t : _list)
        if (t && t->config_type == family && t->type == kind) return t;
    return nullptr;
}

// The text function gets a null task here, so each kind's getTargetStr must cope with one. No
// value comes back when the record, its kind or the class is missing.
std::optional<std::string> TaskLogic::getDesByType(int32_t family, int32_t key) const {
    const TaskConf* conf = CTask::getConf(family, key);
    if (!conf || !conf->ttype) return std::nullopt;
    auto cls = classes().find(*conf->ttype);
    if (cls == classes().end()) return std::nullopt;
    return cls->second.targetStr(conf, nullptr);
}

bool TaskLogic::checkTaskisCd(int32_t position) const {
    auto t = _getExistTask(position);
    return t && t->inCooldown(TimeHelp::now());
}

double TaskLogic::cooldownLeft(int32_t position) const {
    auto t = _getExistTask(position);
    if (!t) return 0;
    // With an end 1,800,000 ms after now the result is that number; a minute later it is
    // 1,740,000, and from the end on it is 0.
    const double left = t->cdtime - TimeHelp::now();
    return left > 0 ? left : 0;
}

// ---- refreshing ---------------------------------------------------------------------------

void TaskLogic::resetTask(int32_t position) {
    const double now = TimeHelp::now();
    // The refresh is open only for ten minutes after the last fight: 9 minutes after it goes
    // through, 11 minutes after it fails with a message.
    if (now - TimeHelp::fight_time2() > FLUSH_AFTER_FIGHT_MS) {
        Pop::pop(TEXT_FLUSH_FAILED);
        return;
    }
    // Sent before the exchange, so that listeners still receive the task that is being given up;
    // for an empty position they get null.
    GameEventCenter::inst().createSpecealEvent(VGameEvent::ETYPE_TASK_FAIL, taskLogicNative(_getExistTask(position)));
    SaveUnit unit;
    if (position >= 0 && position < CTask::MAX_TASK_DAILY_COUNT) {
        auto task = flushTask(position, 0, CTask::TASK_DAILY, 0);
        // 30 times 60000 ms, half an hour from now. It replaces the old end time that flushTask
        // carried over, and is stored under the slot's own key so that initDb finds it again.
        const double cd = now + static_cast<double>(CCV::INT_30) * CCV::INT_60000;
        if (task) task->cdtime = cd;
        if (GameDb::ext_obj) GameDb::ext_obj->updateObj(_give_up_arr[static_cast<size_t>(position)], rt::Value(cd));
        DailyLogic::setTodayTimes(CDbExt::TASK_TODAY_GIVEUP_TIMES, 1);
    } else {
        flushTask(position, 0, 0, 0);
    }
    unit.done();
}

// The paid refresh. In a slot it works only while the cool-down runs, and the new task inherits
// that cool-down, so it can be paid for again. A task behind the slots is dropped without cost.
void TaskLogic::resetTaskByDoubleFight(int32_t position) {
    auto old = _getExistTask(position);
    if (!old) return;
    if (position >= CTask::MAX_TASK_DAILY_COUNT) {
        GameEventCenter::inst().createSpecealEvent(VGameEvent::ETYPE_TASK_FAIL, taskLogicNative(old));
        flushTask(position, 0, 0, 0);
        return;
    }
    if (!old->inCooldown(TimeHelp::now())) return;
    if (!Global::core_gold || !Global::core_gold->checkDoubleFightTimes()) return;
    GameEventCenter::inst().createSpecealEvent(VGameEvent::ETYPE_TASK_FAIL, taskLogicNative(old));
    SaveUnit unit;
    // Paid inside the unit, so that the price and the new task are saved together.
    Global::core_gold->costDoubleFight();
    Player* p = taskLogicPlayer();
    if (p && p->age() < 100) {
        const double t = TimeHelp::schedulerMs();
        if (_last_double_flush_time <= 0 || t - _last_double_flush_time < 120000) {
            _last_double_flush_time = t;
            _last_double_flush_count += 1;
        }
        // From the fourth counted refresh on, each one has a 30 percent chance of this branch,
        // which also starts the count anew.
        if (_last_double_flush_count >= 4 && rt::random() < 0.3) {
            _last_double_flush_time = 0;
            _last_double_flush_count = 0;
            // The increase is 1, 2 or 3: a random 0.5 gives 1 + 1.1, cut to 2. The fixed key is
            // not 0, so nothing is drawn and the stored queue stays as it is.
            flushTask(position, rt::toInt32(1 + rt::random() * CCV::INT_11 / CCV::INT_5), CTask::TASK_DAILY,
                      CCV::INT_9);
            unit.done();
            return;
        }
    }
    // Again 1, 2 or 3, as the largest value stays below 3.4; 0.5 gives 2.2, cut to 2. Since
    // flushTask adds the old step, repeated paid refreshes raise the prize up to the cap.
    flushTask(position, rt::toInt32(1 + rt::random() * CCV::INT_24 / CCV::INT_10), CTask::TASK_DAILY, 0);
    unit.done();
}

// ---- handing in -----------------------------------------------------------------------------

void TaskLogic::payPrise(VTask& task) {
    const TaskPrise* prise = task.prise_obj();
    if (!prise) return;
    double count = prise->count ? prise->count->v() : 0;
    // Step 0 pays the plain prize; step 2 turns a count of 100 into 300.
    if (task.enabel_mul_prise()) count = rt::toInt32(count * (task.prise_add.v() + CCV::INT_1));
    Player* p = taskLogicPlayer();
    const int32_t age = p ? p->age() : 0;
    // Young characters get more experience. If freshman_task_add is 20, the bonus can apply below
    // age 80: five times up to 30, three times up to 60, and nothing extra from 61 to 79.
    if (prise->kind == RewardKind(CItem::TYPE_EXP) &&
        age < static_cast<double>(ExtGlobal::freshman_task_add.v()) * CCV::INT_4) {
        if (age <= CCV::INT_30)
            count *= CCV::INT_5;
        else if (age <= CCV::INT_60)
            count *= CCV::INT_3;
    }
    const std::string text = Item::addItem(prise->kind, prise->arg, rt::toInt32(count), true);
    Pop::pop(std::string(TEXT_GOT) + text);
    // An extra payment of pet experience, for at most three hand-ins a day. A stored value of 0
    // pays nothing and uses up none of the three; a value of 1 pays 200,000.
    if (DailyLogic::checkTodayTimes(CDbExt::TASK_EXT_PET_EXP) < CCV::INT_3) {
        const int32_t n = ExtGlobal::getLowData("poi268441597", 0);
        if (n != 0) {
            const int32_t amount = rt::toInt32(static_cast<double>(n) * CCV::INT_10000 * CCV::INT_20);
            DailyLogic::setTodayTimes(CDbExt::TASK_EXT_PET_EXP, 1);
            if (amount >= 1) Item::addItem(RewardKind(CItem::TYPE_PETEXP), RewardArg(0), amount, false);
        }
    }
}

void TaskLogic::getPrise(int32_t position) {
    auto t = _getExistTask(position);
    if (!t) return;
    // Id 0 means that the task has no row in the save yet, so it cannot be handed in.
    if (!t->checkDemand() || t->id == 0) {
        Pop::pop(TEXT_NOT_MET);
        return;
    }
    SaveUnit unit;
    // What a hand-in kind takes is taken before anything is paid: a player
    // who no longer holds it gets nothing (the owner said why).
    if (!t->takeHandIn()) return;
    payPrise(*t);
    t->submitTask();
    if (t->is_main_task()) {
        // Advanced before the replacement is chosen, so that the slot below can only get the next
        // main task, not the one just handed in.
        _main_task_index = rt::add32(_main_task_index, 1);
        if (GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::TASK_MAIN_INDEX, _main_task_index);
    } else {
        const int32_t step = t->prise_add.v();
        if (step > 0) {
            const int32_t x = ExtGlobal::getLowData("poi268441601", 0);
            // The amount grows with the stored value: 5 gives 40 + 10 = 50 here and 30 + 10 = 40
            // for the second item below.
            if (x > 0)
                Item::addItem(CItem::TYPE_ITEM_NORMAL, RewardArg(CItem::ITEM_SOUL1),
                              rt::toInt32(CCV::INT_40 + static_cast<double>(x) * CCV::INT_2), false);
            const int32_t y = ExtGlobal::getLowData("poi268441605", 0);
            if (y > 0)
                Item::addItem(CItem::TYPE_ITEM_NORMAL, RewardArg(CItem::ITEM_SOUL2),
                              rt::toInt32(CCV::INT_30 + static_cast<double>(y) * CCV::INT_2), false);
            Item::addItem(CItem::TYPE_ITEM_NORMAL, RewardArg(CItem::LAND1_GOLD), step, false);
            const int32_t base =
                DailyLogic::checkTodayTimes(CDbExt::TASK_TODAY_DONE_TIMES) < 3 ? CCV::INT_3 : CCV::INT_2;
            // The step is reduced rather than cleared, and flushTask passes the rest to the next
            // task, so this must precede it. While today's count is below 3, 30 to 50 percent
            // remains, later 20 to 40: step 5 with base 3 and a random 0.5 gives 5 * 4 / 10 = 2.
            t->prise_add.v(rt::toInt32(step * (base + CCV::INT_2 * rt::random()) / CCV::INT_10));
        }
        // Counted after the share above was chosen, so the current hand-in does not yet influence
        // its own rate.
        DailyLogic::setTodayTimes(CDbExt::TASK_TODAY_DONE_TIMES, 1);
    }
    if (position < CTask::MAX_TASK_DAILY_COUNT) {
        // The handed-in task still stands in its slot while this is asked. If no slot holds a main
        // task and the line has an entry left, the next main task comes with a chance of 70
        // percent, otherwise a daily one.
        if (!_existMainTask() && static_cast<size_t>(_main_task_index) < CTask::main_data().size() &&
            rt::random() * CCV::INT_10 < CCV::INT_7)
            flushTask(position, 0, CTask::TASK_MAIN, _main_task_index);
        else
            flushTask(position, 0, CTask::TASK_DAILY, 0);
    } else {
        // An appended task gets no successor; its position goes and the tasks behind it move up.
        flushTask(position, 0, 0, 0);
    }
    unit.done();
}

}  // namespace tw
