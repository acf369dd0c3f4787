/*
 * Checks how bitmaps are scaled, framed and anchored, and how images get their picture from asset
 * names, image files and compressed raw data. Size and grid changes are applied at the next frame,
 * so the tests run one before reading a scaled result. Asset names show at once, while files need
 * ioFrames, which also polls the services that deliver loads. Distinct pixel colours tell which
 * part of a source, which frame or which file is on display.
 */
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "TempDir.h"
#include "UiFixture.h"
#include "kit/core/components/AutoBitmap.h"
#include "kit/core/components/Image.h"
#include "kit/core/utils/BitmapUtils.h"
#include "kit/core/events/UIEvent.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/ResLoader.h"
#include "rt/io/ByteArray.h"
#include "rt/platform/Services.h"
#include "rt/render/Surface.h"

namespace {

using tw::AutoBitmap;
using tw::Component;
using tw::Image;
namespace fs = std::filesystem;

class ImageTest : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        // A folder of the test's own (mkdtemp): a name made of the process id
        // could be taken beforehand by another user.
        tmp = std::make_unique<tw::peers::TempDir>();
        // A fatal failure here keeps the test body from running. With an empty path the files
        // would be written relative to the working directory.
        ASSERT_FALSE(tmp->path().empty());
        dir = tmp->path();
    }
    void TearDown() override {
        tmp.reset();
        UiFixture::TearDown();
    }
    // Frames with the runtime's services polled, as the backends run them.
    void ioFrames(int n = 5) {
        for (int i = 0; i < n; ++i) {
            rt::pollServices();
            frame();
        }
    }
    std::string writeFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::string path = (dir / name).string();
        // The stream is a temporary that is closed at the end of this statement, so the data is
        // flushed before the path is handed to a loader.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    std::unique_ptr<tw::peers::TempDir> tmp;
    fs::path dir;
};

TEST_F(ImageTest, AutoBitmapNineGridKeepsCornersAndStretchesTheRest) {
    // 30 x 30: 10-pixel red corners, green edges, a blue centre.
    auto src = std::make_shared<rt::BitmapData>(30, 30, true, 0xFF00FF00);
    src->fillRect({10, 10, 10, 10}, 0xFF0000FF);
    for (auto [x, y] : {std::pair{0, 0}, {20, 0}, {0, 20}, {20, 20}}) src->fillRect({double(x), double(y), 10, 10}, 0xFFFF0000);
    auto bmp = std::make_shared<AutoBitmap>();
    bmp->setBitmapData(src);
    bmp->setSizeGrid(rt::ValueArray{10, 10, 10, 10});
    bmp->setWidth(100);
    bmp->setHeight(40);
    frame();
    const auto& shown = bmp->bitmapData();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->width(), 100);
    EXPECT_EQ(shown->height(), 40);
    // The corners stay 10 pixels wide and high at 100 x 40. So (9, 9) is the last pixel of the top
    // left corner and (90, 30) the first of the bottom right one, with the centre covering x 10 to
    // 89 and y 10 to 29.
    EXPECT_EQ(shown->getPixel32(9, 9), 0xFFFF0000u);    // corner kept
    EXPECT_EQ(shown->getPixel32(90, 30), 0xFFFF0000u);  // corner kept
    EXPECT_EQ(shown->getPixel32(50, 20), 0xFF0000FFu);  // centre stretched
    EXPECT_EQ(shown->getPixel32(70, 20), 0xFF0000FFu);
    EXPECT_EQ(shown->getPixel32(50, 5), 0xFF00FF00u);   // top edge
    EXPECT_EQ(bmp->width(), 100);

    // A rebuild disposes the scaled frame it made, never the source.
    auto firstScaled = shown;
    bmp->setWidth(60);
    frame();
    // firstScaled is a pointer of its own, so the old frame can still be asked for its state after
    // the bitmap has replaced it.
    EXPECT_TRUE(firstScaled->disposed());
    EXPECT_FALSE(src->disposed());
    EXPECT_EQ(bmp->bitmapData()->width(), 60);

    // Without a grid the source itself is shown, stretched by the bitmap.
    auto plain = std::make_shared<AutoBitmap>();
    plain->setBitmapData(src);
    plain->setWidth(90);
    frame();
    EXPECT_EQ(plain->bitmapData(), src);
    // Here the width is reached by scaling the display object: 90 / 30 = 3.
    EXPECT_DOUBLE_EQ(plain->scaleX(), 3);
    plain->dispose();
    EXPECT_FALSE(plain->bitmapData());
    EXPECT_FALSE(src->disposed());
}

