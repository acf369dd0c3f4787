#include "rt/render/Painter.h"

#include <cairo.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "rt/render/Path.h"
#include "rt/render/Surface.h"
#include "rt/render/TextLayout.h"

namespace rt::render {

namespace {
void setMatrix(cairo_t* cr, const Matrix& m) {
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
}

bool invertible(const Matrix& m) { return m.determinant() != 0 && std::isfinite(m.determinant()); }

void buildPath(cairo_t* cr, const Path& p) {
    cairo_new_path(cr);
    double cx = 0, cy = 0;
    for (const auto& c : p.commands()) {
        switch (c.op) {
            case Path::Op::MoveTo:
                cairo_move_to(cr, c.x, c.y);
                break;
            case Path::Op::LineTo:
                cairo_line_to(cr, c.x, c.y);
                break;
            case Path::Op::CurveTo: {
                // Quadratic to cubic.
                double c1x = cx + 2.0 / 3.0 * (c.cx - cx), c1y = cy + 2.0 / 3.0 * (c.cy - cy);
                double c2x = c.x + 2.0 / 3.0 * (c.cx - c.x), c2y = c.y + 2.0 / 3.0 * (c.cy - c.y);
                cairo_curve_to(cr, c1x, c1y, c2x, c2y, c.x, c.y);
                break;
            }
            case Path::Op::Close:
                cairo_close_path(cr);
                break;
        }
        cx = c.x;
        cy = c.y;
    }
}

void setRgba(cairo_t* cr, uint32_t rgb, double alpha) {
    cairo_set_source_rgba(cr, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0, alpha);
}

double clamp01(double a) { return a < 0 ? 0 : (a > 1 ? 1 : a); }
}  // namespace

namespace {
// Larger pictures are drawn directly (their masks would cost more memory
// than they save time).
constexpr double kPainterCoverageMaxPixels = 4.0 * 1024 * 1024;
constexpr int kPainterCoverageMaxSide = 8192;
// Pictures far off any surface are drawn directly (their whole-pixel
// positions must stay within int).
constexpr double kPainterCoverageMaxShift = 1e8;

void painterApplyStrokeStyle(cairo_t* cr, const StrokeStyle& s) {
    cairo_set_line_width(cr, s.thickness <= 0 ? 1.0 : s.thickness);
    cairo_set_line_cap(cr, s.caps == LineCap::Round    ? CAIRO_LINE_CAP_ROUND
                           : s.caps == LineCap::Square ? CAIRO_LINE_CAP_SQUARE
                                                       : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(cr, s.joints == LineJoin::Round   ? CAIRO_LINE_JOIN_ROUND
                            : s.joints == LineJoin::Bevel ? CAIRO_LINE_JOIN_BEVEL
                                                          : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(cr, s.miterLimit);
}

bool painterStrokeInDeviceSpace(const StrokeStyle& s) { return s.thickness <= 0 || !s.scaleWithTransform; }
}  // namespace

Coverage::~Coverage() {
    if (mask_) cairo_surface_destroy(mask_);
}

std::unique_ptr<Coverage> Coverage::ofFill(const Path& p, const Matrix& m) { return make(p, m, nullptr); }

std::unique_ptr<Coverage> Coverage::ofStroke(const Path& p, const Matrix& m, const StrokeStyle& s) {
    return make(p, m, &s);
}

bool Coverage::fits(const Matrix& m) const {
    if (!(std::fabs(m.tx) <= kPainterCoverageMaxShift && std::fabs(m.ty) <= kPainterCoverageMaxShift)) return false;
    return m.a == m_.a && m.b == m_.b && m.c == m_.c && m.d == m_.d && m.tx - std::floor(m.tx) == m_.tx &&
           m.ty - std::floor(m.ty) == m_.ty;
}

// The path is rasterised through the transform moved to its fraction of a
// pixel, into an alpha-only picture just large enough for it: curves stay
// within their control points, and a stroke within its widest join.
std::unique_ptr<Coverage> Coverage::make(const Path& p, const Matrix& m, const StrokeStyle* s) {
    if (p.empty() || !invertible(m) || !(std::fabs(m.tx) <= kPainterCoverageMaxShift) ||
        !(std::fabs(m.ty) <= kPainterCoverageMaxShift))
        return nullptr;
    const Matrix frac(m.a, m.b, m.c, m.d, m.tx - std::floor(m.tx), m.ty - std::floor(m.ty));
    double l = INFINITY, t = INFINITY, r = -INFINITY, b = -INFINITY;
    auto add = [&](double x, double y) {
        Point d = frac.transformPoint({x, y});
        l = std::min(l, d.x);
        r = std::max(r, d.x);
        t = std::min(t, d.y);
        b = std::max(b, d.y);
    };
    for (const auto& c : p.commands()) {
        add(c.x, c.y);
        if (c.op == Path::Op::CurveTo) add(c.cx, c.cy);
    }
    double grow = 0;
    if (s) {
        const double half = (s->thickness <= 0 ? 1.0 : s->thickness) / 2;
        const double scale = painterStrokeInDeviceSpace(*s) ? 1.0 : std::sqrt(m.a * m.a + m.b * m.b + m.c * m.c + m.d * m.d);
        grow = half * scale * std::max(s->miterLimit, 1.5);
    }
    if (!(std::isfinite(l) && std::isfinite(r) && std::isfinite(t) && std::isfinite(b) && std::isfinite(grow)))
        return nullptr;
    const double x0 = std::floor(l - grow) - 2, y0 = std::floor(t - grow) - 2;
    const double w = std::ceil(r + grow) + 2 - x0, h = std::ceil(b + grow) + 2 - y0;
    if (w > kPainterCoverageMaxSide || h > kPainterCoverageMaxSide || w * h > kPainterCoverageMaxPixels) return nullptr;
    std::unique_ptr<Coverage> out(new Coverage);
    out->mask_ = cairo_image_surface_create(CAIRO_FORMAT_A8, static_cast<int>(w), static_cast<int>(h));
    if (cairo_surface_status(out->mask_) != CAIRO_STATUS_SUCCESS) return nullptr;
    out->x0_ = static_cast<int>(x0);
    out->y0_ = static_cast<int>(y0);
    out->m_ = frac;
    cairo_t* cr = cairo_create(out->mask_);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
    setMatrix(cr, Matrix(frac.a, frac.b, frac.c, frac.d, frac.tx - x0, frac.ty - y0));
    buildPath(cr, p);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    if (s) {
        if (painterStrokeInDeviceSpace(*s)) cairo_identity_matrix(cr);
        painterApplyStrokeStyle(cr, *s);
        cairo_stroke(cr);
    } else {
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    cairo_surface_flush(out->mask_);
    return out;
}

int Coverage::width() const { return cairo_image_surface_get_width(mask_); }
int Coverage::height() const { return cairo_image_surface_get_height(mask_); }

void Painter::fillCoverage(const Coverage& c, const Matrix& m, uint32_t rgb, double alpha) {
    fillCoverageAt(c, static_cast<int>(std::floor(m.tx)) + c.x0_, static_cast<int>(std::floor(m.ty)) + c.y0_, rgb,
                   alpha);
}

void Painter::fillCoverageAt(const Coverage& c, int x, int y, uint32_t rgb, double alpha) {
    if (alpha <= 0 || !c.mask_) return;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    setRgba(cr_, rgb, clamp01(alpha));
    cairo_mask_surface(cr_, c.mask_, x, y);
    cairo_restore(cr_);
}

void Painter::drawPictureAt(const Surface& src, int x, int y) {
    if (blendOnWholePixels(src, Matrix(1, 0, 0, 1, x, y), 1, false)) return;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_set_source_surface(cr_, src.native(), x, y);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

Painter::Painter(Surface& target) : target_(target), cr_(cairo_create(target.native())) {
    target.noteWrite();
    cairo_set_antialias(cr_, CAIRO_ANTIALIAS_DEFAULT);
    clip_.x1 = target.width();
    clip_.y1 = target.height();
}

Painter::~Painter() { cairo_destroy(cr_); }

void Painter::save() {
    clipStack_.push_back(clip_);
    cairo_save(cr_);
}

void Painter::restore() {
    if (!clipStack_.empty()) {
        clip_ = clipStack_.back();
        clipStack_.pop_back();
    }
    cairo_restore(cr_);
}

namespace {
bool painterWholePixel(double v) { return std::isfinite(v) && v == std::floor(v) && std::fabs(v) <= 1e8; }
}  // namespace

void Painter::narrowClip(const Rectangle& device) {
    if (!clip_.simple) return;
    if (!painterWholePixel(device.x) || !painterWholePixel(device.y) || !painterWholePixel(device.right()) ||
        !painterWholePixel(device.bottom())) {
        clip_.simple = false;
        return;
    }
    clip_.x0 = std::max(clip_.x0, static_cast<int>(device.x));
    clip_.y0 = std::max(clip_.y0, static_cast<int>(device.y));
    clip_.x1 = std::min(clip_.x1, static_cast<int>(device.right()));
    clip_.y1 = std::min(clip_.y1, static_cast<int>(device.bottom()));
}

void Painter::clipRect(const Matrix& m, const Rectangle& r) {
    if (!invertible(m)) {
        clip_ = PixelClip{};
        cairo_reset_clip(cr_);
        cairo_rectangle(cr_, 0, 0, 0, 0);
        cairo_clip(cr_);
        return;
    }
    cairo_save(cr_);
    setMatrix(cr_, m);
    cairo_new_path(cr_);
    cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_restore(cr_);  // the path survives save/restore; the clip below is kept
    cairo_clip(cr_);
    if (m.b == 0 && m.c == 0 && r.width >= 0 && r.height >= 0)
        narrowClip(m.transformRect(r));
    else
        clip_.simple = false;
}

void Painter::clipDeviceRects(const std::vector<Rectangle>& rects) {
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_new_path(cr_);
    for (const Rectangle& r : rects) cairo_rectangle(cr_, r.x, r.y, r.width, r.height);
    cairo_restore(cr_);
    if (rects.empty())
        clip_ = PixelClip{};
    else if (rects.size() == 1 && rects[0].width >= 0 && rects[0].height >= 0)
        narrowClip(rects[0]);
    else
        clip_.simple = false;
    // Overlapping rectangles add up (winding), they do not cancel.
    const cairo_fill_rule_t rule = cairo_get_fill_rule(cr_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_clip(cr_);
    cairo_set_fill_rule(cr_, rule);
}

Rectangle Painter::clipExtents() const {
    double x1, y1, x2, y2;
    cairo_save(cr_);
    cairo_identity_matrix(cr_);
    cairo_clip_extents(cr_, &x1, &y1, &x2, &y2);
    cairo_restore(cr_);
    return {x1, y1, x2 - x1, y2 - y1};
}

void Painter::fillPath(const Path& p, const Matrix& m, uint32_t rgb, double alpha) {
    if (p.empty() || alpha <= 0 || !invertible(m)) return;
    cairo_save(cr_);
    setMatrix(cr_, m);
    buildPath(cr_, p);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_EVEN_ODD);
    setRgba(cr_, rgb, clamp01(alpha));
    cairo_fill(cr_);
    cairo_restore(cr_);
}

void Painter::strokePath(const Path& p, const Matrix& m, const StrokeStyle& s, double alpha) {
    double a = clamp01(alpha * s.alpha);
    if (p.empty() || a <= 0 || !invertible(m)) return;
    cairo_save(cr_);
    setMatrix(cr_, m);
    buildPath(cr_, p);
    if (painterStrokeInDeviceSpace(s)) cairo_identity_matrix(cr_);  // the path stays where it is
    painterApplyStrokeStyle(cr_, s);
    setRgba(cr_, s.color, a);
    cairo_stroke(cr_);
    cairo_restore(cr_);
}

// Sets the picture as the source through `m`, edge padded, and clips to
// its rectangle.
static void sourcePicture(cairo_t* cr, const Surface& src, const Matrix& m, bool smooth) {
    setMatrix(cr, m);
    cairo_set_source_surface(cr, src.native(), 0, 0);
    cairo_pattern_t* pat = cairo_get_source(cr);
    cairo_pattern_set_filter(pat, smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    cairo_pattern_set_extend(pat, CAIRO_EXTEND_PAD);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, src.width(), src.height());
    cairo_clip(cr);
}

// A picture of one pixel stretched over whole pixels (the dim behind a
// pop-up: one pixel over the stage) is one colour. Pixman blends such a
// picture with an opacity pixel by pixel through its general path; the
// same colour taken through the opacity once (pixman's own rounding: the
// opacity to 16 bits as Cairo stores it, to 8 as pixman reads it, each
// channel multiplied as pixman does) and painted as a repeated pixel is
// blended by its solid fast path, three times faster, to the same bytes.
// Only where the picture's rectangle and the clip lie on whole pixels (a
// partly covered pixel would take the opacity and its coverage in another
// order).
namespace {
bool whole(double v) { return std::isfinite(v) && v == std::floor(v); }

bool clipOnWholePixels(cairo_t* cr) {
    cairo_save(cr);
    cairo_identity_matrix(cr);
    cairo_rectangle_list_t* list = cairo_copy_clip_rectangle_list(cr);
    bool ok = list->status == CAIRO_STATUS_SUCCESS;
    for (int i = 0; ok && i < list->num_rectangles; ++i) {
        const cairo_rectangle_t& r = list->rectangles[i];
        ok = whole(r.x) && whole(r.y) && whole(r.width) && whole(r.height);
    }
    cairo_rectangle_list_destroy(list);
    cairo_restore(cr);
    return ok;
}

uint32_t pixmanMultiply(uint32_t c, uint32_t a) {
    uint32_t t = c * a + 0x80;
    return ((t >> 8) + t) >> 8;
}

// Paints the one pixel's colour through `m` when that gives the blend's own
// bytes; false where the general way must draw it.
bool paintOnePixel(cairo_t* cr, const Surface& src, const Matrix& m, double alpha) {
    if (src.width() != 1 || src.height() != 1 || m.b != 0 || m.c != 0) return false;
    if (!whole(m.tx) || !whole(m.ty) || !whole(m.tx + m.a) || !whole(m.ty + m.d)) return false;
    if (!clipOnWholePixels(cr)) return false;
    uint32_t px;
    std::memcpy(&px, src.data(), 4);
    if (!src.transparent()) px |= 0xFF000000u;
    const uint32_t opacity = alpha >= 1 ? 255u : static_cast<uint32_t>(alpha * 65535.0 + 0.5) >> 8;
    uint32_t blended = 0;
    for (int shift = 0; shift < 32; shift += 8) blended |= pixmanMultiply((px >> shift) & 255, opacity) << shift;
    cairo_surface_t* one = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    if (cairo_surface_status(one) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(one);
        return false;
    }
    cairo_surface_flush(one);
    std::memcpy(cairo_image_surface_get_data(one), &blended, 4);
    cairo_surface_mark_dirty(one);
    cairo_save(cr);
    setMatrix(cr, m);
    cairo_set_source_surface(cr, one, 0, 0);
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_REPEAT);
    cairo_new_path(cr);
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_clip(cr);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(one);
    return true;
}
}  // namespace

namespace {
// A picture drawn scaled (not turned) onto whole pixels, such as the
// background stretched to the stage: Cairo samples it with an offset taken
// from the area being drawn, so drawn in part it came out a rounding apart
// from the same picture drawn whole, and each part was sampled again. It is
// sampled once, whole, as a frame drawn whole samples it, and copied from
// then on: the same pixels whatever part is drawn. A few are kept, the
// least recently used let go.
struct ScaledPicture {
    uint64_t serial = 0, writes = 0;
    double a = 0, d = 0;
    bool smooth = false;
    std::unique_ptr<Surface> pixels;
    uint64_t used = 0;
};
constexpr size_t kPainterScaledPictures = 4;
// Only a picture that covers much of the frame (a background): smaller ones
// cost little to sample, and keep Cairo's own sampling (a kept copy can come
// out a row apart at a stretched panel's edge from the same panel drawn
// straight).
constexpr double kPainterScaledMinShare = 0.25;
// How far past its edges a scaled picture's filter reaches, in pixels.
constexpr double kPainterScaledBleed = 2;

std::vector<ScaledPicture>& painterScaledPictures() {
    static std::vector<ScaledPicture> kept;
    return kept;
}

bool painterNearWhole(double v) { return std::isfinite(v) && std::fabs(v - std::round(v)) < 1e-6; }

void paintPicture(cairo_t* cr, const Surface& src, const Matrix& m, double alpha, bool smooth) {
    cairo_save(cr);
    sourcePicture(cr, src, m, smooth);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// The picture as drawn through `m` onto the whole-pixel rectangle `dev`
// (inside the target), sampled whole; null when it is not worth keeping.
const Surface* scaledPicture(const Surface& src, const Matrix& m, bool smooth, const Rectangle& dev) {
    auto& kept = painterScaledPictures();
    static uint64_t use = 0;
    ++use;
    for (auto& k : kept)
        if (k.serial == src.serial() && k.writes == src.writes() && k.a == m.a && k.d == m.d && k.smooth == smooth &&
            k.pixels->width() == static_cast<int>(dev.width) && k.pixels->height() == static_cast<int>(dev.height)) {
            k.used = use;
            return k.pixels.get();
        }
    auto pixels = std::make_unique<Surface>(static_cast<int>(dev.width), static_cast<int>(dev.height), true);
    {
        cairo_t* cr = cairo_create(pixels->native());
        Matrix at = m;
        at.tx -= dev.x;
        at.ty -= dev.y;
        paintPicture(cr, src, at, 1.0, smooth);
        cairo_destroy(cr);
        pixels->markDirty();
    }
    ScaledPicture entry{src.serial(), src.writes(), m.a, m.d, smooth, std::move(pixels), use};
    if (kept.size() < kPainterScaledPictures) {
        kept.push_back(std::move(entry));
        return kept.back().pixels.get();
    }
    auto oldest = std::min_element(kept.begin(), kept.end(),
                                   [](const ScaledPicture& x, const ScaledPicture& y) { return x.used < y.used; });
    *oldest = std::move(entry);
    return oldest->pixels.get();
}
}  // namespace

// A picture placed on whole pixels, unscaled, through a clip of one
// whole-pixel rectangle: pixman blends (or copies) it straight, the very
// operation Cairo ends in (the same bytes; filtering and edge padding do
// not change a picture sampled at its own pixels), without the setting up
// Cairo pays for each call. False where Cairo must draw it.
bool Painter::blendOnWholePixels(const Surface& src, const Matrix& m, double alpha, bool copy) {
    if (!clip_.simple || m.a != 1 || m.d != 1 || m.b != 0 || m.c != 0 || !painterWholePixel(m.tx) ||
        !painterWholePixel(m.ty) || !std::isfinite(alpha))
        return false;
    const long tx = static_cast<long>(m.tx), ty = static_cast<long>(m.ty);
    const long x0 = std::max<long>({clip_.x0, tx, 0}), y0 = std::max<long>({clip_.y0, ty, 0});
    const long x1 = std::min<long>({clip_.x1, tx + src.width(), target_.width()});
    const long y1 = std::min<long>({clip_.y1, ty + src.height(), target_.height()});
    if (x1 <= x0 || y1 <= y0) return true;
    cairo_surface_flush(target_.native());
    auto view = [](const Surface& s) {
        return pixman_image_create_bits(s.transparent() ? PIXMAN_a8r8g8b8 : PIXMAN_x8r8g8b8, s.width(), s.height(),
                                        reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.native())),
                                        s.stride());
    };
    pixman_image_t* from = view(src);
    pixman_image_t* to = view(target_);
    pixman_image_t* mask = nullptr;
    if (!copy && alpha < 1) {
        // Cairo keeps an opacity in 16 bits.
        const pixman_color_t opacity{0, 0, 0, static_cast<uint16_t>(alpha * 65535.0 + 0.5)};
        mask = pixman_image_create_solid_fill(&opacity);
    }
    const bool made = from && to && (copy || alpha >= 1 || mask);
    if (made)
        pixman_image_composite32(copy ? PIXMAN_OP_SRC : PIXMAN_OP_OVER, from, mask, to, static_cast<int32_t>(x0 - tx),
                                 static_cast<int32_t>(y0 - ty), 0, 0, static_cast<int32_t>(x0),
                                 static_cast<int32_t>(y0), static_cast<int32_t>(x1 - x0),
                                 static_cast<int32_t>(y1 - y0));
    if (mask) pixman_image_unref(mask);
    if (from) pixman_image_unref(from);
    if (to) pixman_image_unref(to);
    if (!made) return false;
    cairo_surface_mark_dirty_rectangle(target_.native(), static_cast<int>(x0), static_cast<int>(y0),
                                       static_cast<int>(x1 - x0), static_cast<int>(y1 - y0));
    return true;
}

void Painter::drawSurface(const Surface& src, const Matrix& m, double alpha, bool smooth) {
    if (alpha <= 0 || !invertible(m)) return;
    if (paintOnePixel(cr_, src, m, alpha)) return;
    if (keepScaled_ && alpha >= 1 && m.b == 0 && m.c == 0 && m.a > 0 && m.d > 0 && (m.a != 1 || m.d != 1)) {
        const Rectangle dev = m.transformRect(
            Rectangle(0, 0, static_cast<double>(src.width()), static_cast<double>(src.height())));
        if (painterNearWhole(dev.x) && painterNearWhole(dev.y) && painterNearWhole(dev.right()) &&
            painterNearWhole(dev.bottom())) {
            const Rectangle at(std::round(dev.x), std::round(dev.y), std::round(dev.right()) - std::round(dev.x),
                               std::round(dev.bottom()) - std::round(dev.y));
            if (at.x >= 0 && at.y >= 0 && at.right() <= target_.width() && at.bottom() <= target_.height() &&
                at.width * at.height >= kPainterScaledMinShare * target_.width() * target_.height()) {
                // With the pixels its filter spreads past its edges (a
                // stretched cell's edge bleeds into the row below).
                const Rectangle grown(at.x - kPainterScaledBleed, at.y - kPainterScaledBleed,
                                      at.width + 2 * kPainterScaledBleed, at.height + 2 * kPainterScaledBleed);
                if (const Surface* scaled = scaledPicture(src, m, smooth, grown)) {
                    drawPictureAt(*scaled, static_cast<int>(grown.x), static_cast<int>(grown.y));
                    return;
                }
            }
        }
    }
    if (blendOnWholePixels(src, m, alpha, false)) return;
    cairo_save(cr_);
    sourcePicture(cr_, src, m, smooth);
    if (alpha >= 1)
        cairo_paint(cr_);
    else
        cairo_paint_with_alpha(cr_, alpha);
    cairo_restore(cr_);
}

void Painter::copySurface(const Surface& src, const Matrix& m, bool smooth) {
    if (!invertible(m)) return;
    if (blendOnWholePixels(src, m, 1, true)) return;
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    sourcePicture(cr_, src, m, smooth);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void Painter::drawText(const TextLayout& layout, const Matrix& m, double x, double y, double alpha) {
    if (alpha <= 0 || !invertible(m)) return;
    cairo_save(cr_);
    if (alpha < 1) {
        // The group is as large as the clip: only where the glyphs go
        // (nothing else of it is painted).
        Rectangle ink = layout.inkBounds();
        if (ink.isEmpty()) {
            cairo_restore(cr_);
            return;
        }
        ink.x += x;
        ink.y += y;
        const Rectangle dev = m.transformRect(ink);
        const double x0 = std::floor(dev.x), y0 = std::floor(dev.y);
        cairo_identity_matrix(cr_);
        cairo_new_path(cr_);
        cairo_rectangle(cr_, x0, y0, std::ceil(dev.right()) - x0, std::ceil(dev.bottom()) - y0);
        cairo_clip(cr_);
    }
    setMatrix(cr_, m);
    if (alpha < 1) cairo_push_group(cr_);
    layout.drawOn(cr_, x, y);
    if (alpha < 1) {
        cairo_pop_group_to_source(cr_);
        cairo_paint_with_alpha(cr_, alpha);
    }
    cairo_restore(cr_);
}

void Painter::fillAll(uint32_t argb) {
    cairo_save(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    uint32_t a = argb >> 24;
    setRgba(cr_, argb & 0xFFFFFF, a / 255.0);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

}  // namespace rt::render
