/*
 * Checks the text, filter, serialisation, bitmap and text measuring helpers by calling them
 * directly, without a UI fixture. A recurring concern is sharing: fillArray and clone must return
 * values that can be changed without touching their source, whereas getTextField hands out one
 * common field on purpose. The remaining cases fix what the helpers do with null, empty or
 * malformed input.
 */
#include <gtest/gtest.h>

#include "kit/core/utils/ObjectUtils.h"
#include "kit/core/utils/StringUtils.h"
#include "kit/core/utils/Styles.h"
#include "rt/display/Bitmap.h"
#include "rt/display/Shape.h"
#include "rt/display/TextField.h"
#include "rt/io/ByteArray.h"
#include "rt/render/Geom.h"

namespace {

using tw::StringUtils;
using V = rt::Value;

TEST(StringUtils, FillArrayOverridesLeadingDefaults) {
    rt::ValueArray grid{4, 4, 4, 4};
    // Without a type, items taken from the text stay strings while untouched defaults keep their
    // own type, so the result can be mixed.
    auto a = StringUtils::fillArray(grid, "10,20");
    ASSERT_EQ(a.size(), 4u);
    EXPECT_TRUE(a[0].isString());
    EXPECT_EQ(a[0].asString(), "10");
    EXPECT_EQ(a[1].asString(), "20");
    EXPECT_TRUE(a[2].isNumber());
    EXPECT_EQ(a[3].asNumber(), 4);

    auto b = StringUtils::fillArray(grid, "10,20", StringUtils::Type::Int);
    EXPECT_TRUE(b[0].isNumber());
    EXPECT_EQ(b[0].asNumber(), 10);
    EXPECT_EQ(b[1].asNumber(), 20);

    // The defaults set the length: a fifth item in the text is ignored.
    auto c = StringUtils::fillArray(grid, "1,2,3,4,5");
    EXPECT_EQ(c.size(), 4u);
    EXPECT_EQ(c[3].asString(), "4");

    // The words true and false become booleans even when no type is given.
    auto d = StringUtils::fillArray({0, 0, 0, 0}, "true,false");
    EXPECT_TRUE(d[0].isBool() && d[0].asBool());
    EXPECT_TRUE(d[1].isBool() && !d[1].asBool());
    EXPECT_EQ(d[2].asNumber(), 0);

    // A partial stroke over the label defaults: a red outline, the rest kept.
    auto s = StringUtils::fillArray(tw::Styles::labelStroke, "0xff0000", StringUtils::Type::Number);
    EXPECT_EQ(s[0].asNumber(), 0xff0000);
    EXPECT_EQ(s[1].asNumber(), 0.8);
    EXPECT_EQ(s[4].asNumber(), 10);
    EXPECT_EQ(tw::Styles::labelStroke[0].toNumber(), 0x170702);  // defaults untouched

    // An empty text overrides nothing. This differs from an empty item between commas, which
    // counts as a value and becomes 0 in the Number case below.
    auto e = StringUtils::fillArray(grid, "");
    EXPECT_EQ(e[0].asNumber(), 4);
    auto f = StringUtils::fillArray(grid, " 7,,x", StringUtils::Type::Number);  // no trimming of the text itself
    EXPECT_EQ(f[0].asNumber(), 7);                                              // ToNumber ignores spaces
    EXPECT_EQ(f[1].asNumber(), 0);                                              // empty text is 0
    EXPECT_TRUE(std::isnan(f[2].asNumber()));
}

TEST(StringUtils, FillArrayCopiesNestedDefaults) {
    rt::ValueArray arr{V::array({1, 2})};
    auto a = StringUtils::fillArray(arr, "");
    // Writes into the nested array of the result; the source must still hold 1, so copying the
    // outer array alone would not do.
    a[0].set(0, 9);
    EXPECT_EQ(arr[0][0].toNumber(), 1);
}

TEST(StringUtils, RectToString) {
    rt::Rectangle r(0, 0, 400, 60.5);
    EXPECT_EQ(StringUtils::rectToString(&r).value(), "0,0,400,60.5");
    // A null rectangle gives an empty optional instead of a text.
    EXPECT_FALSE(StringUtils::rectToString(nullptr).has_value());
}

TEST(ObjectUtils, GrayKeepsOtherFilters) {
    auto s = std::make_shared<rt::Shape>();
    tw::ObjectUtils::addFilter(s.get(), std::make_shared<rt::GlowFilter>());
    tw::ObjectUtils::gray(s.get());
    ASSERT_EQ(s->filters().size(), 2u);
    auto m = std::dynamic_pointer_cast<rt::ColorMatrixFilter>(s->filters()[1]);
    ASSERT_TRUE(m);
    EXPECT_EQ(m->matrix[0], 0.3086);
    EXPECT_EQ(m->matrix[18], 1);
    // Adds a second matrix, so that the next call has two to remove; just the glow is left.
    tw::ObjectUtils::darkGray(s.get());
    tw::ObjectUtils::alphaGray(s.get(), false);  // any of the three removes all colour matrices
    ASSERT_EQ(s->filters().size(), 1u);
    EXPECT_TRUE(std::dynamic_pointer_cast<rt::GlowFilter>(s->filters()[0]));
    EXPECT_EQ(tw::ObjectUtils::darkGrayFilter()->matrix[4], -60);
    EXPECT_EQ(tw::ObjectUtils::alphaGrayFilter()->matrix[18], 0.3);
    auto bare = std::make_shared<rt::Shape>();
    // Turning grey off on an object that never had filters must not leave it with any.
    tw::ObjectUtils::gray(bare.get(), false);
    EXPECT_FALSE(bare->hasFilters());
}

TEST(ObjectUtils, SerialisedObjectRoundTrip) {
    V obj = V::object({{"a", 1}, {"list", V::array({"x", true})}});
    auto bytes = tw::ObjectUtils::writeAMF(obj);
    ASSERT_GT(bytes->length(), 1u);
    bytes->setPosition(0);
    EXPECT_EQ(bytes->readUnsignedByte(), 0x11u);
    // Reading the first byte moved the position, so it goes back to 0 before the whole object is
    // decoded.
    bytes->setPosition(0);
    V back = tw::ObjectUtils::readAMF(bytes.get());
    EXPECT_EQ(back["a"].toNumber(), 1);
    EXPECT_EQ(back["list"][0].toString(), "x");
    EXPECT_TRUE(back["list"][1].toBoolean());

    EXPECT_TRUE(tw::ObjectUtils::readAMF(nullptr).isNull());
    rt::ByteArray empty;
    EXPECT_TRUE(tw::ObjectUtils::readAMF(&empty).isNull());
    rt::ByteArray wrong;
    // A first byte other than the expected 0x11 yields null, and only that byte has been consumed.
    wrong.writeByte(0x0A);
    wrong.setPosition(0);
    EXPECT_TRUE(tw::ObjectUtils::readAMF(&wrong).isNull());
    EXPECT_EQ(wrong.position(), 1u);
}

TEST(ObjectUtils, CloneIsDeep) {
    V src = V::object({{"k", V::array({1, 2})}});
    V copy = tw::ObjectUtils::clone(src);
    // Changes an array inside the copy, because a change at the top level would not reveal a
    // shallow clone.
    copy["k"].set(0, 5);
    EXPECT_EQ(src["k"][0].toNumber(), 1);
}

TEST(ObjectUtils, CreateBitmapStretchesOnePixel) {
    auto b = tw::ObjectUtils::createBitmap(10, 10, 0, 0.4);
    EXPECT_EQ(b->width(), 10);
    EXPECT_EQ(b->height(), 10);
    EXPECT_EQ(b->alpha(), 0.4);
    // The pixel itself is opaque black; the transparency of 0.4 sits on the bitmap's alpha.
    EXPECT_EQ(b->bitmapData()->getPixel32(0, 0), 0xFF000000u);
    EXPECT_EQ(b->pixelSnapping(), "auto");
    EXPECT_FALSE(b->smoothing());
}

}  // namespace

namespace {

TEST(ObjectUtils, SharedMeasuringField) {
    rt::TextFormat small;
    small.size = 12.0;
    rt::TextFormat big;
    big.size = 36.0;
    auto& f = tw::ObjectUtils::getTextField(small);
    EXPECT_EQ(f.autoSize(), "left");
    EXPECT_EQ(f.text(), "Test");
    // The width has to be saved now: the next call reconfigures the same field, and comparing f
    // with g afterwards would compare it with itself. Both calls use the text "Test", so only the
    // font size differs.
    double w12 = f.width();
    auto& g = tw::ObjectUtils::getTextField(big, "Test");
    EXPECT_EQ(&f, &g);  // one field, reconfigured by each call
    EXPECT_GT(g.width(), w12);
}

}  // namespace
