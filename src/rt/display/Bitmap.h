// Shows a BitmapData. Several Bitmaps can show the same picture. A Bitmap
// takes no input of its own (hits go to its interactive ancestor).
#pragma once

#include <memory>
#include <string>

#include "rt/display/BitmapData.h"
#include "rt/display/DisplayObject.h"

namespace rt {

// Holds a shared reference to its picture, so pixel changes made through another holder show here
// too. They are noticed through picturesVersion, while replacing the picture or its smoothing is
// announced with invalidateDrawing.
class Bitmap : public DisplayObject {
public:
    explicit Bitmap(std::shared_ptr<BitmapData> data = nullptr, const std::string& pixelSnapping = "auto",
                    bool smoothing = false);
    std::string className() const override { return "Bitmap"; }

    const std::shared_ptr<BitmapData>& bitmapData() const { return data_; }
    // Invalidates on every call, because two different pictures can carry the same version number
    // and the swap would then not show in picturesVersion. Null is accepted and leaves the Bitmap
    // empty.
    virtual void setBitmapData(const std::shared_ptr<BitmapData>& d) {
        invalidateDrawing();
        data_ = d;
    }
    virtual bool smoothing() const { return smoothing_; }
    virtual void setSmoothing(bool v) {
        // The comparison has to come before the assignment; setting the same value again causes no
        // redraw.
        if (v != smoothing_) invalidateDrawing();
        smoothing_ = v;
    }
    const std::string& pixelSnapping() const { return pixelSnapping_; }
    void setPixelSnapping(const std::string& v) { pixelSnapping_ = v; }

    Rectangle contentBounds() const override;
    bool hitTestContent(double lx, double ly, bool shapeFlag) const override;
    void drawContent(DrawContext& ctx) const override;
    bool drawsBitmaps() const override { return true; }
    uint64_t picturesVersion() const override;
    Rectangle opaqueArea() const override;

    static const PropertyTable& classProperties();
    const PropertyTable& propertyTable() const override { return classProperties(); }

private:
    std::shared_ptr<BitmapData> data_;
    std::string pixelSnapping_;
    bool smoothing_;
};

}  // namespace rt
