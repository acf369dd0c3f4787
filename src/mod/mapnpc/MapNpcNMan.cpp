#include "mod/mapnpc/MapNpcNMan.h"

#include "mod/task/TaskNMan.h"

namespace tw {

void MapNpcNMan::start(const rt::Value&) {
    if (!_logic) _logic = std::make_shared<TaskNMan>();
    if (_logic->getShowTasks().empty()) {
        if (dialogue) dialogue(DIALOGUE_NONE, nullptr);
        return;
    }
    std::weak_ptr<MapNpcNMan> weak = weak_from_this();
    if (dialogue) dialogue(DIALOGUE_TASKS, [weak] {
        if (auto self = weak.lock()) self->cb();
    });
}

void MapNpcNMan::cb() {
    if (openTasks && _logic) openTasks(_logic);
}

}  // namespace tw
