/*
 * Keeps how many steps are done in each chain, derives the record to show next from that count,
 * and pays the prize when a step is handed in. Loading unpacks the saved words into _lvls, runs
 * the one-off adjustment, then builds _task_list. A hand-in raises one level, saves, and rebuilds
 * the list, so _lvls is the source and _task_list is derived from it. Task ids are the chain
 * position plus 100, which is how a hand-in finds its task again.
 */
#include "mod/task/TaskNMan.h"

#include "mod/base/ItemObject.h"
#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysObj.h"
#include "mod/conf/CCV.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CTask.h"
#include "mod/core/Global.h"
#include "mod/core/Item.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/task/TaskLogic.h"
#include "rt/core/Int32.h"
#include "utl/DBValueHelp.h"

namespace tw {

namespace {

// A key whose entry holds a null record counts as missing too.
bool taskNManHasRecord(int32_t key) {
    const auto& nmans = CTask::nmans();
    auto it = nmans.find(key);
    return it != nmans.end() && it->second;
}

}  // namespace

TaskNMan::TaskNMan() { init(); }

void TaskNMan::init() {
    rt::Value text = GameDb::ext_obj ? GameDb::ext_obj->getTempExtVal(CDbExt::MAPNPC_NMAN) : rt::Value(nullptr);
    if (!text.isString()) text = rt::Value(nullptr);
    rt::Value words = DBValueHelp::decodeStr2Arr(text, CDbExt::MAPNPC_NMAN);
    _lvls.clear();
    for (size_t i = 0; i < words.length(); ++i) {
        const uint32_t w = static_cast<uint32_t>(words[i].toInt32());
        for (int32_t j = 0; j < 7; ++j) {
            const int32_t p = static_cast<int32_t>(i) * 7 + j;
            // While position p is being read, _lvls does not hold it yet, so the id is the chain's
            // first record. A position past ttrees gives id 0.
            if (!taskNManHasRecord(getTaskConfigId(p))) break;
            _lvls.emplace_back(ValueHelp(static_cast<int32_t>((w >> (4 * j)) & 15u)));
        }
    }
    // The levels must be decoded by now, because the adjustment grants items according to them.
    TaskDbChange::nmanChange(_lvls);
    flushTaskTree();
}

void TaskNMan::save() {
    rt::ValueArray words;
    uint32_t bits = 0;
    for (size_t i = 0; i < _lvls.size(); ++i) {
        // Seven levels share a word, using 28 of its 32 bits. Levels 3 and 1 in the first two
        // chains give 3 | (1 << 4) = 19. An absent entry leaves its four bits at 0.
        if (_lvls[i]) bits |= static_cast<uint32_t>(_lvls[i]->v()) << (4 * (i % 7));
        if (i % 7 == 6) {
            words.emplace_back(static_cast<double>(static_cast<int32_t>(bits)));
            bits = 0;
        }
    }
    // Writes the last, partly filled word; with eight chains the second word holds only position
    // 7.
    if (_lvls.size() % 7 > 0) words.emplace_back(static_cast<double>(static_cast<int32_t>(bits)));
    const std::string text = DBValueHelp::encodeArr2Str(rt::Value::array(std::move(words)), CDbExt::MAPNPC_NMAN);
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::MAPNPC_NMAN, rt::Value(text));
}

// Level 3 at position 2 gives 11200 + 3 = 11203. Level 10 still gives a record id, while 11 gives
// 0, which flushTaskTree takes as a finished chain.
int32_t TaskNMan::getTaskConfigId(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= ttrees.size()) return 0;
    const int32_t first = ttrees[static_cast<size_t>(position)];
    if (static_cast<size_t>(position) < _lvls.size() && _lvls[static_cast<size_t>(position)]) {
        const int32_t lvl = _lvls[static_cast<size_t>(position)]->v();
        return lvl > _max_lvl ? 0 : first + lvl;
    }
    return first;
}

void TaskNMan::flushTaskTree() {
    _task_list.clear();
    TaskLogic* logic = TaskLogic::inst();
    if (!logic) return;
    for (size_t i = 0; i < ttrees.size(); ++i) {
        const int32_t key = getTaskConfigId(static_cast<int32_t>(i));
        if (key > 0 && taskNManHasRecord(key)) {
            if (auto t = logic->_getNewTaskVo(CTask::TASK_NMAN, key, static_cast<int32_t>(i) + 100))
                _task_list.push_back(std::move(t));
        }
    }
}

// Demand is checked against the progress already on the task, without an update here. The prize
// comes from the old task, so it is paid before the level moves and the list is rebuilt.
bool TaskNMan::getPrise(int32_t position) {
    if (position < 0) return false;
    std::shared_ptr<VTask> task;
    for (const auto& t : _task_list)
        if (t->id == position + 100) {
            task = t;
            break;
        }
    if (!task) return false;
    if (!task->checkDemand()) {
        Pop::pop(TEXT_NOT_MET);
        return false;
    }
    std::string text;
    if (const TaskPrise* p = task->prise_obj())
        text = Item::addItem(p->kind, p->arg, p->count ? p->count->v() : 0, true);
    if (static_cast<size_t>(position) < _lvls.size() && _lvls[static_cast<size_t>(position)]) {
        _lvls[static_cast<size_t>(position)]->v(rt::add32(_lvls[static_cast<size_t>(position)]->v(), 1));
    } else {
        // Growing the list leaves the skipped positions absent, and they read and save as level 0.
        if (static_cast<size_t>(position) >= _lvls.size()) _lvls.resize(static_cast<size_t>(position) + 1);
        _lvls[static_cast<size_t>(position)] = ValueHelp(1);
    }
    save();
    flushTaskTree();
    Pop::pop(std::string(TEXT_GOT) + text);
    return true;
}

void TaskDbChange::nmanChange(const std::vector<std::optional<ValueHelp>>& levels) {
    if (!GameDb::ext_obj) return;
    const int32_t version = GameDb::ext_obj->getXInt(CDbExt::TASKDB_VER, CDbExt::TASKDB_VER);
    // The version mark makes the grant happen once.
    if ((version & CCV::INT_1) != CCV::INT_0) return;
    if (!levels.empty()) {
        auto level = [&levels](size_t p) { return p < levels.size() && levels[p] ? levels[p]->v() : 0; };
        const int32_t rebirths = level(1);
        const int32_t rider = level(2);
        // The tiers add up: a rebirth level of 5 earns both talent items, a level of 4 only the
        // first. The rider chain adds its own amounts on top.
        if (rebirths > CCV::INT_3) {
            Material::addMaterial(CItem::ITEM_TALENT1, CCV::INT_300, true);
            if (rebirths > CCV::INT_4) Material::addMaterial(CItem::ITEM_TALENT2, CCV::INT_300, true);
        }
        if (rider > CCV::INT_5) {
            Material::addMaterial(CItem::ITEM_TALENT1, CCV::INT_200, true);
            if (rider > CCV::INT_6) Material::addMaterial(CItem::ITEM_TALENT2, CCV::INT_200, true);
        }
        Pop::pop(TEXT_COMPENSATION);
    }
    // The mark is also written when there are no levels, so a save that starts empty is not
    // granted items on a later load.
    GameDb::ext_obj->updateXInt(CDbExt::TASKDB_VER, CCV::INT_1, CDbExt::TASKDB_VER);
}

}  // namespace tw
