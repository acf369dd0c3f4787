// Vector path geometry: sub-paths of lines and quadratic curves, with the
// bounds and point tests that hit testing needs. Pure arithmetic; the
// Painter turns paths into Cairo paths for drawing.
#pragma once

#include <vector>

#include "rt/render/Geom.h"

namespace rt::render {

class Path {
public:
    enum class Op { MoveTo, LineTo, CurveTo, Close };
    struct Cmd {
        Op op;
        double x, y;    // end point
        double cx, cy;  // control point of a curve
    };

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    // Quadratic Bezier through the control point (cx, cy).
    void curveTo(double cx, double cy, double x, double y);
    void close();
    void rect(double x, double y, double w, double h);
    // Rectangle whose corners are quarter ellipses of radii rx, ry.
    void roundRect(double x, double y, double w, double h, double rx, double ry);
    void ellipse(double cx, double cy, double rx, double ry);

    bool empty() const { return cmds_.empty(); }
    void clear() { cmds_.clear(); }
    const std::vector<Cmd>& commands() const { return cmds_; }
    Point currentPoint() const { return {curX_, curY_}; }

    // Bounds of every point and control point (empty rectangle when none).
    Rectangle bounds() const;
    // Polygons of the flattened sub-paths (curves cut into short lines);
    // each polygon is implicitly closed when tested for insideness.
    std::vector<std::vector<Point>> flatten() const;
    // Even-odd insideness, every sub-path closed.
    bool containsEvenOdd(double x, double y) const;
    // True when (x, y) lies within `halfWidth` of a drawn segment (closing
    // segments count only for closed sub-paths).
    bool nearStroke(double x, double y, double halfWidth) const;

private:
    std::vector<Cmd> cmds_;
    double curX_ = 0, curY_ = 0;
    double startX_ = 0, startY_ = 0;
};

}  // namespace rt::render
