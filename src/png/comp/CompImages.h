// The image classes of the package png.comp: the skins of the toolkit's
// components, buttons, panels, bars, icons and frame strips.
#pragma once

#include <span>

#include "png/ImageCatalogue.h"

namespace tw {

class CompImages {
public:
    CompImages() = delete;
    static std::span<const ImageInfo> list();
};

}  // namespace tw
