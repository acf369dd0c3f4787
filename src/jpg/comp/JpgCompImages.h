// The image classes of the package jpg.comp (one picture, in the component
// asset file).
#pragma once

#include <span>

#include "png/ImageCatalogue.h"

namespace tw {

class JpgCompImages {
public:
    JpgCompImages() = delete;
    static std::span<const ImageInfo> list();
};

}  // namespace tw
