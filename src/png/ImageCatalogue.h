// The image classes of the two asset files, by package: "png.comp" and
// "jpg.comp" (the component skins and icons, "assets/comp.swf") and
// "png.nmp" (the world pictures, "assets/nmp.swf"). Each class is named
// after its picture and constructed without arguments takes the picture's
// own size; the pixels come from the asset file (see ImageDomain).
//
// Besides the size, an entry records how the picture's users cut and
// stretch it, so that the asset generator can draw pictures that survive
// it: the frames (button skins hold three states stacked, selection clips
// two) and the nine-grids the layouts give with it.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tw {

struct ImageInfo {
    const char* name;  // full class name, e.g. "png.comp.btn_a1"
    int width;         // the picture's own size in pixels
    int height;
    int framesX;       // how its users cut it into frames (1 x 1: whole)
    int framesY;
    const char* grids;  // nine-grids used with it, "l,t,r,b" joined by ";"
};

class ImageCatalogue {
public:
    ImageCatalogue() = delete;
    // Every class of both asset files, package by package.
    static std::span<const ImageInfo> comp();  // png.comp and jpg.comp (92)
    static std::span<const ImageInfo> nmp();   // png.nmp (31)
    // The entry of a class name, or null.
    static const ImageInfo* find(std::string_view name);
    // The package of a class name: everything before the last dot.
    static std::string_view packageOf(std::string_view name);
};

}  // namespace tw
