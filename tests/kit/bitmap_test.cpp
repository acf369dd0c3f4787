// Nine-grid scaling, frame slicing and the compressed raw image files.
#include <gtest/gtest.h>
#include <zlib.h>

#include <vector>

#include "kit/core/utils/BitmapUtils.h"
#include "kit/core/utils/RawImage.h"
#include "rt/display/BitmapData.h"
#include "rt/io/ByteArray.h"

using tw::BitmapUtils;
using tw::RawImage;

namespace {

constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;

// A 30 x 30 picture with 10-pixel red corners, green edges and a blue centre.
std::shared_ptr<rt::BitmapData> ninePatch() {
    auto b = std::make_shared<rt::BitmapData>(30, 30, true, BLUE);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 30; ++x) {
            bool ex = x < 10 || x >= 20, ey = y < 10 || y >= 20;
            if (ex && ey) b->setPixel32(x, y, RED);
            else if (ex || ey) b->setPixel32(x, y, GREEN);
        }
    return b;
}

rt::ValueArray grid(int l, int t, int r, int b) { return rt::ValueArray{l, t, r, b}; }

// The zlib stream of a raw image: width, height field, then pixels.
rt::ByteArray rawFile(int16_t width, uint32_t heightField, const std::vector<uint32_t>& pixels, size_t cut = 0) {
    std::vector<uint8_t> plain = {uint8_t(uint16_t(width) >> 8), uint8_t(width & 0xFF), uint8_t(heightField >> 24),
                                  uint8_t(heightField >> 16), uint8_t(heightField >> 8), uint8_t(heightField)};
    for (uint32_t p : pixels)
        for (int s = 24; s >= 0; s -= 8) plain.push_back(uint8_t(p >> s));
    if (cut) plain.resize(plain.size() - cut);
    uLongf n = compressBound(plain.size());
    std::vector<uint8_t> z(n);
    compress(z.data(), &n, plain.data(), plain.size());  // zlib itself as the writer
    z.resize(n);
    return rt::ByteArray(z);
}

}  // namespace

TEST(BitmapUtils, NineGridKeepsCornersAndStretchesEdgesAndCentre) {
    auto src = ninePatch();
    auto out = BitmapUtils::scale9Bmd(*src, grid(10, 10, 10, 10), 100, 40);
    ASSERT_EQ(out->width(), 100);
    ASSERT_EQ(out->height(), 40);
    struct Case {
        int x, y;
        uint32_t colour;
    } cases[] = {
        {1, 1, RED},    {8, 8, RED},     {91, 1, RED},    {98, 38, RED},   {1, 38, RED},   // corners, 10 x 10
        {50, 3, GREEN}, {50, 36, GREEN}, {3, 20, GREEN},  {96, 20, GREEN},                 // edges stretched
        {30, 15, BLUE}, {50, 20, BLUE},  {70, 25, BLUE},                                   // centre 80 x 20
    };
    for (const Case& c : cases) EXPECT_EQ(out->getPixel32(c.x, c.y), c.colour) << c.x << "," << c.y;
}

TEST(BitmapUtils, MarginsThatDoNotFitStretchTheWholePicture) {
    // Left half red, right half blue: a nine-grid would keep x < 20 red.
    auto src = std::make_shared<rt::BitmapData>(60, 60, true, RED);
    src->fillRect({30, 0, 30, 60}, BLUE);
    auto out = BitmapUtils::scale9Bmd(*src, grid(20, 20, 20, 20), 30, 60);
    ASSERT_EQ(out->width(), 30);
    EXPECT_EQ(out->getPixel32(5, 30), RED);
    EXPECT_EQ(out->getPixel32(17, 30), BLUE);
}

TEST(BitmapUtils, OwnSizeGivesACopyAndTinySizesGiveOnePixel) {
    auto src = ninePatch();
    auto same = BitmapUtils::scale9Bmd(*src, grid(10, 10, 10, 10), 30, 30);
    EXPECT_NE(same.get(), src.get());
    EXPECT_EQ(same->getVector(same->rect()), src->getVector(src->rect()));
    for (int w : {0, 1}) {
        auto thin = BitmapUtils::scale9Bmd(*src, grid(10, 10, 10, 10), w, 40);
        EXPECT_EQ(thin->width(), 1);
        EXPECT_EQ(thin->height(), 40);
    }
}

