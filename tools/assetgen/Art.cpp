/*
 * Draws the pictures of the game's image catalogue with cairo and pango, from shapes and colours
 * set in code. A table maps each image name to a drawing function; drawCatalogueImage looks the
 * name up, makes a Canvas of the listed size, runs the function on it and returns the finished
 * bitmap. Most entries come from small factories that capture colours and an optional glyph and
 * draw later, when the real size, frame count and nine-grid margins are known. The helpers share
 * one cairo context, so its current path, line width, line caps and dash carry over from one
 * helper to the next within a picture.
 */
#include "Art.h"

#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <stdexcept>

#include "png/ImageCatalogue.h"
#include "rt/display/BitmapData.h"
#include "rt/render/Surface.h"

namespace assetgen {

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Margins {
    // The order l, t, r, b is also the order of the numbers in a grid's text, and minMargins fills
    // the struct by position, so the fields must not be reordered.
    int l = 0, t = 0, r = 0, b = 0;
    // Tells minMargins whether a grid has been read yet. The first grid is copied whole; comparing
    // it with the zeros above would leave every margin at 0.
    bool any = false;
};

// The smallest margin of each side over every nine-grid the layouts use.
Margins minMargins(const tw::ImageInfo& info, int fw, int fh) {
    Margins m;
    // The grids are separated by ';' and their four numbers by ','. For "10,8,10,8;6,12,9,4" the
    // result is l 6, t 8, r 9, b 4: each side is reduced on its own, so the result may match no
    // single grid. Art kept inside these margins stays in the unstretched corners of every layout
    // that uses the picture.
    std::stringstream all(info.grids);
    std::string grid;
    while (std::getline(all, grid, ';')) {
        if (grid.empty()) continue;
        // Numbers missing at the end of a grid stay 0 and pull that side's minimum to 0. A part
        // that is not a number makes std::stoi throw, which ends the drawing of the picture.
        int v[4] = {0, 0, 0, 0};
        std::stringstream one(grid);
        std::string part;
        for (int i = 0; i < 4 && std::getline(one, part, ','); ++i) v[i] = std::stoi(part);
        if (!m.any) {
            m = {v[0], v[1], v[2], v[3], true};
        } else {
            m.l = std::min(m.l, v[0]);
            m.t = std::min(m.t, v[1]);
            m.r = std::min(m.r, v[2]);
            m.b = std::min(m.b, v[3]);
        }
    }
    // With no grid listed, the margins are guessed from the size: a sixth of the shorter side,
    // kept between 2 and 12. A 60 x 40 frame gives 40 / 6 = 6 on each side, a 200 x 100 one gives
    // 12 and a 10 x 10 one gives 2.
    if (!m.any) {
        int d = std::clamp(std::min(fw, fh) / 6, 2, 12);
        m = {d, d, d, d, false};
    }
    return m;
}

// One corner radius and one border width serve all four corners, so both are derived from the
// tightest side.
int minOf(const Margins& m) { return std::min(std::min(m.l, m.r), std::min(m.t, m.b)); }

// --- frames and panels -----------------------------------------------------

// A button state frame: rounded border, flat face, a lighter label area whose
// edges stay inside the margins, a highlight line on top when there is room.
void buttonFrame(cairo_t* cr, double x, double y, double w, double h, uint32_t base, int state, const Margins& m) {
    // State 1 is the lighter face and state 2 the darker, pressed one; any other number gets the
    // base colour, so a strip with more than three frames repeats the normal look.
    uint32_t face = state == 1 ? lighten(base, 0.22) : state == 2 ? lighten(base, -0.25) : base;
    // Worked through with all margins 6: mm is 6, so the radius r is 5 and the border bw is 2. The
    // label inset is min(6 - 2, 6) = 4 on each side, and the label radius is the smallest of 5 - 2
    // and 6 - 4, which is 2.
    int mm = minOf(m);
    double r = std::clamp(mm - 1, 1, 8);
    double bw = mm >= 4 ? 2 : 1;
    box(cr, x, y, w, h, r, face, lighten(base, -0.55), bw);
    // The label area: inset inside the side margins; its top and bottom
    // edges only where the vertical margins leave room.
    double ix = std::max(bw + 1, std::min<double>(m.l - 2, 6)), irx = std::max(bw + 1, std::min<double>(m.r - 2, 6));
    // When a vertical margin is too small, the label area runs right up to the border on that
    // side, so no horizontal edge of it falls into the part that is stretched.
    double iy = m.t >= bw + 4 ? std::min<double>(m.t - 2, 6) : bw;
    double iby = m.b >= bw + 4 ? std::min<double>(m.b - 2, 6) : bw;
    // Rounded corners only where they fit inside the corner cells.
    double labelRadius = 0;
    // Rounding needs both horizontal edges of the label to be inset. With a top margin of 5 and a
    // border of 2, iy equals bw and the corners stay square.
    if (iy > bw && iby > bw)
        labelRadius = std::max(0.0, std::min({r - 2, m.l - ix, m.r - irx, m.t - iy, m.b - iby}));
    setColor(cr, lighten(face, 0.35), state == 2 ? 0.25 : 0.45);
    roundRect(cr, x + ix, y + iy, w - ix - irx, h - iy - iby, labelRadius);
    cairo_fill(cr);
    // The highlight is one pixel high, directly under the border, and starts and ends r in from
    // the sides so that it does not run into the rounded corners.
    if (m.t >= bw + 2) {
        setColor(cr, 0xFFFFFF, state == 2 ? 0.2 : 0.6);
        cairo_rectangle(cr, x + r, y + bw, w - 2 * r, 1);
        cairo_fill(cr);
    }
    if (state == 2) {  // pressed: a shadow line under the top edge
        setColor(cr, 0x000000, 0.25);
        cairo_rectangle(cr, x + bw, y + bw, w - 2 * bw, 1);
        cairo_fill(cr);
    }
}

void panel(Canvas& c, uint32_t fill, uint32_t border, const Margins& m, double fillAlpha = 1) {
    // With a smallest margin of 10 the radius is 8, the border is 10 / 5 = 2 wide, and the inner
    // line is drawn because 10 >= 2 + 5. It lies 4 in from the edge with radius 8 - 4 = 4. Below
    // that threshold the line would leave the corner cells, so it is left out.
    int mm = minOf(m);
    double r = std::clamp(mm - 2, 1, 12);
    double bw = std::clamp(mm / 5.0, 1.0, 3.0);
    box(c.cr, 0, 0, c.w, c.h, r, fill, border, bw, fillAlpha);
    if (mm >= bw + 5) {  // an inner line, parallel to the edges
        double in = bw + 2;
        setColor(c.cr, lighten(border, 0.45), 0.8);
        cairo_set_line_width(c.cr, 1);
        // The half pixel centres the one-pixel stroke on a pixel row or column; on a whole
        // coordinate it would be smeared over two. Taking the inset off the radius keeps the two
        // curves concentric.
        roundRect(c.cr, in + 0.5, in + 0.5, c.w - 2 * in - 1, c.h - 2 * in - 1, std::max(1.0, r - in));
        cairo_stroke(c.cr);
    }
}

// (cx, cy) is the point the arrow turns about: the tip lies s away from it and the base 0.7 s on
// the other side, so the base is 2 s wide.
void arrow(cairo_t* cr, double cx, double cy, double s, int dir, uint32_t rgb) {
    // dir: 0 up, 1 down, 2 left, 3 right
    setColor(cr, rgb);
    // The triangle is written pointing up and turned by swapping or negating coordinates. The tip
    // (0, -1) becomes (0, 1) for down, (-1, 0) for left and (1, 0) for right.
    double pts[3][2] = {{0, -1}, {1, 0.7}, {-1, 0.7}};
    // An old path has to be dropped first: cairo_line_to acts as a move only when there is no
    // current point, and the loop relies on that for its first corner.
    cairo_new_path(cr);
    for (auto& p : pts) {
        double px = p[0] * s, py = p[1] * s;
        double rx = px, ry = py;
        if (dir == 1) ry = -py, rx = px;
        if (dir == 2) rx = py, ry = px;
        if (dir == 3) rx = -py, ry = px;
        cairo_line_to(cr, cx + rx, cy + ry);
    }
    cairo_close_path(cr);
    cairo_fill(cr);
}

// The mark is placed around (x, y) and is about s wide. The round cap and join set here stay on
// the context after the call and shape later strokes in the same picture.
void tick(cairo_t* cr, double x, double y, double s, uint32_t rgb, double lw) {
    setColor(cr, rgb);
    cairo_set_line_width(cr, lw);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(cr, x - s * 0.5, y);
    cairo_line_to(cr, x - s * 0.1, y + s * 0.4);
    cairo_line_to(cr, x + s * 0.55, y - s * 0.45);
    cairo_stroke(cr);
}

// With lw left at 0 only the disc is filled and `line` is ignored. An outline straddles the
// radius, so the drawn circle reaches r + lw / 2; callers that must fit a box subtract that, as
// icon does with s / 2 - 1.5 for a line of 2.
void circle(cairo_t* cr, double cx, double cy, double r, uint32_t fill, uint32_t line = 0, double lw = 0) {
    cairo_new_path(cr);
    cairo_arc(cr, cx, cy, r, 0, 2 * kPi);
    setColor(cr, fill);
    if (lw > 0) {
        // The path has to survive the fill because the stroke below uses it again; cairo_fill
        // would clear it.
        cairo_fill_preserve(cr);
        setColor(cr, line);
        cairo_set_line_width(cr, lw);
        cairo_stroke(cr);
    } else {
        cairo_fill(cr);
    }
}

// The stone is 2 s wide and reaches from 0.8 s above cy to s below it, so it hangs a little low
// around its centre. The outline is stroked before the facet lines, which puts the light facets on
// top.
void gem(cairo_t* cr, double cx, double cy, double s, uint32_t rgb) {
    cairo_new_path(cr);
    cairo_move_to(cr, cx - s, cy - s * 0.3);
    cairo_line_to(cr, cx - s * 0.55, cy - s * 0.8);
    cairo_line_to(cr, cx + s * 0.55, cy - s * 0.8);
    cairo_line_to(cr, cx + s, cy - s * 0.3);
    cairo_line_to(cr, cx, cy + s);
    cairo_close_path(cr);
    setColor(cr, rgb);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(rgb, -0.5));
    cairo_set_line_width(cr, std::max(1.0, s / 10));
    cairo_stroke(cr);
    cairo_move_to(cr, cx - s, cy - s * 0.3);
    cairo_line_to(cr, cx + s, cy - s * 0.3);
    cairo_move_to(cr, cx - s * 0.3, cy - s * 0.3);
    cairo_line_to(cr, cx, cy + s);
    cairo_line_to(cr, cx + s * 0.3, cy - s * 0.3);
    setColor(cr, lighten(rgb, 0.55), 0.9);
    cairo_set_line_width(cr, std::max(1.0, s / 14));
    cairo_stroke(cr);
}

