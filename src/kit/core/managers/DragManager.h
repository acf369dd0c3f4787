// Drag and drop by touch (App.drag). A drag moves the initiator itself, or
// an image standing for it that lies on the stage above everything, until
// the next release anywhere; then the first ancestor of the object under
// the image that listens for "dragDrop" gets "dragDrop", and the initiator
// gets "dragComplete". One drag at a time: a new drag replaces the old.
#pragma once

#include <memory>
#include <optional>

#include "rt/core/Handler.h"
#include "rt/core/Value.h"
#include "rt/render/Geom.h"

namespace rt {
class DisplayObject;
class Event;
class Sprite;
}  // namespace rt

namespace tw {

// Its listeners on the stage go with it.
class DragManager : public rt::ListenerOwner {
public:
    DragManager();
    virtual ~DragManager();
    DragManager(const DragManager&) = delete;
    DragManager& operator=(const DragManager&) = delete;

    // Starts a drag. Without an image the initiator itself follows the
    // touch. With one, the image is put on the stage: with an offset the
    // touch keeps that position inside the image, without one the image
    // starts over the initiator's origin.
    virtual void doDrag(const std::shared_ptr<rt::Sprite>& dragInitiator,
                        const std::shared_ptr<rt::Sprite>& dragImage = nullptr,
                        const rt::Value& data = rt::Value(nullptr),
                        const std::optional<rt::Point>& offset = std::nullopt);
    // The image follows while the touch is strictly inside the stage and
    // stays at its last place inside while the touch is at or past an edge.
    virtual void onStageMouseMove(rt::Event& e);
    virtual void onStageMouseUp(rt::Event& e);
    // The first object from `value` up through its parents that listens for
    // "dragDrop"; null when none does.
    virtual std::shared_ptr<rt::DisplayObject> getDropTarget(const std::shared_ptr<rt::DisplayObject>& value);

    // The drag under way (null when idle).
    const std::shared_ptr<rt::DisplayObject>& dragInitiator() const { return _dragInitiator; }
    const std::shared_ptr<rt::Sprite>& dragImage() const { return _dragImage; }
    const rt::Value& data() const { return _data; }

private:
    void stopListening();

    std::shared_ptr<rt::DisplayObject> _dragInitiator;
    std::shared_ptr<rt::Sprite> _dragImage;
    rt::Value _data;
    // Where the image was at the last touch inside the stage.
    rt::Point lastInside_;
    bool following_ = false;
};

}  // namespace tw