TEST_F(ImageTest, AutoBitmapFramesAndAnchors) {
    auto bmp = std::make_shared<AutoBitmap>();
    auto frames = std::make_shared<AutoBitmap::Frames>();
    for (uint32_t c : {0xFF110000u, 0xFF002200u, 0xFF000033u}) frames->push_back(bands(10, 20, {c}));
    bmp->setClips(frames);
    EXPECT_EQ(bmp->bitmapData(), (*frames)[0]);  // at once
    bmp->setAnchorX(0.5);
    bmp->setAnchorY(1);
    frame();
    bmp->setIndex(2);
    EXPECT_EQ(bmp->bitmapData()->getPixel32(1, 1), 0xFF000033u);
    // The last index is 2; one beyond it falls back to the first frame.
    bmp->setIndex(5);
    EXPECT_EQ(bmp->index(), 0);
    EXPECT_EQ(bmp->bitmapData()->getPixel32(1, 1), 0xFF110000u);
    // The anchor is a fraction of the size, and the bitmap moves back by that much: 0.5 * 10 = 5
    // and 1 * 20 = 20.
    EXPECT_EQ(bmp->x(), -5);
    EXPECT_EQ(bmp->y(), -20);
}

// With a nine-grid only the frame shown is scaled; another frame is scaled
// when it is shown, at the size and grid of the last size change.
TEST_F(ImageTest, AutoBitmapScalesAFrameWhenItIsShown) {
    auto bmp = std::make_shared<AutoBitmap>();
    auto frames = std::make_shared<AutoBitmap::Frames>();
    for (uint32_t c : {0xFF110000u, 0xFF002200u, 0xFF000033u}) frames->push_back(bands(30, 30, {c, 0xFFFFFFFFu, 0xFF808080u}));
    bmp->setClips(frames);
    bmp->setSizeGrid(rt::ValueArray{5, 5, 5, 5});
    bmp->setWidth(90);
    bmp->setHeight(45);
    frame();
    // There is one slot for each frame, and a slot stays null until its frame has been shown.
    ASSERT_EQ(bmp->scaledClips().size(), 3u);
    EXPECT_TRUE(bmp->scaledClips()[0]);
    EXPECT_FALSE(bmp->scaledClips()[1]);
    EXPECT_FALSE(bmp->scaledClips()[2]);
    bmp->setSizeGrid(rt::ValueArray{10, 10, 10, 10});  // not yet applied
    // Shows a frame that has no scaled copy yet, so it is made at once, before the pending grid
    // change is applied. It must therefore match the grid of 5 and not the one of 10.
    bmp->setIndex(2);
    ASSERT_TRUE(bmp->scaledClips()[2]);
    EXPECT_EQ(bmp->bitmapData(), bmp->scaledClips()[2]);
    auto expected = tw::BitmapUtils::scale9Bmd(*(*frames)[2], rt::ValueArray{5, 5, 5, 5}, 90, 45);
    EXPECT_EQ(bmp->bitmapData()->getVector(bmp->bitmapData()->rect()), expected->getVector(expected->rect()));
    // Makes sure that the two grids give different pictures; otherwise the comparison above would
    // pass with either of them.
    auto otherGrid = tw::BitmapUtils::scale9Bmd(*(*frames)[2], rt::ValueArray{10, 10, 10, 10}, 90, 45);
    EXPECT_NE(otherGrid->getVector(otherGrid->rect()), expected->getVector(expected->rect()));
    EXPECT_FALSE(bmp->scaledClips()[1]);
    // Applies the pending grid, which makes every scaled copy outdated. The copy of frame 0 is
    // dropped and not made again, because frame 2 is the one on display.
    frame();
    // The new grid made the shown frame again, the others wait.
    EXPECT_TRUE(bmp->scaledClips()[2]);
    EXPECT_FALSE(bmp->scaledClips()[0]);
    expected = tw::BitmapUtils::scale9Bmd(*(*frames)[2], rt::ValueArray{10, 10, 10, 10}, 90, 45);
    EXPECT_EQ(bmp->bitmapData()->getVector(bmp->bitmapData()->rect()), expected->getVector(expected->rect()));
    EXPECT_EQ(bmp->width(), 90);
    EXPECT_EQ(bmp->height(), 45);
}

