// The game's icon for menus and launchers: a round beast standing on a
// green hill under a sky, on a rounded square. Drawn on any Cairo surface,
// so the same paths give every PNG size and the scalable SVG.
#include <cmath>

#include "Art.h"

namespace assetgen {

void paintIcon(cairo_t* cr) {
    constexpr double kSide = 256, kPi = 3.14159265358979323846;
    cairo_save(cr);
    // Sky: a rounded square, lighter towards the horizon.
    roundRect(cr, 8, 8, kSide - 16, kSide - 16, 44);
    cairo_pattern_t* sky = cairo_pattern_create_linear(0, 8, 0, kSide - 8);
    cairo_pattern_add_color_stop_rgb(sky, 0, 0.23, 0.52, 0.85);
    cairo_pattern_add_color_stop_rgb(sky, 1, 0.70, 0.87, 0.98);
    cairo_set_source(cr, sky);
    cairo_fill_preserve(cr);
    cairo_pattern_destroy(sky);
    cairo_clip(cr);
    // The sun, then the hill over the lower part.
    cairo_arc(cr, 196, 62, 22, 0, 2 * kPi);
    setColor(cr, 0xFFD54F);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 196);
    cairo_curve_to(cr, 60, 150, 196, 150, kSide, 190);
    cairo_line_to(cr, kSide, kSide);
    cairo_line_to(cr, 0, kSide);
    cairo_close_path(cr);
    setColor(cr, 0x4CAF50);
    cairo_fill(cr);
    cairo_restore(cr);
    // The beast, its feet on the hill's top.
    cairo_save(cr);
    cairo_translate(cr, 38, 34);
    cairo_scale(cr, 1.8, 1.8);
    paintCreature(cr, CreatureInfo{0, "tarnwick", "红凯比", 2});
    cairo_restore(cr);
    // A border that keeps the icon apart from any background.
    roundRect(cr, 8, 8, kSide - 16, kSide - 16, 44);
    setColor(cr, 0x1E3A5F);
    cairo_set_line_width(cr, 6);
    cairo_stroke(cr);
}

}  // namespace assetgen
