// The asset manager over the generated asset files: every catalogue name at
// its size, shared cached pictures, frames, unbound classes, the art's
// stretched bands, and the creature pictures.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "AssetFiles.h"
#include "AssetsFixture.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/AssetPack.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/utils/AssetSheet.h"
#include "kit/core/utils/BitmapUtils.h"
#include "kit/core/utils/RawImage.h"
#include "peers/TempDir.h"
#include "png/ImageCatalogue.h"
#include "rt/display/BitmapData.h"
#include "rt/io/ByteArray.h"

using tw::App;
using tw::ImageCatalogue;
using tw::ImageInfo;

namespace {

class AssetTest : public AssetsFixture {
protected:
    void SetUp() override {
        AssetsFixture::SetUp();
        bool done = false;
        App::loader->loadAssets(rt::ValueArray{rt::Value("assets/comp.swf"), rt::Value("assets/nmp.swf")},
                                tw::Handler(rt::Handler::fn([&done]() { done = true; })));
        ASSERT_TRUE(pump([&] { return done; }));
    }
};

std::vector<const ImageInfo*> allInfos() {
    std::vector<const ImageInfo*> v;
    for (auto list : {ImageCatalogue::comp(), ImageCatalogue::nmp()})
        for (const ImageInfo& i : list) v.push_back(&i);
    return v;
}

using assettest::readAll;

}  // namespace

TEST_F(AssetTest, EveryCatalogueNameResolvesAtItsSize) {
    EXPECT_EQ(ImageCatalogue::comp().size(), 92u);
    EXPECT_EQ(ImageCatalogue::nmp().size(), 31u);
    for (const ImageInfo* info : allInfos()) {
        auto bmd = App::asset->getBitmapData(info->name);
        ASSERT_NE(bmd, nullptr) << info->name;
        EXPECT_EQ(bmd->width(), info->width) << info->name;
        EXPECT_EQ(bmd->height(), info->height) << info->name;
        EXPECT_EQ(App::asset->getBitmapData(info->name), bmd) << "cached: " << info->name;
    }
    EXPECT_EQ(logLines("Miss Asset:"), 0);
    // Scroll-bar parts are found by suffix on the skin name.
    for (const char* part : {"", "$up", "$down", "$bar"})
        EXPECT_TRUE(App::asset->hasClass(std::string("png.comp.vscroll") + part));
}

TEST_F(AssetTest, UncachedLookupsMakeNewPicturesAndMissingNamesAreLogged) {
    auto a = App::asset->getBitmapData("png.nmp.map1", false);
    auto b = App::asset->getBitmapData("png.nmp.map1", false);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->width(), 1060);
    EXPECT_FALSE(App::asset->hasCachedBitmap("png.nmp.map1"));
    EXPECT_EQ(App::asset->getBitmapData("png.comp.nothing"), nullptr);
    EXPECT_EQ(App::asset->getClips("png.comp.nothing", 1, 3), nullptr);
    EXPECT_TRUE(App::asset->getAsset("png.comp.nothing").isNull());
    EXPECT_EQ(logLines("Miss Asset: png.comp.nothing"), 3);
    EXPECT_FALSE(App::asset->hasClass("png.comp.other"));
    EXPECT_EQ(logLines("png.comp.other"), 0);  // hasClass is silent
    // Without arguments a class takes its own size.
    auto asset = App::asset->getAsset("png.comp.banner").native<rt::BitmapData>();
    ASSERT_NE(asset, nullptr);
    EXPECT_EQ(asset->width(), 590);
}

TEST_F(AssetTest, FramesAreCutOnceAndCachedPicturesStayShared) {
    // A button skin: three stacked states.
    auto states = App::asset->getClips("png.comp.btn_a1", 1, 3);
    ASSERT_EQ(states->size(), 3u);
    EXPECT_EQ((*states)[0]->width(), 140);
    EXPECT_EQ((*states)[0]->height(), 66);
    // Later requests get the cached frames whatever they ask for.
    EXPECT_EQ(App::asset->getClips("png.comp.btn_a1", 4, 4), states);
    // The selection clip: two frames, the lower one is "on" (drawn).
    auto sel = App::asset->getClips("png.comp.sgrid3", 1, 2);
    ASSERT_EQ(sel->size(), 2u);
    EXPECT_EQ((*sel)[1]->height(), 80);

    // Cutting a name whose picture is cached leaves that picture usable.
    auto shared = App::asset->getBitmapData("png.comp.clip_selectBox");
    auto frames = App::asset->getClips("png.comp.clip_selectBox", 1, 2);
    EXPECT_FALSE(shared->disposed());
    EXPECT_EQ(shared->width(), 100);

    // Dropping cache entries never takes pixels from their holders.
    App::asset->disposeBitmapData("png.comp.clip_selectBox");
    EXPECT_FALSE(App::asset->hasCachedBitmap("png.comp.clip_selectBox"));
    EXPECT_FALSE(shared->disposed());
    EXPECT_NE(App::asset->getBitmapData("png.comp.clip_selectBox"), shared);  // a new one next time
    App::asset->destroyClips("png.comp.btn_a1");
    EXPECT_FALSE(App::asset->hasCachedClips("png.comp.btn_a1"));
    ASSERT_EQ(states->size(), 3u);
    EXPECT_FALSE((*states)[2]->disposed());
    EXPECT_NE(App::asset->getClips("png.comp.btn_a1", 1, 3), states);

    // cacheBitmapData and cacheClips ignore null.
    App::asset->cacheBitmapData("x", nullptr);
    App::asset->cacheClips("x", nullptr);
    EXPECT_FALSE(App::asset->hasCachedBitmap("x"));
    EXPECT_FALSE(App::asset->hasCachedClips("x"));
}

