// Point, Rectangle and Matrix of the app runtime's geometry package.
// Plain value types; the rasteriser and the display list share them.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>

namespace rt {

// Carries the coordinate arithmetic in doubles: points and rectangles hold positions and sizes,
// and a matrix maps them from one space to another. Rectangle stores a corner and a size, so its
// right and bottom edges are computed on demand and move with x and y. Matrix composes by building
// a new value in then(), which concat(), scale() and rotate() assign back. Order matters
// throughout: each added step acts on the result of the steps before it. Equality is exact, with
// no tolerance for rounding.
struct Point {
    double x = 0;
    double y = 0;

    Point() = default;
    Point(double px, double py) : x(px), y(py) {}
    double length() const { return std::sqrt(x * x + y * y); }
    Point add(const Point& o) const { return {x + o.x, y + o.y}; }
    Point subtract(const Point& o) const { return {x - o.x, y - o.y}; }
    static double distance(const Point& a, const Point& b) { return a.subtract(b).length(); }
    bool operator==(const Point& o) const { return x == o.x && y == o.y; }
};

struct Rectangle {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double px, double py, double w, double h) : x(px), y(py), width(w), height(h) {}

    double left() const { return x; }
    double top() const { return y; }
    double right() const { return x + width; }
    double bottom() const { return y + height; }
    // The negated comparisons make a NaN size count as empty, along with zero and negative ones.
    bool isEmpty() const { return !(width > 0) || !(height > 0); }
    void setEmpty() { x = y = width = height = 0; }

    // Left and top edges are inside, right and bottom edges are not.
    bool contains(double px, double py) const { return px >= x && px < x + width && py >= y && py < y + height; }
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const {
        // An empty rectangle is held by none, even when its corner lies inside; otherwise shared
        // edges are accepted, right and bottom included.
        if (r.isEmpty()) return false;
        return r.x >= x && r.y >= y && r.right() <= right() && r.bottom() <= bottom();
    }
    bool intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }
    Rectangle intersection(const Rectangle& r) const {
        double l = std::max(x, r.x), t = std::max(y, r.y);
        double rr = std::min(right(), r.right()), b = std::min(bottom(), r.bottom());
        // Rectangles that only touch do not intersect: (0,0,10,10) and (10,0,5,5) give l = rr =
        // 10. The result is then all zeros and keeps no position.
        if (rr <= l || b <= t) return {};
        return {l, t, rr - l, b - t};
    }
    // The smallest rectangle holding both; an empty rectangle adds nothing.
    Rectangle unionWith(const Rectangle& r) const {
        if (isEmpty()) return r;
        if (r.isEmpty()) return *this;
        double l = std::min(x, r.x), t = std::min(y, r.y);
        return {l, t, std::max(right(), r.right()) - l, std::max(bottom(), r.bottom()) - t};
    }
    // The size grows by twice the amount because both sides move. Negative amounts shrink, and can
    // take the size below zero, which isEmpty() reports as empty.
    void inflate(double dx, double dy) {
        x -= dx;
        y -= dy;
        width += 2 * dx;
        height += 2 * dy;
    }
    void offset(double dx, double dy) {
        x += dx;
        y += dy;
    }
    bool operator==(const Rectangle& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    bool operator!=(const Rectangle& o) const { return !(*this == o); }
};

// 2-D affine transform: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Matrix {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    Matrix() = default;
    Matrix(double pa, double pb, double pc, double pd, double ptx, double pty)
        : a(pa), b(pb), c(pc), d(pd), tx(ptx), ty(pty) {}

    static Matrix translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Matrix scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }

    void identity() { *this = Matrix(); }
    bool isIdentity() const { return a == 1 && b == 0 && c == 0 && d == 1 && tx == 0 && ty == 0; }

    Point transformPoint(const Point& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    // Leaves out tx and ty, for distances and directions, which a shift must not change.
    Point deltaTransformPoint(const Point& p) const { return {a * p.x + c * p.y, b * p.x + d * p.y}; }

    // this = this followed by m (apply this first, then m).
    void concat(const Matrix& m) { *this = then(m); }
    // With scaling(2,2) then translation(5,0), x = 1 goes to 7; in the other order the shift is
    // scaled too, tx becomes 10 and x = 1 goes to 12.
    Matrix then(const Matrix& m) const {
        return {a * m.a + b * m.c,         a * m.b + b * m.d,         c * m.a + d * m.c,
                c * m.b + d * m.d,         tx * m.a + ty * m.c + m.tx, tx * m.b + ty * m.d + m.ty};
    }
    // Equals concat(translation(dx, dy)): the shift comes last, so the existing scale and rotation
    // do not affect it.
    void translate(double dx, double dy) {
        tx += dx;
        ty += dy;
    }
    void scale(double sx, double sy) { concat(scaling(sx, sy)); }
    // Turns the x axis towards the y axis, about the origin of the outer space, so an existing tx
    // and ty are turned as well.
    void rotate(double radians) {
        double cs = std::cos(radians), sn = std::sin(radians);
        concat(Matrix(cs, sn, -sn, cs, 0, 0));
    }
    // Scale, then rotate, then translate.
    void createBox(double sx, double sy, double rotation = 0, double dx = 0, double dy = 0) {
        identity();
        scale(sx, sy);
        if (rotation != 0) rotate(rotation);
        // Comes last so that dx and dy end up in tx and ty unscaled and unturned.
        translate(dx, dy);
    }
    double determinant() const { return a * d - b * c; }
    // A singular matrix inverts to the zero scale at its negated origin.
    Matrix inverted() const {
        double det = determinant();
        if (det == 0) return {0, 0, 0, 0, -tx, -ty};
        double ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        // The new offset is the old one taken back through the inverted scale and negated: scale 2
        // with tx 10 gives 0.5 and -5, so 14 returns to 2.
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
    void invert() { *this = inverted(); }
    // Bounding box of a rectangle after the transform.
    Rectangle transformRect(const Rectangle& r) const {
        if (r.width == 0 && r.height == 0) {
            Point p = transformPoint({r.x, r.y});
            return {p.x, p.y, 0, 0};
        }
        // All four corners are needed, since a rotation or a negative scale can make any of them
        // the outermost. Scaling x by -1 turns (0,0,10,5) into (-10,0,10,5), with the width still
        // positive.
        Point p[4] = {transformPoint({r.x, r.y}), transformPoint({r.right(), r.y}),
                      transformPoint({r.x, r.bottom()}), transformPoint({r.right(), r.bottom()})};
        double l = p[0].x, t = p[0].y, rr = p[0].x, bb = p[0].y;
        for (auto& q : p) {
            l = std::min(l, q.x);
            t = std::min(t, q.y);
            rr = std::max(rr, q.x);
            bb = std::max(bb, q.y);
        }
        return {l, t, rr - l, bb - t};
    }
    bool operator==(const Matrix& o) const {
        return a == o.a && b == o.b && c == o.c && d == o.d && tx == o.tx && ty == o.ty;
    }
};

}  // namespace rt
