// State passed down while the display list is drawn.
#pragma once

#include <vector>

#include "rt/render/Geom.h"
#include "rt/render/Painter.h"

namespace rt {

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
};

}  // namespace rt