TEST_F(AssetsFixture, ClassesTheFileHoldsNoPictureForConstructWhite) {
    // A pack of the world pictures that holds only map1.
    tw::peers::TempDir dir;
    tw::Config::resPath = dir.path() + "/";
    std::filesystem::create_directories(dir.file("assets"));
    std::vector<tw::AssetPackEntry> one{{"png.nmp.map1", std::make_shared<rt::BitmapData>(1060, 473, true, 0xFF336699)}};
    auto bytes = tw::AssetPack::write(one);
    std::ofstream(dir.file("assets/nmp.twpk"), std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                                         bytes->length());
    bool done = false;
    App::loader->loadSWF("assets/nmp.swf", tw::Handler(rt::Handler::fn([&done](rt::Value v) { done = v.toNumber() == 1; })));
    ASSERT_TRUE(pump([&] { return done; }));
    auto map = App::asset->getBitmapData("png.nmp.map1");
    EXPECT_EQ(map->getPixel32(500, 200), 0xFF336699u);
    // The other 30 classes of the package exist but hold no picture.
    ASSERT_TRUE(App::asset->hasClass("png.nmp.tag2"));
    auto white = App::asset->getBitmapData("png.nmp.tag2");
    EXPECT_EQ(white->width(), 1);
    EXPECT_EQ(white->height(), 1);
    EXPECT_EQ(white->getPixel32(0, 0), 0xFFFFFFFFu);
    auto own = App::asset->getAsset("png.nmp.tag2").native<rt::BitmapData>();
    EXPECT_EQ(own->width(), 49);
    EXPECT_EQ(own->height(), 52);
    // The component file's package is not served by this file.
    EXPECT_FALSE(App::asset->hasClass("png.comp.bg"));
}

TEST_F(AssetTest, StretchedGridBandsOfTheArtAreUniform) {
    // Under every nine-grid the layouts use, the columns between the left
    // and right margins are equal, and so are the rows between the top and
    // bottom margins, in every state frame.
    int checked = 0;
    for (const ImageInfo* info : allInfos()) {
        if (!*info->grids) continue;
        auto frames = App::asset->getClips(info->name, info->framesX, info->framesY, false);
        std::stringstream grids(info->grids);
        std::string g;
        while (std::getline(grids, g, ';')) {
            int l, t, r, b;
            ASSERT_EQ(std::sscanf(g.c_str(), "%d,%d,%d,%d", &l, &t, &r, &b), 4);
            for (const auto& f : *frames) {
                const int w = f->width(), h = f->height();
                auto px = f->getVector(f->rect());
                for (int y = 0; y < h; ++y)
                    for (int x = l; x < w - r; ++x)
                        ASSERT_EQ(px[y * w + x], px[y * w + l]) << info->name << " grid " << g << " at " << x << "," << y;
                for (int y = t; y < h - b; ++y)
                    for (int x = 0; x < w; ++x)
                        ASSERT_EQ(px[y * w + x], px[t * w + x]) << info->name << " grid " << g << " at " << x << "," << y;
            }
            ++checked;
        }
    }
    EXPECT_EQ(checked, 25);
    // A stretched general button keeps its corners: 300 x 80 from a state.
    auto states = App::asset->getClips("png.comp.btn_a1", 1, 3);
    auto big = tw::BitmapUtils::scale9Bmd(*(*states)[0], rt::ValueArray{20, 20, 20, 20}, 300, 80);
    EXPECT_EQ(big->getPixel32(5, 5), (*states)[0]->getPixel32(5, 5));
    EXPECT_EQ(big->getPixel32(295, 75), (*states)[0]->getPixel32(135, 61));
}

TEST_F(AssetsFixture, ContactSheetShowsEveryPicture) {
    tw::peers::TempDir dir;
    std::string err;
    ASSERT_TRUE(tw::AssetSheet::write(dir.file("sheet.png"), &err)) << err;
    std::string png = readAll(dir.file("sheet.png"));
    auto sheet = rt::BitmapData::fromPng(reinterpret_cast<const uint8_t*>(png.data()), png.size());
    ASSERT_NE(sheet, nullptr);
    // 123 catalogue pictures and the creature files, 12 to a row.
    size_t creatures = 0;
    for (const auto& e : std::filesystem::directory_iterator(std::string(TW_RES_DIR) + "/mst"))
        creatures += e.path().extension() == ".K6";
    EXPECT_EQ(sheet->width(), 12 * 170);
    EXPECT_EQ(sheet->height(), static_cast<int>((123 + creatures + 11) / 12) * 150);
}
