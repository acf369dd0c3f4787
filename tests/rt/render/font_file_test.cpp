// Font faces are opened on a reading stream (FontFile.h): the faces Cairo
// draws with come that way, and such a face is the face FreeType opens from
// the same file by its own mapping, glyph for glyph.
#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include "rt/render/FontFile.h"
#include "rt/render/Painter.h"
#include "rt/render/Surface.h"
#include "rt/render/TextLayout.h"

using namespace rt::render;

namespace {

// The file and face index fontconfig gives for a family.
bool fontFileOf(const char* family, std::string& file, int& index) {
    FcPattern* p = FcNameParse(reinterpret_cast<const FcChar8*>(family));
    FcConfigSubstitute(nullptr, p, FcMatchPattern);
    FcDefaultSubstitute(p);
    FcResult r;
    FcPattern* m = FcFontMatch(nullptr, p, &r);
    FcPatternDestroy(p);
    if (!m) return false;
    FcChar8* f = nullptr;
    bool ok = FcPatternGetString(m, FC_FILE, 0, &f) == FcResultMatch &&
              FcPatternGetInteger(m, FC_INDEX, 0, &index) == FcResultMatch;
    if (ok) file = reinterpret_cast<const char*>(f);
    FcPatternDestroy(m);
    return ok;
}

// A glyph's outline as numbers (points and tags), loaded unhinted.
std::vector<long> outlineOf(FT_Face face, unsigned long code) {
    std::vector<long> out;
    if (FT_Set_Pixel_Sizes(face, 0, 22) || FT_Load_Char(face, code, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP))
        return out;
    const FT_Outline& o = face->glyph->outline;
    for (int i = 0; i < o.n_points; ++i) {
        out.push_back(o.points[i].x);
        out.push_back(o.points[i].y);
        out.push_back(o.tags[i]);
    }
    out.push_back(face->glyph->advance.x);
    return out;
}

// The CJK face opened both ways: through the program's reading stream
// (`FT_New_Face`) and by FreeType's own mapping of the file.
struct BothFaces {
    std::string file;
    int index = 0;
    FT_Library lib = nullptr;
    FT_Face read = nullptr, mapped = nullptr;

    void open() {
        ASSERT_TRUE(fontFileOf("Noto Sans CJK SC", file, index));
        ASSERT_EQ(FT_Init_FreeType(&lib), 0);
        ASSERT_EQ(FT_New_Face(lib, file.c_str(), index, &read), 0);
        FT_Open_Args args{};
        args.flags = FT_OPEN_PATHNAME;
        args.pathname = const_cast<char*>(file.c_str());
        ASSERT_EQ(FT_Open_Face(lib, &args, index, &mapped), 0);
    }
    ~BothFaces() {
        if (read) FT_Done_Face(read);
        if (mapped) FT_Done_Face(mapped);
        if (lib) FT_Done_FreeType(lib);
    }
};

}  // namespace

TEST(FontFile, TextIsDrawnWithFacesReadFromTheirFiles) {
    TextLayout l;
    TextStyle st;
    st.font = "Arial";
    st.size = 31;
    st.bold = true;
    l.setRuns({{"读取字体 Ab", st}});
    Surface s(200, 60, true);
    {
        Painter p(s);
        p.drawText(l, rt::Matrix(), 2, 2, 1);
    }
    EXPECT_GE(fontFacesOpenedByReading(), 1u);
}

