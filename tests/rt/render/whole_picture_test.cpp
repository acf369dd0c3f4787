// Pictures written whole: a picture of one pixel stretched over whole pixels
// is painted as one colour, and the bytes must be those of Cairo's own blend
// of the stretched picture (the oracle below, drawn as the painter drew every
// picture before) for every opacity, colour and placement; large pictures
// start on a huge page.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "rt/render/Painter.h"
#include "rt/render/Surface.h"

using namespace rt::render;

namespace {

// A destination with every alpha and many colours, premultiplied.
void fillPattern(Surface& s) {
    // Gives mine and theirs the same starting bytes, so a difference after drawing comes from the
    // drawing alone. The words are written through the raw pointer, row by row at the surface's
    // stride, which need not be four bytes times the width.
    uint8_t* p = s.data();
    for (int y = 0; y < s.height(); ++y)
        for (int x = 0; x < s.width(); ++x) {
            // Each colour is scaled by its alpha and rounded down, so no channel exceeds alpha, as
            // premultiplied blending requires. At x 10, y 2: alpha is 76, red 130 * 76 / 255 = 38,
            // green 10 * 76 / 255 = 2, blue 12 * 76 / 255 = 3, giving 0x4C260203.
            uint32_t a = (x * 7 + y * 3) % 256;
            uint32_t r = ((x * 13) % 256) * a / 255, g = ((y * 5) % 256) * a / 255, b = ((x + y) % 256) * a / 255;
            uint32_t v = (a << 24) | (r << 16) | (g << 8) | b;
            std::memcpy(p + static_cast<size_t>(y) * s.stride() + 4 * x, &v, 4);
        }
    // Cairo must be told of pixels changed behind its back before it draws on them again.
    s.markDirty();
}

// Cairo's own blend of the stretched pixel, as the painter draws pictures.
void oracle(Surface& dst, const Surface& src, const Matrix& m, double alpha, bool smooth, const Rectangle& clip) {
    cairo_t* cr = cairo_create(dst.native());
    // Set while the matrix is still the identity, so the clip is in target pixels. Cairo keeps it
    // there when the matrix changes below.
    cairo_rectangle(cr, clip.x, clip.y, clip.width, clip.height);
    cairo_clip(cr);
    cairo_matrix_t cm;
    cairo_matrix_init(&cm, m.a, m.b, m.c, m.d, m.tx, m.ty);
    cairo_set_matrix(cr, &cm);
    // The source is anchored by the matrix in force when it is set, so this must follow
    // cairo_set_matrix; set earlier, the picture would not be stretched with the unit square.
    cairo_set_source_surface(cr, src.native(), 0, 0);
    cairo_pattern_set_filter(cairo_get_source(cr), smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // Without padding the smooth filter would mix the lone pixel with the transparency around it
    // and fade towards the edges. Padded, each sample has the pixel's own colour.
    cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
    cairo_new_path(cr);
    // A padded source has no end, and cairo_paint fills the whole clip, so the picture's own 1 x 1
    // rectangle, carried through the matrix, has to bound it.
    cairo_rectangle(cr, 0, 0, 1, 1);
    cairo_clip(cr);
    if (alpha >= 1)
        cairo_paint(cr);
    else
        cairo_paint_with_alpha(cr, alpha);
    cairo_destroy(cr);
    dst.markDirty();
}

// Compares four bytes per pixel, the alpha byte included even on opaque targets, and leaves out
// padding at the end of a row. Only a's size is read, so b must be at least as large.
bool sameBytes(const Surface& a, const Surface& b) {
    for (int y = 0; y < a.height(); ++y)
        if (std::memcmp(a.data() + static_cast<size_t>(y) * a.stride(), b.data() + static_cast<size_t>(y) * b.stride(),
                        4 * static_cast<size_t>(a.width())) != 0)
            return false;
    return true;
}

}  // namespace

TEST(OnePixelPicture, PaintsTheBytesOfCairosOwnBlend) {
    struct Place {
        Matrix m;
        Rectangle clip;
        const char* what;
    };
    // The matrix carries the unit square to its place: the flipped one runs from x 70 back to 30
    // and from y 5 to 35, still on whole pixels, while 40.5 wide from x 3 ends at 43.5. The turned
    // one is a diamond with corners (40, 2), (60, 22), (40, 42) and (20, 22).
    const std::vector<Place> places = {
        {Matrix(96, 0, 0, 64, 0, 0), {0, 0, 96, 64}, "the whole target"},
        {Matrix(96, 0, 0, 64, 0, 0), {0, 10, 96, 37}, "a damaged band"},
        {Matrix(-40, 0, 0, 30, 70, 5), {0, 0, 96, 64}, "flipped, inside"},
        {Matrix(40.5, 0, 0, 30, 3, 5), {0, 0, 96, 64}, "an edge inside a pixel (the general way)"},
        {Matrix(30, 0, 0, 30, 2.25, 5), {0, 0, 96, 64}, "a fraction of a pixel across (the general way)"},
        {Matrix(96, 0, 0, 64, 0, 0), {0.5, 10, 60, 37.5}, "a clip inside pixels (the general way)"},
        {Matrix(20, 20, -20, 20, 40, 2), {0, 0, 96, 64}, "turned (the general way)"},
    };
    struct Pixel {
        bool transparent;
        uint32_t premultiplied;
    };
    // The words are alpha, red, green, blue from the top byte down and already premultiplied, so
    // in a new entry no colour byte may exceed the alpha byte. 0x01010000 is the faintest red
    // there is, where rounding decides whether anything remains.
    const std::vector<Pixel> pixels = {
        {false, 0xFF000000}, {false, 0xFFFFFFFF}, {false, 0xFF123456}, {false, 0xFFFE01A0},
        {true, 0x80402010},  {true, 0xFF00FF00},  {true, 0x00000000},  {true, 0x01010000},
    };
    std::vector<double> alphas = {1.0, 0.999, 0.73, 0.5, 0.4, 0.127644, 0.01, 0.003};
    // Adds 39 opacities to the 8 above. 41 shares no factor with 255, so none of them falls on a
    // whole 8-bit step (1/41 is 6.2 of 255) and the rounding of the opacity is put to the test.
    for (int i = 1; i < 40; ++i) alphas.push_back(i / 41.0);
    int compared = 0;
    for (const auto& place : places)
        for (const auto& px : pixels)
            for (double alpha : alphas)
                for (bool smooth : {false, true}) {
                    Surface one(1, 1, px.transparent);
                    std::memcpy(one.data(), &px.premultiplied, 4);
                    one.markDirty();
                    // Made anew for each combination, so no blend builds on the one before.
                    Surface mine(96, 64, true), theirs(96, 64, true);
                    fillPattern(mine);
                    fillPattern(theirs);
                    {
                        Painter p(mine);
                        p.clipDeviceRects({place.clip});
                        p.drawSurface(one, place.m, alpha, smooth);
                    }
                    oracle(theirs, one, place.m, alpha, smooth, place.clip);
                    // Stops the test at the first difference; the message names the combination to
                    // try again.
                    ASSERT_TRUE(sameBytes(mine, theirs)) << place.what << ", pixel " << std::hex << px.premultiplied
                                                         << std::dec << ", opacity " << alpha << (smooth ? ", smooth" : "");
                    ++compared;
                }
    // Places, pixels, opacities and filters multiplied: 5264. Whoever lengthens one of the lists
    // must change its factor here.
    EXPECT_EQ(compared, 7 * 8 * 47 * 2);
}

// Pictures placed on whole pixels, unscaled, through a clip of one whole-
// pixel rectangle are blended straight with pixman: the bytes must be those
// of Cairo drawing the picture as the painter otherwise does (padded edge,
// clipped to its rectangle), for pictures with and without alpha, both kinds
// of target, every opacity, copies, places partly off the target and clips
// set in steps, nested and given back.
TEST(WholePixelPicture, BlendsTheBytesOfCairosOwnDrawing) {
    // Blend takes an opacity and a filter, Copy replaces the target's pixels and takes a filter,
    // At takes nothing but a whole-pixel position.
    enum class Draw { Blend, Copy, At };
    struct Case {
        Matrix m;
        std::vector<Rectangle> clips;  // one clip after another
        const char* what;
    };
    // The picture is 37 x 23. Placed at (-13, -9) it shows its last 24 columns and 14 rows, and at
    // (80, 50) its first 16 columns and 14 rows. The two narrowing clips leave x 20 to 50 and y 10
    // to 40.
    const std::vector<Case> cases = {
        {Matrix(1, 0, 0, 1, 10, 7), {{0, 0, 96, 64}}, "inside, the whole target"},
        {Matrix(1, 0, 0, 1, 10, 7), {{8, 16, 40, 24}}, "a damaged tile run"},
        {Matrix(1, 0, 0, 1, -13, -9), {{0, 0, 96, 64}}, "off the top left"},
        {Matrix(1, 0, 0, 1, 80, 50), {{0, 0, 96, 64}}, "off the bottom right"},
        {Matrix(1, 0, 0, 1, 10, 7), {{0, 0, 50, 40}, {20, 10, 60, 40}}, "two clips narrowing"},
        {Matrix(1, 0, 0, 1, 10, 7), {{0, 0, 20, 20}, {40, 30, 10, 10}}, "clips that meet nowhere"},
        {Matrix(1, 0, 0, 1, 10, 7), {{0, 0, 0, 64}}, "an empty clip"},
        {Matrix(1, 0, 0, 1, 10, 7), {{0.5, 3, 40, 30}}, "a clip inside pixels (Cairo's way)"},
        {Matrix(1, 0, 0, 1, 10.5, 7), {{0, 0, 96, 64}}, "a place inside pixels (Cairo's way)"},
        {Matrix(2, 0, 0, 1, 10, 7), {{0, 0, 96, 64}}, "stretched (Cairo's way)"},
    };
    std::vector<double> alphas = {1.0, 0.999, 0.73, 0.5, 0.127644, 0.003};
    int compared = 0;
    // A fixed seed makes each run draw the same pictures, so a failure can be repeated. The
    // unsigned product wraps by design, and the shift drops the low bits, which repeat soonest in
    // such a generator.
    uint32_t seed = 7;
    auto next = [&seed] {
        seed = seed * 1103515245u + 12345u;
        return seed >> 8;
    };
    for (const auto& c : cases)
        for (bool pictureAlpha : {true, false})
            for (bool targetAlpha : {true, false})
                for (double alpha : alphas)
                    for (Draw draw : {Draw::Blend, Draw::Copy, Draw::At}) {
                        // Copy and At have no opacity to pass, so they run at 1.0 and skip the
                        // rest.
                        if (draw != Draw::Blend && alpha < 1) continue;
                        // At takes integers: 10.5 would be cut to 10 and the stretch lost, so
                        // those two cases are left out. Testing a and tx is enough for this list;
                        // a case with a fractional ty or another d would need its own test here.
                        if (draw == Draw::At && (c.m.a != 1 || c.m.tx != static_cast<int>(c.m.tx))) continue;  // whole pixels only
                        Surface picture(37, 23, pictureAlpha);
                        uint8_t* px = picture.data();
                        for (int y = 0; y < 23; ++y)
                            for (int x = 0; x < 37; ++x) {
                                const uint32_t r = next();
                                // About a third of the pixels are opaque, a third clear and the
                                // rest of mixed alpha, so neighbours often differ in kind.
                                uint32_t a = pictureAlpha ? (r % 3 == 0 ? 255u : r % 3 == 1 ? 0u : (r >> 2) & 255u) : 255u;
                                const uint32_t v = (a << 24) | ((((r >> 4) & 255) * a / 255) << 16) |
                                                   ((((r >> 12) & 255) * a / 255) << 8) | (((r >> 20) & 255) * a / 255);
                                std::memcpy(px + static_cast<size_t>(y) * picture.stride() + 4 * x, &v, 4);
                            }
                        picture.markDirty();
                        Surface mine(96, 64, targetAlpha), theirs(96, 64, targetAlpha);
                        fillPattern(mine);
                        fillPattern(theirs);
                        // The filter alternates from one comparison to the next, and skipped
                        // combinations do not count. A new draw kind or opacity can therefore
                        // change which later ones are smooth.
                        const bool smooth = (compared % 2) == 0;
                        {
                            Painter p(mine);
                            p.save();
                            // One call for each rectangle, so each clip narrows the one before, as
                            // the repeated cairo_clip does below.
                            for (const Rectangle& r : c.clips) p.clipDeviceRects({r});
                            if (draw == Draw::Blend)
                                p.drawSurface(picture, c.m, alpha, smooth);
                            else if (draw == Draw::Copy)
                                p.copySurface(picture, c.m, smooth);
                            else
                                p.drawPictureAt(picture, static_cast<int>(c.m.tx), static_cast<int>(c.m.ty));
                            // The second picture covers x 50 to 87. The narrowed clip ends at x
                            // 50, so if it outlived this call that picture would be missing and
                            // the bytes would differ.
                            p.restore();
                            // The clip given back: the whole target again.
                            p.drawSurface(picture, Matrix(1, 0, 0, 1, 50, 30), 1, false);
                        }
                        {
                            cairo_t* cr = cairo_create(theirs.native());
                            cairo_save(cr);
                            for (const Rectangle& r : c.clips) {
                                cairo_rectangle(cr, r.x, r.y, r.width, r.height);
                                cairo_clip(cr);
                            }
                            cairo_matrix_t cm;
                            cairo_matrix_init(&cm, c.m.a, c.m.b, c.m.c, c.m.d, c.m.tx, c.m.ty);
                            cairo_set_matrix(cr, &cm);
                            cairo_set_source_surface(cr, picture.native(), 0, 0);
                            // At is drawn with Cairo's defaults: unscaled on whole pixels each
                            // target pixel meets one picture pixel, and beyond the picture the
                            // source is transparent and changes nothing, so no padding or clip is
                            // needed.
                            if (draw != Draw::At) {
                                cairo_pattern_set_filter(cairo_get_source(cr),
                                                         smooth ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
                                cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
                                cairo_new_path(cr);
                                // This clip matters most for Copy, whose operator would otherwise
                                // replace the rest of the target with the padded edge.
                                cairo_rectangle(cr, 0, 0, 37, 23);
                                cairo_clip(cr);
                            }
                            if (draw == Draw::Copy) cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                            if (alpha >= 1)
                                cairo_paint(cr);
                            else
                                cairo_paint_with_alpha(cr, alpha);
                            // Drops the clips, the matrix and the copy operator together, so the
                            // second picture is blended over the whole target.
                            cairo_restore(cr);
                            cairo_identity_matrix(cr);
                            cairo_set_source_surface(cr, picture.native(), 50, 30);
                            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
                            cairo_rectangle(cr, 50, 30, 37, 23);
                            cairo_clip(cr);
                            cairo_paint(cr);
                            cairo_destroy(cr);
                            theirs.markDirty();
                        }
                        ASSERT_TRUE(sameBytes(mine, theirs))
                            << c.what << (pictureAlpha ? ", picture with alpha" : ", opaque picture")
                            << (targetAlpha ? ", target with alpha" : ", opaque target") << ", opacity " << alpha
                            << (draw == Draw::Copy ? ", copied" : draw == Draw::At ? ", at a pixel" : "");
                        ++compared;
                    }
    // The full set is 312: four pairings of picture and target, each with 8 draws in the eight
    // whole-pixel cases and 7 in the two that skip At.
    EXPECT_GT(compared, 300);
}

// Pictures of 2 MiB and more written whole start on a huge page's boundary
// (the rest of their mapping is trimmed away) and read as fresh pictures do:
// opaque ones black, transparent ones clear, every byte writable.
TEST(WholeWrittenPicture, LargeOnesStartOnAHugePageAndReadAsFreshOnes) {
    constexpr uintptr_t kHuge = 2 * 1024 * 1024;
    for (bool transparent : {false, true}) {
        // At four bytes a pixel this is 2,457,600 bytes, above the 2,097,152 of a huge page.
        auto frame = Surface::forWholeWrite(640, 960, transparent);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(frame->data()) % kHuge, 0u);
        EXPECT_EQ(frame->getPixel32(0, 0), transparent ? 0u : 0xFF000000u);
        // The last pixel is read as well as the first, since it lies nearest the end that is
        // trimmed.
        EXPECT_EQ(frame->getPixel32(639, 959), transparent ? 0u : 0xFF000000u);
        frame->fillRect(0, 0, 640, 960, 0xFF336699);
        EXPECT_EQ(frame->getPixel32(639, 959), 0xFF336699u);
    }
    // A size that is no whole number of pages (641 x 961) leaves nothing
    // mapped behind: twenty made and let go leave the address space as it was.
    auto mappedKiB = [] {
        // The first number in statm is the process's whole address space in pages, counted here as
        // 4 KiB each. If the file cannot be opened, pages stays 0.
        std::ifstream statm("/proc/self/statm");
        long pages = 0;
        statm >> pages;
        return pages * 4;
    };
    { auto warm = Surface::forWholeWrite(641, 961, false); }
    // Read after one picture has come and gone, so what the first allocation sets up for good is
    // not counted as left behind.
    const long before = mappedKiB();
    for (int i = 0; i < 20; ++i) {
        auto odd = Surface::forWholeWrite(641, 961, i % 2 == 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(odd->data()) % kHuge, 0u);
        EXPECT_EQ(odd->getPixel32(640, 960), i % 2 == 0 ? 0u : 0xFF000000u);
    }
    // One whole picture left mapped is about 2406 KiB and fails this at once; a smaller remainder
    // fails from about 103 KiB a round, as twenty of them add up.
    EXPECT_LT(mappedKiB() - before, 2048) << "mappings were left behind";
    // Smaller ones are mapped as they fit.
    auto small = Surface::forWholeWrite(300, 300, true);
    // 360,000 bytes, well under a huge page, so the start address is not checked, just that the
    // picture begins clear and its last pixel can be written.
    EXPECT_EQ(small->getPixel32(299, 299), 0u);
    small->setPixel32(299, 299, 0xFF010203);
    EXPECT_EQ(small->getPixel32(299, 299), 0xFF010203u);
}
