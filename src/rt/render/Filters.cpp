/*
 * Applies glow and colour matrix filters in place to a surface's 32-bit pixels, alpha in the top
 * byte and colour premultiplied by it. A glow copies the alpha into a plane, blurs that plane with
 * repeated box passes along rows and then columns, and composites the tinted result with the
 * source pixel. The colour matrix treats each pixel alone, on colours with the premultiplication
 * undone. Both write through the same pixel helpers and mark the surface dirty at the end.
 */
#include "rt/render/Filters.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "rt/render/Surface.h"

namespace rt::render {

namespace {

// One box-blur pass over a w x h plane of 8-bit values, along rows
// (horizontal) or columns, with a window of `size` samples centred on the
// pixel. Integer arithmetic, so results are exact and repeatable.
void boxPass(std::vector<uint8_t>& plane, int w, int h, int size, bool horizontal) {
    if (size <= 1) return;
    // An odd size is symmetric: 5 reaches 2 samples each way. An even one leans towards the lower
    // index: 4 reaches 2 back and 1 ahead.
    int before = size / 2, after = size - 1 - before;
    int n = horizontal ? w : h, lines = horizontal ? h : w;
    std::vector<uint8_t> line(n);
    for (int li = 0; li < lines; ++li) {
        auto at = [&](int i) -> uint8_t& {
            return horizontal ? plane[static_cast<size_t>(li) * w + i] : plane[static_cast<size_t>(i) * w + li];
        };
        // The plane is overwritten as the window moves, so the sums must read from a copy of the
        // line.
        for (int i = 0; i < n; ++i) line[i] = at(i);
        // Sliding sum of line[i - before .. i + after], zeros outside.
        int sum = 0;
        for (int k = -before; k <= after; ++k)
            if (k >= 0 && k < n) sum += line[k];
        for (int i = 0; i < n; ++i) {
            at(i) = static_cast<uint8_t>((sum + size / 2) / size);
            int out = i - before, in = i + after + 1;
            if (out >= 0 && out < n) sum -= line[out];
            if (in >= 0 && in < n) sum += line[in];
        }
    }
}

// Turns a blur amount into a whole window size of 1 to 255, where 1 means no blur. The negated
// test also sends NaN to 1. Halves round up, so 2.5 gives 3.
int boxSize(double blur) {
    if (!(blur > 1)) return 1;
    return static_cast<int>(std::lround(std::min(blur, 255.0)));
}

uint32_t pixelAt(const uint8_t* base, int stride, int x, int y) {
    uint32_t p;
    // memcpy reads the four bytes as one value without alignment or aliasing trouble.
    std::memcpy(&p, base + static_cast<size_t>(y) * stride + x * 4, 4);
    return p;
}

void putPixel(uint8_t* base, int stride, int x, int y, uint32_t p) {
    std::memcpy(base + static_cast<size_t>(y) * stride + x * 4, &p, 4);
}

uint8_t clamp255(double v) {
    // Written as a negation so that NaN becomes 0 too.
    if (!(v > 0)) return 0;
    if (v >= 255) return 255;
    return static_cast<uint8_t>(std::floor(v + 0.5));
}

}  // namespace

// Each pass spreads the glow by at most half the window, so the reach grows with the number of
// passes; two pixels are added to that. A blur of 6 at quality 2 gives 3 * 2 + 2 = 8. The quality
// limits must match those in applyGlow.
int glowMargin(double blur, int quality) {
    int q = std::max(1, std::min(quality, 15));
    return boxSize(blur) / 2 * q + 2;
}

namespace {
uint64_t filtersGlowsApplied = 0;
}  // namespace

uint64_t glowsApplied() { return filtersGlowsApplied; }

void applyGlow(Surface& s, const GlowParams& p) {
    ++filtersGlowsApplied;
    int w = s.width(), h = s.height();
    int q = std::max(1, std::min(p.quality, 15));
    uint8_t* base = s.data();
    int st = s.stride();
    std::vector<uint8_t> srcA(static_cast<size_t>(w) * h), plane(static_cast<size_t>(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t a = static_cast<uint8_t>(pixelAt(base, st, x, y) >> 24);
            srcA[static_cast<size_t>(y) * w + x] = a;
            // An inner glow starts from the inverted alpha, so the blur carries the outside of the
            // shape inwards over its edge.
            plane[static_cast<size_t>(y) * w + x] = p.inner ? static_cast<uint8_t>(255 - a) : a;
        }
    int bx = boxSize(p.blurX), by = boxSize(p.blurY);
    for (int pass = 0; pass < q; ++pass) {
        boxPass(plane, w, h, bx, true);
        boxPass(plane, w, h, by, false);
    }
    double strength = std::max(0.0, p.strength);
    double glowAlpha = std::max(0.0, std::min(1.0, p.alpha));
    uint32_t gr = (p.color >> 16) & 255, gg = (p.color >> 8) & 255, gb = p.color & 255;
    // Infinite strength is kept out of the shortcut below: zero times infinity is NaN, which
    // std::min turns into 255, so a pixel with an empty plane would still get glow.
    const bool outerOnly = !p.inner && !p.knockout && std::isfinite(strength);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            size_t i = static_cast<size_t>(y) * w + x;
            uint32_t sp = pixelAt(base, st, x, y);
            // An outer glow leaves a pixel as it is where there is no glow
            // or the object covers it whole (the sums below give the source
            // back exactly): most of a layer around a text.
            if (outerOnly && (plane[i] == 0 || srcA[i] == 255)) {
                const uint32_t a = sp >> 24;
                // A colour above its alpha would be cut down to it by the full path, so such a
                // pixel may not be skipped.
                if (((sp >> 16) & 255) <= a && ((sp >> 8) & 255) <= a && (sp & 255) <= a) continue;
            }
            // The cap comes before the alpha factor, so strength cannot push the glow past its
            // alpha. A plane value of 100 with strength 2 and alpha 0.5 gives min(255, 200) * 0.5
            // = 100.
            double ga = std::min(255.0, plane[i] * strength) * glowAlpha;  // 0..255
            double sa = srcA[i] / 255.0;
            double gaf = ga / 255.0;
            if (p.inner) gaf *= sa;  // the inner glow stays inside the shape
            // Glow colour premultiplied by its coverage.
            double glow[4] = {gaf * 255, gaf * gr, gaf * gg, gaf * gb};
            double src[4] = {static_cast<double>(sp >> 24), static_cast<double>((sp >> 16) & 255),
                             static_cast<double>((sp >> 8) & 255), static_cast<double>(sp & 255)};
            double out[4];
            for (int c = 0; c < 4; ++c) {
                if (p.knockout)
                    out[c] = p.inner ? glow[c] : glow[c] * (1 - sa);
                else if (p.inner)
                    out[c] = glow[c] + src[c] * (1 - gaf);  // glow over the object, inside it
                else
                    out[c] = src[c] + glow[c] * (1 - sa);  // object over its glow
            }
            uint8_t a = clamp255(out[0]);
            // No colour may exceed the alpha in a premultiplied pixel, so each is limited to the
            // rounded alpha.
            uint8_t r = std::min(a, clamp255(out[1])), g = std::min(a, clamp255(out[2])),
                    b = std::min(a, clamp255(out[3]));
            putPixel(base, st, x, y,
                     (static_cast<uint32_t>(a) << 24) | (static_cast<uint32_t>(r) << 16) |
                         (static_cast<uint32_t>(g) << 8) | b);
        }
    s.markDirty();
}

// The matrix has four rows of five, for red, green, blue and alpha: four factors for the source's
// red, green, blue and alpha, then an offset on the 0 to 255 scale. Every result is computed from
// the old pixel and clamped.
void applyColorMatrix(Surface& s, const std::array<double, 20>& m) {
    int w = s.width(), h = s.height();
    uint8_t* base = s.data();
    int st = s.stride();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t p = unpremultiply(pixelAt(base, st, x, y));
            double a = p >> 24, r = (p >> 16) & 255, g = (p >> 8) & 255, b = p & 255;
            // An opaque surface counts as full alpha whatever its top byte holds, and the alpha
            // row is ignored when writing back.
            if (!s.transparent()) a = 255;
            uint8_t nr = clamp255(m[0] * r + m[1] * g + m[2] * b + m[3] * a + m[4]);
            uint8_t ng = clamp255(m[5] * r + m[6] * g + m[7] * b + m[8] * a + m[9]);
            uint8_t nb = clamp255(m[10] * r + m[11] * g + m[12] * b + m[13] * a + m[14]);
            uint8_t na = s.transparent() ? clamp255(m[15] * r + m[16] * g + m[17] * b + m[18] * a + m[19]) : 255;
            uint32_t out = (static_cast<uint32_t>(na) << 24) | (static_cast<uint32_t>(nr) << 16) |
                           (static_cast<uint32_t>(ng) << 8) | nb;
            putPixel(base, st, x, y, s.transparent() ? premultiply(out) : out);
        }
    s.markDirty();
}

}  // namespace rt::render
