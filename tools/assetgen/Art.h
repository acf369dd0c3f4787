// Placeholder art for the image asset files, drawn with Cairo and Pango:
// panels, buttons with their state frames and label area, bars, icons with
// a distinct shape and colour each, world pictures and creatures.
//
// Pictures that layouts stretch by a nine-grid keep every decoration inside
// the smallest margins the layouts use, so the stretched bands are uniform.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <memory>
#include <string>

namespace rt {
class BitmapData;
}

namespace tw {
struct ImageInfo;
}

namespace assetgen {

// One catalogue picture at its own size.
std::shared_ptr<rt::BitmapData> drawCatalogueImage(const tw::ImageInfo& info);
// What a creature picture is drawn from: the picture name, and the species
// that owns it (the first by id of those showing it).
struct CreatureInfo {
    int id = 0;
    std::string icon;  // the picture's name, "mst/<icon>.K6"
    std::string name;  // the species name; empty for picture-only rows
    int soulElement = -1;  // strongest soul element (earth, water, fire, wind) or -1
};
// One creature picture (foot point at the middle, 90 % down).
std::shared_ptr<rt::BitmapData> drawCreature(const CreatureInfo& info);
// The same figure painted on `cr`, in a 100 x 100 unit square.
void paintCreature(cairo_t* cr, const CreatureInfo& info);
// The game's icon painted on `cr`, in a 256 x 256 unit square.
void paintIcon(cairo_t* cr);

// --- drawing helpers shared by the two files ---
struct Canvas {
    Canvas(int w, int h);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;
    // Hands the picture over (the canvas is done).
    std::shared_ptr<rt::BitmapData> finish();

    std::shared_ptr<rt::BitmapData> bmd;
    cairo_t* cr;
    int w, h;
};

void setColor(cairo_t* cr, uint32_t rgb, double alpha = 1);
void roundRect(cairo_t* cr, double x, double y, double w, double h, double r);
// A filled rounded box with a border line inside its edge.
void box(cairo_t* cr, double x, double y, double w, double h, double r, uint32_t fill, uint32_t border,
         double borderWidth, double fillAlpha = 1);
// Text centred in a rectangle (Pango; CJK fonts through fontconfig).
void text(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double size, uint32_t rgb,
          bool bold = true);
void star(cairo_t* cr, double cx, double cy, double r1, double r2, int points);
uint32_t lighten(uint32_t rgb, double k);  // k > 0 towards white, k < 0 towards black

}  // namespace assetgen
