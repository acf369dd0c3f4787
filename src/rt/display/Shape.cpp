/*
 * Answers hit tests from the recorded graphics, by bounds or exact shape, and draws them with the
 * context's matrix and alpha.
 */
#include "rt/display/Shape.h"

#include "rt/display/DrawContext.h"

namespace rt {

bool Shape::hitTestContent(double lx, double ly, bool shapeFlag) const {
    if (!shapeFlag) return graphics_.bounds().contains(lx, ly);
    return graphics_.hitTest(lx, ly);
}

void Shape::drawContent(DrawContext& ctx) const { graphics_.draw(ctx, ctx.matrix, ctx.alpha); }

}  // namespace rt
