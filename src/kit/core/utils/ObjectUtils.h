// Display and data helpers: grey filters for disabled and locked pictures,
// adding and removing filters, deep copies, the serialised-object format of
// resource files, a solid bitmap maker and a shared text field for
// measuring text.
#pragma once

#include <memory>
#include <string>

#include "rt/core/Value.h"
#include "rt/display/DisplayObject.h"
#include "rt/display/Filters.h"

namespace rt {
class Bitmap;
class ByteArray;
class TextField;
class TextFormat;
}  // namespace rt

namespace tw {

class ObjectUtils {
public:
    // Luminance grey; grey darkened by 60 of 255; grey darkened by 160 at
    // 30 % opacity. Made once, on first use.
    static const std::shared_ptr<rt::ColorMatrixFilter>& grayFilter();
    static const std::shared_ptr<rt::ColorMatrixFilter>& darkGrayFilter();
    static const std::shared_ptr<rt::ColorMatrixFilter>& alphaGrayFilter();

    // Appends a filter to the object's filter list.
    static void addFilter(rt::DisplayObject* target, const std::shared_ptr<rt::BitmapFilter>& filter);
    // Removes every filter of type F from the object's list (last to first).
    template <class F>
    static void clearFilter(rt::DisplayObject* target) {
        if (!target || !target->hasFilters()) return;
        rt::FilterList list = target->filters();
        for (size_t i = list.size(); i-- > 0;)
            if (std::dynamic_pointer_cast<F>(list[i])) list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        target->setFilters(list);
    }
    // A deep copy of arrays and plain objects.
    static rt::Value clone(const rt::Value& source) { return source.deepCopy(); }
    // A bitmap of one opaque pixel of the colour, stretched to the size.
    static std::shared_ptr<rt::Bitmap> createBitmap(int width, int height, uint32_t color = 0, double alpha = 1);
    // The value after the marker byte 17, or null when the bytes are null,
    // empty or do not start with the marker (at their position).
    static rt::Value readAMF(rt::ByteArray* bytes);
    // The marker byte 17 followed by the serialised value.
    static std::shared_ptr<rt::ByteArray> writeAMF(const rt::Value& obj);
    // With true adds the filter; with false removes every colour-matrix
    // filter (all three kinds).
    static void gray(rt::DisplayObject* traget, bool isGray = true);
    static void darkGray(rt::DisplayObject* traget, bool isGray = true);
    static void alphaGray(rt::DisplayObject* traget, bool isGray = true);
    // The one shared measuring field, set to automatic left sizing, the
    // format and the text. Read what you need before the next call.
    static rt::TextField& getTextField(const rt::TextFormat& format, const std::string& text = "Test");

private:
    static void setGray(rt::DisplayObject* target, bool isGray, const std::shared_ptr<rt::ColorMatrixFilter>& f);
};

}  // namespace tw
