// A bitmap that shows a picture, or one frame of a list of pictures, at any
// size: with a nine-grid the corners keep their size and the edges and the
// centre stretch; without one the whole picture stretches. Size, grid and
// frame changes rebuild the scaled frames once, in the next deferred-call
// flush (App.render). Scaled frames it made are disposed as soon as they
// are replaced; the source frames are never disposed here.
#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "rt/core/Value.h"
#include "rt/display/Bitmap.h"

namespace tw {

class AutoBitmap : public rt::Bitmap {
public:
    using Frames = std::vector<std::shared_ptr<rt::BitmapData>>;
    using FramesPtr = std::shared_ptr<Frames>;

    AutoBitmap();
    ~AutoBitmap() override;
    std::string className() const override { return "AutoBitmap"; }

    // The requested size; NaN (the default) means the shown picture's own.
    double width() const override;
    void setWidth(double v) override;
    double height() const override;
    void setHeight(double v) override;
    // Nine-grid margins left, top, right, bottom in source pixels; none
    // means plain stretching.
    virtual const std::optional<rt::ValueArray>& sizeGrid() const { return _sizeGrid; }
    virtual void setSizeGrid(const std::optional<rt::ValueArray>& v);
    // The frames as given.
    virtual const FramesPtr& clips() const { return _source; }
    virtual void setClips(const FramesPtr& v);
    // The frame shown; a value without a frame shows frame 0.
    virtual int index() const { return _index; }
    virtual void setIndex(int v);
    // Rebuilds the frames at the current size (deferred).
    virtual void changeSize();
    virtual void disposeTempBitmapdata();
    // When set, this fraction of the width (height) lies left of (above)
    // the origin; applied at the next changeSize.
    virtual double anchorX() const { return _anchorX; }
    virtual void setAnchorX(double v) { _anchorX = v; }
    virtual double anchorY() const { return _anchorY; }
    virtual void setAnchorY(double v) { _anchorY = v; }
    virtual void dispose();

    bool smoothing() const override { return _smoothing; }
    void setSmoothing(bool v) override;
    // A picture becomes a one-frame list; null empties the bitmap.
    void setBitmapData(const std::shared_ptr<rt::BitmapData>& d) override;

    // The frames at the display size (for inspection).
    const Frames& scaledClips() const { return _clips; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

private:
    void queueChangeSize();
    // The picture shown unless it is gone.
    const rt::BitmapData* shown() const;

    double _width = std::numeric_limits<double>::quiet_NaN();
    double _height = std::numeric_limits<double>::quiet_NaN();
    std::optional<rt::ValueArray> _sizeGrid;
    FramesPtr _source;
    Frames _clips;
    int _index = 0;
    bool _smoothing;
    double _anchorX = std::numeric_limits<double>::quiet_NaN();
    double _anchorY = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace tw
