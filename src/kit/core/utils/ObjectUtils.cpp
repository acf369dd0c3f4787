/*
 * Builds the grey filters, edits filter lists and converts values to and from marked AMF bytes.
 * gray, darkGray and alphaGray differ only in the matrix they pass to setGray, which appends it or
 * strips the colour matrices, so two calls with true leave two filters in the list. writeAMF puts
 * the marker in front that readAMF demands.
 */
#include "kit/core/utils/ObjectUtils.h"

#include "rt/display/Bitmap.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/io/Amf.h"
#include "rt/io/ByteArray.h"

namespace tw {

namespace {

// Equal rows give red, green and blue the same weighted sum. The weights add up to 1, so white
// stays 255 at offset 0 and becomes 195 at offset -60. The last row scales opacity alone.
std::shared_ptr<rt::ColorMatrixFilter> greyMatrix(double offset, double alpha) {
    return std::make_shared<rt::ColorMatrixFilter>(std::vector<double>{
        0.3086, 0.6094, 0.082, 0, offset,  //
        0.3086, 0.6094, 0.082, 0, offset,  //
        0.3086, 0.6094, 0.082, 0, offset,  //
        0, 0, 0, alpha, 0});
}

}  // namespace

const std::shared_ptr<rt::ColorMatrixFilter>& ObjectUtils::grayFilter() {
    static const auto f = greyMatrix(0, 1);
    return f;
}

const std::shared_ptr<rt::ColorMatrixFilter>& ObjectUtils::darkGrayFilter() {
    static const auto f = greyMatrix(-60, 1);
    return f;
}

const std::shared_ptr<rt::ColorMatrixFilter>& ObjectUtils::alphaGrayFilter() {
    static const auto f = greyMatrix(-160, 0.3);
    return f;
}

void ObjectUtils::addFilter(rt::DisplayObject* target, const std::shared_ptr<rt::BitmapFilter>& filter) {
    if (!target || !filter) return;
    // The list is edited locally and takes effect through setFilters.
    rt::FilterList list = target->filters();
    list.push_back(filter);
    target->setFilters(list);
}

void ObjectUtils::setGray(rt::DisplayObject* target, bool isGray, const std::shared_ptr<rt::ColorMatrixFilter>& f) {
    if (isGray) addFilter(target, f);
    else clearFilter<rt::ColorMatrixFilter>(target);
}

void ObjectUtils::gray(rt::DisplayObject* traget, bool isGray) { setGray(traget, isGray, grayFilter()); }

void ObjectUtils::darkGray(rt::DisplayObject* traget, bool isGray) { setGray(traget, isGray, darkGrayFilter()); }

void ObjectUtils::alphaGray(rt::DisplayObject* traget, bool isGray) { setGray(traget, isGray, alphaGrayFilter()); }

std::shared_ptr<rt::Bitmap> ObjectUtils::createBitmap(int width, int height, uint32_t color, double alpha) {
    // The data is made without transparency, so the opacity comes from setAlpha and not from the
    // top byte of the colour.
    auto data = std::make_shared<rt::BitmapData>(1, 1, false, color);
    auto bmp = std::make_shared<rt::Bitmap>(data, "auto", false);
    bmp->setAlpha(alpha);
    bmp->setWidth(width);
    bmp->setHeight(height);
    return bmp;
}

rt::Value ObjectUtils::readAMF(rt::ByteArray* bytes) {
    if (!bytes || bytes->length() == 0) return rt::Value(nullptr);
    // The check consumes the marker, so the value is read from the byte after it.
    if (bytes->readUnsignedByte() != rt::amf::kAvmPlusMarker) return rt::Value(nullptr);
    return rt::amf::read(*bytes);
}

std::shared_ptr<rt::ByteArray> ObjectUtils::writeAMF(const rt::Value& obj) {
    auto bytes = std::make_shared<rt::ByteArray>();
    bytes->writeByte(rt::amf::kAvmPlusMarker);
    rt::amf::write(*bytes, obj);
    return bytes;
}

rt::TextField& ObjectUtils::getTextField(const rt::TextFormat& format, const std::string& text) {
    static const std::shared_ptr<rt::TextField> tf = std::make_shared<rt::TextField>();
    tf->setAutoSize("left");
    // A default format applies to text set after it, so the text must come last.
    tf->setDefaultTextFormat(format);
    tf->setText(text);
    return *tf;
}

}  // namespace tw
