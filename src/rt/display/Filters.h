// Filters of the app runtime. A filtered object (with its children)
// is drawn off-screen, filtered, and composited: GlowFilter draws a blurred
// glow of the object's shape (text outlines), ColorMatrixFilter recolours
// the whole subtree (grey for disabled controls).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "rt/core/Value.h"

namespace rt {

class BitmapFilter : public NativeObject {
public:
    std::string className() const override { return "BitmapFilter"; }
    virtual std::shared_ptr<BitmapFilter> clone() const = 0;
    // Pixels the filter can draw beyond the object's bounds, per side.
    virtual int margin() const { return 0; }
};

class GlowFilter : public BitmapFilter {
public:
    explicit GlowFilter(uint32_t color = 0xFF0000, double alpha = 1.0, double blurX = 6.0, double blurY = 6.0,
                        double strength = 2.0, int quality = 1, bool inner = false, bool knockout = false)
        : color(color), alpha(alpha), blurX(blurX), blurY(blurY), strength(strength), quality(quality),
          inner(inner), knockout(knockout) {}
    std::string className() const override { return "GlowFilter"; }
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<GlowFilter>(*this); }
    int margin() const override;

    uint32_t color;
    double alpha;
    double blurX;
    double blurY;
    double strength;
    int quality;
    bool inner;
    bool knockout;
};

class ColorMatrixFilter : public BitmapFilter {
public:
    // Row-major 4 x 5 (red, green, blue, alpha rows; the fifth column is an
    // offset in 0..255). Missing values are taken from the identity.
    explicit ColorMatrixFilter(const std::vector<double>& matrix = {});
    std::string className() const override { return "ColorMatrixFilter"; }
    std::shared_ptr<BitmapFilter> clone() const override { return std::make_shared<ColorMatrixFilter>(*this); }

    std::vector<double> matrixValues() const { return {matrix.begin(), matrix.end()}; }
    void setMatrix(const std::vector<double>& m);

    std::array<double, 20> matrix;
};

}  // namespace rt
