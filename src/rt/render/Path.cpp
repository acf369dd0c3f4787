/*
 * Records drawing commands and answers geometric questions about them. The building methods append
 * to cmds_ and keep the current point and the sub-path's start in step; the ready-made shapes are
 * put together from those same calls. Bounds, flattening and both point tests first run the
 * commands through flattenPolys, so they agree on one straight-line approximation, which is worked
 * out again at each call.
 */
#include "rt/render/Path.h"

#include <cmath>

namespace rt::render {

namespace {
constexpr double kPi = 3.141592653589793;
constexpr int kCurveSteps = 12;

struct Poly {
    std::vector<Point> pts;
    bool closed = false;
};

// Starts a new point list at each MoveTo; a line or curve with no MoveTo before it starts one at
// (0, 0). Closing only sets the flag, so callers that want the closing edge must add it
// themselves.
std::vector<Poly> flattenPolys(const std::vector<Path::Cmd>& cmds) {
    std::vector<Poly> out;
    Point cur{0, 0};
    for (const auto& c : cmds) {
        switch (c.op) {
            case Path::Op::MoveTo:
                out.push_back({});
                out.back().pts.push_back({c.x, c.y});
                cur = {c.x, c.y};
                break;
            case Path::Op::LineTo:
                if (out.empty()) out.push_back({{cur}, false});
                out.back().pts.push_back({c.x, c.y});
                cur = {c.x, c.y};
                break;
            case Path::Op::CurveTo: {
                if (out.empty()) out.push_back({{cur}, false});
                // cur must stay at the curve's start until the loop ends, as the formula needs it.
                // That point is already in the list, so i begins at 1; the last step has t = 1 and
                // lands on the end point. From (0, 0) with control (10, 0) to (10, 10), step 6
                // gives (7.5, 2.5).
                for (int i = 1; i <= kCurveSteps; ++i) {
                    double t = static_cast<double>(i) / kCurveSteps, u = 1 - t;
                    out.back().pts.push_back({u * u * cur.x + 2 * u * t * c.cx + t * t * c.x,
                                              u * u * cur.y + 2 * u * t * c.cy + t * t * c.y});
                }
                cur = {c.x, c.y};
                break;
            }
            case Path::Op::Close:
                if (!out.empty()) {
                    out.back().closed = true;
                    cur = out.back().pts.front();
                }
                break;
        }
    }
    return out;
}

// Projects p onto the line and clamps t to the segment. From (13, 4) to the segment (0, 0)-(10,
// 0), t is 1.3, clamped to 1, and the distance is 5. When a equals b, t is 0, which avoids
// dividing by zero.
double segmentDistance(const Point& p, const Point& a, const Point& b) {
    double dx = b.x - a.x, dy = b.y - a.y;
    double len2 = dx * dx + dy * dy;
    double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
    t = std::max(0.0, std::min(1.0, t));
    double qx = a.x + t * dx - p.x, qy = a.y + t * dy - p.y;
    return std::sqrt(qx * qx + qy * qy);
}
}  // namespace

void Path::moveTo(double x, double y) {
    // A move right after a move replaces it.
    if (!cmds_.empty() && cmds_.back().op == Op::MoveTo)
        cmds_.back() = {Op::MoveTo, x, y, 0, 0};
    else
        cmds_.push_back({Op::MoveTo, x, y, 0, 0});
    curX_ = startX_ = x;
    curY_ = startY_ = y;
}

void Path::lineTo(double x, double y) {
    if (cmds_.empty()) moveTo(curX_, curY_);
    cmds_.push_back({Op::LineTo, x, y, 0, 0});
    curX_ = x;
    curY_ = y;
}

void Path::curveTo(double cx, double cy, double x, double y) {
    if (cmds_.empty()) moveTo(curX_, curY_);
    cmds_.push_back({Op::CurveTo, x, y, cx, cy});
    curX_ = x;
    curY_ = y;
}

void Path::close() {
    if (cmds_.empty() || cmds_.back().op == Op::Close) return;
    cmds_.push_back({Op::Close, startX_, startY_, 0, 0});
    curX_ = startX_;
    curY_ = startY_;
}

void Path::rect(double x, double y, double w, double h) {
    moveTo(x, y);
    lineTo(x + w, y);
    lineTo(x + w, y + h);
    lineTo(x, y + h);
    close();
}

void Path::ellipse(double cx, double cy, double rx, double ry) {
    // Eight quadratic arcs of 45 degrees, as the app runtime draws circles.
    const double step = kPi / 4;
    // The tangents at both ends of a 45-degree arc meet at 1 / cos(22.5 degrees), about 1.082
    // radii from the centre; control points there let neighbouring arcs join smoothly.
    const double k = 1 / std::cos(step / 2);
    moveTo(cx + rx, cy);
    for (int i = 1; i <= 8; ++i) {
        double a = step * i, m = a - step / 2;
        curveTo(cx + std::cos(m) * rx * k, cy + std::sin(m) * ry * k, cx + std::cos(a) * rx, cy + std::sin(a) * ry);
    }
    close();
}

void Path::roundRect(double x, double y, double w, double h, double rx, double ry) {
    // Opposite corners may meet but not overlap: a width of 10 with rx 8 uses 5. A zero or
    // negative radius ends as a plain rectangle.
    rx = std::max(0.0, std::min(rx, w / 2));
    ry = std::max(0.0, std::min(ry, h / 2));
    if (rx == 0 || ry == 0) {
        rect(x, y, w, h);
        return;
    }
    // Each corner is a quarter ellipse made of two 45-degree quadratic arcs.
    const double step = kPi / 4;
    const double k = 1 / std::cos(step / 2);
    auto corner = [&](double ccx, double ccy, double startAngle) {
        for (int i = 1; i <= 2; ++i) {
            double a = startAngle + step * i, m = a - step / 2;
            curveTo(ccx + std::cos(m) * rx * k, ccy + std::sin(m) * ry * k, ccx + std::cos(a) * rx,
                    ccy + std::sin(a) * ry);
        }
    };
    // With y pointing down the corners run bottom right, bottom left, top left, top right. Each
    // starts where the line before it ended, so the start angles depend on this order.
    moveTo(x + w, y + h - ry);
    corner(x + w - rx, y + h - ry, 0);
    lineTo(x + rx, y + h);
    corner(x + rx, y + h - ry, kPi / 2);
    lineTo(x, y + ry);
    corner(x + rx, y + ry, kPi);
    lineTo(x + w - rx, y);
    corner(x + w - rx, y + ry, 3 * kPi / 2);
    close();
}

Rectangle Path::bounds() const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    auto add = [&](double x, double y) {
        if (!any) {
            l = r = x;
            t = b = y;
            any = true;
        } else {
            l = std::min(l, x);
            r = std::max(r, x);
            t = std::min(t, y);
            b = std::max(b, y);
        }
    };
    // Only flattened points count, so a control point outside its curve does not widen the result.
    for (const auto& poly : flattenPolys(cmds_))
        if (poly.pts.size() > 1)  // a lone move draws nothing
            for (const auto& p : poly.pts) add(p.x, p.y);
    if (!any) return {};
    return {l, t, r - l, b - t};
}

