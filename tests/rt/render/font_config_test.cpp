// The renderer's own font configuration against the system's: the same face,
// drawn the same way, for every font the game asks for and for every
// character its texts use.
#include <gtest/gtest.h>

#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "rt/render/FontConfig.h"
#include "rt/render/TextLayout.h"

using namespace rt::render;

namespace {

struct Request {
    std::string font;  // as a text field names it
    double size;
    bool bold;
    bool italic;
};

// A pattern as the renderer's font map makes one for a text style.
FcPattern* patternFor(FcConfig* config, const Request& r) {
    // The caller owns the result and must destroy it.
    FcPattern* p = FcPatternCreate();
    // The families are added one by one because a pattern holds them as an ordered list, the first
    // being preferred. Fontconfig copies each string, so the loop's own may go.
    std::stringstream families(fontFamilyList(r.font));
    for (std::string f; std::getline(families, f, ',');)
        FcPatternAddString(p, FC_FAMILY, reinterpret_cast<const FcChar8*>(f.c_str()));
    // Set explicitly, since the default substitution would otherwise take the language from the
    // environment and the match could differ between machines.
    FcPatternAddString(p, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
    FcPatternAddDouble(p, FC_PIXEL_SIZE, r.size);
    FcPatternAddInteger(p, FC_WEIGHT, r.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(p, FC_SLANT, r.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The order matters: the configuration's rules apply first, then defaults fill what is still
    // unset. Matching expects both to have been done.
    FcConfigSubstitute(config, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    return p;
}

// Copies the text out, because the pattern owns it and is destroyed soon after. An absent property
// reads "-", so a property set on one side only shows as a difference.
std::string str(FcPattern* p, const char* key) {
    FcChar8* s = nullptr;
    return FcPatternGetString(p, key, 0, &s) == FcResultMatch ? reinterpret_cast<const char*>(s) : "-";
}
// The properties compared have different types, so the getters are tried in turn and the first
// that matches supplies the text.
std::string num(FcPattern* p, const char* key) {
    int i = 0;
    if (FcPatternGetInteger(p, key, 0, &i) == FcResultMatch) return std::to_string(i);
    FcBool b = FcFalse;
    if (FcPatternGetBool(p, key, 0, &b) == FcResultMatch) return b ? "true" : "false";
    double d = 0;
    if (FcPatternGetDouble(p, key, 0, &d) == FcResultMatch) return std::to_string(d);
    return "-";
}
// The four coefficients in one string, or "-" when the face is drawn without a transformation.
std::string matrix(FcPattern* p) {
    FcMatrix* m = nullptr;
    if (FcPatternGetMatrix(p, FC_MATRIX, 0, &m) != FcResultMatch) return "-";
    std::ostringstream o;
    o << m->xx << ' ' << m->xy << ' ' << m->yx << ' ' << m->yy;
    return o.str();
}

// The face matched and every property that decides how it is drawn.
std::string matched(FcConfig* config, const Request& r) {
    FcPattern* p = patternFor(config, r);
    FcResult res;
    // The match is a new pattern, independent of the request and owned here, so the request can be
    // destroyed at once.
    FcPattern* m = FcFontMatch(config, p, &res);
    FcPatternDestroy(p);
    if (!m) return "no match";
    std::string out = str(m, FC_FILE) + " #" + num(m, FC_INDEX) + " hinting " + num(m, FC_HINTING) + " hintstyle " +
                      num(m, FC_HINT_STYLE) + " antialias " + num(m, FC_ANTIALIAS) + " autohint " +
                      num(m, FC_AUTOHINT) + " rgba " + num(m, FC_RGBA) + " lcdfilter " + num(m, FC_LCD_FILTER) +
                      " embolden " + num(m, FC_EMBOLDEN) + " bitmaps " + num(m, FC_EMBEDDED_BITMAP) + " matrix " +
                      matrix(m) + " size " + num(m, FC_PIXEL_SIZE);
    FcPatternDestroy(m);
    return out;
}

// The faces that draw each character: the first of the sorted fallbacks
// that has it, as Pango takes them.
std::vector<std::string> facesFor(FcConfig* config, const Request& r, const std::vector<FcChar32>& chars) {
    FcPattern* p = patternFor(config, r);
    FcResult res;
    // FcTrue trims fonts that add no character to those before them. That shortens the list
    // without changing which font is the first to have a given character.
    FcFontSet* set = FcFontSort(config, p, FcTrue, nullptr, &res);
    FcPatternDestroy(p);
    std::vector<std::string> out;
    for (FcChar32 c : chars) {
        // Characters no face covers still get an entry, so the result stays parallel to chars and
        // can be compared by index.
        std::string face = "none";
        for (int i = 0; set && i < set->nfont; ++i) {
            FcCharSet* cs = nullptr;
            if (FcPatternGetCharSet(set->fonts[i], FC_CHARSET, 0, &cs) == FcResultMatch && FcCharSetHasChar(cs, c)) {
                face = str(set->fonts[i], FC_FILE) + " #" + num(set->fonts[i], FC_INDEX);
                break;
            }
        }
        out.push_back(face);
    }
    if (set) FcFontSetDestroy(set);
    return out;
}

// Every character beyond ASCII in the game's sources (texts, layouts,
// tables) and its agreement texts.
std::vector<FcChar32> charactersOfTheGame() {
    // A set, so a character used in many files is checked once.
    std::set<FcChar32> cs;
    namespace fs = std::filesystem;
    for (const char* top : {"src", "app/text"})
        for (const auto& e : fs::recursive_directory_iterator(fs::path(TW_SOURCE_DIR) / top)) {
            if (!e.is_regular_file()) continue;
            std::ifstream in(e.path(), std::ios::binary);
            std::string s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            for (size_t i = 0; i < s.size();) {
                FcChar32 c = 0;
                // Returns the number of bytes the character took: 3 for U+5FAE, for instance. Zero
                // or less means the bytes are not valid UTF-8.
                int n = FcUtf8ToUcs4(reinterpret_cast<const FcChar8*>(s.data() + i), &c, static_cast<int>(s.size() - i));
                if (n <= 0) {
                    // Steps over one bad byte and tries again, so a file that is not text neither
                    // ends the scan nor loops forever.
                    ++i;
                    continue;
                }
                if (c > 127) cs.insert(c);
                i += static_cast<size_t>(n);
            }
        }
    return {cs.begin(), cs.end()};
}

}  // namespace

TEST(FontConfig, TheGamesConfigurationMatchesAndDrawsAsTheSystemsDoes) {
    // Loads the system's configuration without making it current, so both configurations can be
    // queried side by side and both are destroyed at the end.
    FcConfig* system = FcInitLoadConfigAndFonts();
    ASSERT_NE(system, nullptr);
    FcConfig* game = newGameFontConfig(gameFontDirectories());
    ASSERT_NE(game, nullptr) << "the game's CJK face is not in its font directories";

    // Mixes plain family names, the underscore names, and a list that starts with a non-ASCII
    // family, in several sizes with and without bold and italic.
    const std::vector<Request> requests = {
        {"Arial", 12, false, false},           {"Arial", 20, true, false},
        {"Arial", 16, false, true},            {"Arial", 16, true, true},
        {"Times New Roman", 12, false, false}, {"Times New Roman", 22, true, false},
        {"微软雅黑,Arial", 12, false, false},  {"_sans", 14, false, false},
        {"_serif", 14, false, false},          {"_serif", 14, true, true},
        {"_typewriter", 13, false, false},     {"WenQuanYi Micro Hei", 18, false, false},
        {"WenQuanYi Micro Hei", 18, true, true},
    };
    for (const auto& r : requests)
        EXPECT_EQ(matched(game, r), matched(system, r))
            << r.font << " " << r.size << (r.bold ? " bold" : "") << (r.italic ? " italic" : "");

    const std::vector<FcChar32> chars = charactersOfTheGame();
    // Guards against a vacuous pass: with few or no characters found, the loops below would
    // compare next to nothing.
    ASSERT_GT(chars.size(), 1000u);
    // Picked by position: Arial 12, Arial 20 bold, Times New Roman 12 and _serif 14. Reordering
    // the list above changes what is checked here.
    for (const auto& r : {requests[0], requests[1], requests[4], requests[8]}) {
        std::vector<std::string> mine = facesFor(game, r, chars), theirs = facesFor(system, r, chars);
        for (size_t i = 0; i < chars.size(); ++i)
            EXPECT_EQ(mine[i], theirs[i]) << "U+" << std::hex << chars[i] << " in " << r.font;
    }
    FcConfigDestroy(game);
    FcConfigDestroy(system);
}

TEST(FontConfig, WithoutTheGamesFaceOrWithTheUsersOwnTheSystemsConfigurationStays) {
    // Directories without the CJK face give no configuration of the game's.
    EXPECT_EQ(newGameFontConfig({"/nonexistent-font-directory"}), nullptr);
    // With no directories at all the answer is null too, not an empty configuration.
    EXPECT_EQ(newGameFontConfig({}), nullptr);
    // Directory names are text in the configuration, never markup.
    EXPECT_NE(gameFontConfigText({"/a&b<c>"}).find("<dir>/a&amp;b&lt;c&gt;</dir>"), std::string::npos);

    // A configuration the user names is kept.
    setenv("FONTCONFIG_PATH", "/etc/fonts", 1);
    EXPECT_FALSE(useGameFontConfig());
    // Must come before the second call, which looks at the environment again and now finds no
    // configuration named by the user.
    unsetenv("FONTCONFIG_PATH");
    EXPECT_TRUE(useGameFontConfig());
    // The current configuration has only the game's faces.
    FcFontSet* fonts = FcConfigGetFonts(FcConfigGetCurrent(), FcSetSystem);
    ASSERT_NE(fonts, nullptr);
    // An empty set would let the loop below pass without checking a single face.
    ASSERT_GT(fonts->nfont, 0);
    for (int i = 0; i < fonts->nfont; ++i) {
        std::string file = str(fonts->fonts[i], FC_FILE);
        bool inGameDir = false;
        // A prefix test: rfind at position 0 matches only at the start. The added slash keeps a
        // directory /a/fonts from accepting a file under /a/fonts-other.
        for (const auto& d : gameFontDirectories()) inGameDir = inGameDir || file.rfind(d + "/", 0) == 0;
        EXPECT_TRUE(inGameDir) << file;
    }
}
