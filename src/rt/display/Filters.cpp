/*
 * Takes a glow's margin from the larger of its two axes and lays colour matrix values over an
 * identity matrix.
 */
#include "rt/display/Filters.h"

#include <algorithm>

#include "rt/render/Filters.h"

namespace rt {

int GlowFilter::margin() const {
    return std::max(render::glowMargin(blurX, quality), render::glowMargin(blurY, quality));
}

ColorMatrixFilter::ColorMatrixFilter(const std::vector<double>& m) {
    matrix = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
    setMatrix(m);
}

void ColorMatrixFilter::setMatrix(const std::vector<double>& m) {
    // A shorter list leaves the remaining entries unchanged; values after the twentieth are
    // ignored.
    for (size_t i = 0; i < 20 && i < m.size(); ++i) matrix[i] = m[i];
}

}  // namespace rt