TEST(FontFile, AFaceReadFromItsFileIsTheMappedFace) {
    const uint64_t before = fontFacesOpenedByReading();
    BothFaces both;
    ASSERT_NO_FATAL_FAILURE(both.open());
    EXPECT_EQ(fontFacesOpenedByReading(), before + 1);
    FT_Library lib = both.lib;
    FT_Face read = both.read, mapped = both.mapped;
    const std::string& file = both.file;
    FT_Open_Args args{};
    args.flags = FT_OPEN_PATHNAME;
    EXPECT_EQ(read->num_faces, mapped->num_faces);
    EXPECT_EQ(read->num_glyphs, mapped->num_glyphs);
    EXPECT_STREQ(read->family_name, mapped->family_name);
    EXPECT_STREQ(read->style_name, mapped->style_name);
    for (unsigned long code : {0x6211ul, 0x9F8Dul, 0x5B9Aul, 0x41ul, 0x67ul, 0x37ul}) {
        auto a = outlineOf(read, code), b = outlineOf(mapped, code);
        EXPECT_FALSE(a.empty()) << code;
        EXPECT_EQ(a, b) << code;
    }

    // A face index past the file's faces and a file that is no font fail
    // as FreeType's own opening does, and leave no face.
    for (const auto& [path, idx] : std::vector<std::pair<std::string, long>>{{file, 999}, {TW_SOURCE_DIR "/CMakeLists.txt", 0}}) {
        FT_Face f = nullptr;
        FT_Error byReading = FT_New_Face(lib, path.c_str(), idx, &f);
        EXPECT_NE(byReading, 0) << path;
        EXPECT_EQ(f, nullptr);
        FT_Face g = nullptr;
        args.pathname = const_cast<char*>(path.c_str());
        EXPECT_EQ(FT_Open_Face(lib, &args, idx, &g), byReading) << path;
    }
    // A missing file: FreeType's own error.
    FT_Face none = nullptr;
    EXPECT_EQ(FT_New_Face(lib, "/nonexistent/font.ttc", 0, &none), FT_Err_Cannot_Open_Resource);
    EXPECT_EQ(none, nullptr);
}

// Small reads go through a few cached pages: glyphs spread over the whole
// file, visited twice in an order that keeps evicting pages, and the file's
// last glyphs, read as the mapped face reads them.
TEST(FontFile, ManyGlyphsReadThroughTheCachedPagesAreTheMappedOnes) {
    BothFaces both;
    ASSERT_NO_FATAL_FAILURE(both.open());
    FT_Face read = both.read, mapped = both.mapped;
    std::vector<unsigned long> codes;
    for (unsigned long c = 0x4E00; c <= 0x9FA5; c += 37) codes.push_back(c);  // the CJK block, spread
    for (unsigned long c = 0x9FA5; c >= 0x4E00; c -= 311) codes.push_back(c);  // back again, other pages
    for (unsigned long c : {0x20ul, 0x7Eul, 0xFF01ul, 0xFF5Eul, 0x3002ul}) codes.push_back(c);
    int compared = 0;
    for (unsigned long code : codes) {
        auto a = outlineOf(read, code), b = outlineOf(mapped, code);
        ASSERT_EQ(a, b) << std::hex << code;
        compared += a.empty() ? 0 : 1;
    }
    EXPECT_GT(compared, 600);
    // The face's last glyph ids, near the end of its data.
    FT_Set_Pixel_Sizes(read, 0, 22);
    FT_Set_Pixel_Sizes(mapped, 0, 22);
    for (FT_Long g = std::max<FT_Long>(0, read->num_glyphs - 20); g < read->num_glyphs; ++g) {
        ASSERT_EQ(FT_Load_Glyph(read, static_cast<FT_UInt>(g), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP),
                  FT_Load_Glyph(mapped, static_cast<FT_UInt>(g), FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP));
        EXPECT_EQ(read->glyph->outline.n_points, mapped->glyph->outline.n_points) << g;
        EXPECT_EQ(read->glyph->advance.x, mapped->glyph->advance.x) << g;
    }
}

// A line of new CJK glyphs, each loaded three times as Cairo does (twice at
// the em size for its metrics, once at the text's size for its picture),
// reads each page it needs once: the glyphs' pages lie far apart in the file
// and used to push each other out of the page they shared a slot with.
TEST(FontFile, AGlyphLoadedAgainIsReadFromTheCachedPages) {
    BothFaces both;
    ASSERT_NO_FATAL_FAILURE(both.open());
    FT_Face read = both.read;
    // A level-up toast's characters: 22 glyphs spread over the block.
    const std::u32string line = U"勇士你的实力更上一层楼了玛丽娜丝渔村人民奖励";
    auto loadAll = [&](int pixels) {
        FT_Set_Pixel_Sizes(read, 0, static_cast<FT_UInt>(pixels));
        for (char32_t c : line)
            ASSERT_EQ(FT_Load_Char(read, c, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP), 0) << std::hex << static_cast<uint32_t>(c);
    };
    const uint64_t start = fontPagesRead();
    ASSERT_NO_FATAL_FAILURE(loadAll(1000));
    const uint64_t first = fontPagesRead() - start;
    EXPECT_GT(first, 0u);
    ASSERT_NO_FATAL_FAILURE(loadAll(1000));
    ASSERT_NO_FATAL_FAILURE(loadAll(25));
    EXPECT_EQ(fontPagesRead() - start, first);
}
