// The game's event bus. Senders call one of the create operations; listeners
// register on GameEventCenter::inst() under a type name. Delivery is
// synchronous.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "rt/core/Event.h"

namespace tw {

class GameEventCenter : public rt::EventDispatcher {
public:
    static GameEventCenter& inst();

    // "NXGameEvent" with the kind and data.
    virtual void createEvent(int32_t etype, const rt::Value& data);
    // The same under the given type name.
    virtual void createUIEvent(const std::string& type, int32_t etype, const rt::Value& data);
    // "NXGameEvent" followed by the kind's digits ("NXGameEvent23"); plain
    // "NXGameEvent" listeners do not hear it.
    virtual void createSpecealEvent(int32_t etype, const rt::Value& data);

    std::string className() const override { return "GameEventCenter"; }
};

}  // namespace tw
