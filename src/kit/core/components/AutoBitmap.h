// A bitmap that shows a picture, or one frame of a list of pictures, at any
// size: with a nine-grid the corners keep their size and the edges and the
// centre stretch; without one the whole picture stretches. Size, grid and
// frame changes rebuild the scaled frames once, in the next deferred-call
// flush (App.render); a frame is scaled when first shown. Scaled frames it made are disposed as soon as they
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

    // The frames at the display size (for inspection); a frame not shown
    // since the last size change is null until it is.
    const Frames& scaledClips() const { return _clips; }

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

private:
    void queueChangeSize();
    // Frame i at the size of the last changeSize, made on first use.
    const std::shared_ptr<rt::BitmapData>& frameAt(size_t i);
    // Disposes the frames made here (not the sources) and empties the list.
    void disposeFrames(Frames& frames);
    // The picture shown unless it is gone.
    const rt::BitmapData* shown() const;

    double _width = std::numeric_limits<double>::quiet_NaN();
    double _height = std::numeric_limits<double>::quiet_NaN();
    std::optional<rt::ValueArray> _sizeGrid;
    FramesPtr _source;
    Frames _clips;
    // What the frames in _clips are made at.
    int _clipsWidth = 0, _clipsHeight = 0;
    std::optional<rt::ValueArray> _clipsGrid;
    int _index = 0;
    bool _smoothing;
    double _anchorX = std::numeric_limits<double>::quiet_NaN();
    double _anchorY = std::numeric_limits<double>::quiet_NaN();
};

}  // namespace tw
