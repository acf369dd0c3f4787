/*
 * Runs one drag at a time as a small state machine driven by stage mouse events. doDrag stores the
 * initiator, image and data and starts listening; each move decides whether the image follows or
 * rests; the release stops listening, sends the drop and completion events and clears the state.
 * Whether _dragImage and _dragInitiator are the same object decides if an image is put on the
 * stage and later taken off.
 */
#include "kit/core/managers/DragManager.h"

#include "App.h"
#include "kit/core/events/DragEvent.h"
#include "rt/core/Handler.h"
#include "rt/display/Events.h"
#include "rt/display/Sprite.h"
#include "rt/display/Stage.h"

namespace tw {

DragManager::DragManager() : _data(rt::Value()) {}

DragManager::~DragManager() = default;

// Removal works by building handlers from the same object and method as in doDrag, so the two
// places must stay in step.
void DragManager::stopListening() {
    if (!App::stage) return;
    App::stage->removeEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Handler(this, &DragManager::onStageMouseMove));
    App::stage->removeEventListener(rt::MouseEvent::MOUSE_UP, rt::Handler(this, &DragManager::onStageMouseUp));
}

void DragManager::doDrag(const std::shared_ptr<rt::Sprite>& dragInitiator, const std::shared_ptr<rt::Sprite>& dragImage,
                         const rt::Value& data, const std::optional<rt::Point>& offset) {
    if (!dragInitiator || !App::stage) return;
    _dragInitiator = dragInitiator;
    // Without a separate image the initiator plays both parts and keeps its own parent and
    // position.
    _dragImage = dragImage ? dragImage : dragInitiator;
    _data = data;
    rt::Stage& stage = *App::stage;
    if (_dragImage != _dragInitiator) {
        if (offset) {
            // With the touch at x = 300 and an offset of 20 the image lands at 280, so the touch
            // lies 20 inside it.
            _dragImage->setX(stage.mouseStageX() - offset->x);
            _dragImage->setY(stage.mouseStageY() - offset->y);
        } else {
            // The image becomes a child of the stage, so the initiator's origin has to be
            // converted to stage coordinates.
            rt::Point origin = dragInitiator->localToGlobal({0, 0});
            _dragImage->setX(origin.x);
            _dragImage->setY(origin.y);
        }
        stage.addChild(_dragImage);
    }
    _dragImage->startDrag(false);
    following_ = true;
    // Gives the image a place to return to if the very first move is already outside the stage.
    lastInside_ = {_dragImage->x(), _dragImage->y()};
    // Keep the initiator alive through its own listeners.
    auto initiator = _dragInitiator;
    // Sent after the fields are set, so a listener can already read the drag from the manager.
    initiator->dispatchEvent(std::make_shared<DragEvent>(DragEvent::DRAG_START, initiator, data));
    stage.addEventListener(rt::MouseEvent::MOUSE_MOVE, rt::Handler(this, &DragManager::onStageMouseMove));
    stage.addEventListener(rt::MouseEvent::MOUSE_UP, rt::Handler(this, &DragManager::onStageMouseUp));
}

void DragManager::onStageMouseMove(rt::Event&) {
    if (!_dragImage || !App::stage) return;
    const rt::Stage& stage = *App::stage;
    double x = stage.mouseStageX(), y = stage.mouseStageY();
    // The bounds are strict: on a stage 800 wide, x = 0 and x = 800 both count as outside.
    bool inside = x > 0 && x < stage.stageWidth() && y > 0 && y < stage.stageHeight();
    if (inside) {
        // The runtime moved the image before this event when it was
        // following; otherwise following starts again from where it stays.
        _dragImage->startDrag(false);
        following_ = true;
        lastInside_ = {_dragImage->x(), _dragImage->y()};
    } else if (following_) {
        // The runtime has already moved the image to the touch at the edge;
        // it stays where the touch was last inside.
        _dragImage->stopDrag();
        following_ = false;
        _dragImage->setX(lastInside_.x);
        _dragImage->setY(lastInside_.y);
    }
}

// Ends the drag in a fixed order: listeners off, image released, drop event if there is a target,
// completion event in any case, then cleanup. The fields are copied to locals first because a
// listener may call doDrag and overwrite them.
void DragManager::onStageMouseUp(rt::Event&) {
    stopListening();
    auto initiator = _dragInitiator;
    auto image = _dragImage;
    rt::Value data = _data;
    if (!image) return;
    image->stopDrag();
    following_ = false;
    auto target = getDropTarget(image->dropTarget());
    if (target) target->dispatchEvent(std::make_shared<DragEvent>(DragEvent::DRAG_DROP, initiator, data));
    if (initiator) initiator->dispatchEvent(std::make_shared<DragEvent>(DragEvent::DRAG_COMPLETE, initiator, data));
    if (image != initiator && App::stage && image->parent() == App::stage.get()) App::stage->removeChild(image);
    // A listener may have started a new drag; only the finished one is cleared.
    if (_dragImage == image) {
        _dragInitiator.reset();
        _dragImage.reset();
        _data = rt::Value();
    }
}

// Starts with the object itself, so a drop on a label inside a listening slot reaches the slot.
// The walk uses raw parent pointers, and self() turns the match back into a shared pointer.
std::shared_ptr<rt::DisplayObject> DragManager::getDropTarget(const std::shared_ptr<rt::DisplayObject>& value) {
    for (rt::DisplayObject* o = value.get(); o; o = o->parent())
        if (o->hasEventListener(DragEvent::DRAG_DROP)) return o->self();
    return nullptr;
}

}  // namespace tw
