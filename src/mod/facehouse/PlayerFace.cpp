/*
 * Tracks each face's progress and applies its attribute effects to the player. A state packs two
 * things into one number: the stage in the tens and a STATE_ value in the last digit. The worn
 * face gives the effects of its highest unlocked stage, while the permanent effects from
 * solid_data count for every face in the list. createLockTask starts the task for the next stage,
 * and onGameEvent unlocks that stage when the task succeeds. Effects are added and removed by
 * looking them up from the current state, so they must be taken off before the state changes.
 */
#include "mod/facehouse/PlayerFace.h"

#include <algorithm>

#include "db/CDbExt.h"
#include "db/GameDb.h"
#include "db/GameDbSysInt.h"
#include "db/GameDbSysObj.h"
#include "mod/attr/AttrCenter.h"
#include "mod/conf/CItem.h"
#include "mod/conf/CPlayerFace.h"
#include "mod/core/Global.h"
#include "mod/gameevent/GameEventCenter.h"
#include "mod/gameevent/VGameEvent.h"
#include "mod/items/Material.h"
#include "mod/log/Pop.h"
#include "mod/role/Player.h"
#include "mod/task/TaskLogic.h"
#include "mod/task/VTask.h"
#include "mod/task/VTaskKinds.h"
#include "rt/core/Int32.h"
#include "rt/core/Number.h"

