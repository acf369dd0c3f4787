// A contact sheet of the game's pictures: every picture of the two asset
// files as the asset manager delivers it, and every creature picture, each
// in a cell with its name and size, on one PNG. For looking at the
// generated art (tarnwick --headless --contact-sheet FILE).
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {
class BitmapData;
}

namespace tw {

class AssetSheet {
public:
    AssetSheet() = delete;

    using Item = std::pair<std::string, std::shared_ptr<rt::BitmapData>>;

    // The sheet of the items, `columns` cells wide; large pictures are
    // scaled down to fit their cell, transparent parts show a checkerboard.
    static std::shared_ptr<rt::BitmapData> compose(const std::vector<Item>& items, int columns = 12);
    // Loads both asset files through App.loader (the services must exist),
    // collects the catalogue pictures through App.asset and the creature
    // pictures of the resource directory's "mst" folder, and writes the
    // sheet. False with a reason when a file is missing or cannot be read.
    static bool write(const std::string& path, std::string* error = nullptr);
};

}  // namespace tw
