// Pop-up 41: the task tree of the guide NPC "nnman" (新手引导员). One row per
// task the tree shows now, with its prize, and a claim button on each task
// whose demand is met; a claim goes to the tree, which pays, moves the
// chain on and gives the rows anew. Opened by the NPC with its TaskNMan;
// a tap outside the panel closes it.
#pragma once

#include <memory>
#include <string>

#include "game/ui/NManTaskUI.h"

namespace tw {

class TaskNMan;

class NManView : public NManTaskUI {
public:
    static constexpr const char* TEXT_HINT = "满足条件就可以领取奖励!";

    NManView();
    std::string className() const override { return "NManView"; }
    void initialize() override;
    // param: the tree (TaskNMan); anything else shows no rows.
    void show(const rt::Value& param) override;
    void listRender(const rt::Value& cell, int index);
    void onClick(rt::Event& e);

    const std::shared_ptr<TaskNMan>& logic() const { return _logic; }

private:
    void flushList();
    std::shared_ptr<TaskNMan> _logic;
};

}  // namespace tw
