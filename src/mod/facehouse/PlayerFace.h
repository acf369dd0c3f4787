// The face house (角色卡): the player's faces, each with stages unlocked one
// unlock task (family 106) at a time. The worn face gives the effects of its
// highest unlocked stage while worn; some faces give permanent effects per
// stage whether worn or not. Changing the worn face by hand costs one
// face-change coupon. One per open save (Global::player_face).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "rt/core/Event.h"
#include "utl/ValueHelp.h"

namespace tw {

// Its listener goes with it (a listener owner).
class PlayerFace : public rt::ListenerOwner, public std::enable_shared_from_this<PlayerFace> {
public:
    static constexpr const char* TEXT_INVALID = "操作无效";
    static constexpr const char* TEXT_ONE_TASK = "每次只能进行1个解锁任务";
    static constexpr const char* TEXT_DONE = "整容成功！";
    // The screen event sent after the worn face changed.
    static constexpr const char* UI_EVENT = "playerface";
    // The task family of the unlock tasks.
    static constexpr int32_t TASK_FAMILY = 106;

    // Loads the saved states and the worn face, finds the running unlock
    // tasks, applies the permanent effects and wears the face (no coupon),
    // then listens for finished tasks.
    PlayerFace();

    void onGameEvent(rt::Event& e);
    // The faces to list: the table's first faces, then every face whose
    // state is not "none", in the order they were met.
    const std::vector<int32_t>& getFace();
    int32_t equiped_faceid() const { return _equiped.v(); }
    // The text of a stage's unlock task ("" when there is none).
    std::string getTaskDes(int32_t id, int32_t stage) const;
    // The unlock task (key of family 106) of the face's next stage; 0 when
    // the last stage is unlocked or the face has no stages.
    int32_t checkNextTask(int32_t state, int32_t id) const;
    // 10 x stage + sub-state: the saved state, else the table's.
    int32_t getFaceState(int32_t id) const;
    // Takes the worn face's stage effects off (the worn id stays).
    void unequipFace();
    // Wears a face: silent (loading, after an unlock) without a coupon or a
    // word, else after the coupon's confirmation.
    void equipFace(int32_t id, bool silent);
    // Puts back the state of faces whose unlock task is gone.
    void checkFaceTaskState(const std::vector<int32_t>& ids);
    // Starts the unlock task of the face's next stage (one at a time).
    bool createLockTask(int32_t id);
    bool checkLockTask(int32_t state, int32_t id);
    // The face's permanent effects of the state's stage on (true) or off.
    void checkSolidGlobal(int32_t state, int32_t id, bool flag);
    void save();
    static int32_t getUnlockEftIndexByState(int32_t state);

    // The running unlock tasks (task id, face id).
    const std::vector<std::pair<int32_t, int32_t>>& taskList() const { return _task_list; }

private:
    // The face's entry of _list, or null.
    ValueHelp* entry(int32_t id);
    const ValueHelp* entry(int32_t id) const;
    // The entry, made from the table's state when missing.
    ValueHelp& entryOrTable(int32_t id);
    void recordTask(int32_t taskId, int32_t faceId);
    void wear(int32_t id);

    // Face id → state, in the order the faces were met.
    std::vector<std::pair<int32_t, ValueHelp>> _list;
    std::vector<std::pair<int32_t, int32_t>> _task_list;
    ValueHelp _equiped{0};
    // The listed faces: the table's first faces and those this save met.
    std::vector<int32_t> _showlist;
};

}  // namespace tw
