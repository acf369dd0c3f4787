/*
 * Holds the constant table of png.nmp pictures and exposes it as a read-only span that
 * ImageCatalogue searches after the component images.
 */
#include "png/nmp/NmpImages.h"

namespace tw {

namespace {

// Every row is a whole picture, 1 x 1 frames with no nine-grid. Find rows by name, not by
// position: the numbering has gaps, with map6 following map4.
const ImageInfo kNmpImages[] = {
    {"png.nmp.fish2", 71, 64, 1, 1, ""},
    {"png.nmp.forest", 217, 75, 1, 1, ""},
    {"png.nmp.g1", 42, 42, 1, 1, ""},
    {"png.nmp.g2", 52, 52, 1, 1, ""},
    {"png.nmp.landnpc", 26, 76, 1, 1, ""},
    {"png.nmp.lbbg", 120, 60, 1, 1, ""},
    {"png.nmp.location", 46, 53, 1, 1, ""},
    {"png.nmp.loc_f1", 46, 55, 1, 1, ""},
    {"png.nmp.loc_f2", 46, 55, 1, 1, ""},
    {"png.nmp.loc_f3", 46, 55, 1, 1, ""},
    {"png.nmp.map1", 1060, 473, 1, 1, ""},
    {"png.nmp.map2", 877, 416, 1, 1, ""},
    {"png.nmp.map3", 416, 361, 1, 1, ""},
    {"png.nmp.map4", 740, 360, 1, 1, ""},
    {"png.nmp.map6", 1223, 450, 1, 1, ""},
    {"png.nmp.mat", 70, 46, 1, 1, ""},
    {"png.nmp.n1", 42, 42, 1, 1, ""},
    {"png.nmp.n2", 42, 42, 1, 1, ""},
    {"png.nmp.n3", 42, 50, 1, 1, ""},
    {"png.nmp.n4", 42, 42, 1, 1, ""},
    {"png.nmp.npc", 37, 53, 1, 1, ""},
    {"png.nmp.npc0", 85, 28, 1, 1, ""},
    {"png.nmp.pe0", 87, 76, 1, 1, ""},
    {"png.nmp.shell", 54, 64, 1, 1, ""},
    {"png.nmp.shopbag", 31, 26, 1, 1, ""},
    {"png.nmp.tag", 53, 72, 1, 1, ""},
    {"png.nmp.tag2", 49, 52, 1, 1, ""},
    {"png.nmp.to0", 55, 77, 1, 1, ""},
    {"png.nmp.to1", 55, 70, 1, 1, ""},
    {"png.nmp.tot", 55, 70, 1, 1, ""},
    {"png.nmp.xland1", 64, 64, 1, 1, ""},
};

}  // namespace

// ImageCatalogue::nmp() passes this span on without copying, so an entry found there points
// straight into the table, which lives for the whole run.
std::span<const ImageInfo> NmpImages::list() { return kNmpImages; }

}  // namespace tw
