// A display object that only draws vector graphics; it takes no input of
// its own (a hit on it goes to its nearest interactive ancestor).
#pragma once

#include "rt/display/DisplayObject.h"
#include "rt/display/Graphics.h"

namespace rt {

class Shape : public DisplayObject {
public:
    std::string className() const override { return "Shape"; }
    // Taken to draw: the drawing counts as changed.
    Graphics& graphics() {
        invalidateDrawing();
        return graphics_;
    }
    const Graphics& graphics() const { return graphics_; }

    Rectangle contentBounds() const override { return graphics_.bounds(); }
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void drawContent(DrawContext& ctx) const override;

private:
    Graphics graphics_;
};

}  // namespace rt
