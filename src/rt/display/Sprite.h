// Sprite: a container with its own vector graphics, button mode and
// pointer dragging. MovieClip: a sprite with a frame counter (the game's
// pictures have one frame; the frame API keeps callers working).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "rt/display/DisplayObjectContainer.h"
#include "rt/display/Graphics.h"

namespace rt {

class Sprite : public DisplayObjectContainer {
public:
    std::string className() const override { return "Sprite"; }
    // Taken to draw: the drawing counts as changed.
    Graphics& graphics() {
        invalidateDrawing();
        return graphics_;
    }
    const Graphics& graphics() const { return graphics_; }

    // Shows the hand cursor over the sprite in the window.
    bool buttonMode() const { return buttonMode_; }
    virtual void setButtonMode(bool v) { buttonMode_ = v; }
    bool useHandCursor() const { return useHandCursor_; }
    void setUseHandCursor(bool v) { useHandCursor_ = v; }

    // Makes the sprite follow the pointer until stopDrag (one sprite drags
    // at a time). lockCenter puts the sprite's origin under the pointer,
    // otherwise the offset at the start is kept; bounds (parent space)
    // limit the sprite's position.
    void startDrag(bool lockCenter = false, const std::optional<Rectangle>& bounds = std::nullopt);
    void stopDrag();
    // The display object under the pointer during and after the last drag
    // (the dragged sprite itself excluded), or null.
    std::shared_ptr<DisplayObject> dropTarget() const { return dropTarget_.lock(); }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void drawContent(DrawContext& ctx) const override;

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

private:
    friend class Stage;
    Graphics graphics_;
    bool buttonMode_ = false;
    bool useHandCursor_ = true;
    std::weak_ptr<DisplayObject> dropTarget_;
};

class MovieClip : public Sprite {
public:
    struct FrameLabel {
        std::string name;
        int frame;  // 1-based
    };
    explicit MovieClip(int totalFrames = 1, std::vector<FrameLabel> labels = {});
    std::string className() const override { return "MovieClip"; }

    int currentFrame() const { return currentFrame_; }
    int totalFrames() const { return totalFrames_; }
    // The label of the current frame or the nearest one before it; empty
    // when none.
    std::string currentLabel() const;
    const std::vector<FrameLabel>& currentLabels() const { return labels_; }
    bool isPlaying() const { return playing_; }
    void play();
    void stop() { playing_ = false; }
    // A number (1-based) or a label; unknown labels throw ArgumentError.
    void gotoAndStop(const Value& frame);
    void gotoAndPlay(const Value& frame);
    void nextFrame();
    void prevFrame();

private:
    void onEnterFrame(Event&);
    int resolve(const Value& frame) const;
    int totalFrames_;
    int currentFrame_ = 1;
    bool playing_ = false;
    std::vector<FrameLabel> labels_;
};

}  // namespace rt
