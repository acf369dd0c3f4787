// The seal of every fifth rebirth: three seal tasks and the dark-elf boss.
// The tasks live in the slot's task table (family 101); the boss victory is
// held in memory only, so after a restart the boss must be beaten again.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "rt/core/SaveState.h"

namespace tw {

class VSealTask;

class SealBlack {
public:
    static constexpr int32_t TASK_TYPE = 101;
    static constexpr const char* BOSS_NAME = "黑暗精灵BOSS";
    static constexpr const char* TEXT_NOT_MET = "条件不满足";

    // The open save's, made on first use.
    static SealBlack& inst();

    using TaskList = std::vector<std::shared_ptr<VSealTask>>;

    int32_t randStype() const { return 0; }
    // A task of a kind; null for a kind without a task class.
    std::shared_ptr<VSealTask> newTask(int32_t kind) const;
    // Makes, stores and returns three new tasks (the loaded list stays).
    TaskList create(int32_t age);
    // The loaded list, loading or creating it first.
    const TaskList& getTaskData();
    void reduceTask();
    void addTaskProgressRand(int32_t amount);
    void addTaskProgress(const std::shared_ptr<VSealTask>& task, int32_t amount);
    void clear();
    int32_t minAge();
    bool submitItem(int32_t index, bool useMaterial, bool useVoucher);
    bool checkComplete(bool bossRequired) const;
    void fightBoss();

    bool kill_boss() const { return _kill_boss; }
    // The boss victory's callback.
    void onBossEnd(bool win);

private:
    void writeCount(const VSealTask& t) const;
    bool _kill_boss = false;
    int32_t _min_diff = 0;
    std::optional<TaskList> _data_list;
};

}  // namespace tw