std::vector<std::vector<Point>> Path::flatten() const {
    std::vector<std::vector<Point>> out;
    for (auto& p : flattenPolys(cmds_)) out.push_back(std::move(p.pts));
    return out;
}

bool Path::containsEvenOdd(double x, double y) const {
    // Carried over from one sub-path to the next, so a shape inside another cuts a hole.
    bool inside = false;
    for (const auto& poly : flattenPolys(cmds_)) {
        const auto& pts = poly.pts;
        size_t n = pts.size();
        if (n < 3) continue;
        for (size_t i = 0, j = n - 1; i < n; j = i++) {
            const Point& a = pts[i];
            const Point& b = pts[j];
            // Counts edges crossed to the right of the point. Comparing both ends the same way
            // skips horizontal edges, so the division below is not by zero, and counts a vertex
            // exactly at y once where the outline passes through it. In a square from 0 to 10, (3,
            // 5) has only the edge x = 10 to its right: one flip, inside.
            if ((a.y > y) != (b.y > y)) {
                double xi = (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x;
                if (x < xi) inside = !inside;
            }
        }
    }
    return inside;
}

bool Path::nearStroke(double x, double y, double halfWidth) const {
    Point p{x, y};
    for (const auto& poly : flattenPolys(cmds_)) {
        const auto& pts = poly.pts;
        if (pts.size() == 1 && segmentDistance(p, pts[0], pts[0]) <= halfWidth) return true;
        for (size_t i = 1; i < pts.size(); ++i)
            if (segmentDistance(p, pts[i - 1], pts[i]) <= halfWidth) return true;
        if (poly.closed && pts.size() > 2 && segmentDistance(p, pts.back(), pts.front()) <= halfWidth) return true;
    }
    return false;
}

}  // namespace rt::render
