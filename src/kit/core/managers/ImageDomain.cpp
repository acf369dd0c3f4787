/*
 * Maps full names to picture classes and builds bitmaps from them. Loading a pack goes through
 * definePack, which registers its pictures and then fills the gaps from the catalogue with classes
 * that have no picture; callers later look a class up and construct from it.
 */
#include "kit/core/managers/ImageDomain.h"

#include <set>

#include "kit/core/managers/AssetPack.h"
#include "png/ImageCatalogue.h"
#include "rt/display/BitmapData.h"

namespace tw {

ImageClass::ImageClass(std::string name, int defaultWidth, int defaultHeight,
                       std::shared_ptr<const rt::BitmapData> picture)
    : name_(std::move(name)), defaultWidth_(defaultWidth), defaultHeight_(defaultHeight),
      picture_(std::move(picture)) {}

std::shared_ptr<rt::BitmapData> ImageClass::construct(int width, int height) const {
    // A clone, so that changes to the returned bitmap do not reach the picture shared by the
    // class.
    if (picture_) return picture_->clone();
    return std::make_shared<rt::BitmapData>(width, height, true, 0xFFFFFFFF);
}

ImageDomain& ImageDomain::current() {
    static ImageDomain domain;
    return domain;
}

bool ImageDomain::hasDefinition(const std::string& name) const { return classes_.count(name) != 0; }

std::shared_ptr<const ImageClass> ImageDomain::getDefinition(const std::string& name) const {
    auto it = classes_.find(name);
    return it == classes_.end() ? nullptr : it->second;
}

void ImageDomain::define(std::shared_ptr<const ImageClass> cls) {
    // std::move is only a cast here, so the name is still read before the assignment takes the
    // pointer. Code that already holds a replaced class keeps it alive.
    if (cls) classes_[cls->name()] = std::move(cls);
}

void ImageDomain::definePack(const std::vector<AssetPackEntry>& entries) {
    std::set<std::string, std::less<>> packages, held;
    for (const AssetPackEntry& e : entries) {
        const ImageInfo* info = ImageCatalogue::find(e.name);
        // The catalogue's size has priority. An entry it does not know must carry a picture, as
        // the size then comes from there.
        int w = info ? info->width : e.picture->width();
        int h = info ? info->height : e.picture->height();
        define(std::make_shared<ImageClass>(e.name, w, h, e.picture));
        packages.emplace(ImageCatalogue::packageOf(e.name));
        held.insert(e.name);
    }
    for (auto list : {ImageCatalogue::comp(), ImageCatalogue::nmp()}) {
        for (const ImageInfo& info : list) {
            // If the pack holds only picture A of a package that also lists B, B gets a white
            // class of its catalogue size. Packages the pack does not touch are left alone.
            if (held.count(info.name) || !packages.count(ImageCatalogue::packageOf(info.name))) continue;
            // An existing definition stays, so a picture bound by an earlier pack is not replaced
            // by a white one.
            if (!hasDefinition(info.name)) define(std::make_shared<ImageClass>(info.name, info.width, info.height));
        }
    }
}

}  // namespace tw
