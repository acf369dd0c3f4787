// State passed down while the display list is drawn.
#pragma once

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
};

}  // namespace rt
