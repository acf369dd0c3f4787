// State passed down while the display list is drawn.
#pragma once

#include <vector>

#include "rt/render/Geom.h"
#include "rt/render/Painter.h"

namespace rt {

class DisplayObject;

struct DrawContext {
    render::Painter& painter;
    // Device-space rectangle being drawn (content outside is skipped).
    Rectangle visible;
    // For drawContent: the object's local-to-device transform and its
    // combined alpha.
    Matrix matrix;
    double alpha = 1;
    // When only parts of the frame are drawn again: those device-space
    // rectangles (content meeting none of them is skipped), and the area
    // filter layers are made for (the whole frame, so a filtered picture does
    // not depend on which parts are drawn).
    const std::vector<Rectangle>* damage = nullptr;
    Rectangle layerArea{};
    // Where an opaque object covers the rectangles being drawn: drawing
    // starts with it (everything drawn before it is skipped, its ancestors'
    // own content included).
    const DisplayObject* startAt = nullptr;
    const std::vector<const DisplayObject*>* startAncestors = nullptr;
    // That object, while it draws: where it is drawn it is opaque, so its
    // pixels are copied rather than blended (the same bytes).
    const DisplayObject* cover = nullptr;
};

}  // namespace rt
