// The events of a drag: "dragStart" and "dragComplete" on the object the
// drag started from, "dragDrop" on the drop target. Each carries the
// initiator and the dragged data (in the event's `data`).
#pragma once

#include <memory>
#include <string>

#include "rt/core/Event.h"
#include "rt/display/DisplayObject.h"

namespace tw {

class DragEvent : public rt::Event {
public:
    static constexpr const char* DRAG_START = "dragStart";
    static constexpr const char* DRAG_DROP = "dragDrop";
    static constexpr const char* DRAG_COMPLETE = "dragComplete";

    explicit DragEvent(std::string type, std::shared_ptr<rt::DisplayObject> dragInitiator = nullptr,
                       rt::Value payload = rt::Value(nullptr), bool bubbles = true, bool cancelable = false)
        : rt::Event(std::move(type), bubbles, cancelable), _dragInitiator(std::move(dragInitiator)) {
        data = std::move(payload);
    }

    const std::shared_ptr<rt::DisplayObject>& dragInitiator() const { return _dragInitiator; }
    void setDragInitiator(std::shared_ptr<rt::DisplayObject> v) { _dragInitiator = std::move(v); }

    std::shared_ptr<rt::Event> clone() const override {
        return std::make_shared<DragEvent>(type(), _dragInitiator, data, bubbles(), cancelable());
    }
    std::string className() const override { return "DragEvent"; }

private:
    std::shared_ptr<rt::DisplayObject> _dragInitiator;
};

}  // namespace tw
