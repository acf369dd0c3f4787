// The program's image classes by full name, standing in for the runtime's
// application domain into which the asset files' classes are loaded.
//
// An ImageClass is the class of one picture: constructed with a size it
// yields a new bitmap holding its picture (the size is then ignored), or,
// when no asset file bound a picture to it, a bitmap of the asked size
// filled with opaque white. Constructed without a size it takes the
// picture's own size from its catalogue.
//
// Asset files only ever bring pictures (data); no code is defined by them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace rt {
class BitmapData;
}

namespace tw {

struct AssetPackEntry;

class ImageClass {
public:
    ImageClass(std::string name, int defaultWidth, int defaultHeight,
               std::shared_ptr<const rt::BitmapData> picture = nullptr);

    const std::string& name() const { return name_; }
    int defaultWidth() const { return defaultWidth_; }
    int defaultHeight() const { return defaultHeight_; }
    // Whether an asset file bound a picture to the class.
    bool bound() const { return static_cast<bool>(picture_); }
    // A new bitmap (see above).
    std::shared_ptr<rt::BitmapData> construct(int width, int height) const;
    std::shared_ptr<rt::BitmapData> construct() const { return construct(defaultWidth_, defaultHeight_); }

private:
    std::string name_;
    int defaultWidth_;
    int defaultHeight_;
    std::shared_ptr<const rt::BitmapData> picture_;
};

class ImageDomain {
public:
    // The program's one domain.
    static ImageDomain& current();

    bool hasDefinition(const std::string& name) const;
    // The class of that name, or null.
    std::shared_ptr<const ImageClass> getDefinition(const std::string& name) const;
    // Adds or replaces a class.
    void define(std::shared_ptr<const ImageClass> cls);
    // Defines the classes of a loaded asset file: one per picture it holds,
    // and, for every catalogue package the file serves, the catalogue's
    // classes it holds no picture for (they construct as white).
    void definePack(const std::vector<AssetPackEntry>& entries);
    // Forgets every class (tests).
    void clear() { classes_.clear(); }
    size_t size() const { return classes_.size(); }

private:
    std::unordered_map<std::string, std::shared_ptr<const ImageClass>> classes_;
};

}  // namespace tw
