/*
 * Joins the per-package image tables into searchable lists; lookups scan them in order and hand
 * out pointers into static storage.
 */
#include "png/ImageCatalogue.h"

#include <vector>

#include "jpg/comp/JpgCompImages.h"
#include "png/comp/CompImages.h"
#include "png/nmp/NmpImages.h"

namespace tw {

std::span<const ImageInfo> ImageCatalogue::comp() {
    // Both packages of the component asset file, in one list.
    static const std::vector<ImageInfo> all = [] {
        // The packages are separate arrays while a span needs contiguous entries, so both are
        // copied once, on the first call.
        std::vector<ImageInfo> v(CompImages::list().begin(), CompImages::list().end());
        v.insert(v.end(), JpgCompImages::list().begin(), JpgCompImages::list().end());
        return v;
    }();
    return all;
}

std::span<const ImageInfo> ImageCatalogue::nmp() { return NmpImages::list(); }

const ImageInfo* ImageCatalogue::find(std::string_view name) {
    for (auto list : {comp(), nmp()})
        for (const ImageInfo& info : list)
            if (name == info.name) return &info;
    return nullptr;
}

std::string_view ImageCatalogue::packageOf(std::string_view name) {
    size_t dot = name.rfind('.');
    // "png.comp.vscroll$up" gives "png.comp"; a name without a dot gives an empty view. The result
    // points into the caller's characters.
    return dot == std::string_view::npos ? std::string_view() : name.substr(0, dot);
}

}  // namespace tw
