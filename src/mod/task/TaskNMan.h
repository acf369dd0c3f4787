// The task tree of the guide NPC "nnman" (新手引导员): eight chains of
// tasks of the tree family, one chain per goal (level, rebirths, rider
// level, tower floor, profession level, an attribute, whole suits, items
// held). The player sees the next task of each chain; handing it in pays
// its prize and moves the chain on. Only the steps done per chain are kept
// (packed, four bits each). A new tree is made for every talk to the NPC.
//
// What the NPC pop-up calls: getShowTasks (each row's update(null),
// checkDemand, task_name, prise_str and id) and getPrise(id - 100).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "mod/task/VTask.h"
#include "rt/core/Value.h"
#include "utl/ValueHelp.h"

namespace tw {

class TaskNMan : public rt::NativeObject {
public:
    static constexpr const char* TEXT_NOT_MET = "条件不满足, 休想蒙混过关";
    static constexpr const char* TEXT_GOT = "获得:";
    static constexpr std::array<int32_t, 8> ttrees = {11000, 11100, 11200, 11300, 11400, 11500, 11600, 11700};

    TaskNMan();
    std::string className() const override { return "TaskNMan"; }

    void init();
    void save();
    const std::vector<std::shared_ptr<VTask>>& getShowTasks() const { return _task_list; }
    // Steps done per chain position; an absent entry counts as 0.
    const std::vector<std::optional<ValueHelp>>& getTaskLvs() const { return _lvls; }
    int32_t getTaskConfigId(int32_t position) const;
    void flushTaskTree();
    bool getPrise(int32_t position);

private:
    int32_t _max_lvl = 10;
    std::vector<std::shared_ptr<VTask>> _task_list;
    std::vector<std::optional<ValueHelp>> _lvls;
};

// A one-off adjustment of older saves' trees: items by the levels of the
// rebirth and rider chains, once per save.
class TaskDbChange {
public:
    TaskDbChange() = delete;
    static constexpr const char* TEXT_COMPENSATION = "任务数据调整, 获得物品补偿包";
    static void nmanChange(const std::vector<std::optional<ValueHelp>>& levels);
};

}  // namespace tw