// A standing figure (NPCs): head, body, feet at the bottom.
void figure(Canvas& c, uint32_t body, uint32_t head, uint32_t accent) {
    double w = c.w, h = c.h, cx = w / 2;
    // The second limit keeps the head in proportion on wide pictures: at 100 x 100 the radius is
    // min(22, 14) = 14, at 50 x 100 it is 11.
    double headR = std::min(w * 0.22, h * 0.14);
    cairo_t* cr = c.cr;
    setColor(cr, 0x000000, 0.25);
    cairo_save(cr);
    // An ellipse is a unit circle added under a scaled matrix. cairo transforms points as they
    // enter the path, and cairo_restore does not touch the path, so the shape stays while the
    // scale is gone before painting. The other ellipses here use the same steps.
    cairo_translate(cr, cx, h * 0.94);
    cairo_scale(cr, w * 0.35, h * 0.04);
    cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
    cairo_restore(cr);
    cairo_fill(cr);
    cairo_new_path(cr);
    cairo_move_to(cr, cx - w * 0.3, h * 0.92);
    cairo_line_to(cr, cx - w * 0.18, h * 0.3);
    cairo_line_to(cr, cx + w * 0.18, h * 0.3);
    cairo_line_to(cr, cx + w * 0.3, h * 0.92);
    cairo_close_path(cr);
    setColor(cr, body);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(body, -0.5));
    cairo_set_line_width(cr, 1.5);
    cairo_stroke(cr);
    setColor(cr, accent);
    cairo_rectangle(cr, cx - w * 0.22, h * 0.55, w * 0.44, h * 0.06);
    cairo_fill(cr);
    // The head is drawn after the body and its lower edge falls 0.4 headR below the shoulders at
    // 0.3 h, so the two overlap and no gap shows. The eyes come last, over the face.
    circle(cr, cx, h * 0.3 - headR * 0.6, headR, head, lighten(head, -0.5), 1.2);
    circle(cr, cx - headR * 0.35, h * 0.3 - headR * 0.7, std::max(1.0, headR * 0.12), 0x222222);
    circle(cr, cx + headR * 0.35, h * 0.3 - headR * 0.7, std::max(1.0, headR * 0.12), 0x222222);
}

// The pin stands in the lower part of its picture: the zone maps write a
// mark's caption over the picture's top.
void pin(Canvas& c, uint32_t rgb, int mark) {
    cairo_t* cr = c.cr;
    // For a 60 x 100 picture the top is 42, the radius min(60, 58) * 0.4 = 23.2 and the centre
    // 66.2, with the tip at 98. The upper 42 rows stay free for the caption.
    double w = c.w, h = c.h, cx = w / 2, top = h * 0.42, r = std::min(w, h - top) * 0.4;
    double cy = top + r + 1;
    cairo_new_path(cr);
    // cairo raises the end angle until it is past the start, so this arc runs from 0.8 pi over the
    // top to 2.2 pi. The line to the tip and the closing line then form the two straight sides.
    cairo_arc(cr, cx, cy, r, kPi * 0.8, kPi * 0.2);
    cairo_line_to(cr, cx, h - 2);
    cairo_close_path(cr);
    setColor(cr, rgb);
    cairo_fill_preserve(cr);
    setColor(cr, lighten(rgb, -0.5));
    cairo_set_line_width(cr, 2);
    cairo_stroke(cr);
    circle(cr, cx, cy, r * 0.55, 0xFFFFFF);
    // The mark is 1 for the crossed lines and 2 for the star; every other number draws a dot. All
    // three sit inside the white disc, which must therefore be painted first.
    if (mark == 1) {  // crossed swords
        setColor(cr, lighten(rgb, -0.4));
        cairo_set_line_width(cr, 2.5);
        cairo_move_to(cr, cx - r * 0.35, cy - r * 0.35);
        cairo_line_to(cr, cx + r * 0.35, cy + r * 0.35);
        cairo_move_to(cr, cx + r * 0.35, cy - r * 0.35);
        cairo_line_to(cr, cx - r * 0.35, cy + r * 0.35);
        cairo_stroke(cr);
    } else if (mark == 2) {
        star(cr, cx, cy, r * 0.45, r * 0.2, 5);
        setColor(cr, lighten(rgb, -0.3));
        cairo_fill(cr);
    } else {
        circle(cr, cx, cy, r * 0.25, lighten(rgb, -0.3));
    }
}

void totem(Canvas& c, uint32_t wood, uint32_t paint) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    box(cr, w * 0.3, h * 0.12, w * 0.4, h * 0.83, 3, wood, lighten(wood, -0.5), 1.5);
    // The bands start at 0.2, 0.45 and 0.7 of the height, and each has its pair of eyes 0.1 lower,
    // so a face takes up a quarter of the height.
    for (int i = 0; i < 3; ++i) {
        double y = h * (0.2 + i * 0.25);
        setColor(cr, paint);
        cairo_rectangle(cr, w * 0.3, y, w * 0.4, h * 0.05);
        cairo_fill(cr);
        circle(cr, w * 0.42, y + h * 0.1, 2.5, 0xFFFFFF);
        circle(cr, w * 0.58, y + h * 0.1, 2.5, 0xFFFFFF);
    }
    // Both wings are built as two closed parts of one path and painted by a single fill. Each has
    // its inner edge on the side of the post.
    cairo_new_path(cr);
    cairo_move_to(cr, w * 0.05, h * 0.2);
    cairo_line_to(cr, w * 0.3, h * 0.12);
    cairo_line_to(cr, w * 0.3, h * 0.3);
    cairo_close_path(cr);
    cairo_move_to(cr, w * 0.95, h * 0.2);
    cairo_line_to(cr, w * 0.7, h * 0.12);
    cairo_line_to(cr, w * 0.7, h * 0.3);
    cairo_close_path(cr);
    setColor(cr, paint);
    cairo_fill(cr);
}

