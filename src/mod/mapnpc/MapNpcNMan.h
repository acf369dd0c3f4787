// The guide NPC "nnman" (新手引导员) on the map: each talk loads its task
// tree afresh; with tasks to show it speaks and then opens the tree's
// pop-up, without any it only speaks.
#pragma once

#include <functional>
#include <memory>

#include "iterface/IMapNpc.h"
#include "rt/core/Reset.h"

namespace tw {

class TaskNMan;

class MapNpcNMan : public IMapNpc, public std::enable_shared_from_this<MapNpcNMan> {
public:
    static constexpr int32_t DIALOGUE_TASKS = 38;
    static constexpr int32_t DIALOGUE_NONE = 39;

    // The speech bubble (script id, close callback) and the tree's pop-up
    // (pop-up 41 with the tree); installed by the shell, absent in runs
    // without screens.
    static inline std::function<void(int32_t id, std::function<void()> onClose)> dialogue;
    static inline std::function<void(std::shared_ptr<TaskNMan>)> openTasks;
    static void resetStatics() {
        dialogue = nullptr;
        openTasks = nullptr;
    }
    static inline rt::ResetHook resetHook_{rt::ResetPhase::Game, &resetStatics};

    void start(const rt::Value& obj) override;
    void cb();
    const std::shared_ptr<TaskNMan>& logic() const { return _logic; }

private:
    std::shared_ptr<TaskNMan> _logic;
};

}  // namespace tw
