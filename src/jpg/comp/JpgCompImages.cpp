/*
 * Serves a one-entry image table as a span over static storage.
 */
#include "jpg/comp/JpgCompImages.h"

namespace tw {

namespace {

const ImageInfo kJpgImages[] = {
    {"jpg.comp.red", 10, 10, 1, 1, ""},
};

}  // namespace

std::span<const ImageInfo> JpgCompImages::list() { return kJpgImages; }

}  // namespace tw
