// The player's active tasks: three slots that always hold a daily task or
// the current main-line task, then the tasks other modules append
// (character cards, the shell bank, NPCs). It makes each task from its
// table record, counts the event kinds from "NXGameEvent", lets the state
// kinds re-read the player on request, pays and replaces handed-in tasks,
// advances the main line, runs the free and paid refreshes of the slots
// and keeps everything in the slot's save. One per open save
// (Global::task_logic), made by the load sequence.
//
// What the daily task screen calls: list (the rows, empty slots filled),
// forceUpdate (state kinds re-read), checkTaskisCd / cooldownLeft (the
// refresh button), resetTask / resetTaskByDoubleFight (refresh),
// getPrise (hand-in); a row shows task_name, cur_val / demand_main and
// prise_str of its task.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "mod/task/VTask.h"
#include "rt/core/Event.h"
#include "rt/core/Handler.h"
#include "rt/core/SaveState.h"

namespace tw {

class TaskLogic : public rt::ListenerOwner {
public:
    static constexpr const char* TEXT_NOT_MET = "条件不满足, 休想蒙混过关";
    static constexpr const char* TEXT_FLUSH_FAILED = "刷新失败";
    static constexpr const char* TEXT_GOT = "获得:";
    // The free refresh's cool-down and how long after the last fight it is allowed.
    static constexpr double COOLDOWN_MS = 30.0 * 60000;
    static constexpr double FLUSH_AFTER_FIGHT_MS = 600000;

    // Loads the stored tasks and starts listening for game events.
    TaskLogic();
    ~TaskLogic();
    TaskLogic(const TaskLogic&) = delete;
    TaskLogic& operator=(const TaskLogic&) = delete;

    // The open save's manager (Global::task_logic; null while none is loaded).
    static TaskLogic* inst();

    using Factory = std::function<std::shared_ptr<VTask>()>;
    using TargetStr = std::function<TaskText(const TaskConf*, VTask*)>;
    struct KindClass {
        Factory make;
        TargetStr targetStr;
    };

    // The active tasks, the three slots first (empty ones filled first).
    const std::vector<std::shared_ptr<VTask>>& list();
    // The list as it stands (no filling).
    const std::vector<std::shared_ptr<VTask>>& tasks() const { return _list; }
    void forceUpdate();
    void onGameEvent(rt::Event& e);
    void getPrise(int32_t position);
    void resetTask(int32_t position);
    void resetTaskByDoubleFight(int32_t position);
    bool checkTaskisCd(int32_t position) const;
    // Milliseconds of cool-down left at a position (0 when none).
    double cooldownLeft(int32_t position) const;
    std::shared_ptr<VTask> appendTask(int32_t family, int32_t key);
    std::shared_ptr<VTask> getTaskById(int32_t id) const;
    std::shared_ptr<VTask> getTaskByType(int32_t family, int32_t key) const;
    std::shared_ptr<VTask> checkTaskByTtype(int32_t family, int32_t kind) const;
    std::optional<std::string> getDesByType(int32_t family, int32_t key) const;
    void initDb();
    std::shared_ptr<VTask> flushTask(int32_t position, int32_t increase, int32_t family, int32_t key);
    // The task factory: null for a record whose kind has no class.
    std::shared_ptr<VTask> _getNewTaskVo(int32_t family, int32_t key, int32_t id);
    std::shared_ptr<VTask> _getExistTask(int32_t position) const;
    bool _existMainTask() const;

    int32_t main_task_index() const { return _main_task_index; }
    int32_t last_double_flush_count() const { return _last_double_flush_count; }
    double last_double_flush_time() const { return _last_double_flush_time; }

    // Kind code to class (2004 and 2028 have none).
    static const std::map<int32_t, KindClass>& classes();

private:
    // Puts `task` at the position (replacing what stands there) or, when
    // null, removes the position.
    void place(size_t position, std::shared_ptr<VTask> task);
    int32_t drawDailyKey();
    void payPrise(VTask& task);

    std::vector<std::shared_ptr<VTask>> _list;
    std::vector<int32_t> _give_up_arr;
    int32_t _main_task_index = 0;
    double _last_double_flush_time = 0;
    int32_t _last_double_flush_count = 0;
    // Kinds already reported as having no class.
    std::vector<int32_t> _reported_kinds;
};

}  // namespace tw
