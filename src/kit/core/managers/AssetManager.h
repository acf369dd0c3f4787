// App.asset: finds pictures by class name among the image classes that the
// loaded asset files defined (ImageDomain), makes bitmaps and frame strips
// from them and caches both by name, so every component showing a picture
// shares one bitmap.
//
// Cached pictures are shared: dropping a cache entry (disposeBitmapData,
// destroyClips) never takes the pixels from a component still showing them;
// they go with their last holder.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "rt/core/Value.h"

namespace rt {
class BitmapData;
}

namespace tw {

class ImageClass;
class ImageDomain;

using BitmapClips = std::vector<std::shared_ptr<rt::BitmapData>>;
using BitmapClipsPtr = std::shared_ptr<BitmapClips>;

class AssetManager {
public:
    AssetManager();

    // Whether a class of that full name exists (silent).
    bool hasClass(const std::string& name) const;
    // The class, or null after logging "Miss Asset:" with the name.
    std::shared_ptr<const ImageClass> getClass(const std::string& name) const;
    // A new instance made without arguments (a BitmapData), or null.
    rt::Value getAsset(const std::string& name) const;
    // The cached picture, or a new one (made with the placeholder size 1 x 1)
    // cached when `cache`; null when the class is missing.
    std::shared_ptr<rt::BitmapData> getBitmapData(const std::string& name, bool cache = true);
    // The cached frames, whatever xNum and yNum say; or the picture cut into
    // xNum columns by yNum rows, cached when `cache`; null without a class.
    BitmapClipsPtr getClips(const std::string& name, int xNum, int yNum, bool cache = true);
    void cacheBitmapData(const std::string& name, const std::shared_ptr<rt::BitmapData>& bmd);
    void disposeBitmapData(const std::string& name);
    void cacheClips(const std::string& name, const BitmapClipsPtr& clips);
    void destroyClips(const std::string& name);

    // Inspection.
    bool hasCachedBitmap(const std::string& name) const { return _bmdMap.count(name) != 0; }
    bool hasCachedClips(const std::string& name) const { return _clipsMap.count(name) != 0; }

private:
    std::unordered_map<std::string, std::shared_ptr<rt::BitmapData>> _bmdMap;
    std::unordered_map<std::string, BitmapClipsPtr> _clipsMap;
    ImageDomain* _domain;
};

}  // namespace tw
