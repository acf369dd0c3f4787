// The toolkit's event: a runtime event with a data payload.
#pragma once

#include <memory>
#include <string>

#include "rt/core/Event.h"

namespace tw {

// Pairs an event type with a payload kept in the inherited `data`, and names the types as
// constants so that senders and listeners share one spelling. It does not bubble unless asked to,
// unlike DragEvent.
class UIEvent : public rt::Event {
public:
    static constexpr const char* MOVE = "move";
    static constexpr const char* RENDER_COMPLETED = "renderCompleted";
    static constexpr const char* SHOW_TIP = "showTip";
    static constexpr const char* HIDE_TIP = "hideTip";
    static constexpr const char* IMAGE_LOADED = "imageLoaded";
    static constexpr const char* SCROLL = "scroll";
    static constexpr const char* FRAME_CHANGED = "frameChanged";
    static constexpr const char* ITEM_RENDER = "listRender";

    UIEvent(std::string type, rt::Value payload, bool bubbles = false, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable) {
        data = std::move(payload);
    }

    // Keeps the class and payload in the copy. A subclass needs its own override, or its clones
    // come back as plain UIEvents.
    std::shared_ptr<rt::Event> clone() const override {
        return std::make_shared<UIEvent>(type(), data, bubbles(), cancelable());
    }
    std::string className() const override { return "UIEvent"; }
};

}  // namespace tw
