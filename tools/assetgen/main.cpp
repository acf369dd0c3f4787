// assetgen OUTDIR: draws the image asset files OUTDIR/assets/comp.twpk and
// OUTDIR/assets/nmp.twpk (every picture of the two catalogues at its size)
// and one creature picture OUTDIR/mst/<icon>.K6 per species icon, plus
// OUTDIR/mst/000.K6: the player's default look (appearance 0), which is
// also what a species without a record shows, and the window's icon
// OUTDIR/assets/icon.png (64 pixels).
// assetgen --icons OUTDIR NAME: draws the game's icon as
// OUTDIR/<N>x<N>/apps/NAME.png for each size a desktop menu asks for and
// OUTDIR/scalable/apps/NAME.svg (a hicolor icon theme tree).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <cairo-svg.h>

#include "Art.h"
#include "kit/core/managers/AssetPack.h"
#include "kit/core/utils/RawImage.h"
#include "mod/conf/CMst.h"
#include "mod/conf/CMstObj.h"
#include "png/ImageCatalogue.h"
#include "rt/display/BitmapData.h"
#include "rt/io/ByteArray.h"

namespace {

bool writeFile(const std::filesystem::path& path, const rt::ByteArray& bytes) {
    // Written beside and renamed, so a reader never sees half a file.
    std::filesystem::path tmp = path;
    tmp += ".tmp";
    {
        std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), bytes.length());
        if (!out) return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, path, ec);
    return !ec;
}

bool writePack(const std::filesystem::path& path, std::span<const tw::ImageInfo> list) {
    std::vector<tw::AssetPackEntry> entries;
    for (const tw::ImageInfo& info : list) entries.push_back({info.name, assetgen::drawCatalogueImage(info)});
    return writeFile(path, *tw::AssetPack::write(entries));
}

// The strongest soul element of a species (earth, water, fire, wind), or -1.
int soulElement(const tw::CMstObj& row) {
    if (!row.soul) return -1;
    int best = -1, bestValue = 0;
    for (int i = 0; i < 4; ++i)
        if ((*row.soul)[i] > bestValue) best = i, bestValue = (*row.soul)[i];
    return best;
}

// The icon as a PNG of size x size pixels; false (with a message) when it
// cannot be written.
bool writeIconPng(const std::filesystem::path& file, int size) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
    cairo_t* cr = cairo_create(surface);
    cairo_scale(cr, size / 256.0, size / 256.0);
    assetgen::paintIcon(cr);
    cairo_destroy(cr);
    cairo_status_t status = cairo_surface_write_to_png(surface, file.c_str());
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

// Writes the icon tree; false (with a message) when a file cannot be written.
bool writeIcons(const std::filesystem::path& out, const std::string& name) {
    for (int size : {48, 64, 128, 256}) {
        std::string px = std::to_string(size);
        auto dir = out / (px + "x" + px) / "apps";
        std::error_code ec;  // a folder that cannot be made fails the write below
        std::filesystem::create_directories(dir, ec);
        if (!writeIconPng(dir / (name + ".png"), size)) return false;
    }
    auto dir = out / "scalable" / "apps";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    auto file = dir / (name + ".svg");
    cairo_surface_t* surface = cairo_svg_surface_create(file.c_str(), 256, 256);
    cairo_svg_surface_set_document_unit(surface, CAIRO_SVG_UNIT_PX);  // icon themes size in pixels
    cairo_t* cr = cairo_create(surface);
    assetgen::paintIcon(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
        std::fprintf(stderr, "assetgen: cannot write %s: %s\n", file.c_str(), cairo_status_to_string(status));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 4 && std::string(argv[1]) == "--icons") return writeIcons(argv[2], argv[3]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: assetgen OUTDIR | assetgen --icons OUTDIR NAME\n");
        return 2;
    }
    try {
        std::filesystem::path out = argv[1];
        std::filesystem::create_directories(out / "assets");
        std::filesystem::create_directories(out / "mst");
        if (!writePack(out / "assets" / "comp.twpk", tw::ImageCatalogue::comp()) ||
            !writePack(out / "assets" / "nmp.twpk", tw::ImageCatalogue::nmp())) {
            std::fprintf(stderr, "assetgen: cannot write the asset files in %s\n", argv[1]);
            return 1;
        }
        // The window's icon (the desktop's menu has the icon tree).
        if (!writeIconPng(out / "assets" / "icon.png", 64)) return 1;
        // One picture per icon name: the species' picture name, else its id.
        tw::CMst::classInit();
        // A picture shown by several species is drawn for the first by id.
        std::map<std::string, assetgen::CreatureInfo> icons;
        icons["000"] = {0, "000", "", -1};
        for (const auto& [id, row] : tw::CMst::_npc_mst_list()) {
            std::string name = row->url && !row->url->empty() ? *row->url : std::to_string(id);
            icons.emplace(name, assetgen::CreatureInfo{id, name, row->nickname.value_or(""), soulElement(*row)});
        }
        for (const auto& [name, info] : icons) {
            auto picture = assetgen::drawCreature(info);
            if (!writeFile(out / "mst" / (name + ".K6"), *tw::RawImage::encode(*picture))) {
                std::fprintf(stderr, "assetgen: cannot write mst/%s.K6\n", name.c_str());
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "assetgen: %s\n", e.what());
        return 1;
    }
}
