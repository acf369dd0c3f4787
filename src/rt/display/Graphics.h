// Vector drawing of a Shape or Sprite, as the app runtime's Graphics: fills
// (even-odd), line styles, rectangles, rounded rectangles, circles,
// ellipses, lines and quadratic curves. A fill drawn with alpha 0 is
// invisible but still takes hits.
#pragma once

#include <cmath>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/render/Geom.h"
#include "rt/render/Painter.h"
#include "rt/render/Path.h"

namespace rt {

struct DrawContext;

class Graphics {
public:
    void clear();
    void beginFill(uint32_t color, double alpha = 1.0);
    void endFill();
    // thickness NaN ends lines; 0 draws hairlines. scaleMode "normal"
    // scales lines with the object; caps "round"/"none"/"square", joints
    // "round"/"miter"/"bevel".
    void lineStyle(double thickness = NAN, uint32_t color = 0, double alpha = 1.0, bool pixelHinting = false,
                   const std::string& scaleMode = "normal", const std::string& caps = "",
                   const std::string& joints = "", double miterLimit = 3);
    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // ellipseWidth/Height are the corner ellipse's diameters; a NaN height
    // takes the width.
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = NAN);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    bool empty() const;
    // Bounds of everything drawn, lines included.
    Rectangle bounds() const;
    // Point test of fills and lines (local coordinates).
    bool hitTest(double x, double y) const;
    void draw(DrawContext& ctx, const Matrix& m, double alpha) const;

private:
    struct Item {
        bool isFill;
        render::Path path;
        uint32_t color;
        double alpha;
        render::StrokeStyle stroke;
    };
    // A view of one drawn item, open sections included (nothing copied).
    struct ItemRef {
        bool isFill;
        const render::Path& path;
        uint32_t color;
        double alpha;
        const render::StrokeStyle& stroke;
    };
    template <class F>
    void forEachItem(F&& f) const;
    void flushSection();
    render::Path& strokePath();
    // Anything drawn changed: the kept bounds and coverages go.
    void changed();
    struct Picture;
    std::shared_ptr<const Picture> makePicture() const;

    // Kept between changes: the bounds, and each item's coverage for the
    // transform it was last drawn with (in item order).
    mutable std::optional<Rectangle> bounds_;
    mutable std::vector<std::shared_ptr<const render::Coverage>> coverage_;
    // Drawn with full alpha, the items are blended once into one picture
    // (kept while their coverages are), which is then blended as a whole.
    struct Picture {
        std::shared_ptr<render::Surface> surface;
        int x0 = 0, y0 = 0;
    };
    mutable std::shared_ptr<const Picture> picture_;

    std::vector<Item> items_;  // finished sections, in drawing order
    // The open section: drawn as if endFill had been called.
    bool filling_ = false;
    uint32_t fillColor_ = 0;
    double fillAlpha_ = 1;
    render::Path fillPath_;
    std::vector<Item> sectionStrokes_;
    bool lining_ = false;
    bool strokeOpen_ = false;  // the last section stroke takes new segments
    render::StrokeStyle line_;
    double penX_ = 0, penY_ = 0;
};

}  // namespace rt