// A skin made at a size again while a picture made from it is kept shares
// that picture's pixels; pictures that were written, a changed skin, another
// grid or size each get pixels of their own, equal to a fresh scaling.
TEST(BitmapUtils, NineGridsOfOneSkinAtOneSizeShareTheirPixels) {
    auto src = ninePatch();
    const auto g = grid(10, 10, 10, 10);
    auto first = BitmapUtils::scale9Bmd(*src, g, 100, 40);
    auto again = BitmapUtils::scale9Bmd(*src, g, 100, 40);
    EXPECT_NE(again.get(), first.get());
    EXPECT_EQ(again->surface(), first->surface());
    // A clone of the skin is the same pixels.
    EXPECT_EQ(BitmapUtils::scale9Bmd(*src->clone(), g, 100, 40)->surface(), first->surface());
    EXPECT_NE(BitmapUtils::scale9Bmd(*src, g, 100, 41)->surface(), first->surface());
    EXPECT_NE(BitmapUtils::scale9Bmd(*src, grid(9, 10, 10, 10), 100, 40)->surface(), first->surface());
    const auto pixels = first->getVector(first->rect());

    // Written while shared: the writer gets a copy, the others keep theirs.
    again->setPixel32(50, 20, 0xFF123456);
    EXPECT_EQ(first->getVector(first->rect()), pixels);
    // Written alone (the others gone): not handed out any more.
    auto alone = BitmapUtils::scale9Bmd(*src, grid(10, 10, 10, 9), 60, 60);
    const auto alonePixels = alone->getVector(alone->rect());
    alone->setPixel32(30, 30, 0xFF654321);
    auto fresh = BitmapUtils::scale9Bmd(*src, grid(10, 10, 10, 9), 60, 60);
    EXPECT_NE(fresh->surface(), alone->surface());
    EXPECT_EQ(fresh->getVector(fresh->rect()), alonePixels);
    // Disposing one leaves the others.
    first->dispose();
    auto after = BitmapUtils::scale9Bmd(*src, g, 100, 40);
    EXPECT_EQ(after->getVector(after->rect()), pixels);

    // The skin written: made anew from its new pixels.
    src->fillRect({10, 10, 10, 10}, RED);
    auto changed = BitmapUtils::scale9Bmd(*src, g, 100, 40);
    EXPECT_NE(changed->surface(), after->surface());
    EXPECT_EQ(changed->getPixel32(50, 20), RED);
    EXPECT_EQ(after->getPixel32(50, 20), BLUE);
}

TEST(BitmapUtils, CreateClipsCutsFramesRowByRow) {
    auto src = std::make_shared<rt::BitmapData>(100, 50, true, 0);
    for (int k = 0; k < 8; ++k) src->fillRect({25.0 * (k % 4), 25.0 * (k / 4), 25, 25}, 0xFF000000 | uint32_t(k + 1));
    auto clips = BitmapUtils::createClips(src, 4, 2);
    ASSERT_EQ(clips->size(), 8u);
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ((*clips)[k]->width(), 25);
        EXPECT_EQ((*clips)[k]->height(), 25);
        EXPECT_EQ((*clips)[k]->getPixel32(12, 12), 0xFF000000 | uint32_t(k + 1)) << "frame " << k;
    }
    EXPECT_EQ(BitmapUtils::createClips(nullptr, 2, 2), nullptr);
    // Three stacked button states of a 140 x 200 skin: 66 rows each.
    auto skin = std::make_shared<rt::BitmapData>(140, 200, true, RED);
    auto states = BitmapUtils::createClips(skin, 1, 3);
    ASSERT_EQ(states->size(), 3u);
    EXPECT_EQ((*states)[2]->height(), 66);
}

TEST(RawImage, DecodesWidthHeightXorAndArgbPixels) {
    // Width 3, height field 7: the height is 3 XOR 7 = 4, 48 pixel bytes.
    std::vector<uint32_t> px;
    for (uint32_t i = 0; i < 12; ++i) px.push_back(0xFF000000 | (i * 0x111111));
    auto bmd = RawImage::decode(rawFile(3, 7, px));
    ASSERT_NE(bmd, nullptr);
    EXPECT_EQ(bmd->width(), 3);
    EXPECT_EQ(bmd->height(), 4);
    EXPECT_EQ(bmd->getPixel32(0, 0), px[0]);
    EXPECT_EQ(bmd->getPixel32(2, 3), px[11]);
    EXPECT_EQ(bmd->getPixel32(1, 2), px[7]);
}

TEST(RawImage, RefusesBadHeadersAndShortOrDamagedData) {
    std::vector<uint32_t> four(4, 0xFF112233);
    struct Case {
        const char* what;
        rt::ByteArray file;
    } cases[] = {
        {"negative width", rawFile(-2, uint32_t(2) ^ uint32_t(-2), four)},
        {"zero width", rawFile(0, 2, {})},
        {"negative height", rawFile(2, uint32_t(-5) ^ 2u, four)},
        {"width beyond a picture", rawFile(8192, 1 ^ 8192u, {})},
        {"height beyond a picture", rawFile(1, 100000u ^ 1u, {})},
        {"too many pixels", rawFile(8000, 8000u ^ 8000u, {})},
        {"short pixel data", rawFile(2, 2 ^ 2u, four, 3)},
        {"header only", rawFile(2, 2 ^ 2u, {})},
        {"not zlib", rt::ByteArray(std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8})},
        {"empty", rt::ByteArray()},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_EQ(RawImage::decode(c.file, &why), nullptr) << c.what;
        EXPECT_FALSE(why.empty()) << c.what;
    }
}

TEST(RawImage, EncodeAndDecodeRoundTrip) {
    auto src = std::make_shared<rt::BitmapData>(5, 7, true, 0xFFFF8040);
    src->setPixel32(0, 0, 0);
    src->setPixel32(4, 6, 0xFF123456);
    auto bytes = RawImage::encode(*src);
    // The stored stream is plain zlib: inflate it with zlib and read the header.
    std::vector<uint8_t> plain(6 + 4 * 35);
    uLongf n = plain.size();
    ASSERT_EQ(uncompress(plain.data(), &n, bytes->data(), bytes->length()), Z_OK);
    EXPECT_EQ(n, plain.size());
    EXPECT_EQ(plain[1], 5);
    EXPECT_EQ(plain[5], 7 ^ 5);
    auto back = RawImage::decode(*bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getVector(back->rect()), src->getVector(src->rect()));
}
