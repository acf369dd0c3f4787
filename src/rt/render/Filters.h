// Pixel filters on premultiplied surfaces: the glow outline and the colour
// matrix. Both work in place and give the same bytes for the same input.
#pragma once

#include <array>
#include <cstdint>

namespace rt::render {

class Surface;

struct GlowParams {
    uint32_t color = 0xFF0000;
    double alpha = 1;
    double blurX = 6;
    double blurY = 6;
    double strength = 2;
    int quality = 1;
    bool inner = false;
    bool knockout = false;
};

// Glow around (or, inner, inside) the opaque parts of the surface. The
// surface must leave room around its content for the blur.
void applyGlow(Surface& s, const GlowParams& p);
// Glows run so far, program-wide (what kept filtered pictures save).
uint64_t glowsApplied();
// The 4 x 5 colour matrix on unpremultiplied channels (offsets in 0..255).
void applyColorMatrix(Surface& s, const std::array<double, 20>& m);
// Pixels a glow can reach beyond the content, per side.
int glowMargin(double blur, int quality);

}  // namespace rt::render