TEST_F(ImageTest, AssetNameShowsAtOnce) {
    define("png.comp.banner", bands(590, 100, {0xFF808080}));
    auto img = Component::create<Image>();
    EventCounter loaded;
    // Has to be added before the URL is set, since for a known asset the event is sent during
    // setUrl.
    img->addEventListener(tw::UIEvent::IMAGE_LOADED, rt::Handler(&loaded, &EventCounter::on));
    img->setUrl("png.comp.banner");
    EXPECT_EQ(loaded.count, 1);
    ASSERT_TRUE(img->bitmapData());
    EXPECT_EQ(img->width(), 590);
    EXPECT_EQ(img->height(), 100);
    // The asset manager shares one picture per name.
    EXPECT_EQ(img->bitmap()->clips()->at(0), tw::App::asset->getBitmapData("png.comp.banner"));

    img->setSize(300, 50);
    frame();
    EXPECT_EQ(img->bitmap()->width(), 300);
    EXPECT_EQ(img->bitmap()->height(), 50);

    img->setUrl("");
    EXPECT_EQ(loaded.count, 2);
    EXPECT_FALSE(img->bitmapData());

    // Numbers that are given replace the defaults from the left, and the others remain: two values
    // leave the last two at 4.
    img->setSizeGrid("20,20");
    EXPECT_EQ(img->sizeGrid().toString(), "20,20,4,4");
    img->setDataSource(rt::Value("png.comp.banner"));
    EXPECT_EQ(img->url(), "png.comp.banner");
}

TEST_F(ImageTest, FootPoint) {
    define("png.nmp.pet", bands(100, 200, {0xFF123456}));
    auto img = Component::create<Image>("png.nmp.pet");
    // Puts the picture's point (50, 180) on the image's origin: the middle of its width, 100 / 2,
    // and 20 pixels above its lower edge, 200 - 20.
    img->set_is_foot_point(true);
    EXPECT_EQ(img->bitmap()->x(), -50);
    EXPECT_EQ(img->bitmap()->y(), -180);
    img->set_is_foot_point(false);
    EXPECT_EQ(img->bitmap()->x(), 0);
    EXPECT_EQ(img->bitmap()->y(), 0);
}

