#include "rt/render/FontConfig.h"

#include <fontconfig/fontconfig.h>

#include <cstdlib>

#include "rt/core/Str.h"

namespace rt::render {

namespace {

// The system's rule files that bear on the game's faces, by the names
// fontconfig gives them; only those the system enabled (linked into its
// conf.d) are there to be read.
constexpr const char* kRuleFiles[] = {
    // Rendering defaults: one of each kind is enabled, if any.
    "09-autohint-if-no-hinting.conf",
    "10-autohint.conf",
    "10-hinting-full.conf",
    "10-hinting-medium.conf",
    "10-hinting-none.conf",
    "10-hinting-slight.conf",
    "10-no-antialias.conf",
    "10-yes-antialias.conf",
    "10-no-sub-pixel.conf",
    "10-sub-pixel-bgr.conf",
    "10-sub-pixel-rgb.conf",
    "10-sub-pixel-vbgr.conf",
    "10-sub-pixel-vrgb.conf",
    "10-unhinted.conf",
    "11-lcdfilter-default.conf",
    "11-lcdfilter-legacy.conf",
    "11-lcdfilter-light.conf",
    "25-unhint-nonlatin.conf",
    // The font packages' own rules.
    "65-wqy-microhei.conf",
    "70-fonts-noto-cjk.conf",
    // Bold and slanted faces made from regular ones.
    "90-synthetic.conf",
};

// Whether the configuration has the face every text asks for first.
bool hasGameFace(FcConfig* config) {
    FcPattern* pat = FcPatternCreate();
    FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>("Noto Sans CJK SC"));
    FcObjectSet* os = FcObjectSetBuild(FC_FAMILY, nullptr);
    FcFontSet* found = FcFontList(config, pat, os);
    bool have = found && found->nfont > 0;
    if (found) FcFontSetDestroy(found);
    FcObjectSetDestroy(os);
    FcPatternDestroy(pat);
    return have;
}

}  // namespace

const std::vector<std::string>& gameFontDirectories() {
    static const std::vector<std::string> dirs = {"/usr/share/fonts/opentype/noto", "/usr/share/fonts/truetype/wqy"};
    return dirs;
}

std::string gameFontConfigText(const std::vector<std::string>& dirs) {
    std::string x =
        "<?xml version=\"1.0\"?>\n"
        "<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n"
        "<fontconfig>\n";
    for (const auto& d : dirs) x += "  <dir>" + escapeMarkup(d) + "</dir>\n";
    // The system's caches (and the user's, where fontconfig writes one for
    // a directory the system's lacks), as the system's configuration has.
    x += "  <cachedir>/var/cache/fontconfig</cachedir>\n";
    x += "  <cachedir prefix=\"xdg\">fontconfig</cachedir>\n";
    for (const char* f : kRuleFiles) x += std::string("  <include ignore_missing=\"yes\">conf.d/") + f + "</include>\n";
    x += "</fontconfig>\n";
    return x;
}

FcConfig* newGameFontConfig(const std::vector<std::string>& dirs) {
    FcConfig* config = FcConfigCreate();
    if (!config) return nullptr;
    const std::string text = gameFontConfigText(dirs);
    if (FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(text.c_str()), FcFalse) &&
        FcConfigBuildFonts(config) && hasGameFace(config))
        return config;
    FcConfigDestroy(config);
    return nullptr;
}

bool useGameFontConfig() {
    if (std::getenv("FONTCONFIG_FILE") || std::getenv("FONTCONFIG_PATH")) return false;
    FcConfig* config = newGameFontConfig(gameFontDirectories());
    if (!config) return false;
    bool ok = FcConfigSetCurrent(config);
    // The current configuration holds its own reference.
    FcConfigDestroy(config);
    return ok;
}

}  // namespace rt::render
