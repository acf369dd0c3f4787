/*
 * Finds a picture for a path and puts it into the bitmap child. setUrl asks the assets first and
 * then the loader, while setXurl asks the loader's cache and then loads raw bytes to decode. Both
 * record the path in _url before loading, and the completions compare against it, so a late result
 * cannot replace a newer picture. Every accepted picture, null included, ends in the one-argument
 * setBitmapData, which updates the content size, the position and the listeners.
 */
#include "kit/core/components/Image.h"

#include "App.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/ValueLists.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/handlers/Handler.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/managers/ResLoader.h"
#include "kit/core/utils/RawImage.h"
#include "kit/core/utils/StringUtils.h"
#include "kit/core/utils/Styles.h"
#include "rt/display/BitmapData.h"
#include "rt/io/ByteArray.h"

namespace tw {

namespace {

using Completion = void (Image::*)(const std::string&, const rt::Value&);

}  // namespace

// The url waits for constructed(), because setUrl may write to the bitmap that createChildren
// makes.
Image::Image(std::string url) : initUrl_(std::move(url)) {}

void Image::constructed() {
    Component::constructed();
    setUrl(initUrl_);
}

void Image::createChildren() {
    _bitmap = std::make_shared<AutoBitmap>();
    addChild(_bitmap);
}

void Image::setUrl(const std::string& v) {
    // A new image with the default empty url stops here, so it sends no event on construction.
    if (v == _url) return;
    _url = v;
    if (v.empty()) {
        setBitmapData(std::shared_ptr<rt::BitmapData>());
    } else if (App::asset && App::asset->hasClass(v)) {
        setBitmapData(App::asset->getBitmapData(v, true));
    } else if (App::loader) {
        // Held weakly: a load may finish after the image is gone.
        App::loader->loadBMD(v, Handler(rt::Handler(selfAs<Image>(), static_cast<Completion>(&Image::setBitmapData)), {v}),
                             {}, {}, true);
    }
}

void Image::setXurl(const std::string& v) {
    // _url is shared with setUrl, so a path already set through either setter is not fetched
    // again.
    if (v == _url) return;
    _url = v;
    if (v.empty()) {
        setBitmapData(std::shared_ptr<rt::BitmapData>());
        return;
    }
    rt::Value cached = ResLoader::getResLoaded(v);
    // Only a decoded picture counts as a hit. A cached value of another kind goes on to the
    // loader.
    if (auto picture = cached.native<rt::BitmapData>()) {
        setBitmapData(picture);
    } else if (App::loader) {
        App::loader->loadBYTE(v, Handler(rt::Handler(selfAs<Image>(), &Image::setXBitmapdata), {v}), {}, {}, false);
    }
}

void Image::setXBitmapdata(const std::string& url, const rt::Value& data) {
    std::shared_ptr<rt::BitmapData> picture;
    if (auto bytes = data.native<rt::ByteArray>()) {
        // A damaged or short file gives no picture.
        picture = RawImage::decode(*bytes);
        // Cached before the path is compared, so a picture that arrives too late to be shown still
        // serves the next request for it. A failed decode is not cached.
        if (picture) ResLoader::setResLoaded(url, rt::Value(picture));
    } else {
        picture = data.native<rt::BitmapData>();
    }
    setBitmapData(url, picture ? rt::Value(picture) : rt::Value(nullptr));
}

std::shared_ptr<rt::BitmapData> Image::bitmapData() const { return _bitmap->bitmapData(); }

void Image::setBitmapData(const std::shared_ptr<rt::BitmapData>& v) {
    // Without a picture the last content size stays in force. The event below is sent all the
    // same, so its listeners must expect a null bitmapData.
    if (v) {
        _contentWidth = v->width();
        _contentHeight = v->height();
    }
    _bitmap->setBitmapData(v);
    _setPosition();
    sendEvent(UIEvent::IMAGE_LOADED);
}

void Image::setBitmapData(const std::string& url, const rt::Value& bmd) {
    // If "a" is requested and then "b", the late result for "a" is dropped here without an event.
    if (url != _url) return;
    setBitmapData(bmd.native<rt::BitmapData>());
}

void Image::set_is_foot_point(bool v) {
    if (v == _is_foot_point) return;
    _is_foot_point = v;
    // Back to the origin first, since _setPosition moves nothing when the foot point is off.
    _bitmap->setX(0);
    _bitmap->setY(0);
    _setPosition();
}

void Image::_setPosition() {
    if (!_bitmap->bitmapData() || !_is_foot_point) return;
    // The foot point is the middle of the width and nine tenths down the height: a bitmap shown at
    // 100 by 200 goes to -50,-180.
    _bitmap->setX(-0.5 * _bitmap->width());
    _bitmap->setY(-0.9 * _bitmap->height());
}

rt::Value Image::sizeGrid() const {
    const auto& g = _bitmap->sizeGrid();
    return g ? rt::Value(joinValues(*g)) : rt::Value(nullptr);
}

void Image::setSizeGrid(const std::string& v) {
    _bitmap->setSizeGrid(StringUtils::fillArray(Styles::defaultSizeGrid, v));
}

bool Image::smoothing() const { return _bitmap->smoothing(); }

void Image::setSmoothing(bool v) { _bitmap->setSmoothing(v); }

void Image::dispose(bool clearFromLoader) {
    // The bitmap lets go of the picture before the managers drop theirs.
    setBitmapData(std::shared_ptr<rt::BitmapData>());
    if (App::asset) App::asset->disposeBitmapData(_url);
    if (clearFromLoader && App::loader) App::loader->clearResLoaded(_url);
}

void Image::setWidth(double v) {
    Component::setWidth(v);
    _bitmap->setWidth(width());
}

void Image::setHeight(double v) {
    Component::setHeight(v);
    _bitmap->setHeight(height());
}

void Image::setDataSource(const rt::Value& v) {
    _dataSource = v;
    if (v.isString()) setUrl(v.asString());
    else Component::setDataSource(v);
}

const rt::PropertyTable& Image::classProperties() {
    static const rt::PropertyTable t = [] {
        rt::PropertyTable p(&Component::classProperties());
        // Written out by hand because setBitmapData is overloaded and its plain address would be
        // ambiguous.
        rt::PropertyDef bmd;
        bmd.get = [](const rt::PropertyHost& h) -> rt::Value {
            auto d = static_cast<const Image&>(h).bitmapData();
            return d ? rt::Value(d) : rt::Value(nullptr);
        };
        bmd.set = [](rt::PropertyHost& h, const rt::Value& v) {
            static_cast<Image&>(h).setBitmapData(v.native<rt::BitmapData>());
        };
        rt::PropertyDef xurl;
        xurl.type = rt::PropertyType::String;
        // Xurl is for writing; the path it set is read back through url.
        xurl.get = [](const rt::PropertyHost&) { return rt::Value(); };
        xurl.set = [](rt::PropertyHost& h, const rt::Value& v) {
            static_cast<Image&>(h).setXurl(v.isNullish() ? std::string() : v.toString());
        };
        p.add("url", &Image::url, &Image::setUrl)
            .add("Xurl", std::move(xurl))
            .add("bitmapData", std::move(bmd))
            .add("is_foot_point", &Image::is_foot_point, &Image::set_is_foot_point)
            .add("sizeGrid", &Image::sizeGrid, &Image::setSizeGrid)
            .addReadOnly("bitmap", &Image::bitmap)
            .add("smoothing", &Image::smoothing, &Image::setSmoothing);
        for (const char* m : {"setXBitmapdata", "_setPosition", "setBitmapData", "dispose"}) p.addMethod(m);
        return p;
    }();
    return t;
}

}  // namespace tw