// A zone map: sea, land masses, a path and a few trees; seeded by the
// name so each map differs.
void zoneMap(Canvas& c, uint32_t land, uint32_t sea, int seed) {
    cairo_t* cr = c.cr;
    double w = c.w, h = c.h;
    // The sea needs a gradient, which setColor cannot give, so the colour bytes are split by hand.
    // The context keeps its own reference to the pattern, and the one held here is released after
    // painting.
    cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, h);
    cairo_pattern_add_color_stop_rgb(g, 0, ((sea >> 16) & 255) / 255.0, ((sea >> 8) & 255) / 255.0, (sea & 255) / 255.0);
    uint32_t deep = lighten(sea, -0.3);
    cairo_pattern_add_color_stop_rgb(g, 1, ((deep >> 16) & 255) / 255.0, ((deep >> 8) & 255) / 255.0,
                                     (deep & 255) / 255.0);
    cairo_set_source(cr, g);
    cairo_paint(cr);
    cairo_pattern_destroy(g);
    // The seed is a plain number given by the caller, and the same seed draws the same map on each
    // run. The arithmetic is unsigned, so overflow simply wraps.
    uint32_t state = static_cast<uint32_t>(seed) * 2654435761u + 12345u;
    auto rnd = [&state]() {
        state = state * 1103515245u + 12345u;
        // The low eight bits are dropped because in a generator of this kind they repeat after few
        // steps. The result lies between 0 and 1, both included. Every call advances the shared
        // state, so adding, removing or reordering a call changes everything drawn after it.
        return ((state >> 8) & 0xFFFF) / 65535.0;
    };
    for (int i = 0; i < 5; ++i) {
        // The five land masses stand in columns 0.19 of the width apart, each shifted right by up
        // to 0.06. Their half-widths are 0.1 to 0.16 of the width, so neighbours often merge.
        double cx = w * (0.12 + 0.19 * i + 0.06 * rnd()), cy = h * (0.3 + 0.4 * rnd());
        double rx = w * (0.1 + 0.06 * rnd()), ry = h * (0.18 + 0.15 * rnd());
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, rx, ry);
        cairo_arc(cr, 0, 0, 1, 0, 2 * kPi);
        cairo_restore(cr);
        setColor(cr, 0xE8D9A0);
        cairo_fill_preserve(cr);
        cairo_save(cr);
        cairo_translate(cr, cx, cy);
        cairo_scale(cr, 0.9, 0.88);
        cairo_translate(cr, -cx, -cy);
        setColor(cr, land);
        cairo_fill(cr);
        cairo_restore(cr);
        for (int t = 0; t < 3; ++t) {
            // A tree lies at most half the horizontal and 0.4 of the vertical radius from the
            // centre, which keeps its middle on the land: 0.25 + 0.16 is well below 1.
            double tx = cx + rx * (rnd() - 0.5), ty = cy + ry * (rnd() - 0.5) * 0.8;
            circle(cr, tx, ty, std::max(3.0, h * 0.025), lighten(land, -0.35));
        }
    }
    setColor(cr, 0x8B5A2B, 0.8);
    cairo_set_line_width(cr, std::max(2.0, h * 0.008));
    double dash[] = {8, 6};
    cairo_set_dash(cr, dash, 2, 0);
    cairo_move_to(cr, w * 0.08, h * 0.6);
    cairo_curve_to(cr, w * 0.35, h * 0.2, w * 0.6, h * 0.85, w * 0.92, h * 0.4);
    cairo_stroke(cr);
    // The dash has to be switched off again, or the frame stroked below would be broken up as
    // well. That frame is 4 wide on a path 2 in from the edge, so it covers exactly the outer four
    // pixels.
    cairo_set_dash(cr, nullptr, 0, 0);
    setColor(cr, 0x3A2A10, 0.8);
    cairo_set_line_width(cr, 4);
    cairo_rectangle(cr, 2, 2, w - 4, h - 4);
    cairo_stroke(cr);
}

using Drawer = std::function<void(Canvas&, const tw::ImageInfo&)>;

// Button-like skins: three state frames stacked, each drawn by `frame`.
Drawer states(std::function<void(cairo_t*, double, double, double, double, int, const Margins&)> frame) {
    return [frame](Canvas& c, const tw::ImageInfo& info) {
        // A 60 x 120 strip with framesY 3 has frames 40 high, starting at 0, 40 and 80. framesY
        // must not be 0. Rows left over by the integer division stay unpainted.
        int fh = c.h / info.framesY;
        // The margins belong to a single frame, so the fallback in minMargins must be given the
        // frame's height and not that of the whole strip.
        Margins m = minMargins(info, c.w, fh);
        for (int s = 0; s < info.framesY; ++s) frame(c.cr, 0, s * fh, c.w, fh, s, m);
    };
}

// The glyph is optional: an empty std::function tests false and only the frame is drawn. In state
// 2 the glyph moves down one pixel, so it appears pushed in together with the face.
Drawer button(uint32_t base, std::function<void(cairo_t*, double, double, double, double, int)> glyph = nullptr) {
    return states([base, glyph](cairo_t* cr, double x, double y, double w, double h, int s, const Margins& m) {
        buttonFrame(cr, x, y, w, h, base, s, m);
        if (glyph) glyph(cr, x, y + (s == 2 ? 1 : 0), w, h, s);
    });
}

// The colours are captured by value, since the returned function is kept in the table and runs
// long after this call has ended. The alpha reaches only the inside of the panel; the border does
// not use it.
Drawer panelOf(uint32_t fill, uint32_t border, double alpha = 1) {
    return [=](Canvas& c, const tw::ImageInfo& info) { panel(c, fill, border, minMargins(info, c.w, c.h), alpha); };
}

// cairo_paint covers the whole canvas whatever the margins are, so these pictures can be stretched
// to any size.
Drawer fill(uint32_t rgb, double alpha = 1) {
    return [=](Canvas& c, const tw::ImageInfo&) {
        setColor(c.cr, rgb, alpha);
        cairo_paint(c.cr);
    };
}

Drawer bar(uint32_t rgb) {
    return [=](Canvas& c, const tw::ImageInfo& info) {
        Margins m = minMargins(info, c.w, c.h);
        // The rounded ends stay inside the corner cells.
        double r = std::max(0.0, std::min({c.h / 2.0, double(m.l), double(m.t)}) - 0.5);
        // With a height of 20 and margins of 6 the radius is min(10, 6, 6) - 0.5 = 5.5. The
        // highlight below starts at row 1 and is min(6 - 1, 5) = 5 high, so it ends at the top
        // margin and keeps its thickness when the bar is stretched.
        box(c.cr, 0, 0, c.w, c.h, r, rgb, lighten(rgb, -0.5), 1);
        setColor(c.cr, 0xFFFFFF, 0.45);
        cairo_rectangle(c.cr, r, 1, c.w - 2 * r, std::max(1.0, std::min(double(m.t) - 1, c.h * 0.25)));
        cairo_fill(c.cr);
    };
}

// An icon: a coloured badge with a glyph.
Drawer icon(uint32_t bg, std::function<void(Canvas&)> glyph, bool round = false) {
    return [=](Canvas& c, const tw::ImageInfo&) {
        // The shorter side sets the badge, so a round one stays a circle in a picture that is not
        // square. The glyph is drawn last, over the badge, and works in coordinates of the whole
        // picture.
        double s = std::min(c.w, c.h);
        if (round)
            circle(c.cr, c.w / 2.0, c.h / 2.0, s / 2 - 1.5, bg, lighten(bg, -0.5), 2);
        else
            box(c.cr, 1, 1, c.w - 2, c.h - 2, s * 0.2, bg, lighten(bg, -0.5), 2);
        glyph(c);
    };
}

Drawer glyphText(uint32_t bg, const std::string& t, uint32_t fg, bool round = false) {
    // The text is centred over the whole picture, with a font size of 0.55 of the shorter side.
    // The string is captured by copy, so the caller's may be a temporary.
    return icon(bg, [=](Canvas& c) { text(c.cr, t, 0, 0, c.w, c.h, std::min(c.w, c.h) * 0.55, fg); }, round);
}

// `tint`: whether the frames tint what lies under them (a selection box
// over a list cell's name must not: the cell stays black under the text).
Drawer clipFrames(uint32_t on, bool tint = true) {
    return [=](Canvas& c, const tw::ImageInfo& info) {
        int fh = c.h / info.framesY;
        for (int s = 0; s < info.framesY; ++s) {
            // The border grows with the frame: 40 high gives 4, 10 or less gives 1. The corner
            // radius is twice that in both kinds of frame, so the outline keeps its shape when the
            // selection changes.
            double y = s * fh, bw = std::clamp(fh / 10.0, 1.0, 4.0);
            // Frame 0 is the unselected look, with a thin grey border; every later frame uses the
            // `on` colour. Without tint the fill alpha is 0 and only the border is painted.
            if (s == 0) {
                box(c.cr, 0, y, c.w, fh, bw * 2, 0xFFFFFF, 0xC8C8C8, 1, tint ? 0.06 : 0);
            } else {
                box(c.cr, 0, y, c.w, fh, bw * 2, on, lighten(on, -0.3), bw, tint ? 0.22 : 0);
            }
        }
    };
}

