// "showAll" placement of the stage in a window: the whole stage is shown
// at the largest scale that fits, aspect kept, centred, with black bars on
// the two remaining sides.
#pragma once

#include "rt/render/Geom.h"

namespace rt {

struct ShowAllViewport {
    double scale = 1;
    // The stage's rectangle in window coordinates.
    double x = 0, y = 0, width = 0, height = 0;

    Point windowToStage(double wx, double wy) const {
        return {(wx - x) / scale, (wy - y) / scale};
    }
    Point stageToWindow(double sx, double sy) const { return {x + sx * scale, y + sy * scale}; }
};

inline ShowAllViewport computeShowAll(double windowW, double windowH, double stageW, double stageH) {
    ShowAllViewport v;
    if (!(windowW > 0) || !(windowH > 0) || !(stageW > 0) || !(stageH > 0)) return v;
    double sx = windowW / stageW, sy = windowH / stageH;
    v.scale = sx < sy ? sx : sy;
    v.width = stageW * v.scale;
    v.height = stageH * v.scale;
    v.x = (windowW - v.width) / 2;
    v.y = (windowH - v.height) / 2;
    return v;
}

}  // namespace rt