namespace tw {

namespace {

// The stage number: a state of 23 gives 2.
int32_t playerFaceStage(int32_t state) { return rt::toInt32(state / 10.0); }

// Returns null for a missing row, an index outside the stages or a stage without effects, so
// callers may pass the -1 that stands for nothing unlocked.
const std::vector<AttrEft>* playerFaceStepEft(const CPlayerFace::Face* row, int32_t k) {
    if (!row || !row->efts || k < 0 || k >= static_cast<int32_t>(row->efts->size())) return nullptr;
    const auto& eft = (*row->efts)[static_cast<size_t>(k)].eft;
    return eft ? &*eft : nullptr;
}

void playerFaceApply(const std::vector<AttrEft>& list, bool add) {
    Player* p = Global::player.ref().get();
    if (!p) return;
    AttrCenter::getInst()->addAttrArray(p, list, add);
}

}  // namespace

PlayerFace::PlayerFace() {
    // The novice card's task reads the open save's states.
    VTaskPlayerFace::faceState = [](int32_t faceId) {
        if (const auto& face = Global::player_face.ref()) return face->getFaceState(faceId);
        const CPlayerFace::Face* row = CPlayerFace::getFace(faceId);
        return row ? row->st : CPlayerFace::STATE_NONE;
    };
    _showlist = CPlayerFace::showlist();
    const int32_t worn = GameDb::ext_int ? GameDb::ext_int->getTempExtVal(CDbExt::PLAYER_EQUIP_FACE) : 0;
    // 0 means no face was saved as worn, and face 1 is taken.
    _equiped.v(worn == 0 ? 1 : worn);
    rt::Value saved = GameDb::ext_obj ? GameDb::ext_obj->getTempExtVal(CDbExt::PLAYER_FACES) : rt::Value(nullptr);
    if (saved.isObject()) {
        for (const auto& [key, value] : saved.asObject()->entries()) {
            const int32_t id = rt::Value(key).toInt32();
            const int32_t state = value.toInt32();
            // Two keys that read as the same id keep the first state, so the permanent effects are
            // not added twice.
            if (entry(id)) continue;
            _list.emplace_back(id, ValueHelp(state));
            // Links the face to its running task again; the links themselves are not in the save.
            if (state % 10 == CPlayerFace::STATE_TASK) checkLockTask(state, id);
            checkSolidGlobal(state, id, true);
        }
    }
    // Needs the filled list, because the effect depends on the face's state. Silent, so it costs
    // no item.
    equipFace(_equiped.v(), true);
    GameEventCenter::inst().addEventListener(VGameEvent::EVENT_NAME, rt::Handler(this, &PlayerFace::onGameEvent));
}

ValueHelp* PlayerFace::entry(int32_t id) {
    for (auto& [fid, state] : _list)
        if (fid == id) return &state;
    return nullptr;
}

const ValueHelp* PlayerFace::entry(int32_t id) const {
    for (const auto& [fid, state] : _list)
        if (fid == id) return &state;
    return nullptr;
}

// Unlike getFaceState, this adds a missing face to the list with its state from the table, and the
// next save() then writes it.
ValueHelp& PlayerFace::entryOrTable(int32_t id) {
    if (ValueHelp* e = entry(id)) return *e;
    const CPlayerFace::Face* row = CPlayerFace::getFace(id);
    _list.emplace_back(id, ValueHelp(row ? row->st : CPlayerFace::STATE_NONE));
    return _list.back().second;
}

int32_t PlayerFace::getFaceState(int32_t id) const {
    if (const ValueHelp* e = entry(id)) return e->v();
    const CPlayerFace::Face* row = CPlayerFace::getFace(id);
    return row ? row->st : CPlayerFace::STATE_NONE;
}

int32_t PlayerFace::getUnlockEftIndexByState(int32_t state) {
    // With the last digit at STATE_UNLOCK or above, stage 2 gives index 2. Below it, stage 2 is
    // still being worked on and gives 1, the stage before. Stage 0 not yet unlocked gives -1.
    return state % 10 >= CPlayerFace::STATE_UNLOCK ? playerFaceStage(state) : playerFaceStage(state) - 1;
}

const std::vector<int32_t>& PlayerFace::getFace() {
    for (const auto& [id, row] : CPlayerFace::data()) {
        if (entry(id)) continue;
        // Table faces in other states are not added here; they enter the list through
        // entryOrTable.
        if (row.st == CPlayerFace::STATE_LOCK || row.st == CPlayerFace::STATE_UNLOCK) _list.emplace_back(id, ValueHelp(row.st));
    }
    for (const auto& [id, state] : _list) {
        if (state.v() == CPlayerFace::STATE_NONE) continue;
        // New faces go to the end, so the configured order stays in front and repeated calls add
        // no duplicates.
        if (std::find(_showlist.begin(), _showlist.end(), id) == _showlist.end()) _showlist.push_back(id);
    }
    return _showlist;
}

int32_t PlayerFace::checkNextTask(int32_t state, int32_t id) const {
    const CPlayerFace::Face* row = CPlayerFace::getFace(id);
    if (!row || !row->efts || row->efts->empty()) return 0;
    const int32_t n = static_cast<int32_t>(row->efts->size());
    // The last stage is already unlocked: with three stages that is 20 + STATE_UNLOCK or more, and
    // no task follows.
    if (state >= (n - 1) * 10 + CPlayerFace::STATE_UNLOCK) return 0;
    // A stage not yet unlocked needs its own task, an unlocked one the task of the stage after it:
    // 10 + STATE_TASK gives 1, 10 + STATE_UNLOCK gives 2.
    const int32_t k = state % 10 < CPlayerFace::STATE_UNLOCK ? playerFaceStage(state) : playerFaceStage(state) + 1;
    if (k < 0 || k >= n) return 0;
    return (*row->efts)[static_cast<size_t>(k)].lock;
}

std::string PlayerFace::getTaskDes(int32_t id, int32_t stage) const {
    const CPlayerFace::Face* row = CPlayerFace::getFace(id);
    if (!row || !row->efts || stage < 0 || stage >= static_cast<int32_t>(row->efts->size())) return "";
    TaskLogic* logic = TaskLogic::inst();
    if (!logic) return "";
    return logic->getDesByType(TASK_FAMILY, (*row->efts)[static_cast<size_t>(stage)].lock).value_or("");
}

// Takes off what wear added, so it must run while both _equiped and that face's state are still
// unchanged.
void PlayerFace::unequipFace() {
    const CPlayerFace::Face* row = CPlayerFace::getFace(_equiped.v());
    const int32_t k = getUnlockEftIndexByState(getFaceState(_equiped.v()));
    if (const auto* eft = playerFaceStepEft(row, k)) playerFaceApply(*eft, false);
}

// Only adds effects. A caller that replaces a worn face calls unequipFace first, or both faces'
// effects would count.
void PlayerFace::wear(int32_t id) {
    const CPlayerFace::Face* row = CPlayerFace::getFace(id);
    if (Player* p = Global::player.ref().get()) p->mid(row ? row->mid : 0);
    if (const auto* eft = playerFaceStepEft(row, getUnlockEftIndexByState(getFaceState(id)))) playerFaceApply(*eft, true);
    _equiped.v(id);
}

void PlayerFace::equipFace(int32_t id, bool silent) {
    const int32_t state = getFaceState(id);
    // A face without an unlocked stage is not worn, without a word.
    if (getUnlockEftIndexByState(state) < 0) return;
    if (!CPlayerFace::getFace(id)) {
        Pop::pop(TEXT_INVALID);
        return;
    }
    if (silent) {
        wear(id);
        return;
    }
    const int32_t sub = state % 10;
    if (sub != CPlayerFace::STATE_UNLOCK && sub != CPlayerFace::STATE_TASK) {
        Pop::pop(TEXT_INVALID);
        return;
    }
    std::weak_ptr<PlayerFace> weak = weak_from_this();
    // The object may be gone by the time the player confirms, so the callback holds only a weak
    // reference.
    Material::alertItem(CItem::ITEM_PLAYER_FACE, 1, [weak, id] {
        auto self = weak.lock();
        if (!self) return;
        // The order matters: unequipFace reads the old id from _equiped, which wear then
        // overwrites.
        self->unequipFace();
        self->wear(id);
        if (GameDb::ext_int) GameDb::ext_int->updateObj(CDbExt::PLAYER_EQUIP_FACE, id);
        GameEventCenter::inst().createUIEvent(UI_EVENT, 0, rt::Value(nullptr));
        Pop::pop(TEXT_DONE);
    });
}

void PlayerFace::recordTask(int32_t taskId, int32_t faceId) {
    // One entry per task: a task already listed is pointed at the new face.
    for (auto& [tid, fid] : _task_list) {
        if (tid == taskId) {
            fid = faceId;
            return;
        }
    }
    _task_list.emplace_back(taskId, faceId);
}

// Finds a task that already exists and makes none; false means that the face has no running task.
bool PlayerFace::checkLockTask(int32_t state, int32_t id) {
    TaskLogic* logic = TaskLogic::inst();
    auto task = logic ? logic->getTaskByType(TASK_FAMILY, checkNextTask(state, id)) : nullptr;
    if (!task) return false;
    recordTask(task->id, id);
    return true;
}

bool PlayerFace::createLockTask(int32_t id) {
    if (!CPlayerFace::getFace(id)) return false;
    // A face whose task is already running counts as success and makes no second task.
    for (const auto& [tid, fid] : _task_list)
        if (fid == id) return true;
    if (static_cast<int32_t>(_task_list.size()) >= CPlayerFace::MAX_FACE_TASK) {
        Pop::pop(TEXT_ONE_TASK);
        return false;
    }
    ValueHelp& state = entryOrTable(id);
    // No next stage, or no task made for it: the face stays as it is (a
    // face marked as running a task that does not exist would show
    // "任务中" with nothing to do).
    const int32_t next = checkNextTask(state.v(), id);
    TaskLogic* logic = TaskLogic::inst();
    if (next == 0 || !logic) return false;
    auto task = logic->appendTask(TASK_FAMILY, next);
    if (!task) return false;
    recordTask(task->id, id);
    const int32_t s = state.v();
    // From 10 + STATE_UNLOCK the face moves to 20 + STATE_TASK; from a locked stage 1 it goes to
    // 10 + STATE_TASK.
    const int32_t stage = s % 10 < CPlayerFace::STATE_UNLOCK ? playerFaceStage(s) : playerFaceStage(s) + 1;
    state.v(stage * 10 + CPlayerFace::STATE_TASK);
    save();
    return true;
}

void PlayerFace::checkFaceTaskState(const std::vector<int32_t>& ids) {
    if (TaskLogic* logic = TaskLogic::inst()) logic->list();
    // Drops links whose face no longer runs a task, which frees their places under MAX_FACE_TASK.
    std::erase_if(_task_list, [this](const std::pair<int32_t, int32_t>& t) {
        return getFaceState(t.second) % 10 != CPlayerFace::STATE_TASK;
    });
    for (int32_t id : ids) {
        ValueHelp* e = entry(id);
        if (!e) {
            entryOrTable(id);
            continue;
        }
        const int32_t state = e->v();
        if (state % 10 != CPlayerFace::STATE_TASK || checkLockTask(state, id)) continue;
        // The task was given up or is gone: back to the stage before it.
        e->v(state > 10 ? playerFaceStage(state) * 10 - 10 + CPlayerFace::STATE_UNLOCK : CPlayerFace::STATE_LOCK);
    }
}

void PlayerFace::checkSolidGlobal(int32_t state, int32_t id, bool flag) {
    const auto* list = CPlayerFace::solid_data(id);
    if (!list || list->empty()) return;
    int32_t k = getUnlockEftIndexByState(state);
    const int32_t n = static_cast<int32_t>(list->size());
    // A list shorter than the stages keeps giving its last entry: index 3 with two entries becomes
    // 1.
    if (k > 0 && k >= n) k = n - 1;
    if (k < 0 || k >= n) return;
    if (const auto& eft = (*list)[static_cast<size_t>(k)]) playerFaceApply(*eft, flag);
}

// Writes the whole list as one object keyed by face id, the form the constructor reads.
void PlayerFace::save() {
    rt::Value out = rt::Value::object();
    for (const auto& [id, state] : _list) out.set(rt::numberToString(id), rt::Value(state.v()));
    if (GameDb::ext_obj) GameDb::ext_obj->updateObj(CDbExt::PLAYER_FACES, out);
}

void PlayerFace::onGameEvent(rt::Event& e) {
    auto* ge = dynamic_cast<VGameEvent*>(&e);
    if (!ge || ge->etype != VGameEvent::ETYPE_TASK_SUC) return;
    auto task = e.data.native<VTask>();
    if (!task || task->config_type != TASK_FAMILY) return;
    auto it = std::find_if(_task_list.begin(), _task_list.end(),
                           [&](const std::pair<int32_t, int32_t>& t) { return t.first == task->id; });
    // A face task that isn't linked to a face here is ignored.
    if (it == _task_list.end() || it->second == 0) return;
    const int32_t face = it->second;
    _task_list.erase(it);
    ValueHelp& state = entryOrTable(face);
    // Both removals use the old state and both additions the new one. Were the state raised first,
    // the effects of the new stage would be taken off though they had never been added.
    unequipFace();
    checkSolidGlobal(state.v(), face, false);
    // The running stage's task is done: the stage is unlocked.
    state.v(state.v() + 1);
    equipFace(_equiped.v(), true);
    checkSolidGlobal(state.v(), face, true);
    save();
}

}  // namespace tw
