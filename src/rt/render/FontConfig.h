// The font configuration the renderer matches fonts with.
//
// Every text asks for the game's CJK faces (fontFamilyList in TextLayout):
// Noto Sans CJK SC, then WenQuanYi Micro Hei. The system's configuration
// knows every installed font and reads every rule file there is: fontconfig's
// initialisation parsed about 80 files at each start (a tenth of the
// start-up's instructions) and every new text size sorted all the system's
// faces. The renderer's own configuration lists only the directories of the
// game's faces, with the system's caches, and takes from the system's rule
// directory only the rules that decide how those faces are matched and drawn:
// the enabled rendering defaults (hinting, antialiasing, sub-pixel order, LCD
// filter), the rules shipped with the two font packages and the synthetic
// bold and slant. The faces matched and so every picture are the same as with
// the system's configuration.
//
// The system's configuration is used as it is where the user names one
// (FONTCONFIG_FILE or FONTCONFIG_PATH set), or where the game's CJK face is
// not in those directories.
#pragma once

#include <string>
#include <vector>

struct _FcConfig;

namespace rt::render {

// Where the game's font packages put their faces (Debian's paths).
const std::vector<std::string>& gameFontDirectories();

// The configuration's text for these directories.
std::string gameFontConfigText(const std::vector<std::string>& dirs);

// A new configuration for these directories (its reference the caller's),
// or null where it cannot be built or does not have the game's CJK face.
_FcConfig* newGameFontConfig(const std::vector<std::string>& dirs);

// Makes the game's configuration fontconfig's current one, unless the
// system's is to be used (see above). Called once, before the first font map
// is made; says whether the game's configuration is in use.
bool useGameFontConfig();

}  // namespace rt::render
