#include "kit/core/components/AutoBitmap.h"

#include <cmath>

#include "App.h"
#include "kit/core/managers/RenderManager.h"
#include "kit/core/utils/BitmapUtils.h"
#include "kit/core/utils/Styles.h"
#include "rt/display/BitmapData.h"

namespace tw {

namespace {

// Rounds to the nearest integer, halves upwards.
int roundHalfUp(double v) { return static_cast<int>(std::floor(v + 0.5)); }

}  // namespace

AutoBitmap::AutoBitmap() : rt::Bitmap(nullptr, "auto", false), _smoothing(Styles::smoothing) {}

AutoBitmap::~AutoBitmap() {
    if (App::render) App::render->cancelCallsOf(this);
}

void AutoBitmap::queueChangeSize() { App::render->callLater(rt::Handler(this, &AutoBitmap::changeSize)); }

const rt::BitmapData* AutoBitmap::shown() const {
    const auto& d = bitmapData();
    return d && !d->disposed() ? d.get() : nullptr;
}

double AutoBitmap::width() const {
    if (!std::isnan(_width)) return _width;
    if (auto d = shown()) return d->width();
    return rt::Bitmap::width();
}

void AutoBitmap::setWidth(double v) {
    if (_width == v) return;
    _width = v;
    queueChangeSize();
}

double AutoBitmap::height() const {
    if (!std::isnan(_height)) return _height;
    if (auto d = shown()) return d->height();
    return rt::Bitmap::height();
}

void AutoBitmap::setHeight(double v) {
    if (_height == v) return;
    _height = v;
    queueChangeSize();
}

void AutoBitmap::setSizeGrid(const std::optional<rt::ValueArray>& v) {
    _sizeGrid = v;
    queueChangeSize();
}

void AutoBitmap::setClips(const FramesPtr& v) {
    disposeTempBitmapdata();
    _source = v;
    if (v && !v->empty()) {
        rt::Bitmap::setBitmapData((*v)[0]);
        queueChangeSize();
    } else {
        // No frames: nothing to show (a skin the assets cannot supply).
        rt::Bitmap::setBitmapData(nullptr);
    }
}

void AutoBitmap::setIndex(int v) {
    _index = v;
    if (_clips.empty()) return;
    if (_index < 0 || _index >= static_cast<int>(_clips.size())) _index = 0;
    rt::Bitmap::setBitmapData(frameAt(static_cast<size_t>(_index)));
    // Showing a new picture resets the runtime's smoothing.
    rt::Bitmap::setSmoothing(_smoothing);
}

const std::shared_ptr<rt::BitmapData>& AutoBitmap::frameAt(size_t i) {
    auto& clip = _clips[i];
    if (!clip && _source && i < _source->size()) {
        const auto& frame = (*_source)[i];
        if (_clipsGrid && frame && !frame->disposed())
            clip = BitmapUtils::scale9Bmd(*frame, *_clipsGrid, _clipsWidth, _clipsHeight);
        else
            clip = frame;
    }
    return clip;
}

void AutoBitmap::changeSize() {
    if (_source && !_source->empty()) {
        int w = roundHalfUp(width()), h = roundHalfUp(height());
        // The frames are made at this size and grid when first shown (a
        // button's pressed and disabled looks are seldom needed: every look
        // made at once was most of the pictures' memory). The old frames go
        // after the new one is made, so one of the same size shares their
        // pixels instead of drawing them again.
        Frames old;
        old.swap(_clips);
        _clipsWidth = w;
        _clipsHeight = h;
        _clipsGrid = _sizeGrid;
        _clips.assign(_source->size(), nullptr);
        setIndex(_index);
        disposeFrames(old);
        // Stretches unscaled frames; nine-grid frames already have the size.
        if (shown()) {
            rt::Bitmap::setWidth(w);
            rt::Bitmap::setHeight(h);
        }
    }
    if (!std::isnan(_anchorX)) setX(-roundHalfUp(_anchorX * width()));
    if (!std::isnan(_anchorY)) setY(-roundHalfUp(_anchorY * height()));
}

void AutoBitmap::disposeFrames(Frames& frames) {
    for (size_t i = frames.size(); i-- > 0;) {
        const auto& made = frames[i];
        bool isSource = _source && i < _source->size() && (*_source)[i] == made;
        if (made && !isSource) made->dispose();
    }
    frames.clear();
}

void AutoBitmap::disposeTempBitmapdata() { disposeFrames(_clips); }

void AutoBitmap::dispose() { setBitmapData(nullptr); }

void AutoBitmap::setSmoothing(bool v) {
    _smoothing = v;
    rt::Bitmap::setSmoothing(v);
}

void AutoBitmap::setBitmapData(const std::shared_ptr<rt::BitmapData>& d) {
    if (d) {
        setClips(std::make_shared<Frames>(Frames{d}));
        return;
    }
    disposeTempBitmapdata();
    _source.reset();
    rt::Bitmap::setBitmapData(nullptr);
}

const rt::PropertyTable& AutoBitmap::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&rt::Bitmap::classProperties());
        p.add("index", &AutoBitmap::index, &AutoBitmap::setIndex)
            .add("anchorX", &AutoBitmap::anchorX, &AutoBitmap::setAnchorX)
            .add("anchorY", &AutoBitmap::anchorY, &AutoBitmap::setAnchorY);
        for (const char* m : {"changeSize", "disposeTempBitmapdata", "dispose"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
