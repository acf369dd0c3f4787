// Drawing onto a Surface: filled and stroked paths, pictures and text, each
// through a transform, with a clip stack. One Painter wraps one Cairo context.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "rt/render/Geom.h"

struct _cairo;
struct _cairo_surface;

namespace rt::render {

class Surface;
class Path;
class TextLayout;

enum class LineCap { Round, None, Square };
enum class LineJoin { Round, Miter, Bevel };

struct StrokeStyle {
    // 0 draws a hairline: one device pixel whatever the scale.
    double thickness = 0;
    uint32_t color = 0;  // 0xRRGGBB
    double alpha = 1;
    // "normal" lines scale with the transform; others keep their width.
    bool scaleWithTransform = true;
    LineCap caps = LineCap::Round;
    LineJoin joints = LineJoin::Round;
    double miterLimit = 3;
};

// The coverage of one filled or stroked path, rasterised once and drawn
// again in any colour and alpha wherever a transform with the same linear
// part and the same fraction of a pixel puts it (a move by whole pixels
// reuses it). Pictures are the same as drawing through the coverage anew.
class Coverage {
public:
    ~Coverage();
    Coverage(const Coverage&) = delete;
    Coverage& operator=(const Coverage&) = delete;
    // Null when the path draws nothing or its picture would be too large
    // (the caller then draws the path directly).
    static std::unique_ptr<Coverage> ofFill(const Path& p, const Matrix& m);
    static std::unique_ptr<Coverage> ofStroke(const Path& p, const Matrix& m, const StrokeStyle& s);
    // Whether the coverage stands for the path drawn through `m`.
    bool fits(const Matrix& m) const;
    // Its pixels relative to the whole-pixel part of the translation.
    int x0() const { return x0_; }
    int y0() const { return y0_; }
    int width() const;
    int height() const;

private:
    friend class Painter;
    Coverage() = default;
    static std::unique_ptr<Coverage> make(const Path& p, const Matrix& m, const StrokeStyle* s);
    _cairo_surface* mask_ = nullptr;
    // The mask's top left corner relative to the whole-pixel part of the
    // translation.
    int x0_ = 0, y0_ = 0;
    Matrix m_;
};

class Painter {
public:
    explicit Painter(Surface& target);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    Surface& target() { return target_; }
    void save();
    void restore();
    // Intersects the clip with a rectangle given in the space of `m`.
    void clipRect(const Matrix& m, const Rectangle& r);
    // Intersects the clip with the union of device-space rectangles.
    void clipDeviceRects(const std::vector<Rectangle>& rects);
    // Device-space bounds of the current clip.
    Rectangle clipExtents() const;

    void fillPath(const Path& p, const Matrix& m, uint32_t rgb, double alpha);
    void strokePath(const Path& p, const Matrix& m, const StrokeStyle& s, double alpha);
    // Draws a picture through `m`. `smooth` picks bilinear filtering;
    // pixels outside the picture never bleed in (the edge is padded and the
    // picture's own rectangle clips the draw).
    // Draws a coverage in one colour; `m` must be one the coverage fits.
    void fillCoverage(const Coverage& c, const Matrix& m, uint32_t rgb, double alpha);
    // The same with the coverage's corner at a device pixel.
    void fillCoverageAt(const Coverage& c, int x, int y, uint32_t rgb, double alpha);
    // Blends a picture unscaled with its corner at a device pixel.
    void drawPictureAt(const Surface& src, int x, int y);
    void drawSurface(const Surface& src, const Matrix& m, double alpha, bool smooth);
    // A picture stretched onto whole pixels of a frame is sampled once, whole,
    // and copied from then on (the same pixels whatever part of the frame is
    // drawn). Off for a picture built from clipped pieces (a nine-grid), which
    // must keep the sampling of its own clip.
    void keepScaledPictures(bool on) { keepScaled_ = on; }
    // Replaces the pixels under the clip with the picture (no blending).
    void copySurface(const Surface& src, const Matrix& m, bool smooth);
    void drawText(const TextLayout& layout, const Matrix& m, double x, double y, double alpha);
    // Fills the whole clip with one colour, replacing the pixels.
    void fillAll(uint32_t argb);

    _cairo* native() { return cr_; }

private:
    // The clip while it is one device rectangle on whole pixels; pictures
    // placed on whole pixels are then blended without Cairo's setting up.
    struct PixelClip {
        bool simple = true;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    };
    void narrowClip(const Rectangle& device);
    bool blendOnWholePixels(const Surface& src, const Matrix& m, double alpha, bool copy);
    Surface& target_;
    _cairo* cr_;
    bool keepScaled_ = true;
    PixelClip clip_;
    std::vector<PixelClip> clipStack_;
};

}  // namespace rt::render
