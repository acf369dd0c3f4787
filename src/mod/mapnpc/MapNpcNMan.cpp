#include "mod/mapnpc/MapNpcNMan.h"

#include "mod/task/TaskNMan.h"

namespace tw {

void MapNpcNMan::start(const rt::Value&) {
    if (!_logic) _logic = std::make_shared<TaskNMan>();
    if (_logic->getShowTasks().empty()) {
        if (dialogue) dialogue(DIALOGUE_NONE, nullptr);
        return;
    }
    // The dialogue keeps the NPC: the dispatcher makes one per tap and
    // keeps none.
    std::shared_ptr<MapNpcNMan> self = shared_from_this();
    if (dialogue) dialogue(DIALOGUE_TASKS, [self] { self->cb(); });
}

void MapNpcNMan::cb() {
    if (openTasks && _logic) openTasks(_logic);
}

}  // namespace tw
