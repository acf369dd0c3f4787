/*
 * Builds a VGameEvent and dispatches it on one shared center; the three create operations end in
 * the same send and differ only in the type name that listeners are matched by.
 */
#include "mod/gameevent/GameEventCenter.h"

#include "mod/gameevent/VGameEvent.h"

namespace tw {

namespace {
void send(const std::string& type, int32_t etype, const rt::Value& data) {
    auto e = std::make_shared<VGameEvent>(type);
    e->etype = etype;
    e->data = data;
    GameEventCenter::inst().dispatchEvent(e);
}
}  // namespace

GameEventCenter& GameEventCenter::inst() {
    // Lives to the end of the process (listeners may unregister during exit).
    static auto* center = new std::shared_ptr<GameEventCenter>(std::make_shared<GameEventCenter>());
    return **center;
}

void GameEventCenter::createEvent(int32_t etype, const rt::Value& data) { send(VGameEvent::EVENT_NAME, etype, data); }

void GameEventCenter::createUIEvent(const std::string& type, int32_t etype, const rt::Value& data) {
    send(type, etype, data);
}

void GameEventCenter::createSpecealEvent(int32_t etype, const rt::Value& data) {
    // The kind is still stored in etype, so a listener under a numbered name can read it from the
    // event.
    send(std::string(VGameEvent::EVENT_NAME) + std::to_string(etype), etype, data);
}

}  // namespace tw