// The table is built once, on the first call, and shared afterwards. The keys must equal the
// catalogue's names exactly. Assigning a name twice would silently keep the later drawer.
const std::map<std::string, Drawer>& drawers() {
    static const std::map<std::string, Drawer> m = [] {
        std::map<std::string, Drawer> d;
        // Component skins.
        d["png.comp.button"] = button(0x9AA5B1);
        d["png.comp.checkbox"] = states([](cairo_t* cr, double x, double y, double w, double h, int s, const Margins&) {
            // The square is 0.8 of the shorter side and centred in its frame, so it keeps its
            // shape in a wide frame. Frame 1 tints the inside and frame 2 adds the tick; the
            // margins play no part.
            double b = std::min(w, h) * 0.8, bx = x + (w - b) / 2, by = y + (h - b) / 2;
            box(cr, bx, by, b, b, 4, s == 1 ? 0xFFF6D0 : 0xFFFFFF, 0x5A4630, 2);
            if (s == 2) tick(cr, bx + b / 2, by + b / 2, b * 0.8, 0x1E9E3A, b / 8);
        });
        auto radio = [](cairo_t* cr, double x, double y, double w, double h, int s, const Margins&) {
            double r = std::min(w, h) * 0.42;
            circle(cr, x + w / 2, y + h / 2, r, s == 1 ? 0xFFF6D0 : 0xFFFFFF, 0x5A4630, std::max(1.0, r / 6));
            if (s == 2) circle(cr, x + w / 2, y + h / 2, r * 0.5, 0x2A7AD8);
        };
        d["png.comp.radio"] = states(radio);
        d["png.comp.radiogroup"] = states(radio);
        d["png.comp.tab"] = states([](cairo_t* cr, double x, double y, double w, double h, int s, const Margins&) {
            uint32_t c = s == 2 ? 0xF2C14E : s == 1 ? 0xC9D6E3 : 0xA7B6C6;
            cairo_new_path(cr);
            // The foot of the tab is 5 pixels wider on each side than its top and sits on the
            // frame's lower edge. The measures are in pixels, so the slant is the same at any
            // width.
            cairo_move_to(cr, x + 1, y + h);
            cairo_line_to(cr, x + 6, y + 2);
            cairo_line_to(cr, x + w - 6, y + 2);
            cairo_line_to(cr, x + w - 1, y + h);
            cairo_close_path(cr);
            setColor(cr, c);
            cairo_fill_preserve(cr);
            setColor(cr, lighten(c, -0.5));
            cairo_set_line_width(cr, 2);
            cairo_stroke(cr);
        });
        d["png.comp.combobox"] = button(0xE8E8E8, [](cairo_t* cr, double x, double y, double w, double h, int) {
            // The arrow's place is counted from the right edge in units of the height, so it stays
            // in a square area at the end however wide the box is.
            arrow(cr, x + w - h * 0.55, y + h / 2, h * 0.22, 1, 0x404040);
        });
        d["png.comp.textinput"] = [](Canvas& c, const tw::ImageInfo&) { box(c.cr, 0, 0, c.w, c.h, 3, 0xFFFFFF, 0x7F8C8D, 1); };
        d["png.comp.textarea"] = [](Canvas& c, const tw::ImageInfo&) { box(c.cr, 0, 0, c.w, c.h, 2, 0xFDFBF2, 0x8E7D5A, 1); };
        d["png.comp.label"] = [](Canvas& c, const tw::ImageInfo&) { box(c.cr, 0, 0, c.w, c.h, 3, 0x2C3E50, 0x1B2631, 1, 0.6); };
        d["png.comp.linkbutton"] = [](Canvas& c, const tw::ImageInfo&) {
            setColor(c.cr, 0x0080C0);
            cairo_rectangle(c.cr, 2, c.h - 3, c.w - 4, 1.5);
            cairo_fill(c.cr);
        };
        d["png.comp.image"] = [](Canvas& c, const tw::ImageInfo&) {
            box(c.cr, 0, 0, c.w, c.h, 4, 0xD5DBDB, 0x95A5A6, 1);
            setColor(c.cr, 0x95A5A6);
            cairo_move_to(c.cr, c.w * 0.2, c.h * 0.8);
            cairo_line_to(c.cr, c.w * 0.45, c.h * 0.35);
            cairo_line_to(c.cr, c.w * 0.6, c.h * 0.6);
            cairo_line_to(c.cr, c.w * 0.7, c.h * 0.45);
            cairo_line_to(c.cr, c.w * 0.85, c.h * 0.8);
            cairo_close_path(c.cr);
            cairo_fill(c.cr);
        };
        // A function that returns a drawer: the colour is fixed here, the size is taken later.
        // Half the shorter side as radius gives fully rounded ends for vertical and horizontal
        // tracks alike.
        auto track = [](uint32_t rgb) {
            return [rgb](Canvas& c, const tw::ImageInfo&) {
                box(c.cr, 0, 0, c.w, c.h, std::min(c.w, c.h) / 2.0, rgb, lighten(rgb, -0.4), 1, 0.85);
            };
        };
        d["png.comp.vscroll"] = track(0x6B5B45);
        d["png.comp.hscroll"] = track(0x6B5B45);
        d["png.comp.vslider"] = track(0x7F8C8D);
        d["png.comp.hslider"] = track(0x7F8C8D);
        // dir is handed on to arrow, so the numbers below follow its order: 0 up, 1 down, 2 left,
        // 3 right.
        auto scrollButton = [](int dir) {
            return button(0xB08D57, [dir](cairo_t* cr, double x, double y, double w, double h, int) {
                arrow(cr, x + w / 2, y + h / 2, std::min(w, h) * 0.3, dir, 0x3B2A14);
            });
        };
        d["png.comp.vscroll$up"] = scrollButton(0);
        d["png.comp.vscroll$down"] = scrollButton(1);
        d["png.comp.hscroll$up"] = scrollButton(2);
        d["png.comp.hscroll$down"] = scrollButton(3);
        auto thumb = button(0xD9B26F, [](cairo_t* cr, double x, double y, double w, double h, int) {
            setColor(cr, 0x5A4630, 0.8);
            for (int i = -1; i <= 1; ++i) {
                // The frame's own shape decides which way the three grip lines run: across the
                // length of the thumb, 3 pixels apart. That lets one drawer serve both scroll
                // bars.
                if (w >= h)
                    cairo_rectangle(cr, x + w / 2 + i * 3 - 0.5, y + h * 0.3, 1, h * 0.4);
                else
                    cairo_rectangle(cr, x + w * 0.3, y + h / 2 + i * 3 - 0.5, w * 0.4, 1);
            }
            cairo_fill(cr);
        });
        d["png.comp.vscroll$bar"] = thumb;
        d["png.comp.hscroll$bar"] = thumb;
        auto knob = states([](cairo_t* cr, double x, double y, double w, double h, int s, const Margins&) {
            uint32_t c = s == 1 ? 0xF7DC6F : s == 2 ? 0xD4AC0D : 0xF4D03F;
            circle(cr, x + w / 2, y + h / 2, std::min(w, h) / 2 - 1, c, 0x7D6608, 1.5);
        });
        d["png.comp.vslider$bar"] = knob;
        d["png.comp.hslider$bar"] = knob;
        d["png.comp.progress"] = bar(0x4D5656);
        d["png.comp.progress$bar"] = bar(0x27AE60);
        // Buttons.
        d["png.comp.btn_a1"] = button(0x3D85C6);
        d["png.comp.btn_2"] = button(0x4CAF50);
        d["png.comp.btn_3"] = button(0xE69138);
        d["png.comp.btn_close"] = button(0xCC3333, [](cairo_t* cr, double x, double y, double w, double h, int) {
            double s = std::min(w, h) * 0.22;
            setColor(cr, 0xFFFFFF);
            cairo_set_line_width(cr, std::max(2.0, s / 2.5));
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, x + w / 2 - s, y + h / 2 - s);
            cairo_line_to(cr, x + w / 2 + s, y + h / 2 + s);
            cairo_move_to(cr, x + w / 2 + s, y + h / 2 - s);
            cairo_line_to(cr, x + w / 2 - s, y + h / 2 + s);
            cairo_stroke(cr);
        });
        d["png.comp.btn_up"] = button(0x8E44AD, [](cairo_t* cr, double x, double y, double w, double h, int) {
            arrow(cr, x + w / 2, y + h / 2, std::min(w, h) * 0.28, 0, 0xFFFFFF);
        });
        d["png.comp.btn_down"] = button(0x16A085, [](cairo_t* cr, double x, double y, double w, double h, int) {
            arrow(cr, x + w / 2, y + h / 2, std::min(w, h) * 0.28, 1, 0xFFFFFF);
        });
        // This copies the drawer, so the tab entry must already be in the map. Operator [] on a
        // missing name would insert an empty function, and calling that throws.
        d["png.comp.btn_tab"] = d["png.comp.tab"];
        // Panels and backgrounds.
        d["png.comp.bg"] = fill(0x000000);
        d["png.comp.bg-b"] = fill(0x141428);
        d["png.comp.bg-w"] = fill(0xFFFFFF);
        d["png.comp.bg-ww"] = fill(0xF6EFDC);
        // Draws nothing on purpose: the canvas stays as it was created. The entry is still needed,
        // because a name without a drawer makes drawCatalogueImage throw.
        d["png.comp.blank"] = [](Canvas&, const tw::ImageInfo&) {};
        d["jpg.comp.red"] = fill(0xDD0000);
        d["png.comp.bg2"] = panelOf(0x5D4E37, 0x3B2F20);
        d["png.comp.bg3"] = [](Canvas& c, const tw::ImageInfo&) {
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, 0, c.h);
            cairo_pattern_add_color_stop_rgb(g, 0, 0.55, 0.78, 0.93);
            cairo_pattern_add_color_stop_rgb(g, 0.55, 0.87, 0.93, 0.80);
            cairo_pattern_add_color_stop_rgb(g, 1, 0.45, 0.66, 0.36);
            cairo_set_source(c.cr, g);
            cairo_paint(c.cr);
            cairo_pattern_destroy(g);
            // The circles use fixed pixels, not shares of the size: x runs from 80 to 580 in steps
            // of 100, and y alternates between 180 and 220.
            for (int i = 0; i < 6; ++i) circle(c.cr, 80 + i * 100, 180 + (i % 2) * 40, 45, 0xFFFFFF);
            setColor(c.cr, 0x3E7D32, 0.8);
            cairo_move_to(c.cr, 0, c.h * 0.78);
            cairo_curve_to(c.cr, c.w * 0.3, c.h * 0.7, c.w * 0.6, c.h * 0.85, c.w, c.h * 0.74);
            cairo_line_to(c.cr, c.w, c.h);
            cairo_line_to(c.cr, 0, c.h);
            cairo_close_path(c.cr);
            cairo_fill(c.cr);
        };
        d["png.comp.bg4"] = panelOf(0xF3E5C0, 0x7A5230);
        d["png.comp.bg5"] = panelOf(0x2E3440, 0xD4AC0D, 0.96);
        d["png.comp.bg6"] = panelOf(0x566573, 0x2C3E50);
        d["png.comp.bg7"] = panelOf(0x34495E, 0x1B2631, 0.92);
        d["png.comp.bg8"] = panelOf(0x1C1C1C, 0xD4AC0D, 0.85);
        d["png.comp.bg_bottom"] = panelOf(0x4A3B2A, 0xC9A66B, 0.9);
        d["png.comp.bgb"] = [](Canvas& c, const tw::ImageInfo&) {
            setColor(c.cr, 0x1B1B1B, 0.9);
            cairo_paint(c.cr);
            setColor(c.cr, 0xC9A66B);
            cairo_rectangle(c.cr, 0, 0, c.w, 3);
            cairo_fill(c.cr);
        };
        d["png.comp.banner"] = [](Canvas& c, const tw::ImageInfo&) {
            cairo_t* cr = c.cr;
            double w = c.w, h = c.h;
            setColor(cr, 0x922B21);
            for (int side = 0; side < 2; ++side) {
                // x0 is the left edge of a 60 pixel ribbon end. On the left the outer corners are
                // at x 0 and the notch at 18; on the right they are at w and w - 18. dir turns the
                // notch towards the middle on both sides.
                double x0 = side ? w - 60 : 0, dir = side ? 1 : -1;
                cairo_move_to(cr, x0 + (side ? 0 : 60), h * 0.3);
                cairo_line_to(cr, x0 + (side ? 60 : 0), h * 0.3);
                cairo_line_to(cr, x0 + (side ? 60 : 0) + dir * -18, h * 0.6);
                cairo_line_to(cr, x0 + (side ? 60 : 0), h * 0.9);
                cairo_line_to(cr, x0 + (side ? 0 : 60), h * 0.9);
                cairo_close_path(cr);
                cairo_fill(cr);
            }
            // The middle plate starts at 40 and is painted after the ribbons, so it hides the
            // inner 20 pixels of each and they seem to come from behind it.
            box(cr, 40, h * 0.12, w - 80, h * 0.7, 8, 0xC0392B, 0x7B241C, 3);
            setColor(cr, 0xF4D03F);
            cairo_set_line_width(cr, 2);
            roundRect(cr, 48, h * 0.12 + 8, w - 96, h * 0.7 - 16, 5);
            cairo_stroke(cr);
        };
        d["png.comp.abg1"] = panelOf(0x7D3C98, 0x4A235A);
        d["png.comp.bar"] = bar(0xF1C40F);
        d["png.comp.sgrid1"] = [](Canvas& c, const tw::ImageInfo&) {
            setColor(c.cr, 0xFFFFFF, 0.12);
            cairo_paint(c.cr);
            setColor(c.cr, 0xC9A66B);
            cairo_rectangle(c.cr, 0, c.h - 2, c.w, 2);
            cairo_fill(c.cr);
        };
        // The list cells (sgrid2, sgrid4) and the tip cards (sgrid6) carry
        // names coloured by quality: the grey quality reads only on black,
        // so their insides are black, their borders keep their colours.
        d["png.comp.sgrid2"] = panelOf(0x000000, 0x85C1E9);
        d["png.comp.sgrid4"] = panelOf(0x000000, 0xA9A9D9);
        d["png.comp.sgrid5"] = panelOf(0x1E3D33, 0x7DCEA0, 0.9);
        d["png.comp.sgrid6"] = panelOf(0x000000, 0xF0B27A);
        d["png.comp.sgrid7"] = panelOf(0x4D3B2C, 0xE59866, 0.9);
        d["png.comp.sgrid8"] = panelOf(0x283747, 0xAED6F1, 0.9);
        d["png.comp.sgrid9"] = panelOf(0xEFE3C8, 0x8B6B3D);
        d["png.comp.sgrid_260_140"] = panelOf(0x3E2F5B, 0xD2B4DE, 0.9);
        // Bars.
        d["png.comp.hp1"] = bar(0xE74C3C);
        d["png.comp.hp2"] = bar(0x2C2C2C);
        d["png.comp.mp1"] = bar(0x3498DB);
        d["png.comp.mp2"] = bar(0x1C2833);
        // Icons and marks.
        d["png.comp.diamond"] = [](Canvas& c, const tw::ImageInfo&) { gem(c.cr, c.w / 2.0, c.h / 2.0, c.h * 0.42, 0x48C9E8); };
        for (int n = 2; n <= 5; ++n) {
            // n is captured by value because the drawer runs after the loop has ended. The
            // background gets lighter with n, from 0.24 for 2 to 0.6 for 5.
            d["png.comp.diamond" + std::to_string(n)] = [n](Canvas& c, const tw::ImageInfo&) {
                box(c.cr, 2, 2, c.w - 4, c.h - 4, 14, lighten(0x1A5276, 0.12 * n), 0x0E2F44, 2);
                // The number of gems is 3, 5, 7 or 9 for n from 2 to 5. They are centred: at a
                // width of 200 and n 2 the step is 120 / 3 = 40 and the gems stand at 60, 100 and
                // 140. Every second one is raised by 10 pixels.
                int count = n * 2 - 1;
                for (int i = 0; i < count; ++i) {
                    double gx = c.w / 2.0 + (i - (count - 1) / 2.0) * (c.w * 0.6 / count);
                    double gy = c.h * 0.55 - (i % 2) * 10;
                    gem(c.cr, gx, gy, std::min(c.h * 0.25, c.w * 0.5 / count + 6), 0x48C9E8);
                }
            };
        }
        d["png.comp.img01"] = icon(0xB03A2E, [](Canvas& c) {
            cairo_t* cr = c.cr;
            setColor(cr, 0xECF0F1);
            cairo_set_line_width(cr, c.w * 0.06);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            cairo_move_to(cr, c.w * 0.25, c.h * 0.2);
            cairo_line_to(cr, c.w * 0.75, c.h * 0.78);
            cairo_move_to(cr, c.w * 0.75, c.h * 0.2);
            cairo_line_to(cr, c.w * 0.25, c.h * 0.78);
            cairo_stroke(cr);
            setColor(cr, 0xF4D03F);
            cairo_set_line_width(cr, c.w * 0.05);
            cairo_move_to(cr, c.w * 0.58, c.h * 0.72);
            cairo_line_to(cr, c.w * 0.82, c.h * 0.6);
            cairo_move_to(cr, c.w * 0.42, c.h * 0.72);
            cairo_line_to(cr, c.w * 0.18, c.h * 0.6);
            cairo_stroke(cr);
        }, true);
        d["png.comp.img02"] = icon(0x2E86C1, [](Canvas& c) {
            circle(c.cr, c.w / 2.0, c.h * 0.35, c.w * 0.16, 0xFAD7A0);
            setColor(c.cr, 0xFAD7A0);
            // The arc covers only the upper half of the circle, and the fill closes it with a
            // straight line, which gives the shoulders below the head.
            cairo_arc(c.cr, c.w / 2.0, c.h * 0.85, c.w * 0.3, kPi, 2 * kPi);
            cairo_fill(c.cr);
        }, true);
        d["png.comp.img03"] = icon(0x28B463, [](Canvas& c) {
            circle(c.cr, c.w / 2.0, c.h * 0.6, c.w * 0.17, 0xFDFEFE);
            // The four small discs form an arch: the first and the last sit lower, at 0.42 of the
            // height instead of 0.32.
            for (int i = 0; i < 4; ++i)
                circle(c.cr, c.w * (0.27 + i * 0.153), c.h * (i == 0 || i == 3 ? 0.42 : 0.32), c.w * 0.07, 0xFDFEFE);
        }, true);
        d["png.comp.img04"] = icon(0x935116, [](Canvas& c) {
            box(c.cr, c.w * 0.25, c.h * 0.38, c.w * 0.5, c.h * 0.4, 8, 0xE59866, 0x6E2C00, 2);
            setColor(c.cr, 0x6E2C00);
            cairo_set_line_width(c.cr, 3);
            cairo_arc(c.cr, c.w / 2.0, c.h * 0.38, c.w * 0.12, kPi, 2 * kPi);
            cairo_stroke(c.cr);
        }, true);
        d["png.comp.img05"] = icon(0x7D3C98, [](Canvas& c) {
            // Eight points with radii as close as 0.3 and 0.22 look like the teeth of a gear. The
            // disc in the middle has the badge's own colour and so reads as a hole; the two
            // colours must be changed together.
            star(c.cr, c.w / 2.0, c.h / 2.0, c.w * 0.3, c.w * 0.22, 8);
            setColor(c.cr, 0xD7BDE2);
            cairo_fill(c.cr);
            circle(c.cr, c.w / 2.0, c.h / 2.0, c.w * 0.1, 0x7D3C98);
        }, true);
        d["png.comp.i1"] = icon(0x5DADE2, [](Canvas& c) {  // a sword
            setColor(c.cr, 0xFDFEFE);
            cairo_set_line_width(c.cr, 4);
            cairo_move_to(c.cr, c.w / 2.0, c.h * 0.15);
            cairo_line_to(c.cr, c.w / 2.0, c.h * 0.7);
            cairo_stroke(c.cr);
            setColor(c.cr, 0x6E2C00);
            cairo_rectangle(c.cr, c.w * 0.28, c.h * 0.68, c.w * 0.44, 4);
            cairo_rectangle(c.cr, c.w / 2.0 - 2, c.h * 0.7, 4, c.h * 0.15);
            cairo_fill(c.cr);
        });
        d["png.comp.i2"] = icon(0x58D68D, [](Canvas& c) {  // a shield
            cairo_move_to(c.cr, c.w * 0.22, c.h * 0.2);
            cairo_line_to(c.cr, c.w * 0.78, c.h * 0.2);
            cairo_line_to(c.cr, c.w * 0.78, c.h * 0.5);
            cairo_line_to(c.cr, c.w * 0.5, c.h * 0.85);
            cairo_line_to(c.cr, c.w * 0.22, c.h * 0.5);
            cairo_close_path(c.cr);
            setColor(c.cr, 0x1D8348);
            cairo_fill(c.cr);
        });
        d["png.comp.i3"] = icon(0xF5B041, [](Canvas& c) {  // a lightning bolt: energy
            cairo_move_to(c.cr, c.w * 0.58, c.h * 0.1);
            cairo_line_to(c.cr, c.w * 0.3, c.h * 0.56);
            cairo_line_to(c.cr, c.w * 0.5, c.h * 0.56);
            cairo_line_to(c.cr, c.w * 0.42, c.h * 0.9);
            cairo_line_to(c.cr, c.w * 0.72, c.h * 0.42);
            cairo_line_to(c.cr, c.w * 0.52, c.h * 0.42);
            cairo_close_path(c.cr);
            setColor(c.cr, 0xFFFFFF);
            cairo_fill_preserve(c.cr);
            setColor(c.cr, 0x784212);
            cairo_set_line_width(c.cr, 1.5);
            cairo_stroke(c.cr);
        });
        d["png.comp.i4"] = icon(0xF7DC6F, [](Canvas& c) {  // a coin
            circle(c.cr, c.w / 2.0, c.h / 2.0, c.w * 0.3, 0xD4AC0D, 0x7D6608, 2);
            text(c.cr, "$", 0, 0, c.w, c.h, c.h * 0.4, 0x7D6608);
        });
        d["png.comp.i5"] = glyphText(0xAF7AC5, "?", 0xFFFFFF);
        d["png.comp.i6"] = icon(0xEC7063, [](Canvas& c) {
            star(c.cr, c.w / 2.0, c.h / 2.0, c.w * 0.36, c.w * 0.15, 5);
            setColor(c.cr, 0xFFFFFF);
            cairo_fill(c.cr);
        });
        d["png.comp.i19"] = glyphText(0xE74C3C, "!", 0xFFFFFF, true);
        d["png.comp.img_checked"] = icon(0x1E8449, [](Canvas& c) { tick(c.cr, c.w / 2.0, c.h / 2.0, c.w * 0.6, 0xFFFFFF, c.w * 0.1); }, true);
        d["png.comp.jia"] = icon(0x7F8C8D, [](Canvas& c) {
            setColor(c.cr, 0xFFFFFF);
            cairo_rectangle(c.cr, c.w * 0.44, c.h * 0.2, c.w * 0.12, c.h * 0.6);
            cairo_rectangle(c.cr, c.w * 0.2, c.h * 0.44, c.w * 0.6, c.h * 0.12);
            cairo_fill(c.cr);
        });
        d["png.comp.jia2"] = [](Canvas& c, const tw::ImageInfo&) {
            setColor(c.cr, 0xF39C12);
            cairo_rectangle(c.cr, 2, c.h * 0.35, c.w * 0.6, c.h * 0.3);
            cairo_fill(c.cr);
            arrow(c.cr, c.w * 0.72, c.h / 2.0, c.h * 0.45, 3, 0xF39C12);
        };
        d["png.comp.pet_loc"] = [](Canvas& c, const tw::ImageInfo&) {  // a town: two houses
            for (int i = 0; i < 2; ++i) {
                // The second house starts where the first one ends, and its roof overhangs by 3
                // pixels on each side, so it is painted over the edge of the first.
                double x = 4 + i * c.w * 0.45, w = c.w * 0.45, y = c.h * 0.4;
                box(c.cr, x, y, w, c.h * 0.55, 2, i ? 0xF5CBA7 : 0xFAE5D3, 0x6E2C00, 1.5);
                cairo_move_to(c.cr, x - 3, y + 2);
                cairo_line_to(c.cr, x + w / 2, 2);
                cairo_line_to(c.cr, x + w + 3, y + 2);
                cairo_close_path(c.cr);
                setColor(c.cr, i ? 0xA93226 : 0xCB4335);
                cairo_fill(c.cr);
            }
        };
        const uint32_t biColours[4] = {0xE74C3C, 0x3498DB, 0x2ECC71, 0x9B59B6};
        for (int i = 0; i < 4; ++i) {
            d["png.comp.bi" + std::to_string(i + 1)] = [rgb = biColours[i], i](Canvas& c, const tw::ImageInfo&) {
                // The four marks differ in shape as well as in colour: 5 to 8 points, with an
                // inner radius rising from 0.2 to 0.38 of the shorter side against a fixed outer
                // one of 0.46.
                star(c.cr, c.w / 2.0, c.h / 2.0, std::min(c.w, c.h) * 0.46, std::min(c.w, c.h) * (0.2 + 0.06 * i), 5 + i);
                setColor(c.cr, rgb);
                cairo_fill_preserve(c.cr);
                setColor(c.cr, lighten(rgb, -0.5));
                cairo_set_line_width(c.cr, 2);
                cairo_stroke(c.cr);
            };
        }
        // Frame strips.
        d["png.comp.sgrid3"] = clipFrames(0xF4D03F, false);
        d["png.comp.clip_selectBox"] = clipFrames(0xF5B041);
        d["png.comp.clip_2"] = clipFrames(0x5DADE2);
        d["png.comp.clip_num"] = [](Canvas& c, const tw::ImageInfo& info) {
            // Here the frames lie side by side, and frame i holds the number i. In a strip 200
            // wide with 10 frames each is 20 wide and the 3 is centred between 60 and 80.
            int fw = c.w / info.framesX;
            for (int i = 0; i < info.framesX; ++i)
                text(c.cr, std::to_string(i), i * fw, 0, fw, c.h, c.h * 0.8, 0xF4D03F);
        };
        // World pictures.
        d["png.nmp.map1"] = [](Canvas& c, const tw::ImageInfo&) { zoneMap(c, 0x7DBE5A, 0x5DADE2, 1); };
        d["png.nmp.map2"] = [](Canvas& c, const tw::ImageInfo&) { zoneMap(c, 0x52A447, 0x4A90C8, 2); };
        d["png.nmp.map3"] = [](Canvas& c, const tw::ImageInfo&) { zoneMap(c, 0xA3C15A, 0x3C7FB5, 3); };
        d["png.nmp.map4"] = [](Canvas& c, const tw::ImageInfo&) { zoneMap(c, 0xC2B280, 0x2E6FA8, 4); };
        d["png.nmp.map6"] = [](Canvas& c, const tw::ImageInfo&) { zoneMap(c, 0xB85C38, 0x7B6FA8, 6); };
        d["png.nmp.loc_f1"] = [](Canvas& c, const tw::ImageInfo&) { pin(c, 0xE74C3C, 1); };
        d["png.nmp.loc_f2"] = [](Canvas& c, const tw::ImageInfo&) { pin(c, 0x8E44AD, 2); };
        d["png.nmp.loc_f3"] = [](Canvas& c, const tw::ImageInfo&) { pin(c, 0x2E86C1, 1); };
        d["png.nmp.location"] = [](Canvas& c, const tw::ImageInfo&) { pin(c, 0x27AE60, 0); };
        d["png.nmp.tag2"] = [](Canvas& c, const tw::ImageInfo&) { pin(c, 0xF1C40F, 1); };
        d["png.nmp.tag"] = [](Canvas& c, const tw::ImageInfo&) {  // a flag: the party is here
            setColor(c.cr, 0x5D4037);
            cairo_rectangle(c.cr, c.w * 0.3, 4, 3, c.h - 8);
            cairo_fill(c.cr);
            cairo_move_to(c.cr, c.w * 0.3 + 3, 4);
            cairo_line_to(c.cr, c.w * 0.95, c.h * 0.18);
            cairo_line_to(c.cr, c.w * 0.3 + 3, c.h * 0.36);
            cairo_close_path(c.cr);
            setColor(c.cr, 0xE53935);
            cairo_fill(c.cr);
            setColor(c.cr, 0x000000, 0.3);
            cairo_save(c.cr);
            cairo_translate(c.cr, c.w * 0.32, c.h - 4);
            cairo_scale(c.cr, c.w * 0.3, 3);
            cairo_arc(c.cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(c.cr);
            cairo_fill(c.cr);
        };
        d["png.nmp.g1"] = [](Canvas& c, const tw::ImageInfo&) { figure(c, 0x6C3483, 0xF5CBA7, 0xF4D03F); };
        d["png.nmp.g2"] = [](Canvas& c, const tw::ImageInfo&) { figure(c, 0x1F618D, 0xF5CBA7, 0xE74C3C); };
        d["png.nmp.n1"] = [](Canvas& c, const tw::ImageInfo&) { figure(c, 0x117A65, 0xF5CBA7, 0xF0B27A); };
        d["png.nmp.n2"] = [](Canvas& c, const tw::ImageInfo&) { figure(c, 0x7B7D7D, 0xEDBB99, 0x5D6D7E); };
        d["png.nmp.n3"] = [](Canvas& c, const tw::ImageInfo&) { figure(c, 0xB9770E, 0xF5CBA7, 0x784212); };
        d["png.nmp.n4"] = [](Canvas& c, const tw::ImageInfo&) { figure(c, 0x1C1C1C, 0xD7BDE2, 0x8E44AD); };
        d["png.nmp.npc"] = [](Canvas& c, const tw::ImageInfo&) { figure(c, 0xA93226, 0xF5CBA7, 0xF7DC6F); };
        d["png.nmp.landnpc"] = [](Canvas& c, const tw::ImageInfo&) { figure(c, 0x6E8B3D, 0xA9CCE3, 0x4A235A); };
        d["png.nmp.npc0"] = [](Canvas& c, const tw::ImageInfo&) { box(c.cr, 1, 1, c.w - 2, c.h - 2, c.h / 2.0 - 1, 0x17202A, 0xF4D03F, 1.5, 0.8); };
        d["png.nmp.lbbg"] = [](Canvas& c, const tw::ImageInfo&) {
            // Black fades in from the left edge to 0.85 in the middle and out again to the right,
            // so a text on it gets a dark ground without visible ends.
            cairo_pattern_t* g = cairo_pattern_create_linear(0, 0, c.w, 0);
            cairo_pattern_add_color_stop_rgba(g, 0, 0, 0, 0, 0);
            cairo_pattern_add_color_stop_rgba(g, 0.5, 0, 0, 0, 0.85);
            cairo_pattern_add_color_stop_rgba(g, 1, 0, 0, 0, 0);
            cairo_set_source(c.cr, g);
            cairo_paint(c.cr);
            cairo_pattern_destroy(g);
        };
        d["png.nmp.to0"] = [](Canvas& c, const tw::ImageInfo&) { totem(c, 0xA0522D, 0x2E86C1); };
        d["png.nmp.to1"] = [](Canvas& c, const tw::ImageInfo&) { totem(c, 0x8D6E63, 0x27AE60); };
        d["png.nmp.tot"] = [](Canvas& c, const tw::ImageInfo&) { totem(c, 0x6D4C41, 0xE74C3C); };
        d["png.nmp.fish2"] = [](Canvas& c, const tw::ImageInfo&) {
            cairo_save(c.cr);
            cairo_translate(c.cr, c.w * 0.45, c.h / 2.0);
            cairo_scale(c.cr, c.w * 0.33, c.h * 0.25);
            cairo_arc(c.cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(c.cr);
            setColor(c.cr, 0xF39C12);
            cairo_fill(c.cr);
            cairo_move_to(c.cr, c.w * 0.75, c.h / 2.0);
            cairo_line_to(c.cr, c.w * 0.97, c.h * 0.25);
            cairo_line_to(c.cr, c.w * 0.97, c.h * 0.75);
            cairo_close_path(c.cr);
            cairo_fill(c.cr);
            circle(c.cr, c.w * 0.25, c.h * 0.45, 3, 0x000000);
        };
        d["png.nmp.forest"] = [](Canvas& c, const tw::ImageInfo&) {
            for (int i = 0; i < 9; ++i) {
                // Nine trees are spread evenly from 12 to w - 12, their tops at 6, 12 and 18 in
                // turn. Each crown is 32 wide and is painted over its left neighbour where they
                // meet.
                double x = 12 + i * (c.w - 24) / 8.0, top = 6 + (i % 3) * 6;
                setColor(c.cr, 0x6E2C00);
                cairo_rectangle(c.cr, x - 2, c.h - 16, 4, 14);
                cairo_fill(c.cr);
                cairo_move_to(c.cr, x, top);
                cairo_line_to(c.cr, x + 16, c.h - 14);
                cairo_line_to(c.cr, x - 16, c.h - 14);
                cairo_close_path(c.cr);
                setColor(c.cr, i % 2 ? 0x1E8449 : 0x239B56);
                cairo_fill(c.cr);
            }
        };
        d["png.nmp.mat"] = [](Canvas& c, const tw::ImageInfo&) {  // stacked logs
            for (int row = 0; row < 3; ++row)
                for (int i = 0; i < 3 - row; ++i)
                    circle(c.cr, c.w * 0.25 + i * c.w * 0.25 + row * c.w * 0.125, c.h * 0.8 - row * c.h * 0.28,
                           c.h * 0.15, 0xD68910, 0x6E2C00, 2);
        };
        d["png.nmp.pe0"] = [](Canvas& c, const tw::ImageInfo&) {  // the egg tower
            box(c.cr, c.w * 0.3, c.h * 0.35, c.w * 0.4, c.h * 0.6, 3, 0xA6ACAF, 0x4D5656, 2);
            cairo_save(c.cr);
            cairo_translate(c.cr, c.w / 2.0, c.h * 0.28);
            cairo_scale(c.cr, c.w * 0.2, c.h * 0.25);
            cairo_arc(c.cr, 0, 0, 1, 0, 2 * kPi);
            // The scale must be undone before the stroke below: cairo shapes the pen by the
            // current matrix, and under the ellipse's scale the outline would be far too thick and
            // uneven.
            cairo_restore(c.cr);
            setColor(c.cr, 0xF9E79F);
            cairo_fill_preserve(c.cr);
            setColor(c.cr, 0xB7950B);
            cairo_set_line_width(c.cr, 2);
            cairo_stroke(c.cr);
        };
        d["png.nmp.shell"] = [](Canvas& c, const tw::ImageInfo&) {
            for (int i = 0; i < 7; ++i) {
                double a = kPi * (1.1 + i * 0.8 / 6);
                cairo_move_to(c.cr, c.w / 2.0, c.h * 0.9);
                cairo_line_to(c.cr, c.w / 2.0 + std::cos(a) * c.w * 0.48, c.h * 0.9 + std::sin(a) * c.h * 0.85);
            }
            cairo_new_path(c.cr);
            cairo_move_to(c.cr, c.w / 2.0, c.h * 0.95);
            cairo_arc(c.cr, c.w / 2.0, c.h * 0.95, c.w * 0.47, kPi * 1.05, kPi * 1.95);
            cairo_close_path(c.cr);
            setColor(c.cr, 0xF5B7B1);
            cairo_fill_preserve(c.cr);
            setColor(c.cr, 0xA93226);
            cairo_set_line_width(c.cr, 2);
            cairo_stroke(c.cr);
        };
        d["png.nmp.shopbag"] = [](Canvas& c, const tw::ImageInfo&) {
            box(c.cr, 3, c.h * 0.3, c.w - 6, c.h * 0.68, 5, 0xCA6F1E, 0x6E2C00, 1.5);
            setColor(c.cr, 0x6E2C00);
            cairo_set_line_width(c.cr, 2);
            cairo_arc(c.cr, c.w / 2.0, c.h * 0.3, c.w * 0.2, kPi, 2 * kPi);
            cairo_stroke(c.cr);
        };
        d["png.nmp.xland1"] = [](Canvas& c, const tw::ImageInfo&) {  // an airship
            cairo_save(c.cr);
            cairo_translate(c.cr, c.w / 2.0, c.h * 0.35);
            cairo_scale(c.cr, c.w * 0.45, c.h * 0.25);
            cairo_arc(c.cr, 0, 0, 1, 0, 2 * kPi);
            cairo_restore(c.cr);
            setColor(c.cr, 0xC0392B);
            cairo_fill(c.cr);
            box(c.cr, c.w * 0.3, c.h * 0.7, c.w * 0.4, c.h * 0.18, 3, 0x8D6E63, 0x4E342E, 1.5);
            setColor(c.cr, 0x4E342E);
            cairo_set_line_width(c.cr, 1.5);
            cairo_move_to(c.cr, c.w * 0.32, c.h * 0.55);
            cairo_line_to(c.cr, c.w * 0.34, c.h * 0.7);
            cairo_move_to(c.cr, c.w * 0.68, c.h * 0.55);
            cairo_line_to(c.cr, c.w * 0.66, c.h * 0.7);
            cairo_stroke(c.cr);
        };
        return d;
    }();
    return m;
}

}  // namespace

