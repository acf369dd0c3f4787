// A picture component: by asset class name (shown at once), by image file
// path (shown when the load completes, if the path is still current), or
// by the game's compressed raw image file (Xurl). The picture is shown
// through an AutoBitmap, stretched to the component's size or by a
// nine-grid. Sends "imageLoaded" each time the picture is set.
#pragma once

#include <memory>
#include <string>

#include "kit/core/components/Component.h"

namespace rt {
class BitmapData;
}

namespace tw {

class AutoBitmap;

class Image : public Component {
public:
    explicit Image(std::string url = "");
    std::string className() const override { return "Image"; }
    void constructed() override;

    virtual const std::string& url() const { return _url; }
    virtual void setUrl(const std::string& v);
    // A compressed raw image file (decoded once per path, then cached).
    virtual void setXurl(const std::string& v);
    // Completion of a raw-image load: bytes are decoded, a picture is used
    // as it is, anything else gives no picture.
    virtual void setXBitmapdata(const std::string& url, const rt::Value& data);
    virtual std::shared_ptr<rt::BitmapData> bitmapData() const;
    virtual void setBitmapData(const std::shared_ptr<rt::BitmapData>& v);
    virtual bool is_foot_point() const { return _is_foot_point; }
    virtual void set_is_foot_point(bool v);
    // Places the picture so the origin lies at its foot point (when on).
    virtual void _setPosition();
    // Completion of a picture load: applied only while `url` is current.
    virtual void setBitmapData(const std::string& url, const rt::Value& bmd);
    virtual rt::Value sizeGrid() const;
    virtual void setSizeGrid(const std::string& v);
    virtual const std::shared_ptr<AutoBitmap>& bitmap() const { return _bitmap; }
    virtual bool smoothing() const;
    virtual void setSmoothing(bool v);
    // Empties the picture and drops the cached picture of the url.
    virtual void dispose(bool clearFromLoader = false);

    void createChildren() override;
    void setWidth(double v) override;
    void setHeight(double v) override;
    // A text becomes the url; anything else by key.
    void setDataSource(const rt::Value& v) override;

    static const rt::PropertyTable& classProperties();
    const rt::PropertyTable& propertyTable() const override { return classProperties(); }

protected:
    bool _is_foot_point = false;
    std::shared_ptr<AutoBitmap> _bitmap;
    std::string _url;

private:
    std::string initUrl_;
};

}  // namespace tw
