// The image classes of the package png.nmp: zone maps, location markers,
// figures and name plates of map NPCs, totems.
#pragma once

#include <span>

#include "png/ImageCatalogue.h"

namespace tw {

class NmpImages {
public:
    NmpImages() = delete;
    static std::span<const ImageInfo> list();
};

}  // namespace tw