// cr is created on bmd's surface, so bmd has to be initialised first. Members are initialised in
// the order the class declares them, not in the order written here, so the declarations must keep
// bmd ahead of cr.
Canvas::Canvas(int width, int height)
    : bmd(std::make_shared<rt::BitmapData>(width, height, true, 0)), cr(cairo_create(bmd->writableSurface()->native())),
      w(width), h(height) {}

Canvas::~Canvas() {
    // After finish the pointer is null and nothing is left to do. This releases the context of a
    // canvas that was abandoned, for example when a drawer throws.
    if (cr) cairo_destroy(cr);
}

std::shared_ptr<rt::BitmapData> Canvas::finish() {
    // The order matters: the context goes first so that no drawing is open, the flush completes
    // cairo's pending work on the pixels, and then the Surface is told that they changed behind
    // its back. Nothing may be drawn on the canvas afterwards, since cr is null.
    cairo_destroy(cr);
    cr = nullptr;
    cairo_surface_flush(bmd->writableSurface()->native());
    bmd->writableSurface()->markDirty();
    return bmd;
}

void setColor(cairo_t* cr, uint32_t rgb, double alpha) {
    // cairo wants each channel from 0 to 1: 0x3D85C6 is 61, 133, 198 and becomes about 0.24, 0.52,
    // 0.78. Bits above the low 24 are ignored. The call also replaces a gradient set as source
    // earlier.
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

void roundRect(cairo_t* cr, double x, double y, double w, double h, double r) {
    // The radius is limited to half the shorter side, so the arcs cannot cross: 40 x 10 with
    // radius 8 uses 5. A negative radius becomes 0 and gives square corners.
    r = std::max(0.0, std::min({r, w / 2, h / 2}));
    // Starting a new sub-path avoids a line from the last current point to the first arc. The rest
    // of the path is kept, and nothing is painted here: the caller fills or strokes.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -kPi / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, kPi / 2);
    cairo_arc(cr, x + r, y + h - r, r, kPi / 2, kPi);
    cairo_arc(cr, x + r, y + r, r, kPi, 3 * kPi / 2);
    cairo_close_path(cr);
}

void box(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t fillRgb, uint32_t border,
         double bw, double fillAlpha) {
    // A stroke lies half on each side of its path, so the path is moved in by half the border. For
    // a width of 60 and a border of 2 it runs from 1 to 59, and the stroke covers 0 to 2 and 58 to
    // 60, exactly within the rectangle.
    roundRect(cr, x + bw / 2, y + bw / 2, w - bw, h - bw, r);
    setColor(cr, fillRgb, fillAlpha);
    cairo_fill_preserve(cr);
    setColor(cr, border);
    cairo_set_line_width(cr, bw);
    cairo_stroke(cr);
}

void text(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double size, uint32_t rgb,
          bool bold) {
    PangoLayout* layout = pango_cairo_create_layout(cr);
    PangoFontDescription* fd = pango_font_description_from_string("Noto Sans CJK SC, WenQuanYi Micro Hei, sans-serif");
    // The absolute size is in device units times PANGO_SCALE, so the text comes out equally large
    // whatever resolution the font system assumes.
    pango_font_description_set_absolute_size(fd, size * PANGO_SCALE);
    pango_font_description_set_weight(fd, bold ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout, fd);
    pango_layout_set_text(layout, s.c_str(), -1);
    int tw = 0, th = 0;
    pango_layout_get_pixel_size(layout, &tw, &th);
    setColor(cr, rgb);
    // The measured text is centred in the rectangle: 20 wide in 60 leaves 20 on each side. There
    // is no wrapping or clipping, so text that is too wide sticks out evenly at both ends.
    cairo_move_to(cr, x + (w - tw) / 2, y + (h - th) / 2);
    pango_cairo_show_layout(cr, layout);
    // The layout made its own copy of the description when it was set, so both objects are
    // released here separately.
    pango_font_description_free(fd);
    g_object_unref(layout);
}

void star(cairo_t* cr, double cx, double cy, double r1, double r2, int points) {
    // Only the path is left behind, so the caller must set a colour and fill or stroke it; any
    // path begun earlier is dropped.
    cairo_new_path(cr);
    for (int i = 0; i < points * 2; ++i) {
        // Starting at -pi / 2 puts the first point at the top. Even steps take the outer radius r1
        // and odd ones the inner r2: five points make ten corners, 36 degrees apart.
        double a = -kPi / 2 + i * kPi / points, r = i % 2 ? r2 : r1;
        cairo_line_to(cr, cx + std::cos(a) * r, cy + std::sin(a) * r);
    }
    cairo_close_path(cr);
}

uint32_t lighten(uint32_t rgb, double k) {
    uint32_t out = 0;
    for (int shift = 16; shift >= 0; shift -= 8) {
        double c = (rgb >> shift) & 255;
        // A positive k moves each channel that share of the way to white, a negative one towards
        // black. 0x9AA5B1 with 0.22 gives 0xB0B9C2: 154 + 101 * 0.22 = 176.22, rounded to 176.
        // With -0.25 it gives 0x747C85. The clamp below keeps a k beyond 1 or -1 from spilling
        // into the next channel.
        c = k >= 0 ? c + (255 - c) * k : c * (1 + k);
        out |= static_cast<uint32_t>(std::clamp(c, 0.0, 255.0) + 0.5) << shift;
    }
    return out;
}

std::shared_ptr<rt::BitmapData> drawCatalogueImage(const tw::ImageInfo& info) {
    auto it = drawers().find(info.name);
    // A catalogue name without a drawer stops the run with the name in the message, instead of
    // yielding an empty picture. The check comes before the canvas is made, so nothing is
    // allocated for it.
    if (it == drawers().end()) throw std::runtime_error(std::string("no art for ") + info.name);
    Canvas c(info.width, info.height);
    it->second(c, info);
    return c.finish();
}

}  // namespace assetgen
