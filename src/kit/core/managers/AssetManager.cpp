/*
 * Serves pictures and cut frames from two caches keyed by name, and on a miss constructs them from
 * the image domain that was current when the manager was made. getClips relies on getBitmapData,
 * which relies on getClass, so a missing class is logged there and comes back as null.
 */
#include "kit/core/managers/AssetManager.h"

#include "App.h"
#include "kit/core/managers/ImageDomain.h"
#include "kit/core/managers/LogManager.h"
#include "kit/core/utils/BitmapUtils.h"
#include "rt/display/BitmapData.h"

namespace tw {

AssetManager::AssetManager() : _domain(&ImageDomain::current()) {}

bool AssetManager::hasClass(const std::string& name) const { return _domain->hasDefinition(name); }

std::shared_ptr<const ImageClass> AssetManager::getClass(const std::string& name) const {
    auto cls = _domain->getDefinition(name);
    if (!cls && App::log) App::log->error("Miss Asset:", name);
    return cls;
}

rt::Value AssetManager::getAsset(const std::string& name) const {
    auto cls = getClass(name);
    if (!cls) return rt::Value(nullptr);
    return rt::Value(cls->construct());
}

std::shared_ptr<rt::BitmapData> AssetManager::getBitmapData(const std::string& name, bool cache) {
    auto it = _bmdMap.find(name);
    // A cached picture is returned even when `cache` is false; the flag governs just the storing
    // of a new one.
    if (it != _bmdMap.end()) return it->second;
    auto cls = getClass(name);
    if (!cls) return nullptr;
    auto bmd = cls->construct(1, 1);
    if (cache) _bmdMap[name] = bmd;
    return bmd;
}

BitmapClipsPtr AssetManager::getClips(const std::string& name, int xNum, int yNum, bool cache) {
    // To cut the same name into another grid, drop the entry with destroyClips first.
    auto it = _clipsMap.find(name);
    if (it != _clipsMap.end()) return it->second;
    // Records whether the source belongs to the cache, because disposing a cached bitmap would
    // take it from the components showing it.
    bool shared = _bmdMap.count(name) != 0;
    auto source = getBitmapData(name, false);
    if (!source) return nullptr;
    auto clips = BitmapUtils::createClips(source, xNum, yNum);
    // A picture made only for the cutting goes at once; a cached one stays
    // for its other users.
    if (!shared) source->dispose();
    if (cache) _clipsMap[name] = clips;
    return clips;
}

void AssetManager::cacheBitmapData(const std::string& name, const std::shared_ptr<rt::BitmapData>& bmd) {
    // Null is not stored, since getBitmapData would return it as a hit and not look for the class.
    if (bmd) _bmdMap[name] = bmd;
}

void AssetManager::disposeBitmapData(const std::string& name) { _bmdMap.erase(name); }

void AssetManager::cacheClips(const std::string& name, const BitmapClipsPtr& clips) {
    if (clips) _clipsMap[name] = clips;
}

void AssetManager::destroyClips(const std::string& name) { _clipsMap.erase(name); }

}  // namespace tw
