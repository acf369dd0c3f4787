/*
 * Keeps the seal tasks of the open save in memory and in step with their rows in the task table,
 * and opens the boss fight once they are met. getTaskData fills the list from the table or creates
 * it; submitItem, addTaskProgress and checkComplete work on that loaded list and refuse until it
 * exists. A changed count goes straight to its row through writeCount. Winning the fight sets a
 * flag in memory, and checkComplete combines that flag with the task counts.
 */
#include "mod/rebirth/SealBlack.h"

#include <algorithm>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/XGameDbTask.h"
#include "mod/advanture/boss/BossAdvanture.h"
#include "mod/conf/CBoss.h"
#include "mod/core/GameUi.h"
#include "mod/core/Global.h"
#include "mod/log/Pop.h"
#include "mod/rebirth/RebirthPlug.h"
#include "mod/rebirth/VSealTask.h"
#include "mod/role/Player.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

// Shared ownership lets fightBoss hand the fight a weak reference, so a late result cannot reach a
// destroyed object.
rt::PerSave<std::shared_ptr<SealBlack>> sealBlackInst;

int32_t sealRowValue(const rt::Value& row, const char* key) {
    return DBValueHelp::decodeInt(row[key], CDbExt::DMASK_TASK);
}

int32_t sealPlayerAge() { return Global::player.ref() ? Global::player.ref()->age() : 0; }

}  // namespace

SealBlack& SealBlack::inst() {
    auto& p = sealBlackInst.ref();
    if (!p) p = std::make_shared<SealBlack>();
    return *p;
}

std::shared_ptr<VSealTask> SealBlack::newTask(int32_t kind) const {
    if (kind == VSealTask::KIND_EQUIP) return std::make_shared<VSealTaskEquip>();
    if (kind == VSealTask::KIND_PET) return std::make_shared<VSealTaskPet>();
    return nullptr;
}

SealBlack::TaskList SealBlack::create(int32_t age) {
    TaskList out;
    for (int i = 0; i < 3; ++i) {
        const int32_t kind = randStype();
        auto t = newTask(kind);
        if (!t) continue;
        t->newCreate(age);
        // The stored demand is saved, not demand_max(): the subclasses derive the demand from it
        // at each read, so saving the derived number would reduce it twice.
        if (GameDb::task) t->id = GameDb::task->insertObj(TASK_TYPE, kind, t->req1(), t->req2(), t->stored_demand());
        out.push_back(t);
    }
    return out;
}

const SealBlack::TaskList& SealBlack::getTaskData() {
    if (!_data_list && GameDb::task) {
        rt::Value rows = GameDb::task->selectDataByType(TASK_TYPE);
        TaskList list;
        for (size_t i = 0; i < rows.length(); ++i) {
            const rt::Value& row = rows[i];
            // A row of a kind without a task class (a damaged or foreign
            // save) is left out instead of breaking the list.
            auto t = newTask(sealRowValue(row, "stype"));
            if (!t) continue;
            t->id = row["id"].toInt32();
            t->req1(sealRowValue(row, "req1"));
            t->req2(sealRowValue(row, "req2"));
            t->demand_max(sealRowValue(row, "demand"));
            t->count(sealRowValue(row, "val"));
            list.push_back(t);
        }
        // With no usable row the list stays unset, so the step below creates new tasks.
        if (!list.empty()) _data_list = std::move(list);
    }
    if (!_data_list) _data_list = create(sealPlayerAge());
    return *_data_list;
}

void SealBlack::writeCount(const VSealTask& t) const {
    if (GameDb::task) GameDb::task->updateObj(t.id, t.count());
}

