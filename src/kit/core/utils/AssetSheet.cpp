/*
 * Draws a contact sheet of the program's pictures into one PNG. write loads two asset files
 * through App::loader, looks up each catalogue name in App::asset, adds the decoded ".K6" files of
 * the "mst" directory and passes the list to compose, which lays it out as a grid of captioned
 * cells. App::loader and App::asset must exist before write is called.
 */
#include "kit/core/utils/AssetSheet.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "App.h"
#include "kit/core/managers/AssetManager.h"
#include "kit/core/managers/LoaderManager.h"
#include "kit/core/utils/RawImage.h"
#include "png/ImageCatalogue.h"
#include "rt/display/BitmapData.h"
#include "rt/display/TextField.h"
#include "rt/io/ByteArray.h"
#include "rt/io/File.h"
#include "rt/net/Net.h"
#include "rt/render/Surface.h"

namespace tw {

namespace {

// The box is narrower than its cell by 10, which leaves 5 pixels on either side; the caption takes
// the space below it.
constexpr int kCellW = 170, kCellH = 150, kBoxW = 160, kBoxH = 110;

// A path starting with "/" is used as it is; any other, an empty one included, is taken relative
// to the program's directory.
std::string resourceDir(const std::string& rel) {
    std::string p = App::getResPath(rel);
    return !p.empty() && p[0] == '/' ? p : rt::applicationDirectory() + "/" + p;
}

}  // namespace

std::shared_ptr<rt::BitmapData> AssetSheet::compose(const std::vector<Item>& items, int columns) {
    // Rounds up, so 13 items in 6 columns take 3 rows; an empty list still gets one row and so a
    // sheet with a height. columns must be at least 1, as it is a divisor here and below.
    int rows = std::max<int>(1, static_cast<int>((items.size() + columns - 1) / columns));
    auto sheet = std::make_shared<rt::BitmapData>(columns * kCellW, rows * kCellH, false, 0xFF3A3A3A);
    auto checker = std::make_shared<rt::BitmapData>(kBoxW, kBoxH, false, 0xFFBDBDBD);
    // Every second band of 8 pixels starts 8 further right, which makes the chequered ground that
    // shows through transparent parts of a picture.
    for (int y = 0; y < kBoxH; y += 8)
        for (int x = (y / 8 % 2) * 8; x < kBoxW; x += 16) checker->fillRect({double(x), double(y), 8, 8}, 0xFFEDEDED);
    rt::TextField caption;
    caption.setDefaultTextFormat(rt::TextFormat("Arial", 11, 0xFFFFFF));
    caption.setWidth(kCellW - 4);
    caption.setHeight(kCellH - kBoxH - 4);
    caption.setMultiline(true);
    caption.setWordWrap(true);
    for (size_t i = 0; i < items.size(); ++i) {
        const auto& [name, picture] = items[i];
        // With 6 columns, item 7 falls in column 1 of row 1, so its box starts at 175, 154.
        double cx = double(i % columns) * kCellW + (kCellW - kBoxW) / 2.0, cy = double(i / columns) * kCellH + 4;
        sheet->copyPixels(*checker, checker->rect(), {cx, cy});
        // An item without a picture keeps its cell, with the bare chequered box and this word in
        // place of the size.
        std::string size = "missing";
        if (picture) {
            // Shrinks to fit but never enlarges: 320 x 110 gets the scale 0.5 and is drawn as 160
            // x 55, centred 27.5 below the top of the box.
            double s = std::min({1.0, double(kBoxW) / picture->width(), double(kBoxH) / picture->height()});
            double w = picture->width() * s, h = picture->height() * s;
            rt::Matrix m(s, 0, 0, s, cx + (kBoxW - w) / 2, cy + (kBoxH - h) / 2);
            sheet->draw(*picture, m, rt::Rectangle{cx, cy, double(kBoxW), double(kBoxH)}, true);
            size = std::to_string(picture->width()) + " x " + std::to_string(picture->height());
        }
        caption.setText(name + "\n" + size);
        sheet->draw(caption, rt::Matrix(1, 0, 0, 1, double(i % columns) * kCellW + 2, cy + kBoxH + 1));
    }
    return sheet;
}

bool AssetSheet::write(const std::string& path, std::string* error) {
    auto fail = [error](const std::string& why) {
        if (error) *error = why;
        return false;
    };
    if (!App::loader || !App::asset) return fail("the UI services are not running");
    bool done = false;
    auto state = App::loader->loadAssets(rt::ValueArray{rt::Value("assets/comp.swf"), rt::Value("assets/nmp.swf")},
                                         Handler(rt::Handler::fn([&done]() { done = true; })));
    // Local files arrive within a few polls; give up after a while.
    for (int i = 0; i < 2000 && !done; ++i) {
        rt::net::waitForActivity(5);
        rt::net::pollAll();
    }
    if (!done) return fail("the asset files did not load");
    if (!state->failed.empty()) return fail("cannot read " + state->failed.front() + " (looked in " + resourceDir("assets") + ")");

    std::vector<Item> items;
    for (auto list : {ImageCatalogue::comp(), ImageCatalogue::nmp()})
        for (const ImageInfo& info : list) items.emplace_back(info.name, App::asset->getBitmapData(info.name));
    std::vector<std::filesystem::path> creatures;
    std::error_code ec;
    // With the error code given, a directory that cannot be opened yields no entries instead of
    // throwing, and the sheet is made without them. The extension is compared with its case.
    for (const auto& entry : std::filesystem::directory_iterator(resourceDir("mst"), ec))
        if (entry.path().extension() == ".K6") creatures.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the layout the same from run to run.
    std::sort(creatures.begin(), creatures.end());
    for (const auto& file : creatures) {
        std::ifstream in(file, std::ios::binary);
        // Stream buffer iterators copy every byte, whitespace included. The extra parentheses keep
        // the line from being parsed as a function declaration.
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        items.emplace_back("mst/" + file.filename().string(), RawImage::decode(rt::ByteArray::fromString(bytes)));
    }
    auto sheet = compose(items);
    if (!sheet->surface()->writePng(path)) return fail("cannot write " + path);
    return true;
}

}  // namespace tw