TEST_F(ImageTest, FilePathShowsWhenLoadedAndOnlyIfStillCurrent) {
    auto pic = bands(12, 8, {0xFF00AAFF});
    std::string a = writeFile("a.png", pic->surface()->encodePng());
    std::string b = writeFile("b.png", bands(5, 5, {0xFFFF0000})->surface()->encodePng());

    auto img = Component::create<Image>();
    EventCounter loaded;
    img->addEventListener(tw::UIEvent::IMAGE_LOADED, rt::Handler(&loaded, &EventCounter::on));
    img->setUrl(a);
    img->setUrl(a);  // the same path again starts nothing
    // A file is loaded in the background, so nothing can be shown until the services have been
    // polled.
    EXPECT_FALSE(img->bitmapData());
    ioFrames();
    ASSERT_TRUE(img->bitmapData());
    EXPECT_EQ(loaded.count, 1);
    EXPECT_EQ(img->width(), 12);
    EXPECT_EQ(img->bitmapData()->getPixel32(3, 3), 0xFF00AAFFu);

    // A path replaced before its load completes is dropped.
    auto other = Component::create<Image>();
    other->setUrl(b);
    // The new name is not defined as an asset, so it shows nothing itself. A picture here could
    // only come from the late load of b.
    other->setUrl("png.comp.none_here");
    ioFrames();
    EXPECT_FALSE(other->bitmapData());

    // An image gone before its load completes is not called back.
    auto gone = Component::create<Image>();
    gone->setUrl(writeFile("c.png", pic->surface()->encodePng()));
    std::weak_ptr<Image> watch = gone;
    gone.reset();
    // The image goes away while its load is still pending, which shows that the loader does not
    // keep it alive. The frames below then let the load finish without a receiver.
    EXPECT_TRUE(watch.expired());
    ioFrames();
}

TEST_F(ImageTest, CompressedRawImage) {
    // Width 3, height field 7: the height is 3 XOR 7 = 4.
    rt::ByteArray raw;
    // The layout is a 2-byte width, a 4-byte height field and then 4 bytes for each pixel, row by
    // row: 6 + 12 * 4 = 54 bytes before compression.
    raw.writeShort(3);
    raw.writeUnsignedInt(7);
    for (int i = 0; i < 12; ++i) raw.writeUnsignedInt(0xFF000000u | static_cast<uint32_t>(i * 20));
    EXPECT_EQ(raw.length(), 6u + 48u);
    raw.compress();
    std::string path = writeFile("pet.K6", raw.bytes());

    auto img = Component::create<Image>();
    img->setXurl(path);
    ioFrames();
    ASSERT_TRUE(img->bitmapData());
    EXPECT_EQ(img->bitmapData()->width(), 3);
    EXPECT_EQ(img->bitmapData()->height(), 4);
    // Pixel (2, 3) is number 3 * 3 + 2 = 11, and its blue is 11 * 20 = 220, or 0xDC. This fails if
    // rows and columns are swapped.
    EXPECT_EQ(img->bitmapData()->getPixel32(2, 3), 0xFF0000DCu);

    // Decoded once: a second image of the same path shows it at once.
    std::filesystem::remove(path);
    auto again = Component::create<Image>();
    again->setProperty("Xurl", rt::Value(path));
    ASSERT_TRUE(again->bitmapData());
    EXPECT_EQ(again->bitmapData()->height(), 4);

    // A damaged file gives an empty picture.
    std::string bad = writeFile("bad.K6", {1, 2, 3, 4, 5});
    auto broken = Component::create<Image>("png.comp.none_here");
    EventCounter loaded;
    broken->addEventListener(tw::UIEvent::IMAGE_LOADED, rt::Handler(&loaded, &EventCounter::on));
    broken->setXurl(bad);
    ioFrames();
    EXPECT_FALSE(broken->bitmapData());
    // The event is sent for a failed decode as well, so a listener has to check bitmapData()
    // before using the picture.
    EXPECT_EQ(loaded.count, 1);
}

TEST_F(ImageTest, DisposeDropsTheCachedPicture) {
    define("png.comp.bg4", bands(93, 93, {0xFF445566}));
    auto img = Component::create<Image>("png.comp.bg4");
    EXPECT_TRUE(tw::App::asset->hasCachedBitmap("png.comp.bg4"));
    // Disposing an Image also removes its asset from the manager's cache, unlike the AutoBitmap
    // above, which leaves its source undisposed.
    img->dispose();
    EXPECT_FALSE(img->bitmapData());
    EXPECT_FALSE(tw::App::asset->hasCachedBitmap("png.comp.bg4"));
}

}  // namespace