// Replaces each task by a new one with half the stored demand and the old count. The list is
// loaded before the rows are deleted, or the old counts would be lost. A stored 9 becomes 4, and a
// stored 1 stays 1.
void SealBlack::reduceTask() {
    _kill_boss = false;
    getTaskData();
    if (GameDb::task) GameDb::task->deleteTask(0, TASK_TYPE);
    TaskList& list = *_data_list;
    for (auto& old : list) {
        const int32_t c = old->count();
        const int32_t s = old->stored_demand();
        auto t = newTask(randStype());
        t->newCreate(sealPlayerAge());
        t->demand_max(std::max(1, rt::toInt32(s / 2.0)));
        t->count(c);
        if (GameDb::task) t->id = GameDb::task->insertObj(TASK_TYPE, t->stype(), t->req1(), t->req2(), t->stored_demand());
        // insertObj is given no count, so the carried progress needs its own write.
        writeCount(*t);
        old = t;
    }
}

void SealBlack::addTaskProgressRand(int32_t) {
    for (const auto& t : getTaskData()) {
        if (t->meet_demand()) continue;
        t->count(rt::add32(t->count(), 1));
        writeCount(*t);
        return;
    }
}

void SealBlack::addTaskProgress(const std::shared_ptr<VSealTask>& task, int32_t amount) {
    if (amount <= 0 || !task || !_data_list) return;
    // Matched by identity, so a task object that reduceTask has replaced gets no progress.
    if (std::find(_data_list->begin(), _data_list->end(), task) == _data_list->end()) return;
    task->count(std::min(rt::add32(task->count(), amount), task->demand_max()));
    writeCount(*task);
}

void SealBlack::clear() {
    _kill_boss = false;
    _data_list.reset();
    if (GameDb::task) GameDb::task->deleteTask(0, TASK_TYPE);
}

int32_t SealBlack::minAge() {
    // Each call lowers the floor by another 30: at age 100 successive calls give 70, 40, 10, then
    // 0.
    _min_diff += 1;
    return std::max(0, rt::toInt32(static_cast<double>(sealPlayerAge()) - 30.0 * _min_diff));
}

bool SealBlack::submitItem(int32_t index, bool useMaterial, bool useVoucher) {
    if (!_data_list || index < 0 || static_cast<size_t>(index) >= _data_list->size()) return false;
    auto& t = (*_data_list)[static_cast<size_t>(index)];
    if (!t) return false;
    if (t->count() < t->demand_max()) {
        t->updateCount(useMaterial, useVoucher);
        writeCount(*t);
    }
    return t->meet_demand();
}

// With bossRequired both the win and the tasks are needed; without it a win alone is enough.
bool SealBlack::checkComplete(bool bossRequired) const {
    if (bossRequired && !_kill_boss) return false;
    if (!bossRequired && _kill_boss) return true;
    if (!_data_list) return false;
    for (const auto& t : *_data_list)
        if (t->count() < t->demand_max()) return false;
    return true;
}

void SealBlack::fightBoss() {
    if (!checkComplete(false)) {
        Pop::pop(TEXT_NOT_MET);
        return;
    }
    const int32_t age = sealPlayerAge();
    auto des = std::make_shared<BossFightDes>();
    des->name = BOSS_NAME;
    std::weak_ptr<SealBlack> self = sealBlackInst.ref();
    des->win_cb = [self](bool win) {
        if (auto s = self.lock()) s->onBossEnd(win);
    };
    des->enemy = BossEntry::fromTeam(CBoss::getBoss(age < 20 ? 1 : 2));
    // Age 20 gives boss level 190 and the second boss entry.
    const int32_t lvl = rt::add32(rt::mul32(age, 5), 90);
    des->lvl = [lvl] { return lvl; };
    BossAdvanture::startFight(des);
    GameUi::showView(GameUi::VIEW_FIGHT);
}

void SealBlack::onBossEnd(bool win) {
    if (!win) return;
    // Set first, so the rebirth view opened next already finds the win.
    _kill_boss = true;
    if (auto& r = RebirthPlug::inst.ref()) r->rebirthView(true);
    RebirthPlug::showDialogue(2);
}

}  // namespace tw
